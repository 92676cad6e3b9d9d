/*
 * Runs a game from start to exit code: it takes the writable folder, builds a renderer and sound,
 * starts the application and then loops over frames. Set-up goes from files to renderer to sound,
 * and a failure in the first two ends the run before the application starts. Each pass of the loop
 * reads input, picks a time step, advances the Director, records statistics, saves a due
 * screenshot and sleeps off the rest of the frame. A headless run has no input pump and no window,
 * so signals end it and its clock normally moves by a fixed step.
 */
#include "host/DesktopHost.h"

#include "host/InputPump.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/base/Clock.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/AssetsDirectory.h"
#include "engine/platform/FileReplace.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/FolderLock.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/sdl/SdlMessageBox.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/TextRasterizer.h"
#include "engine/scene/sdl/SdlTextInput.h"
#include "engine/scene/sdl/TtfTextRasterizer.h"

#include <SDL.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace host {

namespace {

constexpr const char* kTag = "host";
constexpr const char* kWindowTitle = "Sky Shooter";
constexpr const char* kFolderInUseTitle = "Game already running";
// Game seconds per headless frame, whatever the real speed: 600 such frames are ten seconds of
// play.
constexpr double kHeadlessStep = 1.0 / 60.0;
// A frame after a long stall (a dialog, a debugger) moves the game on by this much at most.
constexpr double kLongestStep = 0.1;

// Written by a signal handler and read by the frame loop; volatile sig_atomic_t is the type the
// language lets a handler set.
volatile std::sig_atomic_t stopRequested = 0;

// Sets a flag and nothing more, because little else may be done inside a signal handler. The loop
// looks at it once per pass, before starting a frame.
void requestStop(int)
{
    stopRequested = 1;
}

// Tidies the path by its text alone: /a/b/../c becomes /a/c without the disk being asked. If the
// current directory cannot be read, the path comes back as it was given.
std::string absolutePath(const std::string& path)
{
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

// Used for the message shown to the player. A lone "/" is kept, since cutting it would leave an
// empty name.
std::string withoutTrailingSlash(const std::string& path)
{
    return path.size() > 1 && path.back() == '/' ? path.substr(0, path.size() - 1) : path;
}

} // namespace

DesktopHost::DesktopHost(HostOptions options) : _options(std::move(options)) {}

// The order matters: the Director goes while the renderer it points to still exists, and SDL is
// shut down last because the window and sound depend on it. The folder lock is a member, so it
// outlives this whole body and still covers anything written during the shutdown.
DesktopHost::~DesktopHost()
{
    // The HTTP worker goes first so no reply is posted to a main thread that is shutting down.
    engine::HttpClient::destroyInstance();
    engine::Director::destroyInstance();
    engine::AudioEngine::getInstance()->end();
    engine::AudioEngine::getInstance()->setBackend(nullptr);
    engine::setMessageBoxBackend(nullptr);
    engine::TextRasterizer::setInstance(nullptr);
    _renderer.reset();
    SDL_Quit();
}

// Only a missing assets folder is let pass with a log line; every other failure here ends the run.
// The folder is locked before the statistics file and screenshot folder are touched, so a run
// refused by the lock has created neither.
bool DesktopHost::setUpFiles()
{
    engine::AssetsDirectory::getInstance().setRoot(_options.assetsDir);
    if (!std::filesystem::is_directory(_options.assetsDir)) {
        engine::logTagged(kTag, "no assets folder at %s", _options.assetsDir.c_str());
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string writable = absolutePath(_options.writableDir);
    if (!files->isDirectoryExist(writable) && !files->createDirectory(writable)) {
        std::fprintf(stderr, "game: cannot create the writable folder %s\n", writable.c_str());
        return false;
    }
    files->setWritablePath(writable);
    if (!holdWritableFolder(writable)) {
        return false;
    }
    if (!_options.statsFile.empty() && !_stats.open(_options.statsFile)) {
        std::fprintf(stderr, "game: cannot write the stats file %s\n", _options.statsFile.c_str());
        return false;
    }
    if (_options.screenshotEvery > 0) {
        std::error_code error;
        std::filesystem::create_directories(_options.screenshotDir, error);
        // The folder itself is checked, not the result of create_directories, which is also false
        // when the folder was already there.
        if (!std::filesystem::is_directory(_options.screenshotDir)) {
            std::fprintf(stderr, "game: cannot create the screenshot folder %s\n", _options.screenshotDir.c_str());
            return false;
        }
    }
    return true;
}

bool DesktopHost::holdWritableFolder(const std::string& folder)
{
    _folderLock = engine::FolderLock(folder);
    switch (_folderLock.state()) {
    case engine::FolderLock::State::Held:
        // Done only with the lock held; before that, a temporary file could belong to a game that
        // is still writing it.
        engine::removeLeftTemporaries(folder);
        return true;
    case engine::FolderLock::State::InUse:
        // Before the window: the box stands alone, and the game ends once it is dismissed.
        if (!_options.headless) {
            engine::setMessageBoxBackend(std::make_shared<engine::SdlMessageBoxBackend>());
        }
        engine::showMessageBox(kFolderInUseTitle, "Another game is running on the folder " + withoutTrailingSlash(folder) +
                                                      ". Close it first: two games on one folder would lose each "
                                                      "other's progress.");
        return false;
    // Being unable to lock is not the same as finding another game there, so the run continues,
    // without protection against a second one.
    case engine::FolderLock::State::Unavailable:
        engine::logTagged(kTag, "%s; the game goes on without holding the folder", _folderLock.reason().c_str());
        return true;
    }
    return true;
}

bool DesktopHost::setUpRenderer()
{
    // An explicit option wins over the environment.
    engine::SdlBackend backend = _options.renderer.value_or(engine::requestedSdlBackend());
    // The command line refuses these; the environment's choice gives way to a run that needs pixels.
    if (backend == engine::SdlBackend::Null && (!_options.headless || _options.screenshotEvery > 0)) {
        engine::logTagged(kTag, "QV_RENDERER=null ignored: this run draws %s",
                          _options.headless ? "screenshots" : "a window");
        backend = engine::SdlBackend::Automatic;
    }
    int width = _options.width;
    int height = _options.height;
    if (backend == engine::SdlBackend::Null) {
        _renderer = std::make_unique<engine::NullRenderer>();
        engine::logTagged(kTag, "null renderer: %dx%d frames counted, nothing drawn", width, height);
    } else {
        std::unique_ptr<engine::SdlRenderer> sdl;
        if (_options.headless) {
            sdl = engine::SdlRenderer::createOffscreen(width, height, backend);
        } else {
            // Fingers arrive as fingers; the mouse events SDL would make of them would be a second touch.
            SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
            sdl = engine::SdlRenderer::createWindowed(kWindowTitle, width, height, backend);
        }
        if (!sdl) {
            std::fprintf(stderr, "game: cannot open %s (%s)\n",
                         _options.headless ? "an offscreen surface" : "a window", SDL_GetError());
            return false;
        }
        // The plain pointer is taken before ownership moves to _renderer. It stays null with the
        // null renderer, so code that uses it must first know that SDL draws.
        _sdlRenderer = sdl.get();
        // The real output size replaces the requested one, since the two can differ, for example
        // on a high-density display. The Director's frame size and the input scaling both rest on
        // it.
        width = sdl->getOutputWidth();
        height = sdl->getOutputHeight();
        _renderer = std::move(sdl);
    }
    engine::Director* director = engine::Director::getInstance();
    // The Director gets a bare pointer; ownership stays with _renderer.
    director->setRenderer(_renderer.get());
    director->setFrameSize(engine::Size(float(width), float(height)));
    if (!_options.headless) {
        // Takes the place of any earlier backend, now that there is a window for the boxes to
        // belong to.
        engine::setMessageBoxBackend(std::make_shared<engine::SdlMessageBoxBackend>(_sdlRenderer->getWindow()));
    }
    engine::TextRasterizer::setInstance(std::make_unique<engine::TtfTextRasterizer>());
    engine::installSdlTextInput();
    return true;
}

void DesktopHost::setUpSound()
{
    engine::AudioEngine::getInstance()->setBackend(_options.headless ? nullptr : engine::createDesktopAudioBackend());
}

int DesktopHost::run(engine::Application& application)
{
    // The Director is made first so the thread that runs the frames is the main thread.
    engine::Director::getInstance();
    // Without a given seed, the clock's low 31 bits serve, which are never negative. The number is
    // logged so that a run can be started again with the same seed.
    long seed = _options.seed.value_or(long(engine::Clock::nowMilliseconds() & 0x7fffffff));
    srand48(seed);
    engine::logTagged(kTag, "random seed %ld", seed);

    // Files come first, so a folder in use is reported before the game's window opens.
    if (!setUpFiles() || !setUpRenderer()) {
        return 1;
    }
    setUpSound();
    if (!application.applicationDidFinishLaunching()) {
        std::fprintf(stderr, "game: the application did not start\n");
        return 1;
    }
    const bool framesRun = runFrames(application);
    // A status the game set itself wins over a lost screenshot or statistics file, which would
    // only give 1.
    if (const int status = engine::Director::getInstance()->getExitStatus(); status != 0) {
        return status;
    }
    return framesRun ? 0 : 1;
}

// The result is false if any screenshot or the statistics file could not be written; how the loop
// ended makes no difference to it.
bool DesktopHost::runFrames(engine::Application& application)
{
    engine::Director* director = engine::Director::getInstance();
    std::unique_ptr<InputPump> input;
    if (!_options.headless) {
        int windowWidth = 1;
        int windowHeight = 1;
        SDL_GetWindowSize(_sdlRenderer->getWindow(), &windowWidth, &windowHeight);
        // Mouse positions come in window points while the renderer counts pixels: a window 480
        // points wide with 960 pixels of output gives a factor of 2. The lower bound of 1 prevents
        // a division by zero.
        input = std::make_unique<InputPump>(
            *director, application,
            engine::Vec2(float(_sdlRenderer->getOutputWidth()) / float(std::max(windowWidth, 1)),
                         float(_sdlRenderer->getOutputHeight()) / float(std::max(windowHeight, 1))));
    }

    if (!input) {
        // A window hears SIGTERM and SIGINT as SDL's quit event; a headless run reads no events, so it is told
        // directly, and ends as a run that reached its frames does (its statistics written).
        std::signal(SIGTERM, requestStop);
        std::signal(SIGINT, requestStop);
    }
    const double ticksPerSecond = double(SDL_GetPerformanceFrequency());
    Uint64 lastTick = SDL_GetPerformanceCounter();
    bool screenshotsSaved = true;
    long frame = 0;
    long countedFrames = 0;
    while (!director->isEnded()) {
        bool quit = false;
        SDL_Event event;
        while (input && SDL_PollEvent(&event)) {
            // Text input sees each event first, and what it takes never reaches the game as a
            // touch or key.
            if (engine::handleSdlTextEvent(event)) {
                continue;
            }
            // The call stands on the left so that events queued after a quit are still handled.
            quit = !input->handle(event) || quit;
        }
        if (quit || stopRequested != 0) {
            break;
        }
        Uint64 frameStart = SDL_GetPerformanceCounter();
        // A headless run steps a fixed time as fast as it can, but waits on the clock for what the world outside
        // does in its own time; only its own frames count towards --frames.
        const bool waitingHeadless = _options.headless && application.isWaitingOnRealTime();
        const bool realTime = !_options.headless || waitingHeadless;
        // After a two-second stall the game moves on by 0.1 s, not 2 s.
        double dt = realTime ? std::min(double(frameStart - lastTick) / ticksPerSecond, kLongestStep) : kHeadlessStep;
        // Updated on fixed-step frames too, so that when a headless run switches to the real clock
        // it measures one frame and not the whole run so far.
        lastTick = frameStart;
        ++frame;
        if (!waitingHeadless) {
            ++countedFrames;
        }
        director->mainLoop(float(dt));
        if (_stats.isOpen()) {
            // Taken before the screenshot and the sleep, so neither counts in the frame's time.
            const Uint64 frameEnd = SDL_GetPerformanceCounter();
            _stats.addFrame(double(frameEnd - frameStart) * 1000.0 / ticksPerSecond, _renderer->lastFrameStats(),
                            double(frameEnd) / ticksPerSecond);
        }

        // Saving is on the left, so one failure is remembered without stopping later attempts. The
        // number passed includes frames spent waiting, unlike the count held against the frame
        // limit.
        screenshotsSaved = saveScreenshotIfDue(frame) && screenshotsSaved;
        if (_options.frames > 0 && countedFrames >= _options.frames) {
            break;
        }
        if (realTime) {
            double spent = double(SDL_GetPerformanceCounter() - frameStart) / ticksPerSecond;
            double wait = director->getAnimationInterval() - spent;
            if (wait > 0) {
                // Rounded down to whole milliseconds: with an interval of 1/60 s and 4 ms spent,
                // 12.67 becomes 12.
                SDL_Delay(Uint32(wait * 1000.0));
            }
        }
    }
    const bool statsWritten = _stats.finish(double(SDL_GetPerformanceCounter()) / ticksPerSecond);
    if (!statsWritten) {
        std::fprintf(stderr, "game: the stats file %s could not be written\n", _options.statsFile.c_str());
    }
    return screenshotsSaved && statsWritten;
}

// True also when nothing was due, so only a failed save counts as a loss. Frames are numbered from
// 1: with a setting of 100, the first picture is frame 100.
bool DesktopHost::saveScreenshotIfDue(long frame)
{
    if (_options.screenshotEvery <= 0 || frame % _options.screenshotEvery != 0) {
        return true;
    }
    char name[32];
    // Padded so that names sort in frame order up to 99999; frame 7 gives frame_00007.png.
    std::snprintf(name, sizeof name, "frame_%05ld.png", frame);
    std::string path = (std::filesystem::path(_options.screenshotDir) / name).string();
    // The pointer is set here, because the renderer set-up never keeps the null renderer when
    // screenshots are asked for.
    if (!_sdlRenderer->saveScreenshot(path)) {
        return false;
    }
    engine::logTagged(kTag, "screenshot %s", path.c_str());
    return true;
}

} // namespace host
