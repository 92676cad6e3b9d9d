// vmconfig encipher|decipher IN OUT [--key KEY]: turns a plain configuration file into the enciphered "#VM#"
// form the game reads, or an enciphered one back into plain text. The key defaults to the game's own.
#include "Common/GameSettings.h"
#include "config/VMConfig.h"
#include "config/VMDES.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Returns 1, the exit code for failure, so that main can report and leave in a single return
// statement.
int fail(const std::string& message)
{
    std::fprintf(stderr, "vmconfig: %s\n", message.c_str());
    return 1;
}

// Only a file that won't open or a stream gone bad counts as failure. An empty file sets the fail
// bit on buffer, which isn't checked, so it yields an empty string and true.
bool readWhole(const std::string& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    bytes = buffer.str();
    return !in.bad();
}

bool writeWhole(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing before the test brings out write errors that would otherwise stay hidden in the
    // stream's buffer.
    return static_cast<bool>(out.flush());
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string key = GameSettings::kDefaultConfigKey;
    // The option is accepted only after both paths. Five arguments shrink to three here, so the
    // check below serves both forms; four arguments end in the usage line.
    if (args.size() == 5 && args[3] == "--key") {
        key = args[4];
        args.resize(3);
    }
    if (args.size() != 3 || (args[0] != "encipher" && args[0] != "decipher")) {
        return fail("usage: vmconfig encipher|decipher IN OUT [--key KEY]");
    }
    if (key.size() != static_cast<std::size_t>(vormis::kVMBlockSize)) {
        return fail("the key must be " + std::to_string(vormis::kVMBlockSize) + " characters");
    }
    std::string input;
    if (!readWhole(args[1], input)) {
        return fail("cannot read " + args[1]);
    }
    std::string output;
    std::string error;
    if (args[0] == "encipher") {
        // The parsed values are discarded: parsing only rejects malformed input, and the text
        // itself is enciphered unchanged.
        vormis::VMConfigValues values;
        if (!vormis::VMConfig::parseConfig(input, values, error)) {
            return fail(args[1] + ": " + error);
        }
        if (input.find('\0') != std::string::npos) {
            return fail(args[1] + ": a NUL byte would end the deciphered text early");
        }
        output = vormis::VM_DES_Encrypt_Str(key, input);
    } else if (!vormis::VM_DES_Decrypt_Bytes(key, input, output, error)) {
        return fail(args[1] + ": " + error);
    }
    // Opening OUT truncates it, so this comes last: a failed check or decipherment leaves an
    // existing OUT untouched.
    if (!writeWhole(args[2], output)) {
        return fail("cannot write " + args[2]);
    }
    return 0;
}
