// The vmconfig program: what it enciphers the game reads, what it deciphers is the plain file again, and bad
// input is refused with a line saying why.
#include "Common/GameSettings.h"
#include "config/VMDES.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using testing_support::TempDir;

// Has to be valid JSON, since encipher refuses anything else. The tests compare it byte for byte,
// so the program must not reformat it.
const char* const kPlain = R"({"config": [{"about_us": true, "channel_id": "desktop"}]})";

class Vmconfig : public ::testing::Test {
protected:
    // Puts each argument in single quotes without escaping, so an argument must not contain a
    // quote itself. The error text stays in err until the next run replaces it.
    int run(const std::vector<std::string>& args)
    {
        std::string command = VMCONFIG_PATH;
        for (const std::string& arg : args) {
            command += " '" + arg + "'";
        }
        command += " 2>'" + (work.path() / "stderr").string() + "'";
        const int status = std::system(command.c_str());
        err = work.read("stderr");
        return WEXITSTATUS(status);
    }
    std::string path(const std::string& name) const { return (work.path() / name).string(); }

    TempDir work;
    std::string err;
};

TEST_F(Vmconfig, EnciphersWithTheGamesKeyAndReadsItBack)
{
    work.write("plain.json", kPlain);
    ASSERT_EQ(run({"encipher", path("plain.json"), path("vm.json")}), 0) << err;
    const std::string enciphered = work.read("vm.json");
    std::string text, error;
    // Deciphered by the library function and not by the program, so a mistake made alike in both
    // of the program's directions would still show.
    ASSERT_TRUE(vormis::VM_DES_Decrypt_Bytes(GameSettings::kDefaultConfigKey, enciphered, text, error)) << error;
    EXPECT_EQ(text, kPlain);
    ASSERT_EQ(run({"decipher", path("vm.json"), path("back.json")}), 0) << err;
    EXPECT_EQ(work.read("back.json"), kPlain);
}

TEST_F(Vmconfig, AnotherKeyIsGivenOnTheCommandLine)
{
    work.write("plain.json", kPlain);
    // This key has the 8 characters the program asks for; the five of "short" are refused in
    // BadInputIsRefused.
    ASSERT_EQ(run({"encipher", path("plain.json"), path("vm.json"), "--key", "Other#12"}), 0) << err;
    std::string text, error;
    ASSERT_TRUE(vormis::VM_DES_Decrypt_Bytes("Other#12", work.read("vm.json"), text, error)) << error;
    EXPECT_EQ(text, kPlain);
}

TEST_F(Vmconfig, BadInputIsRefused)
{
    work.write("plain.json", kPlain);
    work.write("notjson.json", "{nope");
    // Keeps the start of a properly enciphered text but cuts it to 13 characters, a length that
    // decipher must refuse.
    work.write("cut.json", vormis::VM_DES_Encrypt_Str(GameSettings::kDefaultConfigKey, kPlain).substr(0, 13));
    // Each row pairs a command line with a part of the message it must give, so a refusal for some
    // other reason fails the test.
    const struct {
        std::vector<std::string> args;
        const char* why;
    } cases[] = {
        {{"encipher", path("notjson.json"), path("out")}, "not JSON"},
        {{"decipher", path("plain.json"), path("out")}, "marker"},
        {{"decipher", path("cut.json"), path("out")}, "not a whole number"},
        {{"encipher", path("missing.json"), path("out")}, "cannot read"},
        {{"encipher", path("plain.json"), path("out"), "--key", "short"}, "8 characters"},
        {{"scramble", path("plain.json"), path("out")}, "usage"},
    };
    for (const auto& c : cases) {
        // An unknown command gives 1 here as well, unlike qvpack, which answers it with 2.
        EXPECT_EQ(run(c.args), 1) << c.why;
        EXPECT_NE(err.find(c.why), std::string::npos) << err;
    }
}

} // namespace
