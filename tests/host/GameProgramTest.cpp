// The game program run as a user runs it: a headless run writing screenshots, and its exit codes.
#include "support/TempDir.h"

#include "Common/QVFileUtils.h"
#include "DB/DBManager.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const fs::path kGame = fs::path(QV_BINARY_DIR) / "bin" / "game";
const fs::path kAssets = fs::path(QV_BINARY_DIR) / "assets";

class GameProgram : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fs::exists(kGame)) << kGame;
        ASSERT_TRUE(fs::exists(kAssets / "data.qv")) << kAssets;
    }

    // The exit code of the game run with these arguments, after what comes first on the command line (variables
    // set, "NAME=value ...", or a command that runs it); its output goes to out.txt and err.txt.
    int run(const std::string& arguments, const std::string& environment = "")
    {
        int status = std::system(commandLine(arguments, environment, "").c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The game started with these arguments, left running; its output goes to name.out.txt and name.err.txt.
    pid_t start(const std::string& arguments, const std::string& name)
    {
        const std::string command = commandLine(arguments, "exec env", name + ".");
        char* argv[] = {const_cast<char*>("/bin/sh"), const_cast<char*>("-c"), const_cast<char*>(command.c_str()),
                        nullptr};
        pid_t pid = -1;
        return posix_spawn(&pid, "/bin/sh", nullptr, nullptr, argv, environ) == 0 ? pid : -1;
    }

    std::string commandLine(const std::string& arguments, const std::string& environment, const std::string& prefix)
    {
        return environment + " SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + kGame.string() + "' --writable '" +
               (dir.path() / "writable").string() + "' " + arguments + " >'" +
               (dir.path() / (prefix + "out.txt")).string() + "' 2>'" + (dir.path() / (prefix + "err.txt")).string() +
               "'";
    }

    testing_support::TempDir dir;
};

TEST_F(GameProgram, HeadlessRunWritesAScreenshotEveryKFrames)
{
    fs::path shots = dir.path() / "shots";
    ASSERT_EQ(run("--demo --headless --frames 120 --size 540x960 --seed 5 --screenshot-every 60 --screenshot-dir '" +
                  shots.string() + "'"),
              0)
        << dir.read("err.txt");
    EXPECT_TRUE(fs::is_directory(dir.path() / "writable"));
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(shots)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    ASSERT_EQ(names, (std::vector<std::string>{"frame_00060.png", "frame_00120.png"}));

    SDL_Surface* loaded = IMG_Load((shots / names[1]).string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->w, 540);
    EXPECT_EQ(image->h, 960);
    auto pixel = [image](int x, int y) {
        const auto* row = static_cast<const Uint8*>(image->pixels) + y * image->pitch;
        return std::array<Uint8, 3>{row[x * 4], row[x * 4 + 1], row[x * 4 + 2]};
    };
    // Black borders above and below the design area; the scene inside.
    EXPECT_EQ(pixel(270, 10), (std::array<Uint8, 3>{0, 0, 0}));
    EXPECT_EQ(pixel(270, 950), (std::array<Uint8, 3>{0, 0, 0}));
    EXPECT_NE(pixel(270, 480), (std::array<Uint8, 3>{0, 0, 0}));
    SDL_FreeSurface(image);
}

// The pixels of a PNG file, rows top first, four channels each; empty when it cannot be read.
std::vector<Uint8> rgbaPixels(const fs::path& path, int& width, int& height)
{
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    SDL_Surface* image = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(loaded);
    std::vector<Uint8> pixels;
    if (!image) {
        return pixels;
    }
    width = image->w;
    height = image->h;
    for (int y = 0; y < image->h; ++y) {
        const auto* row = static_cast<const Uint8*>(image->pixels) + y * image->pitch;
        pixels.insert(pixels.end(), row, row + image->w * 4);
    }
    SDL_FreeSurface(image);
    return pixels;
}

TEST_F(GameProgram, HeadlessScreenshotsDrawnWithGlAndInSoftwareAgree)
{
    auto shoot = [this](const std::string& renderer) {
        fs::path shots = dir.path() / renderer;
        int status = run("--demo --headless --frames 60 --size 540x960 --seed 5 --screenshot-every 60 --renderer " +
                         renderer + " --screenshot-dir '" + shots.string() + "'");
        return status == 0 ? shots / "frame_00060.png" : fs::path();
    };
    fs::path software = shoot("software");
    ASSERT_FALSE(software.empty()) << dir.read("err.txt");
    fs::path gl = shoot("gl");
    if (gl.empty()) {
        GTEST_SKIP() << "no GL renderer here: " << dir.read("err.txt");
    }
    int width = 0, height = 0, glWidth = 0, glHeight = 0;
    std::vector<Uint8> a = rgbaPixels(software, width, height);
    std::vector<Uint8> b = rgbaPixels(gl, glWidth, glHeight);
    ASSERT_FALSE(a.empty());
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(width, glWidth);
    EXPECT_EQ(height, glHeight);
    // The two rasterisers may put an edge half a pixel apart and filter a scaled edge differently: each pixel must
    // lie, channel by channel and within a small tolerance, between the darkest and the brightest of the pixels at
    // most one step away in the other picture.
    auto matchesNearby = [&](const std::vector<Uint8>& from, const std::vector<Uint8>& in, int x, int y) {
        const Uint8* p = &from[std::size_t(y * width + x) * 4];
        for (int channel = 0; channel < 3; ++channel) {
            int low = 255;
            int high = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    int nx = std::clamp(x + dx, 0, width - 1);
                    int ny = std::clamp(y + dy, 0, height - 1);
                    int value = in[std::size_t(ny * width + nx) * 4 + std::size_t(channel)];
                    low = std::min(low, value);
                    high = std::max(high, value);
                }
            }
            if (p[channel] < low - 12 || p[channel] > high + 12) {
                return false;
            }
        }
        return true;
    };
    int unmatched = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            unmatched += matchesNearby(a, b, x, y) && matchesNearby(b, a, x, y) ? 0 : 1;
        }
    }
    // The software renderer's nearest sampling of a rotated sprite leaves a notch here and there along its edges.
    EXPECT_LT(double(unmatched) / double(width * height), 0.005) << unmatched << " pixels differ";
}

TEST_F(GameProgram, GameStartsFromTheBuiltAssetsAndInstallsThePack)
{
    ASSERT_EQ(run("--headless --frames 30 --size 720x1280 --assets '" + kAssets.string() + "'"), 0)
        << dir.read("err.txt");
    EXPECT_EQ(fs::file_size(dir.path() / "writable" / "data.qv"), fs::file_size(kAssets / "data.qv"));
    EXPECT_TRUE(fs::is_directory(dir.path() / "writable" / "download"));
}

TEST_F(GameProgram, MissionOptionEntersThatBattleOnceStartUpHasFinished)
{
    // A fresh install plays its 20.5 s prologue before start-up finishes.
    ASSERT_EQ(run("--headless --mission 2 --frames 1800 --assets '" + kAssets.string() + "'"), 0)
        << dir.read("err.txt");
    const std::string analytics = dir.read("writable/analytics.log");
    EXPECT_NE(analytics.find("\"event\":\"startLevel\""), std::string::npos) << analytics;
    EXPECT_NE(analytics.find("\"level\":\"2\""), std::string::npos) << analytics;
}

TEST_F(GameProgram, AMissionTheDataSetDoesNotHaveEndsTheRunWithStatusTwo)
{
    for (const char* mission : {"13", "99"}) {
        EXPECT_EQ(run(std::string("--headless --mission ") + mission + " --frames 3000 --assets '" + kAssets.string() +
                      "'"),
                  2)
            << mission;
        EXPECT_NE(dir.read("err.txt").find(std::string("mission ") + mission +
                                           " is not in the data set, which has missions 1 to 12"),
                  std::string::npos)
            << dir.read("err.txt");
        EXPECT_EQ(dir.read("writable/analytics.log").find("startLevel"), std::string::npos) << mission;
    }
}

// The null renderer, asked for on the command line or by the environment, runs the game into a battle; the run's
// statistics follow it there.
TEST_F(GameProgram, NullRendererRunsAMissionHeadlessWithItsStatistics)
{
    struct Choice {
        std::string arguments;
        std::string environment;
    };
    const fs::path stats = dir.path() / "stats.csv";
    for (const Choice& choice : {Choice{"--renderer null", ""}, Choice{"--autoplay", "QV_RENDERER=null"}}) {
        fs::remove_all(dir.path() / "writable");
        // Frames without drawing outrun the loading thread many times over: enough of them to be well into mission 1
        // (with the pilot the run ends when it leaves the battle).
        const std::string arguments = "--headless " + choice.arguments + " --mission 1 --seed 3 --frames 30000 " +
                                      "--stats '" + stats.string() + "' --assets '" + kAssets.string() + "'";
        ASSERT_EQ(run(arguments, choice.environment), 0) << arguments << ": " << dir.read("err.txt");
        EXPECT_NE(dir.read("err.txt").find("null renderer"), std::string::npos) << arguments;
        const std::string analytics = dir.read("writable/analytics.log");
        EXPECT_NE(analytics.find("\"event\":\"startLevel\""), std::string::npos) << arguments << ": " << analytics;

        const std::string out = dir.read("out.txt");
        std::smatch summary;
        ASSERT_TRUE(std::regex_search(out, summary,
                                      std::regex("(^|\n)stats: frames ([0-9]+), frame ms median [0-9]+\\.[0-9]{2} "
                                                 "worst [0-9]+\\.[0-9]{2}, peak rss MB [0-9]+\\.[0-9], batches "
                                                 "median [1-9][0-9]*\n$")))
            << out;
        std::istringstream lines(dir.read("stats.csv"));
        std::string line;
        ASSERT_TRUE(std::getline(lines, line));
        EXPECT_EQ(line, "seconds,frame,rss_kb,objects_live,objects_pooled,effects_live,effects_pooled,batches");
        std::vector<std::vector<double>> rows;
        while (std::getline(lines, line)) {
            std::vector<double> row;
            std::istringstream fields(line);
            for (std::string field; std::getline(fields, field, ',');) {
                row.push_back(std::stod(field));
            }
            ASSERT_EQ(row.size(), 8u) << line;
            rows.push_back(row);
        }
        // After the first frame, then each second, then at the end.
        ASSERT_GE(rows.size(), 2u);
        EXPECT_EQ(rows.front()[0], 0.0);
        EXPECT_EQ(rows.front()[1], 1.0);
        EXPECT_EQ(rows.back()[1], std::stod(summary[2].str()));
        EXPECT_GT(rows.back()[2], 1000.0) << "resident kB";
        EXPECT_GE(rows.back()[3], 1.0) << "the player's plane is registered";
        EXPECT_GT(rows.back()[5] + rows.back()[6], 0.0) << "the effect pools are built";
        EXPECT_GT(rows.back()[7], 0.0) << "batches";
    }
}

// A headless run asked to stop (as a script's timeout asks) ends as a run that reached its frames does.
TEST_F(GameProgram, AHeadlessRunEndsCleanlyOnTerm)
{
    const fs::path stats = dir.path() / "stats.csv";
    const std::string arguments = "--demo --headless --renderer software --frames 100000000 --stats '" +
                                  stats.string() + "'";
    // timeout says 124 when it had to ask; it kills the run 20 s later should the run not listen.
    EXPECT_EQ(run(arguments, "timeout -s TERM -k 20 2 env"), 124);
    EXPECT_EQ(dir.read("out.txt").rfind("stats: frames ", 0), 0u) << dir.read("out.txt");
}

// A boss whose script starts itself beside its running self once stretched one frame over minutes, and a stop
// asked by TERM waited for it. Its frames stay short, so the run still ends within a second of being asked.
TEST_F(GameProgram, ABossWhoseScriptStartsItselfStillEndsWithinASecondOnTerm)
{
    dir.write("writable/download/action/eScript.json",
              R"({"event": [{"eventID": "boss3_main", "name": "boss", "script": ["\tmoveTo 240,230,1", "\tloop -1",)"
              R"( "\tbossAI boss3_main", "\tendLoop"]}]})");
    dir.write("writable/download/Map/03easy.map",
              "pos = 0\nx = 240\ny = -50\nmodel = 115\nnum = 1\naction = boss3_main\n- end -\n");
    const std::string arguments =
        "--headless --mission 3 --boss --frames 100000000 --assets '" + kAssets.string() + "'";
    // Asked 15 s in, well after the boss has come; killed a second after asking, should the run not listen.
    EXPECT_EQ(run(arguments, "timeout -s TERM -k 1 15 env"), 124) << dir.read("err.txt").substr(0, 4000);
    const std::string log = dir.read("err.txt");
    EXPECT_NE(log.find("event script boss3_main: the node already has"), std::string::npos)
        << "the boss came and met the bound";
}

TEST_F(GameProgram, AStatsFileThatCannotBeWrittenFailsTheRun)
{
    dir.write("blocker", "a file where the folder would go");
    EXPECT_EQ(run("--demo --headless --frames 2 --stats '" + (dir.path() / "blocker" / "stats.csv").string() + "'"),
              1);
    EXPECT_NE(dir.read("err.txt").find("stats file"), std::string::npos);
}

TEST_F(GameProgram, BadArgumentsExitWithTwoAndOneLine)
{
    const std::string missingAssets = "--headless --frames 2 --assets '" + (dir.path() / "none").string() + "'";
    for (const std::string& arguments :
         {std::string("--bogus"), std::string("--size 12"), std::string("--frames"), std::string("--size --headless"),
          std::string("--screenshot-every 5"), std::string("--renderer null"),
          std::string("--headless --renderer null --screenshot-every 5 --screenshot-dir s"), missingAssets}) {
        EXPECT_EQ(run(arguments), 2) << arguments;
        std::string err = dir.read("err.txt");
        EXPECT_EQ(err.rfind("game: ", 0), 0u) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
}

TEST_F(GameProgram, HelpListsTheOptionsAndSucceeds)
{
    EXPECT_EQ(run("--help"), 0);
    std::string out = dir.read("out.txt");
    for (const char* option : {"--assets", "--writable", "--size", "--seed", "--headless", "--demo", "--frames",
                               "--screenshot-every", "--screenshot-dir", "--renderer", "gl|software|null",
                               "--stats", "seconds,frame,rss_kb", "stats: frames F"}) {
        EXPECT_NE(out.find(option), std::string::npos) << option;
    }
}

// Waits up to a minute for done to hold.
bool within(const std::function<bool()>& done)
{
    for (int tick = 0; tick < 600; ++tick) {
        if (done()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return done();
}

TEST_F(GameProgram, ASecondGameOnAFolderInUseIsRefusedAndTouchesNothingWhileTheFirstSavesOn)
{
    const std::string assetsOption = " --assets '" + kAssets.string() + "'";
    const pid_t first = start("--headless --renderer null --autoplay --seed 3 --frames 100000000" + assetsOption,
                              "first");
    ASSERT_GT(first, 0);
    const fs::path record = dir.path() / "writable" / "qv.db";
    ASSERT_TRUE(within([&] { return fs::exists(record); })) << dir.read("first.err.txt");
    const std::string before = dir.read("writable/qv.db");

    const struct {
        const char* name;
        const char* arguments;
        const char* environment;
    } seconds[] = {
        {"headless", "--headless --frames 600", ""},
        // No display to show the box on: it is logged, and the game ends all the same.
        {"in a window", "--frames 600", "env -u DISPLAY -u WAYLAND_DISPLAY"},
    };
    for (const auto& second : seconds) {
        EXPECT_EQ(run(second.arguments + assetsOption, second.environment), 1) << second.name;
        const std::string log = dir.read("err.txt");
        EXPECT_NE(log.find("message box \"Game already running\": Another game is running on the folder " +
                           (dir.path() / "writable").string()),
                  std::string::npos)
            << second.name << ": " << log;
        EXPECT_EQ(log.find("path = "), std::string::npos) << second.name << ": the record was opened";
        EXPECT_EQ(log.find("save file"), std::string::npos) << second.name << ": the record was written";
    }

    EXPECT_TRUE(within([&] { return dir.read("writable/qv.db") != before; })) << "the first game saves on";
    kill(first, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(first, &status, 0), first);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << dir.read("first.err.txt");
    EXPECT_EQ(run("--headless --frames 30" + assetsOption), 0) << "the folder is free once the first has ended";
}

TEST_F(GameProgram, APipeInTheRecordsPlaceLetsTheGameReachTheHangarFromTheCopy)
{
    // The last good copy: past the prologue and the tutorial, three missions open, today's reward claimed.
    std::vector<std::string> fields(1 + PDS_COUNT + QVDBManager::kTaskCount, "0");
    fields[0] = "1";
    const int today = int((std::time(nullptr) + 8 * 3600) / 86400);
    for (const auto& [slot, value] : std::vector<std::pair<int, int>>{
             {PDS_BOMB, 2}, {PDS_LIFE, 2}, {PDS_SHIELD, 2}, {PDS_DIAMOND, 4321}, {PDS_RANK, 5001},
             {PDS_MISSION_PROGRESS, 3}, {PDS_BOSS_PROGRESS, 1}, {PDS_BOSS_HP_SCALE, 1}, {PDS_TUTORIAL_DONE, 1},
             {PDS_LOGIN_DAY, today}, {PDS_LOGIN_STREAK, 1}}) {
        fields[1 + slot] = std::to_string(value);
    }
    std::string copy;
    for (const std::string& field : fields) {
        copy += field + ":";
    }
    copy += "Restored";
    std::string bytes = copy;
    QVFileUtils::encrypt(bytes.data(), bytes.size());
    dir.write("writable/qv.db.last", bytes);
    const fs::path record = dir.path() / "writable" / "qv.db";
    ASSERT_EQ(::mkfifo(record.c_str(), 0644), 0);

    // A load blocked in the pipe's open would hold the run past its frames; timeout then ends it.
    ASSERT_EQ(run("--headless --renderer null --mission 2 --frames 1800 --assets '" + kAssets.string() + "'",
                  "timeout -s KILL 60 env"),
              0)
        << dir.read("err.txt");
    const std::string analytics = dir.read("writable/analytics.log");
    EXPECT_NE(analytics.find("\"event\":\"startLevel\""), std::string::npos) << "the hangar entered mission 2";
    EXPECT_NE(analytics.find("\"level\":\"2\""), std::string::npos) << analytics;
    EXPECT_EQ(fs::symlink_status(record).type(), fs::file_type::regular);
    EXPECT_EQ(fs::symlink_status(record.string() + ".bad").type(), fs::file_type::fifo);
    std::string stored = dir.read("writable/qv.db");
    QVFileUtils::encrypt(stored.data(), stored.size());
    EXPECT_NE(stored.find(":4321:"), std::string::npos) << stored;
    EXPECT_EQ(stored.substr(stored.rfind(':') + 1), "Restored") << stored;
}

TEST_F(GameProgram, AScreenshotFolderThatCannotBeMadeFailsTheRun)
{
    dir.write("blocker", "a file where the folder would go");
    EXPECT_EQ(run("--headless --frames 2 --screenshot-every 1 --screenshot-dir '" +
                  (dir.path() / "blocker" / "shots").string() + "'"),
              1);
    EXPECT_NE(dir.read("err.txt").find("screenshot folder"), std::string::npos);
}

} // namespace

