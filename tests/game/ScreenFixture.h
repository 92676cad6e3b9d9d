// A screen on the default data set: a fresh Director (null renderer) at a chosen design size, the built data tree
// as the packaged assets, a temporary writable directory, the eleven tables and a fresh saved record, silent
// audio that records its calls, and helpers that tap widgets where they are on screen and run frames.
#pragma once

#include "DB/DBManager.h"
#include "DataBase/DataBase.h"
#include "Sound/QVSoundSystem.h"
#include "TaskOption/TaskOptionMgr.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/Director.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/Ref.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/AssetsDirectory.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Widget.h"
#include "support/Finger.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#ifdef QV_HAS_SDL
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/TextRasterizer.h"
#include "engine/scene/sdl/TtfTextRasterizer.h"
#endif

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

namespace game_test {

class ScreenFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60.f;

    void SetUp() override { start(480, 800); }

    void TearDown() override
    {
        engine::Director::destroyInstance();
        releaseRenderer();
        engine::MainThreadQueue::getInstance().clear();
        engine::AutoreleasePool::getInstance().clear();
        engine::AudioEngine::getInstance()->setBackend(nullptr);
        DataBaseSystem()->Release();
        DBManager()->Reset();
        TaskMgr()->Clear();
        SoundSystem()->Reset();
        engine::UserDefault::destroyInstance();
        engine::AssetsDirectory::getInstance().setRoot("");
        engine::FileUtils::destroyInstance();
    }

    // Starts again at another design size, with a fresh record. With `drawing`, frames are drawn offscreen at
    // the design size (where the desktop backend is built) so that saveScreenshot has a picture.
    void start(float width, float height, bool drawing = false)
    {
        engine::Director::destroyInstance();
        releaseRenderer();
        engine::MainThreadQueue::getInstance().clear();
        director = engine::Director::getInstance();
#ifdef QV_HAS_SDL
        if (drawing) {
            renderer = engine::SdlRenderer::createOffscreen(int(width), int(height));
            if (renderer) {
                director->setRenderer(renderer.get());
                director->setFrameSize(engine::Size(width, height));
                engine::TextRasterizer::setInstance(std::make_unique<engine::TtfTextRasterizer>());
            }
        }
#else
        (void)drawing;
#endif
        director->setDesignResolutionSize(width, height, engine::ResolutionPolicy::SHOW_ALL);
        engine::AssetsDirectory::getInstance().setRoot(std::string(QV_BINARY_DIR) + "/data-tree");
        engine::FileUtils::destroyInstance();
        engine::FileUtils::getInstance()->setWritablePath(writable.str());
        engine::UserDefault::destroyInstance();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        DataBaseSystem()->Release();
        DataBaseSystem()->Initial(nullptr);
        DBManager()->Reset();
        DBManager()->LoadDB();
        TaskMgr()->Clear();
        SoundSystem()->Reset();
        auto backend = std::make_unique<engine::SilentAudioBackend>();
        audio = backend.get();
        engine::AudioEngine::getInstance()->setBackend(std::move(backend));
        scene = engine::Scene::create();
        director->runWithScene(scene);
    }

    // Draws a frame and saves it as build/screenshots/<name>.png; false without an offscreen renderer.
    bool saveScreenshot(const std::string& name)
    {
#ifdef QV_HAS_SDL
        if (!renderer) {
            return false;
        }
        frames(1);
        const std::filesystem::path dir = std::filesystem::path(QV_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(dir);
        return renderer->saveScreenshot((dir / (name + ".png")).string());
#else
        (void)name;
        return false;
#endif
    }

    void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            director->mainLoop(kFrame);
        }
    }

    // A tap at the widget's centre on screen, as a finger would give it.
    void tap(const engine::ui::Widget* widget)
    {
        ASSERT_NE(widget, nullptr);
        finger().tap(widget);
    }

    void tapAt(const engine::Vec2& at, int id = 1) { finger(id).tap(at); }

    testing_support::Finger finger(int id = 1)
    {
        return testing_support::Finger([this] { frames(1); }, id);
    }

    std::size_t soundCalls(const std::string& prefix) const
    {
        return static_cast<std::size_t>(std::count_if(audio->calls().begin(), audio->calls().end(),
                                                       [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
    }

    void releaseRenderer()
    {
#ifdef QV_HAS_SDL
        if (renderer) {
            engine::TextRasterizer::setInstance(nullptr);
        }
        renderer.reset();
#endif
    }

#ifdef QV_HAS_SDL
    std::unique_ptr<engine::SdlRenderer> renderer;
#endif
    engine::Director* director = nullptr;
    engine::Scene* scene = nullptr;
    engine::SilentAudioBackend* audio = nullptr;
    testing_support::TempDir writable;
};

} // namespace game_test
