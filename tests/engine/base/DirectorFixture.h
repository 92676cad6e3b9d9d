// A fresh Director (null renderer, 480 x 800 design area) for every test, torn down after it.
#pragma once

#include "engine/base/Director.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace engine_test {

class DirectorFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60.f;

    void SetUp() override
    {
        engine::Director::destroyInstance();
        engine::MainThreadQueue::getInstance().clear();
        director = engine::Director::getInstance();
    }

    void TearDown() override
    {
        engine::Director::destroyInstance();
        engine::MainThreadQueue::getInstance().clear();
        engine::AutoreleasePool::getInstance().clear();
    }

    // A running scene to hang nodes on.
    engine::Scene* runScene()
    {
        engine::Scene* scene = engine::Scene::create();
        director->runWithScene(scene);
        return scene;
    }

    void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            director->mainLoop(kFrame);
        }
    }

    engine::Director* director = nullptr;
};

} // namespace engine_test
