// The desktop stand-in for the phone's activity: sets up the file utilities, sound, message boxes and the
// renderer (a window; when headless an offscreen surface, or the null renderer that draws nothing), then drives
// the Director's frame at a fixed rate until the program is asked to quit or has run the frames it was given,
// saving screenshots on the way.
#pragma once

#include "host/CommandLine.h"
#include "host/RunStats.h"

#include "engine/platform/FolderLock.h"

#include <memory>
#include <string>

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

    // The process's exit code: 0 on a clean end, 1 when something could not start (among them a writable folder
    // that another game holds, which is told and left untouched) or a screenshot was lost, or the status the game
    // ended the Director with.
    int run(engine::Application& application);

private:
    bool setUpFiles();
    // Holds the writable folder for the life of the host, so no second game writes the same record; false, after
    // telling so, when another game holds it.
    bool holdWritableFolder(const std::string& folder);
    bool setUpRenderer();
    void setUpSound();
    bool runFrames(engine::Application& application);
    bool saveScreenshotIfDue(long frame);

    HostOptions _options;
    std::unique_ptr<engine::Renderer> _renderer;
    // The same renderer when SDL draws (a window, screenshots); null with the null renderer.
    engine::SdlRenderer* _sdlRenderer = nullptr;
    RunStats _stats;
    engine::FolderLock _folderLock;
};

} // namespace host
