// Fuzzes the configuration reader: the input as a plain configuration text, as the body the cipher turns it
// into, and as the bytes of an enciphered file; whatever is read must be settings a float can hold.
#include "Common/GameSettings.h"
#include "config/VMConfig.h"
#include "config/VMDES.h"

#include "FuzzStart.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

void readSettings(const std::string& text)
{
    vormis::VMConfigValues values;
    std::string error;
    if (vormis::VMConfig::parseConfig(text, values, error)) {
        if (!std::isfinite(values.splash_channel_time) || !std::isfinite(values.splash_company_time)) {
            std::abort();
        }
    } else if (!(values == vormis::VMConfigValues())) {
        // A refused file leaves every setting as it was.
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    silenceLog();
    const std::string input(reinterpret_cast<const char*>(data), size);
    readSettings(input);
    // Longer inputs only repeat blocks, and the bit-by-bit cipher would slow the search down.
    if (size > 2048) {
        return 0;
    }
    const std::string key = GameSettings::kDefaultConfigKey;

    std::string text;
    std::string error;
    if (vormis::VM_DES_Decrypt_Bytes(key, input, text, error)) {
        readSettings(text);
    }
    if (input.empty()) {
        return 0;
    }
    const std::string enciphered = vormis::VM_DES_Encrypt_Str(key, input);
    if (!vormis::VM_DES_Decrypt_Bytes(key, enciphered, text, error) || text != input.substr(0, input.find('\0'))) {
        std::abort();
    }
    readSettings(text);
    return 0;
}
