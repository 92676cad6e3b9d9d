// The desktop program's command line: what it accepts, its defaults, and the one-line errors of bad arguments.
#pragma once

#include "engine/render/sdl/SdlBackend.h"

#include <optional>
#include <string>
#include <vector>

namespace host {

struct HostOptions {
    std::string assetsDir;
    std::string writableDir;
    int width = 480;
    int height = 800;
    std::optional<long> seed;
    bool headless = false;
    // Unset: as the environment asks (QV_RENDERER), else GL when it can be made. Null only with headless.
    std::optional<engine::SdlBackend> renderer;
    // The engine's demo scene in place of the game.
    bool demo = false;
    // 0: run until the program is asked to quit.
    long frames = 0;
    // 0: no screenshots.
    long screenshotEvery = 0;
    std::string screenshotDir;
    // 0: no battle; otherwise the mission entered once start-up reaches normal running.
    int mission = 0;
    bool boss = false;
    int plane = 0;
    // The pilot plays: with a mission it flies that battle and the run ends when the battle is left.
    bool autoplay = false;
    // Empty: no run statistics (see RunStats.h for what the file and the closing line hold).
    std::string statsFile;
    // The update server's base URL (ending in '/'); empty: no update before the game.
    std::string updateServer;
    bool help = false;
};

struct ParsedCommandLine {
    HostOptions options;
    // Empty when the arguments are good; otherwise one line saying what is wrong.
    std::string error;
};

// The arguments after the program name. Defaults for the folders are filled in from the two locations given.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& args, const std::string& executableDir,
                                   const std::string& userDataDir);

// The folder "assets" beside the executable's folder (build/bin/game reads build/assets).
std::string defaultAssetsDir(const std::string& executableDir);
// $XDG_DATA_HOME/skyshooter/, else ~/.local/share/skyshooter/, else a folder in the current directory.
std::string defaultWritableDir(const char* xdgDataHome, const char* home);

std::string usageText(const std::string& programName);

} // namespace host
