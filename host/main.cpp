// The desktop game program: reads the command line and runs the application in a window or headless.
#define SDL_MAIN_HANDLED
#include "host/CommandLine.h"
#include "host/DemoScene.h"
#include "host/DesktopHost.h"
#include "host/JavaSide.h"
#include "host/MissionEntry.h"
#include "host/Pilot.h"

#include "AppDelegate.h"
#include "Common/GameSettings.h"

#include "engine/platform/Application.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    char* basePath = SDL_GetBasePath();
    std::string executableDir = basePath ? basePath : "./";
    SDL_free(basePath);

    host::ParsedCommandLine parsed = host::parseCommandLine(
        args, executableDir, host::defaultWritableDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "game: %s\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(host::usageText("game").c_str(), stdout);
        return 0;
    }

    GameSettings::setUpdateServer(parsed.options.updateServer);
    GameSettings::setRandomSeed(parsed.options.seed);
    // Headless runs step a fixed time per frame; waiting for the loading thread keeps their frames off the clock.
    GameSettings::setWaitForLoading(parsed.options.headless);
    host::JavaSide javaSide(parsed.options, std::vector<std::string>(argv, argv + argc));
    host::DesktopHost desktop(parsed.options);
    std::unique_ptr<engine::Application> application;
    if (parsed.options.demo) {
        application = host::createDemoApplication();
    } else {
        std::unique_ptr<AppDelegate> game = createGameApplication();
        host::scheduleMissionEntry(*game, parsed.options.mission, parsed.options.boss, parsed.options.plane,
                                  parsed.options.autoplay);
        if (parsed.options.autoplay) {
            host::schedulePilot(*game, static_cast<unsigned>(parsed.options.seed.value_or(1)),
                                parsed.options.mission > 0);
        }
        application = std::move(game);
    }
    int exitCode = desktop.run(*application);
    // The application lets go of its nodes while the renderer that made their textures still exists.
    application.reset();
    return exitCode;
}
