/*
 * Pins the order of work inside a single mainLoop() call by letting each observed stage append a
 * word to one shared vector. Both tests arm their nodes, run one frame to settle, clear the trace,
 * queue the one-shot events and compare the complete vector after one more frame. The second test
 * does this with the director paused, which leaves only the stages that a pause must not stop.
 */
#include "DirectorFixture.h"
#include "StepAction.h"
#include "engine/base/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Trace = std::vector<std::string>;

class TracingNode : public engine::Node {
public:
    static TracingNode* create(Trace* trace, std::string label)
    {
        auto* node = engine::createAndInit<TracingNode>();
        // Set after init, so the node must not be updated or drawn before create() returns.
        node->_trace = trace;
        node->_label = std::move(label);
        return node;
    }
    void update(float) override { _trace->push_back("update:" + _label); }
    void draw(engine::Renderer&, const engine::AffineTransform&) override { _trace->push_back("draw:" + _label); }

private:
    Trace* _trace = nullptr;
    std::string _label;
};

// Tells the trace when the end-of-frame pool lets it go.
class PoolWitness : public engine::Ref {
public:
    // Made with new and then autoreleased, so the pool owns its only reference and the destructor
    // marks the moment of the drain.
    explicit PoolWitness(Trace* trace) : _trace(trace) {}
    ~PoolWitness() override { _trace->push_back("pool"); }

private:
    Trace* _trace;
};

class FrameOrder : public engine_test::DirectorFixture {
protected:
    Trace trace;
};

TEST_F(FrameOrder, InputActionsUpdatesTimersPostedFunctionsDrawingThenThePool)
{
    engine::Scene* scene = runScene();
    // Child order and priorities disagree on purpose. Drawing follows child order (late, early,
    // same), while updates follow priority (early at -1, then late and same at 5). The tie at 5 is
    // settled by scheduling order.
    TracingNode* late = TracingNode::create(&trace, "priority5");
    TracingNode* early = TracingNode::create(&trace, "priority-1");
    TracingNode* same = TracingNode::create(&trace, "priority5b");
    scene->addChild(late);
    scene->addChild(early);
    scene->addChild(same);
    late->scheduleUpdateWithPriority(5);
    early->scheduleUpdateWithPriority(-1);
    same->scheduleUpdateWithPriority(5);
    // Timers ignore the update priority: this one belongs to the node with priority 5 but runs
    // before early's timer because it was scheduled first.
    late->schedule([this](float) { trace.push_back("timer:first"); }, "first");
    early->schedule([this](float) { trace.push_back("timer:second"); }, "second");
    same->runAction(engine_test::StepAction::create([this](float) { trace.push_back("action"); }));

    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
        trace.push_back("input");
        return false;
    };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, early);
    frames(1);  // settle: creation leftovers leave the pool
    // The settling frame also ran the action, updates, timers and drawing, so their lines are
    // dropped.
    trace.clear();

    director->getEventDispatcher()->queueTouchBegan(1, {0, 0});
    engine::MainThreadQueue::getInstance().post([this] { trace.push_back("posted"); });
    (new PoolWitness(&trace))->autorelease();
    frames(1);
    EXPECT_EQ(trace, (Trace{"input", "action", "update:priority-1", "update:priority5", "update:priority5b",
                            "timer:first", "timer:second", "posted", "draw:priority5", "draw:priority-1",
                            "draw:priority5b", "pool"}));
}

TEST_F(FrameOrder, PausedDirectorStillTakesInputRunsPostedFunctionsAndDrainsThePool)
{
    engine::Scene* scene = runScene();
    TracingNode* node = TracingNode::create(&trace, "n");
    scene->addChild(node);
    node->scheduleUpdate();
    node->runAction(engine_test::StepAction::create([this](float) { trace.push_back("action"); }));
    auto* listener = engine::EventListenerKeyboard::create();
    listener->onKeyReleased = [this](engine::EventKeyboard::KeyCode, engine::Event*) { trace.push_back("input"); };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    frames(1);
    trace.clear();

    // Pausing only after a normal frame means the update and the action were already active, so
    // their absence below comes from the pause.
    director->pause();
    director->getEventDispatcher()->queueKeyReleased(engine::EventKeyboard::KeyCode::KEY_BACK);
    engine::MainThreadQueue::getInstance().post([this] { trace.push_back("posted"); });
    (new PoolWitness(&trace))->autorelease();
    frames(1);
    EXPECT_EQ(trace, (Trace{"input", "posted", "pool"}));
}

} // namespace
