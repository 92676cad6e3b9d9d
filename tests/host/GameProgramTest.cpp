// The game program run as a user runs it: a headless run writing screenshots, and its exit codes.
#include "support/TempDir.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

const fs::path kGame = fs::path(QV_BINARY_DIR) / "bin" / "game";

class GameProgram : public testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(kGame)) {
            GTEST_SKIP() << "the game program is not built at " << kGame;
        }
    }

    // The exit code of the game run with these arguments; its output goes to out.txt and err.txt.
    int run(const std::string& arguments)
    {
        std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + kGame.string() + "' --writable '" +
                              (dir.path() / "writable").string() + "' " + arguments + " >'" +
                              (dir.path() / "out.txt").string() + "' 2>'" + (dir.path() / "err.txt").string() + "'";
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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

TEST_F(GameProgram, GameStartsFromTheBuiltAssetsAndInstallsThePack)
{
    fs::path assets = fs::path(QV_BINARY_DIR) / "assets";
    if (!fs::exists(assets / "data.qv")) {
        GTEST_SKIP() << "the default data is not built at " << assets;
    }
    ASSERT_EQ(run("--headless --frames 30 --size 720x1280 --assets '" + assets.string() + "'"), 0)
        << dir.read("err.txt");
    EXPECT_EQ(fs::file_size(dir.path() / "writable" / "data.qv"), fs::file_size(assets / "data.qv"));
    EXPECT_TRUE(fs::is_directory(dir.path() / "writable" / "download"));
}

TEST_F(GameProgram, BadArgumentsExitWithTwoAndOneLine)
{
    for (const char* arguments : {"--bogus", "--size 12", "--frames", "--screenshot-every 5"}) {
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
                               "--screenshot-every", "--screenshot-dir"}) {
        EXPECT_NE(out.find(option), std::string::npos) << option;
    }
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

