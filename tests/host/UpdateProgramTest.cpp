// The game program with an update server: the package lands in the writable "download" folder, "VERSION" is
// stored, the program restarts itself, and the game then shows a file of the package in place of the pack's.
#include "support/LocalHttpServer.h"
#include "support/NetTestSupport.h"
#include "support/TempDir.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

// Both paths hang on the compile-time QV_BINARY_DIR, so these tests run the built program as a
// separate process and learn about it only through its exit status, its output, its files and the
// requests the server saw.
const fs::path kGame = fs::path(QV_BINARY_DIR) / "bin" / "game";
const fs::path kAssets = fs::path(QV_BINARY_DIR) / "assets";

// The game run headless from a shell, after wrapper (a command it runs under, or nothing), with these options on
// the writable folder, its output into dir's out.txt; the status as std::system gives it back.
int runGame(const testing_support::TempDir& dir, const std::string& options, const fs::path& writable,
            const std::string& wrapper = "")
{
    // The variables stand before the wrapper, so a command such as timeout inherits them and
    // passes them on to the game. Paths are put in single quotes, which keeps spaces but means
    // that no path may hold a quote itself. The 2>&1 has to follow the > redirect, or the error
    // stream would not reach out.txt.
    const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + wrapper + "'" + kGame.string() +
                                "' --headless " + options + " --writable '" + writable.string() + "' >'" +
                                (dir.path() / "out.txt").string() + "' 2>&1";
    // The call blocks until the shell has ended, so out.txt can be read as soon as it returns. The
    // value is a wait status, not an exit code: callers take it apart with WIFEXITED and
    // WEXITSTATUS.
    return std::system(command.c_str());
}
// The loading screen's background, which the package replaces by a plain magenta picture.
const char* const kBackground = "Texture/Res/ui/TextAtlas/bg.png";

std::string magentaPng(const fs::path& scratch)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 480, 800, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 0, 255, 255));
    const fs::path path = scratch / "magenta.png";
    IMG_SavePNG(surface, path.string().c_str());
    SDL_FreeSurface(surface);
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// True when some screenshot shows magenta in the middle of its left edge, where the background shows through.
bool someShotShowsMagenta(const fs::path& shots)
{
    // The iterator throws when the folder does not exist; an existing but empty folder simply
    // gives false.
    for (const auto& entry : fs::directory_iterator(shots)) {
        SDL_Surface* loaded = IMG_Load(entry.path().string().c_str());
        if (loaded == nullptr) {
            continue;
        }
        // RGBA32 fixes the byte order as R, G, B, A on any machine, whatever format the picture
        // was loaded in, so the byte offsets below hold.
        SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        // Rows are pitch bytes apart, which may be more than width * 4. For a picture 800 high
        // this is row 400.
        const auto* row = static_cast<const Uint8*>(image->pixels) + (image->h / 2) * image->pitch;
        // With four bytes a pixel, bytes 8 to 10 are the red, green and blue of the pixel at x =
        // 2. The margins accept values slightly off 255, 0, 255. The result is taken before the
        // surface is freed, since row points into it.
        const bool magenta = row[8] > 240 && row[9] < 16 && row[10] > 240;
        SDL_FreeSurface(image);
        if (magenta) {
            return true;
        }
    }
    return false;
}

TEST(UpdateProgram, InstallsThePackageRestartsAndReadsItAheadOfThePack)
{
    // Checked first, so that a missing build product is reported as such and not as a failed
    // update.
    ASSERT_TRUE(fs::exists(kGame) && fs::exists(kAssets / "data.qv")) << kGame << ", " << kAssets;
    testing_support::TempDir dir;
    net_test::LocalHttpServer server;
    ASSERT_TRUE(server.isListening());
    // Two versions are listed, but only the archive of 1.0.1 gets a reply below.
    server.setReply("/server/version_info.json",
                    {200, R"({"version_info": [{"version": "1.0.0", "update_file": "old.zip", "update_size": 1},
                                               {"version": "1.0.1", "update_file": "bg.zip", "update_size": 1}]})"});
    // The entry's name is the path the game itself uses for the picture, so it unpacks to the same
    // relative path under "download".
    server.setReply("/server/bg.zip", {200, net_test::makeZip({{kBackground, magentaPng(dir.path())}})});

    const fs::path writable = dir.path() / "writable";
    const fs::path shots = dir.path() / "shots";
    const int status = runGame(dir,
                               "--seed 3 --frames 400 --update-server '" + server.url("/server/") +
                                   "' --screenshot-every 4 --screenshot-dir '" + shots.string() + "'",
                               writable);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << dir.read("out.txt");

    const std::string log = dir.read("out.txt");
    EXPECT_TRUE(fs::exists(writable / "download" / kBackground)) << log;
    EXPECT_FALSE(fs::exists(writable / "download" / "bg.zip")) << "the archive is deleted once unpacked";
    // The angle brackets make the whole text of an XML element match, so a value such as 1.0.10
    // would not pass for 1.0.1.
    const std::string store = dir.read("writable/UserDefault.xml");
    EXPECT_NE(store.find(">1.0.1<"), std::string::npos) << store;
    EXPECT_NE(log.find("RestartApp"), std::string::npos) << log;
    const std::vector<std::string> requests = server.requests();
    // Counts the requests that begin with the prefix: rfind with position 0 can match nowhere but
    // at the start. The prefixes end in "?r=", so the value after it may differ from request to
    // request.
    const auto fetched = [&](const std::string& prefix) {
        return std::count_if(requests.begin(), requests.end(),
                             [&](const std::string& r) { return r.rfind(prefix, 0) == 0; });
    };
    EXPECT_EQ(fetched("/server/version_info.json?r="), 2) << "once before the restart, once after";
    EXPECT_EQ(fetched("/server/bg.zip?r="), 1) << "the restarted program has nothing newer to fetch";
    EXPECT_TRUE(someShotShowsMagenta(shots)) << "the loading screen shows the package's background";
}

// Bytes of the regular files under a folder; none when it is missing.
std::uintmax_t bytesUnder(const fs::path& folder)
{
    std::uintmax_t bytes = 0;
    // Iterating over a missing folder would throw, hence the test before the loop.
    if (fs::exists(folder)) {
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            bytes += entry.is_regular_file() ? entry.file_size() : 0;
        }
    }
    return bytes;
}

TEST(UpdateProgram, ANullRendererRunWaitsForTheUpdateAndAHostileServerLetsTheGameStart)
{
    ASSERT_TRUE(fs::exists(kGame) && fs::exists(kAssets / "data.qv")) << kGame << ", " << kAssets;
    net_test::CannedReply endless{200, std::string(8192, 'e')};
    endless.endless = true;
    // The reply announces 1000 bytes, brings 100 and keeps the connection open, so the client
    // waits for 900 that do not come.
    net_test::CannedReply stalled{200, std::string(100, 's')};
    stalled.contentLength = 1000;
    stalled.holdOpen = true;
    const struct {
        const char* what;
        net_test::CannedReply package;
        bool installed;
    } cases[] = {
        {"a good package", {200, net_test::makeZip({{"db/extra.txt", "from the package"}})}, true},
        {"an endless body", endless, false},
        {"an archive that unpacks to 16 MB", {200, net_test::makeZip({{"db/bomb.bin", std::string(16 << 20, 'b')}})},
         false},
        {"a body that stops coming", stalled, false},
    };
    // Each case has its own folder and server, so neither files nor requests carry over. A failed
    // ASSERT leaves the whole test, and the cases after it do not run.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TempDir dir;
        net_test::LocalHttpServer server;
        ASSERT_TRUE(server.isListening());
        server.setReply("/server/version_info.json",
                        {200, R"({"version_info": [{"version": "1.0.1", "update_file": "p.zip", "update_size": 1000}]})"});
        server.setReply("/server/p.zip", c.package);
        const fs::path writable = dir.path() / "writable";
        // Sixty frames of a null renderer pass in a blink; the update screen's frames do not count among them.
        const int status = runGame(
            dir, "--renderer null --seed 3 --frames 60 --update-server '" + server.url("/server/") + "'", writable);
        const std::string log = dir.read("out.txt");
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log;
        EXPECT_NE(log.find(std::string("[ INFO ] update finished: ") + (c.installed ? "true" : "false")),
                  std::string::npos)
            << log;
        EXPECT_NE(log.find("the first scene runs mainSence"), std::string::npos) << log;
        // Only the good package holds extra.txt, so its presence must match the expected outcome
        // exactly.
        EXPECT_EQ(fs::exists(writable / "download" / "db" / "extra.txt"), c.installed);
        EXPECT_FALSE(fs::exists(writable / "download.partial"));
        if (!c.installed) {
            // After a refused package the version list is the one file left: no archive and no
            // half-unpacked content.
            EXPECT_EQ(net_test::filesUnder(writable / "download"), std::vector<std::string>{"version_info.json"});
            EXPECT_LT(bytesUnder(writable / "download"), 1000u);
        }
    }
}

TEST(UpdateProgram, ServersThatOnceBrokeAnUpdateLeaveTheGameInItsMainSceneHavingFetchedEachPackageOnce)
{
    ASSERT_TRUE(fs::exists(kGame) && fs::exists(kAssets / "data.qv")) << kGame << ", " << kAssets;
    const std::string zip = net_test::makeZip({{"db/extra.txt", "from the package"}});
    // The strings go into the JSON unescaped. The first case relies on this: its "\\r\\n" reaches
    // the JSON as the escapes \r\n, which a parser turns into a carriage return and a line feed.
    const auto entry = [](const std::string& version, const std::string& file, int size) {
        return R"({"version": ")" + version + R"(", "update_file": ")" + file + R"(", "update_size": )" +
               std::to_string(size) + "}";
    };
    // Twenty packages announced as a byte each, each unpacking to 600 KB.
    std::string many;
    std::map<std::string, net_test::CannedReply> manyPackages;
    for (int i = 1; i <= 20; ++i) {
        const std::string name = "p" + std::to_string(i) + ".zip";
        many += (i > 1 ? ", " : "") + entry("1.0." + std::to_string(i), name, 1);
        manyPackages[name] = {200, net_test::makeZip({{"db/" + name + ".bin", std::string(600 * 1024, '\0')}})};
    }
    // mostBytes is the upper limit for everything left under "download" after the run. For the
    // many packages it is 16 * (20 + 65536) = 1,048,896 bytes: one unpacked file of 614,400 bytes
    // fits, two with 1,228,800 do not.
    const struct {
        const char* what;
        std::string entries;
        std::map<std::string, net_test::CannedReply> packages;
        std::uintmax_t mostBytes;
    } cases[] = {
        {"a version the store gives back otherwise", entry("1.0.1\\r\\n", "p.zip", 1000), {{"p.zip", {200, zip}}},
         1000},
        {"a blank version", entry("   ", "p.zip", 1000), {{"p.zip", {200, zip}}}, 1000},
        {"a redirect with no place to go carrying a package", entry("1.0.1", "p.zip", 1000), {{"p.zip", {302, zip}}},
         1000},
        {"many packages past what the update announced", many, manyPackages, 16 * (20 + 64 * 1024)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TempDir dir;
        net_test::LocalHttpServer server;
        ASSERT_TRUE(server.isListening());
        server.setReply("/server/version_info.json", {200, R"({"version_info": [)" + c.entries + "]}"});
        for (const auto& [name, reply] : c.packages) {
            server.setReply("/server/" + name, reply);
        }
        const fs::path writable = dir.path() / "writable";
        // A game that restarted for ever would be stopped after a minute.
        const int status = runGame(
            dir, "--renderer null --seed 3 --frames 60 --update-server '" + server.url("/server/") + "'", writable,
            "timeout 60 ");
        const std::string log = dir.read("out.txt");
        // Only the last 3000 characters are printed, as a program that keeps restarting can log a
        // great deal. The min keeps the unsigned subtraction from wrapping when the log is
        // shorter. When timeout stops the game, the exit status is not 0 and this fails.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << log.substr(log.size() - std::min(log.size(), std::size_t{3000}));
        EXPECT_NE(log.find("the first scene runs mainSence"), std::string::npos) << log;
        std::map<std::string, int> fetched;
        for (const std::string& request : server.requests()) {
            // The query is cut off, so "/server/p.zip?r=1" and "/server/p.zip?r=2" count as one
            // path. Without a '?', find gives npos and substr keeps the whole request.
            ++fetched[request.substr(0, request.find('?'))];
        }
        // The version list is counted like the packages, so a second start that asked for it again
        // would fail here too. A path that was not requested has no entry.
        for (const auto& [path, count] : fetched) {
            EXPECT_EQ(count, 1) << path;
        }
        EXPECT_LE(bytesUnder(writable / "download"), c.mostBytes);
        EXPECT_FALSE(fs::exists(writable / "download.partial"));
    }
}

TEST(UpdateProgram, WithoutAnUpdateServerNothingIsFetched)
{
    ASSERT_TRUE(fs::exists(kGame) && fs::exists(kAssets / "data.qv")) << kGame << ", " << kAssets;
    testing_support::TempDir dir;
    const int status = runGame(dir, "--frames 30", dir.path() / "writable");
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << dir.read("out.txt");
    const std::string log = dir.read("out.txt");
    // No server runs in this test, so the log is the evidence: the name of the version list must
    // not occur in it.
    EXPECT_EQ(log.find("version_info.json"), std::string::npos) << log;
    EXPECT_NE(log.find("the first scene runs mainSence"), std::string::npos) << log;
}

} // namespace
