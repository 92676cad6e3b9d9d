// The game started in the benchmark's own process on the built default data (build/assets), set up as the desktop
// host sets it up: a writable folder given by the caller, silent audio, the renderer asked for (the Director's
// own null renderer, or SDL's offscreen frame with the host's text rasteriser), the game's random numbers seeded
// as --seed seeds them, frames stepped by hand at 1/60 s.
// Ending it lets go of everything the next start builds again, so one process can start the game many times. The
// two functions of the set-up and the ending also serve the game's scene tests.
#pragma once

#include "AppDelegate.h"
#include "DB/DBManager.h"
#include "DataBase/DataBase.h"
#include "Resource/PackManager.h"
#include "Scene/MainScene.h"
#include "Sound/QVSoundSystem.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/AssetsDirectory.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/skeleton/ArmatureDataManager.h"

#if defined(QV_HAS_SDL)
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/TextRasterizer.h"
#include "engine/scene/sdl/TtfTextRasterizer.h"
#endif

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace bench {

// What the application needs before it starts: the built default data as its package, a fresh file-utilities
// instance on the writable folder (path with its trailing slash), the frame size, silent audio, and the record and
// sound settings cleared.
inline void prepareGameServices(const std::string& writablePath, const engine::Size& frameSize)
{
    engine::AssetsDirectory::getInstance().setRoot(std::string(QV_BINARY_DIR) + "/assets");
    engine::FileUtils::destroyInstance();
    engine::FileUtils::getInstance()->setWritablePath(writablePath);
    engine::UserDefault::destroyInstance();
    engine::Director::getInstance()->setFrameSize(frameSize);
    engine::AudioEngine::getInstance()->setBackend(std::make_unique<engine::SilentAudioBackend>());
    DBManager()->Reset();
    // The mode of play is not part of the record: a start in this process begins in normal mode, as a new
    // process does, whatever battle an earlier start left.
    DBManager()->SetBossMission(false);
    SoundSystem()->Reset();
}

// Lets go of everything a start of the application built, once the application itself is gone, so that the next
// start in this process builds it all again.
inline void releaseGameServices()
{
    engine::Director::destroyInstance();
    // The Director's end empties the sprite-frame cache; the skeletal files must be read again with it.
    engine::ArmatureDataManager::destroyInstance();
    PackManager()->close();
    DataBaseSystem()->Release();
    DBManager()->Reset();
    SoundSystem()->Reset();
    engine::AudioEngine::getInstance()->setBackend(nullptr);
    engine::UserDefault::destroyInstance();
    engine::AssetsDirectory::getInstance().setRoot("");
    engine::FileUtils::destroyInstance();
}

enum class GameRenderer { Null, Sdl };

class GameInProcess {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    // Sets up the services and starts the application; started() says whether it did.
    GameInProcess(const std::filesystem::path& writable, GameRenderer renderer, long seed = 1, int width = 480,
                  int height = 800)
    {
        srand48(seed);
        std::filesystem::create_directories(writable);
#if defined(QV_HAS_SDL)
        if (renderer == GameRenderer::Sdl) {
            _sdl = engine::SdlRenderer::createOffscreen(width, height, engine::SdlBackend::Automatic);
            if (!_sdl) {
                return;
            }
            engine::Director::getInstance()->setRenderer(_sdl.get());
            width = _sdl->getOutputWidth();
            height = _sdl->getOutputHeight();
        }
        engine::TextRasterizer::setInstance(std::make_unique<engine::TtfTextRasterizer>());
#else
        if (renderer == GameRenderer::Sdl) {
            return;
        }
#endif
        prepareGameServices(writable.string() + "/", engine::Size(float(width), float(height)));
        _app = std::make_unique<AppDelegate>();
        if (!_app->applicationDidFinishLaunching() || _app->getMainScene() == nullptr) {
            _app.reset();
        }
    }

    ~GameInProcess()
    {
        _app.reset();
        releaseGameServices();
#if defined(QV_HAS_SDL)
        engine::TextRasterizer::setInstance(nullptr);
        _sdl.reset();
#endif
    }

    GameInProcess(const GameInProcess&) = delete;
    GameInProcess& operator=(const GameInProcess&) = delete;

    bool started() const { return _app != nullptr; }
    AppDelegate& app() { return *_app; }
    MainScene* main() const { return _app->getMainScene(); }
    // The renderer frames are drawn by.
    const engine::Renderer& renderer() const { return *engine::Director::getInstance()->getRenderer(); }

    void frame() { engine::Director::getInstance()->mainLoop(kFrame); }
    // Frames until the condition holds or the limit is reached; the frames run.
    template <class Condition>
    long framesUntil(Condition&& condition, long limit)
    {
        long count = 0;
        while (!condition() && count < limit) {
            frame();
            ++count;
        }
        return count;
    }
    // Start-up to normal running (the hangar shown, the loading screen gone); false when it never gets there.
    bool toNormalRunning(long limit = 100000, long* frames = nullptr)
    {
        long count = framesUntil([this] { return main()->GetStoryStep() == STORY_RUNNING; }, limit);
        if (frames) {
            *frames = count;
        }
        return main()->GetStoryStep() == STORY_RUNNING;
    }

private:
#if defined(QV_HAS_SDL)
    std::unique_ptr<engine::SdlRenderer> _sdl;
#endif
    std::unique_ptr<AppDelegate> _app;
};

} // namespace bench
