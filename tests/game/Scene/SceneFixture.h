// The application started headless over the default data set, with a fresh writable folder, silent audio, the
// null renderer and a Java side that records the analytics events and exit dialogs the game sends. Frames are
// driven by hand at 1/60 s.
#pragma once

#include "AppDelegate.h"
#include "Scene/MainScene.h"

#include "bench/GameInProcess.h"
#include "engine/base/Director.h"
#include "engine/platform/JniHelper.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

class SceneFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override
    {
        bench::prepareGameServices(writable.str(), frameSize());
        recordJava();
    }

    void TearDown() override
    {
        app.reset();
        bench::releaseGameServices();
        engine::JniRegistry::getInstance().unregisterAll();
    }

    virtual engine::Size frameSize() const { return engine::Size(480, 800); }

    void launch()
    {
        app = std::make_unique<AppDelegate>();
        ASSERT_TRUE(app->applicationDidFinishLaunching());
        ASSERT_NE(main(), nullptr);
    }

    MainScene* main() const { return app ? app->getMainScene() : nullptr; }

    void frame() { engine::Director::getInstance()->mainLoop(kFrame); }

    // Frames until the condition holds; the loading thread runs beside them, so the wait is bounded in time.
    bool framesUntil(const std::function<bool()>& condition, int limit = 20000)
    {
        for (int i = 0; i < limit; ++i) {
            if (condition()) {
                return true;
            }
            frame();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return condition();
    }

    // Start-up to normal running.
    void startUp()
    {
        launch();
        ASSERT_TRUE(framesUntil([this] { return main()->GetStoryStep() == STORY_RUNNING; }));
    }

    void recordJava()
    {
        engine::JniRegistry& java = engine::JniRegistry::getInstance();
        for (const char* level : {"startLevel", "finishLevel", "failLevel"}) {
            java.registerStaticMethod(engine::kEngineJavaHelperClass, level, "(Ljava/lang/String;)V",
                                      [this, level](const engine::JniArguments& arguments) {
                                          javaCalls.push_back(std::string(level) + " " +
                                                              engine::jniStringArgument(arguments, 0));
                                          return engine::JniValue();
                                      });
        }
        java.registerStaticMethod(engine::kEngineJavaHelperClass, "ShowExit", "()V", [this](const engine::JniArguments&) {
            javaCalls.push_back("ShowExit");
            return engine::JniValue();
        });
    }

    testing_support::TempDir writable;
    std::unique_ptr<AppDelegate> app;
    std::vector<std::string> javaCalls;
};
