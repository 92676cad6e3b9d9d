// The game program's command line: accepted forms, defaults, and the one-line errors of bad arguments.
#include "host/CommandLine.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using host::HostOptions;
using host::parseCommandLine;

// The tests hand argument lists straight to parseCommandLine, together with a fixed program folder
// and user data folder, so nothing here depends on the machine's own paths. The result carries
// both an error text and the options. An empty error means the line was accepted, so the tests of
// good lines check it before they look at the options. Bad lines run through one parameterised
// test that takes its cases from a table. The functions that work out the default folders are also
// called directly, with the environment values passed in as plain strings.
constexpr const char* kExecutableDir = "/opt/game/build/bin/";
constexpr const char* kUserData = "/home/pilot/.local/share/skyshooter/";

TEST(HostCommandLine, NoArgumentsGiveTheDefaults)
{
    auto parsed = parseCommandLine({}, kExecutableDir, kUserData);
    ASSERT_EQ(parsed.error, "");
    const HostOptions& o = parsed.options;
    // The program's own folder is swapped for its sibling: /opt/game/build/bin/ gives
    // /opt/game/build/assets, without a slash at the end.
    EXPECT_EQ(o.assetsDir, "/opt/game/build/assets");
    EXPECT_EQ(o.writableDir, kUserData);
    EXPECT_EQ(o.width, 480);
    EXPECT_EQ(o.height, 800);
    // An absent seed stays an empty optional, since any whole number, even 0 or a negative one,
    // could be a seed that was asked for.
    EXPECT_FALSE(o.seed.has_value());
    EXPECT_FALSE(o.headless);
    EXPECT_FALSE(o.renderer.has_value());
    // Zero stands for "not given" here and for the screenshot interval. The parser refuses 0 as a
    // typed value for --frames, so the two cannot be confused.
    EXPECT_EQ(o.frames, 0);
    EXPECT_EQ(o.screenshotEvery, 0);
    EXPECT_EQ(o.updateServer, "");
    EXPECT_EQ(o.statsFile, "");
    EXPECT_FALSE(o.autoplay);
    EXPECT_FALSE(o.help);
}

TEST(HostCommandLine, EveryOptionIsTaken)
{
    // The assets folder has to exist, because the parser refuses a path that names no folder. The
    // writable folder below gets no such check.
    testing_support::TempDir assets;
    auto parsed = parseCommandLine({"--assets", assets.path().string(), "--writable", "/tmp/w", "--size", "540x960",
                                    "--seed", "-7", "--headless", "--frames", "120", "--screenshot-every", "60",
                                    "--screenshot-dir", "shots", "--mission", "12", "--boss", "--plane", "3",
                                    "--renderer", "software", "--update-server", "http://127.0.0.1:8080/server",
                                    "--autoplay", "--stats", "run.csv"},
                                   kExecutableDir, kUserData);
    ASSERT_EQ(parsed.error, "");
    const HostOptions& o = parsed.options;
    EXPECT_EQ(o.assetsDir, assets.path().string());
    // A slash is added when the argument has none, so file names can be appended directly. The
    // update server's address is treated the same way further down.
    EXPECT_EQ(o.writableDir, "/tmp/w/");
    EXPECT_EQ(o.width, 540);
    EXPECT_EQ(o.height, 960);
    // A value may begin with a single dash: -7 is taken as the seed, while an option name such as
    // --headless in a value's place counts as a missing value.
    EXPECT_EQ(o.seed, std::optional<long>(-7));
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    EXPECT_EQ(o.screenshotEvery, 60);
    EXPECT_EQ(o.screenshotDir, "shots");
    EXPECT_EQ(o.mission, 12);
    EXPECT_TRUE(o.boss);
    EXPECT_EQ(o.plane, 3);
    EXPECT_EQ(o.renderer, std::optional(engine::SdlBackend::Software));
    EXPECT_EQ(o.updateServer, "http://127.0.0.1:8080/server/");
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(o.statsFile, "run.csv");
}

TEST(HostCommandLine, NullRendererIsTakenForAHeadlessRun)
{
    // The null renderer is accepted only beside --headless; the same choice without it is among
    // the refused cases below.
    auto parsed = parseCommandLine({"--headless", "--renderer", "null", "--frames", "10"}, kExecutableDir, kUserData);
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.renderer, std::optional(engine::SdlBackend::Null));
}

TEST(HostCommandLine, HelpIsRecognisedInBothForms)
{
    for (const char* form : {"--help", "-h"}) {
        // Help comes after another option, which shows that it need not be the first argument.
        auto parsed = parseCommandLine({"--headless", form}, kExecutableDir, kUserData);
        EXPECT_EQ(parsed.error, "");
        EXPECT_TRUE(parsed.options.help) << form;
    }
}

// One refused command line and a piece of the message it must produce. The piece is only searched
// for, so the wording around it may change without breaking the case.
struct BadArguments {
    std::vector<std::string> args;
    const char* messagePart;
};

class HostCommandLineErrors : public testing::TestWithParam<BadArguments> {};

TEST_P(HostCommandLineErrors, AreOneLineNamingTheProblem)
{
    auto parsed = parseCommandLine(GetParam().args, kExecutableDir, kUserData);
    // A line that is wrongly accepted fails here as well, since its empty error cannot contain the
    // expected piece.
    EXPECT_NE(parsed.error.find(GetParam().messagePart), std::string::npos) << parsed.error;
    // The message must hold no line break, not even at its end, because the program's standard
    // error is expected to be exactly one line.
    EXPECT_EQ(parsed.error.find('\n'), std::string::npos);
}

// Each entry breaks one rule. Sizes must match in full and lie in range: 0x800 is a width of 0,
// 480x800px has text left over and 99999x800 is too wide. The long seed does not fit the number
// type and must be refused, not cut short. An option in a value's place, as in --size --headless,
// is not swallowed as the value. Other entries cover options that are valid alone but need a
// partner, such as --boss without --mission, or that exclude each other.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostCommandLineErrors,
    testing::Values(BadArguments{{"--fullscreen"}, "unknown argument '--fullscreen'"},
                    BadArguments{{"extra"}, "unknown argument 'extra'"},
                    BadArguments{{"--assets"}, "--assets needs a value"},
                    BadArguments{{"--writable", ""}, "--writable needs a value"},
                    BadArguments{{"--size", "--headless"}, "--size needs a value"},
                    BadArguments{{"--assets", "--demo"}, "--assets needs a value"},
                    BadArguments{{"--assets", "/no/such/folder"}, "--assets names no folder: '/no/such/folder'"},
                    BadArguments{{"--size", "480"}, "not '480'"},
                    BadArguments{{"--size", "0x800"}, "not '0x800'"},
                    BadArguments{{"--size", "480x-1"}, "not '480x-1'"},
                    BadArguments{{"--size", "480x800px"}, "not '480x800px'"},
                    BadArguments{{"--size", "99999x800"}, "not '99999x800'"},
                    BadArguments{{"--seed", "12abc"}, "--seed wants a whole number"},
                    BadArguments{{"--seed", "99999999999999999999999"}, "--seed wants a whole number"},
                    BadArguments{{"--renderer", "vulkan"}, "--renderer wants gl, software or null, not 'vulkan'"},
                    BadArguments{{"--renderer", "null"}, "--renderer null goes with --headless"},
                    BadArguments{{"--headless", "--renderer", "null", "--screenshot-every", "5", "--screenshot-dir",
                                  "s"},
                                 "not with --renderer null"},
                    BadArguments{{"--renderer"}, "--renderer needs a value"},
                    BadArguments{{"--stats"}, "--stats needs a value"},
                    BadArguments{{"--frames", "0"}, "--frames wants a whole number above 0"},
                    BadArguments{{"--frames", "ten"}, "--frames wants"},
                    BadArguments{{"--screenshot-every", "60"}, "go together"},
                    BadArguments{{"--screenshot-dir", "shots"}, "go together"},
                    BadArguments{{"--screenshot-every", "-1", "--screenshot-dir", "s"}, "above 0"},
                    BadArguments{{"--mission", "0"}, "--mission wants a whole number from 1"},
                    BadArguments{{"--mission", "two"}, "not 'two'"},
                    BadArguments{{"--plane", "5"}, "--plane wants a whole number from 0 to 4"},
                    BadArguments{{"--boss"}, "--boss goes with --mission"},
                    BadArguments{{"--update-server", "ftp://host/"}, "http:// or https://"},
                    BadArguments{{"--update-server", "127.0.0.1:80/"}, "http:// or https://"}));

// The two environment values as getenv would give them, with a null pointer for a variable that is
// not set.
struct WritableCase {
    const char* xdgDataHome;
    const char* home;
    const char* expected;
};

TEST(HostCommandLine, WritableFolderFollowsTheUsersDataFolder)
{
    // Only an absolute first value is used. A relative, unset or empty one falls back to
    // .local/share under the home folder. A slash already at the end is not doubled: /data and
    // /data/ both give /data/skyshooter/.
    for (const WritableCase& c : {WritableCase{"/data", "/home/p", "/data/skyshooter/"},
                                  WritableCase{"/data/", "/home/p", "/data/skyshooter/"},
                                  WritableCase{"relative", "/home/p", "/home/p/.local/share/skyshooter/"},
                                  WritableCase{nullptr, "/home/p", "/home/p/.local/share/skyshooter/"},
                                  WritableCase{"", "/home/p/", "/home/p/.local/share/skyshooter/"}}) {
        EXPECT_EQ(host::defaultWritableDir(c.xdgDataHome, c.home), c.expected)
            << (c.xdgDataHome ? c.xdgDataHome : "(unset)");
    }
    // With neither variable set, the exact folder is left open. It must still be absolute and end
    // in a slash, as the other results do.
    std::string fallback = host::defaultWritableDir(nullptr, nullptr);
    EXPECT_EQ(fallback.front(), '/');
    EXPECT_EQ(fallback.back(), '/');
}

TEST(HostCommandLine, AssetsSitBesideTheProgramsFolder)
{
    // Both spellings must give the same folder. Taking the plain parent of a path that ends in a
    // slash would yield bin itself, and the assets would be looked for inside it.
    EXPECT_EQ(host::defaultAssetsDir("/opt/game/build/bin/"), "/opt/game/build/assets");
    EXPECT_EQ(host::defaultAssetsDir("/opt/game/build/bin"), "/opt/game/build/assets");
}

} // namespace

