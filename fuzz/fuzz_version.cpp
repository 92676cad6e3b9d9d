// Fuzzes the version file: its entries, the order of their versions (consistent over each run of three) and the
// update lists an installation of each version would fetch.
#include "Platform/VersionJson.h"

#include "FuzzStart.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    silenceLog();
    CVersionJson json;
    std::string error;
    if (!json.parse(std::string(reinterpret_cast<const char*>(data), size), error)) {
        return 0;
    }
    const auto& entries = json.entries();
    for (std::size_t i = 0; i < entries.size() && i < 64; ++i) {
        const std::string& a = entries[i].version;
        const std::string& b = entries[(i + 1) % entries.size()].version;
        const std::string& c = entries[(i + 2) % entries.size()].version;
        const int ab = CVersionJson::compareVersions(a, b);
        const int bc = CVersionJson::compareVersions(b, c);
        const int ac = CVersionJson::compareVersions(a, c);
        if (ab != -CVersionJson::compareVersions(b, a) || CVersionJson::compareVersions(a, a) != 0) {
            std::abort();
        }
        if (ab <= 0 && bc <= 0 && (ac > 0 || (ac == 0) != (ab == 0 && bc == 0))) {
            std::abort();
        }
        for (const CVersionData& next : json.getUpdateList(a, b)) {
            if (CVersionJson::compareVersions(next.version, a) <= 0) {
                std::abort();
            }
        }
        json.getDataById(a);
    }
    return 0;
}
