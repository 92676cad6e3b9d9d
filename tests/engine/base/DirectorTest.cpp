/*
 * Checks at which point of the frame loop the Director acts on a request: changing scenes, ending,
 * halting, drawing, and running functions posted to the MainThreadQueue. TracingScene writes its
 * entering, leaving and destruction into a vector owned by the test, so one comparison covers both
 * what happened and in which order. Many requests only take effect inside frames(), which is why
 * the checks stand before and after such calls. The parameterised fixtures repeat one scenario for
 * several ways of ending or halting.
 */
#include "engine/base/Director.h"

#include "DirectorFixture.h"
#include "engine/base/Log.h"
#include "engine/actions/ActionInstant.h"
#include "engine/base/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using engine::Director;
using engine::Scene;

namespace {

// A scene that writes its lifecycle into a trace.
class TracingScene : public Scene {
public:
    static TracingScene* create(std::vector<std::string>* trace, const char* name)
    {
        auto* scene = engine::createAndInit<TracingScene>();
        // Attached after creation, and needed before the scene is entered, left or destroyed, as
        // all three write through the pointer.
        scene->setTrace(trace, name);
        return scene;
    }
    void onEnter() override
    {
        // The base class goes first, so the line is written once its own entering work is done;
        // onExit keeps the same order.
        Scene::onEnter();
        _trace->push_back(_label + ".enter");
    }
    void onExit() override
    {
        Scene::onExit();
        _trace->push_back(_label + ".exit");
    }
    // Marks the moment the last reference goes, which can be later than the exit.
    ~TracingScene() override { _trace->push_back(_label + ".gone"); }

protected:
    void setTrace(std::vector<std::string>* trace, const char* name)
    {
        _trace = trace;
        _label = name;
    }
    void noteState(const char* state) { _trace->push_back(_label + "." + state); }

private:
    // Not owned; it must outlive the scene, whose destructor still writes to it.
    std::vector<std::string>* _trace = nullptr;
    std::string _label;
};

class DirectorTest : public engine_test::DirectorFixture {
protected:
    // Outlives the scenes, which the fixture's tear-down may drop last.
    std::vector<std::string> trace;
};

TEST_F(DirectorTest, ReplaceSceneTakesEffectAtTheStartOfTheNextFrame)
{
    director->runWithScene(TracingScene::create(&trace, "a"));
    // With no scene running yet, the first one is entered at once, without waiting for a frame.
    EXPECT_EQ(trace, (std::vector<std::string>{"a.enter"}));
    auto* b = TracingScene::create(&trace, "b");
    director->replaceScene(b);
    // The request is only noted here; the switch happens inside the next frame.
    EXPECT_NE(director->getRunningScene(), b);
    frames(1);
    EXPECT_EQ(director->getRunningScene(), b);
    // The pool held the old scene's last reference until the end of the frame.
    EXPECT_EQ(trace, (std::vector<std::string>{"a.enter", "a.exit", "b.enter", "a.gone"}));
}

TEST_F(DirectorTest, EndLeavesTheSceneAndTellsTheHost)
{
    director->runWithScene(TracingScene::create(&trace, "a"));
    EXPECT_FALSE(director->isEnded());
    director->end();
    // Called between frames, end() is carried out by the very next frame, which leaves the scene
    // and lets it go.
    frames(1);
    EXPECT_TRUE(director->isEnded());
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_EQ(trace, (std::vector<std::string>{"a.enter", "a.exit", "a.gone"}));
}

// A failure that ends the game must reach the process's exit status even when a plain quit follows it.
TEST_F(DirectorTest, TheFirstFailingExitStatusHolds)
{
    director->end();
    EXPECT_EQ(director->getExitStatus(), 0);
    // The status goes from 0 to 1 here and then stays: neither the later 2 nor the plain end(),
    // which stands for 0, replaces it.
    director->end(1);
    director->end(2);
    director->end();
    EXPECT_EQ(director->getExitStatus(), 1);
}

// Ends the game from inside one of its own callbacks, then goes on using its own members, as the exit dialog's
// "quit" answer does.
class QuittingScene : public TracingScene {
public:
    static QuittingScene* create(std::vector<std::string>* trace)
    {
        auto* scene = engine::createAndInit<QuittingScene>();
        scene->setTrace(trace, "q");
        return scene;
    }
    void quit()
    {
        Director::getInstance()->end();
        // Reads members after end() has returned, so the scene must still be alive and running at
        // this point. If end() tore it down at once, this would touch a destroyed object.
        noteState(isRunning() ? "still running" : "gone");
    }
};

struct EndFromCase {
    const char* name;
    // Sets up a callback that will call quit() during the next frame. A plain function pointer
    // takes only lambdas without captures, so the scene is passed as an argument.
    void (*arm)(QuittingScene* scene);
};

class DirectorEndFrom : public engine_test::DirectorFixture, public ::testing::WithParamInterface<EndFromCase> {
protected:
    std::vector<std::string> trace;
};

TEST_P(DirectorEndFrom, TheCallerOutlivesItsCallAndTheSceneLeavesNextFrame)
{
    auto* scene = QuittingScene::create(&trace);
    director->runWithScene(scene);
    GetParam().arm(scene);
    // This frame runs the callback that calls end(). The Director already counts as ended, yet the
    // scene stays the running one until the second frame leaves it and drops it.
    frames(1);
    EXPECT_TRUE(director->isEnded());
    EXPECT_EQ(trace, (std::vector<std::string>{"q.enter", "q.still running"}));
    EXPECT_EQ(director->getRunningScene(), scene);
    frames(1);
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_EQ(trace, (std::vector<std::string>{"q.enter", "q.still running", "q.exit", "q.gone"}));
}

INSTANTIATE_TEST_SUITE_P(
    Callers, DirectorEndFrom,
    ::testing::Values(EndFromCase{"keyHandler",
                                  [](QuittingScene* scene) {
                                      auto* listener = engine::EventListenerKeyboard::create();
                                      listener->onKeyReleased = [scene](engine::EventKeyboard::KeyCode, engine::Event*) {
                                          scene->quit();
                                      };
                                      Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
                                          listener, scene);
                                      // Queued, not delivered here, so the handler runs within the
                                      // next frame as a real key press would.
                                      Director::getInstance()->getEventDispatcher()->queueKeyReleased(
                                          engine::EventKeyboard::KeyCode::KEY_BACK);
                                  }},
                      EndFromCase{"callBackAction",
                                  [](QuittingScene* scene) {
                                      // The action manager steps the action during the frame, so
                                      // this quit() comes from a different part of the frame than
                                      // the key handler's.
                                      scene->runAction(engine::CallFunc::create([scene] { scene->quit(); }));
                                  }}),
    [](const ::testing::TestParamInfo<EndFromCase>& info) { return std::string(info.param.name); });

TEST_F(DirectorTest, DestroyInstanceDropsTheSceneAndStartsFresh)
{
    director->runWithScene(TracingScene::create(&trace, "a"));
    engine::Scheduler* oldScheduler = director->getScheduler();
    int calls = 0;
    // The address of `calls` serves as the target, and together with "k" it is what isScheduled
    // looks up below.
    oldScheduler->schedule([&](float) { ++calls; }, &calls, "k", 0.f, false);
    Director::destroyInstance();
    // No frame has run since: destroying the Director leaves the scene and frees it on the spot.
    EXPECT_EQ(trace, (std::vector<std::string>{"a.enter", "a.exit", "a.gone"}));
    // The fixture's pointer belonged to the destroyed instance, so it has to be fetched again
    // before frames() uses it.
    director = Director::getInstance();
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_FALSE(director->getScheduler()->isScheduled("k", &calls));
    frames(1);
    // The new scheduler did not take over the old entry, so a frame leaves the count at 0.
    EXPECT_EQ(calls, 0);
}

struct HaltCase {
    const char* name;
    bool stopAnimation;
    bool pause;
};

class DirectorHalt : public engine_test::DirectorFixture, public ::testing::WithParamInterface<HaltCase> {};

TEST_P(DirectorHalt, SkipsCallbacksAndDrawingButRunsPostedFunctionsAndDrainsThePool)
{
    runScene()->addChild(engine::Sprite::create());
    int updates = 0, posted = 0;
    director->getScheduler()->schedule([&](float) { ++updates; }, &updates, "k", 0.f, false);
    if (GetParam().stopAnimation) {
        director->stopAnimation();
    }
    if (GetParam().pause) {
        director->pause();
    }
    engine::MainThreadQueue::getInstance().post([&] { ++posted; });
    auto* loose = engine::Node::create();
    // Shows that the pool holds something before the frame, so the size of 0 afterwards means it
    // was drained.
    EXPECT_TRUE(engine::AutoreleasePool::getInstance().contains(loose));
    frames(1);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(director->getTotalFrames(), 0u);
    EXPECT_EQ(engine::AutoreleasePool::getInstance().size(), 0u);

    // Both are called in all three cases, so each must also do no harm when its own halt was not
    // set. The next frame then gives exactly one update: the halted frame is not made up for.
    director->startAnimation();
    director->resume();
    frames(1);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(director->getTotalFrames(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Ways, DirectorHalt,
                         ::testing::Values(HaltCase{"stopped", true, false}, HaltCase{"paused", false, true},
                                           HaltCase{"both", true, true}),
                         [](const ::testing::TestParamInfo<HaltCase>& info) { return std::string(info.param.name); });

TEST_F(DirectorTest, DrawsTheRunningSceneThroughTheRendererGiven)
{
    engine::NullRenderer renderer;
    director->setRenderer(&renderer);
    EXPECT_EQ(director->getRenderer(), &renderer);
    frames(2);
    // No scene is running in this test, and each frame still counts as one drawn.
    EXPECT_EQ(renderer.getFramesDrawn(), 2u);
    // The renderer is a local that ends with the test body, before the fixture destroys the
    // Director, so it is unhooked here. Null puts another renderer in its place, and this one's
    // count stays at 2.
    director->setRenderer(nullptr);
    EXPECT_NE(director->getRenderer(), &renderer);
    frames(1);
    EXPECT_EQ(renderer.getFramesDrawn(), 2u);
}

TEST_F(DirectorTest, NullAndBadArgumentsAreRefusedWithALogLine)
{
    engine::LogCapture capture;
    director->runWithScene(nullptr);
    director->replaceScene(nullptr);
    director->setDesignResolutionSize(0.f, 800.f, engine::ResolutionPolicy::SHOW_ALL);
    EXPECT_EQ(capture.count("refused"), 3u);
    // A refused size leaves the design area as it was.
    EXPECT_EQ(director->getWinSize(), engine::Size(480.f, 800.f));
}

TEST(MainThreadQueue, RunsPostsFromOtherThreadsInOrderAndDefersPostsMadeWhileRunning)
{
    auto& queue = engine::MainThreadQueue::getInstance();
    queue.clear();
    std::vector<int> order;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) {
            queue.post([&order, i] { order.push_back(i); });
        }
    });
    // Joined before anything else is posted or run, so the worker's 0, 1 and 2 are all queued
    // first and the order is fixed.
    worker.join();
    // The outer function posts the inner one while runAll is at work. The inner one is left for
    // the next run, so 1 is pending and 99 appears only after the second runAll.
    queue.post([&] { queue.post([&] { order.push_back(99); }); });
    queue.runAll();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(queue.pendingCount(), 1u);
    queue.runAll();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 99}));
}

TEST(MainThreadQueue, TheDirectorsThreadIsTheMainThread)
{
    Director::getInstance();
    EXPECT_TRUE(engine::isMainThread());
    // Starts as true, so a false below can only have been written by the other thread.
    bool otherIsMain = true;
    std::thread([&] { otherIsMain = engine::isMainThread(); }).join();
    EXPECT_FALSE(otherIsMain);
    // There is no fixture here to destroy the instance afterwards.
    Director::destroyInstance();
}

} // namespace
