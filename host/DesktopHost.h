// The desktop stand-in for the phone's activity: sets up the file utilities, sound, message boxes and the
// renderer (a window; when headless an offscreen surface, or the null renderer that draws nothing), then drives
// the Director's frame at a fixed rate until the program is asked to quit or has run the frames it was given,
// saving screenshots on the way.
#pragma once

#include "host/CommandLine.h"
#include "host/RunStats.h"

#include <memory>

namespace engine {
class Application;
class Renderer;
class SdlRenderer;
} // namespace engine

namespace host {

class DesktopHost {
public:
    explicit DesktopHost(HostOptions options);
    // Drops the scene and its textures before the renderer and shuts the services down.
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // The process's exit code: 0 on a clean end, 1 when something could not start or a screenshot was lost, or
    // the status the game ended the Director with.
    int run(engine::Application& application);

private:
    bool setUpFiles();
    bool setUpRenderer();
    void setUpSound();
    bool runFrames(engine::Application& application);
    bool saveScreenshotIfDue(long frame);

    HostOptions _options;
    std::unique_ptr<engine::Renderer> _renderer;
    // The same renderer when SDL draws (a window, screenshots); null with the null renderer.
    engine::SdlRenderer* _sdlRenderer = nullptr;
    RunStats _stats;
};

} // namespace host
