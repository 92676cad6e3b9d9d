/*
 * Drives the event dispatcher with queued touches and keys and checks which listeners run, in what
 * order, and how long they stay registered. The queue calls only store events; the frames() call
 * after them delivers, so a test sets up nodes and listeners, queues, runs a frame and then
 * compares. The fixture's touch listeners append "<name>.<phase>" to one shared trace, so
 * comparing a single vector checks both the set of callbacks and their order. A listener is bound
 * either to a node, where drawing order ranks it, or to a fixed priority number around the scene
 * graph.
 */
#include "engine/input/EventDispatcher.h"

#include "../base/DirectorFixture.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::EventDispatcher;
using engine::EventKeyboard;
using engine::EventListenerKeyboard;
using engine::EventListenerTouchOneByOne;
using engine::Node;
using engine::Touch;
using engine::Vec2;

namespace {

// The recording callbacks capture this and write to trace, so they may run only while the fixture
// object lives. scene and dispatcher are plain pointers fetched anew for each test.
class EventDispatcherTest : public engine_test::DirectorFixture {
protected:
    void SetUp() override
    {
        // The base set-up must come first: runScene() and director below belong to the base
        // fixture.
        DirectorFixture::SetUp();
        scene = runScene();
        dispatcher = director->getEventDispatcher();
    }

    // A touch listener on a new node at z, recording "<name>.<phase>" and claiming when `claims`.
    EventListenerTouchOneByOne* listen(const std::string& name, int z, bool claims, bool swallows,
                                       Node* parent = nullptr)
    {
        Node* node = Node::create();
        // The node carries the listener's name so that a test can find it again with
        // getChildByName.
        node->setName(name);
        (parent ? parent : scene)->addChild(node, z);
        return listenOn(node, name, claims, swallows);
    }

    // Binds a recording listener to an existing node, which need not be in the scene. The
    // callbacks copy name and claims, because they run in a later frame, when this call's
    // arguments are gone.
    EventListenerTouchOneByOne* listenOn(Node* node, const std::string& name, bool claims, bool swallows)
    {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallows);
        listener->onTouchBegan = [this, name, claims](Touch*, engine::Event*) {
            trace.push_back(name + ".began");
            // The answer to began decides whether this listener gets the later phases of the same
            // touch.
            return claims;
        };
        listener->onTouchMoved = [this, name](Touch*, engine::Event*) { trace.push_back(name + ".moved"); };
        listener->onTouchEnded = [this, name](Touch*, engine::Event*) { trace.push_back(name + ".ended"); };
        listener->onTouchCancelled = [this, name](Touch*, engine::Event*) { trace.push_back(name + ".cancelled"); };
        dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }

    // Queues a whole touch under one id and delivers it in a single frame, so a claiming listener
    // records began, moved and ended by the time this returns.
    void tap(int id = 1)
    {
        dispatcher->queueTouchBegan(id, {10, 10});
        dispatcher->queueTouchMoved(id, {12, 11});
        dispatcher->queueTouchEnded(id, {12, 11});
        frames(1);
    }

    engine::Scene* scene = nullptr;
    EventDispatcher* dispatcher = nullptr;
    std::vector<std::string> trace;
};

using Trace = std::vector<std::string>;

// One combination of claim and swallow flags for two overlapping nodes, with the full trace
// expected from one tap. The bottom listener does not swallow in any case, as nothing lies below
// it.
struct OverlapCase {
    const char* name;
    bool topClaims, topSwallows, bottomClaims;
    Trace expected;
};

class TouchOverlap : public EventDispatcherTest, public ::testing::WithParamInterface<OverlapCase> {};

// Swallowing depends on claiming. In "notClaimedSoNotSwallowed" top swallows but returns false
// from began, so bottom is still asked, claims, and alone gets moved and ended. In "shared" both
// claim, and each phase goes to top and then bottom before the next phase starts.
TEST_P(TouchOverlap, TopmostIsAskedFirstAndSwallowsOnlyWhatItClaims)
{
    const OverlapCase& c = GetParam();
    // Added top first, so the order comes from z and not from registration.
    listen("top", 5, c.topClaims, c.topSwallows);
    listen("bottom", 1, c.bottomClaims, false);
    tap();
    EXPECT_EQ(trace, c.expected);
}

// The lambda at the end makes each case's name the suffix of its test name, so names must be
// unique and use only characters that GoogleTest accepts there, such as letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, TouchOverlap,
    ::testing::Values(
        OverlapCase{"swallowed", true, true, true, {"top.began", "top.moved", "top.ended"}},
        OverlapCase{"shared", true, false, true,
                    {"top.began", "bottom.began", "top.moved", "bottom.moved", "top.ended", "bottom.ended"}},
        OverlapCase{"notClaimedSoNotSwallowed", false, true, true,
                    {"top.began", "bottom.began", "bottom.moved", "bottom.ended"}},
        OverlapCase{"nobodyClaims", false, false, false, {"top.began", "bottom.began"}}),
    [](const ::testing::TestParamInfo<OverlapCase>& info) { return std::string(info.param.name); });

// Touch order is drawing order reversed. The nodes are drawn as under (z -1, behind its parent),
// parent, first, second, so second is asked first and under last. Nobody claims, so each listener
// gets its turn.
TEST_F(EventDispatcherTest, EqualZFollowsDrawingOrderAndChildrenAreAboveTheirParent)
{
    Node* parent = Node::create();
    scene->addChild(parent, 0);
    listenOn(parent, "parent", false, false);
    listen("first", 0, false, false, parent);
    listen("second", 0, false, false, parent);
    listen("under", -1, false, false, parent);
    dispatcher->queueTouchBegan(1, {0, 0});
    frames(1);
    EXPECT_EQ(trace, (Trace{"second.began", "first.began", "parent.began", "under.began"}));
}

// Three nodes would claim the tap but must not be asked: one under an invisible parent, one never
// added, one taken out of the scene. The visible node added last shows that the tap itself is
// delivered.
TEST_F(EventDispatcherTest, HiddenOrNotRunningNodesGetNoTouches)
{
    Node* hiddenParent = Node::create();
    scene->addChild(hiddenParent);
    listen("inHidden", 0, true, false, hiddenParent);
    hiddenParent->setVisible(false);
    Node* loose = Node::create();  // never added to the scene
    listenOn(loose, "loose", true, false);
    listen("removed", 0, true, false);
    Node* removed = scene->getChildByName("removed");
    // Holds the node through its removal, so that it is alive but not running when the tap
    // arrives. Without this the removal could destroy it, and its listener with it, which is a
    // different case.
    removed->retain();
    removed->removeFromParentAndCleanup(false);
    listen("shown", 0, true, false);
    tap();
    EXPECT_EQ(trace, (Trace{"shown.began", "shown.moved", "shown.ended"}));
    removed->release();
}

TEST_F(EventDispatcherTest, ListenerSurvivesItsNodeLeavingTheSceneAndGoesWithTheNode)
{
    auto* listener = listen("moved", 0, true, false);
    Node* node = scene->getChildByName("moved");
    // Keeps the node alive between leaving the scene and joining its new parent.
    node->retain();
    node->removeFromParent();  // with cleanup: actions and callbacks stop, the listener only pauses
    Node* elsewhere = Node::create();
    scene->addChild(elsewhere);
    elsewhere->addChild(node);
    tap();
    EXPECT_EQ(trace, (Trace{"moved.began", "moved.moved", "moved.ended"}));
    EXPECT_TRUE(dispatcher->hasEventListener(listener));
    // Coming back under another parent resumes the same registration; a second one would make this
    // 2.
    EXPECT_EQ(dispatcher->getListenerCount(), 1u);
    node->removeFromParent();
    node->release();  // the last reference: the node dies and takes its listener along
    EXPECT_EQ(dispatcher->getListenerCount(), 0u);
}

// Builds a chain of ownership: the dispatcher holds holder, holder's callback holds the node, and
// the node's life holds its own listener. Removing the first link must unwind the rest.
TEST_F(EventDispatcherTest, ReleasingAListenerThatOwnsANodeWithItsOwnListenerIsSafe)
{
    Node* owned = Node::create();
    listenOn(owned, "owned", true, false);
    auto* holder = EventListenerTouchOneByOne::create();
    engine::RefPtr<Node> keep(owned);
    holder->onTouchBegan = [keep](Touch*, engine::Event*) { return false; };
    // The lambda has its own copy of the pointer, so clearing this one leaves the callback's
    // reference in place.
    keep = nullptr;
    dispatcher->addEventListenerWithFixedPriority(holder, 1);
    frames(1);  // only the holder's callback keeps the node now
    EXPECT_EQ(dispatcher->getListenerCount(), 2u);
    // One call takes the count from 2 to 0: the callback goes with holder, that drops the node,
    // and the dying node takes its listener out while the dispatcher is still busy with this
    // removal.
    dispatcher->removeEventListener(holder);
    EXPECT_EQ(dispatcher->getListenerCount(), 0u);
}

// Negative priorities are asked before listeners bound to nodes and positive ones after, each side
// in rising order. Registration is deliberately mixed, so the order can come only from the
// numbers.
TEST_F(EventDispatcherTest, FixedPrioritiesSurroundTheSceneGraph)
{
    auto fixed = [this](const std::string& name, int priority) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this, name](Touch*, engine::Event*) {
            trace.push_back(name);
            return false;
        };
        dispatcher->addEventListenerWithFixedPriority(listener, priority);
    };
    fixed("plus2", 2);
    fixed("minus1", -1);
    listen("node", 0, false, false);
    fixed("plus1", 1);
    fixed("minus5", -5);
    dispatcher->queueTouchBegan(1, {0, 0});
    frames(1);
    // The node's listener records "node.began" while the fixed ones record a bare name. Cutting at
    // the dot makes them alike; without a dot, find gives npos and substr keeps the whole name.
    for (std::string& entry : trace) {
        entry = entry.substr(0, entry.find('.'));
    }
    EXPECT_EQ(trace, (Trace{"minus5", "minus1", "node", "plus1", "plus2"}));

    engine::LogCapture capture;
    // Zero is not accepted as a fixed priority; the scene graph has its place between -1 and 1.
    dispatcher->addEventListenerWithFixedPriority(EventListenerTouchOneByOne::create(), 0);
    EXPECT_TRUE(capture.contains("refused"));
}

TEST_F(EventDispatcherTest, TouchCarriesLocationsInDesignCoordinates)
{
    Node* node = Node::create();
    scene->addChild(node);
    auto* listener = EventListenerTouchOneByOne::create();
    Vec2 start, previous, location, delta;
    listener->onTouchBegan = [](Touch*, engine::Event*) { return true; };
    // Runs once per move and overwrites the locals, so the checks below see the second move. It
    // may capture them by reference because frames(1) runs before they go out of scope.
    listener->onTouchMoved = [&](Touch* touch, engine::Event*) {
        start = touch->getStartLocation();
        previous = touch->getPreviousLocation();
        location = touch->getLocation();
        delta = touch->getDelta();
    };
    dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
    dispatcher->queueTouchBegan(7, {10, 20});
    dispatcher->queueTouchMoved(7, {15, 25});
    dispatcher->queueTouchMoved(7, {18, 21});
    frames(1);
    EXPECT_EQ(start, Vec2(10, 20));
    EXPECT_EQ(previous, Vec2(15, 25));
    EXPECT_EQ(location, Vec2(18, 21));
    // The delta is measured from the previous point, not from the start: (18 - 15, 21 - 25) = (3,
    // -4).
    EXPECT_EQ(delta, Vec2(3, -4));
}

TEST_F(EventDispatcherTest, RemovingListenersInsideACallbackIsSafe)
{
    // These references keep both listener objects alive after the dispatcher lets go of them, so
    // their pointers can still be passed to hasEventListener at the end.
    engine::RefPtr<EventListenerTouchOneByOne> bottom = listen("bottom", 1, true, false);
    engine::RefPtr<EventListenerTouchOneByOne> top = listen("top", 5, true, false);
    Node* topNode = scene->getChildByName("top");
    // Replaces only began; top's recording moved and ended callbacks stay in place. They would
    // show up in the trace if a removed listener still received phases.
    top->onTouchBegan = [&, topNode](Touch*, engine::Event*) {
        trace.push_back("top.began");
        dispatcher->removeEventListener(bottom.get());  // one that is still to be asked
        topNode->removeFromParent();               // its own node, and with it itself
        // The touch is claimed by a listener that is already removed, and the claim must have no
        // effect.
        return true;
    };
    tap();
    EXPECT_EQ(trace, (Trace{"top.began"}));
    EXPECT_FALSE(dispatcher->hasEventListener(bottom.get()));
    EXPECT_FALSE(dispatcher->hasEventListener(top.get()));
    EXPECT_EQ(dispatcher->getListenerCount(), 0u);
}

// Touch 1 asks first, which adds late at z 9, but the round under way does not include it. Touch
// 2, delivered in the same frame, finds late above first and asks it before.
TEST_F(EventDispatcherTest, ListenerAddedInsideACallbackIsFirstAskedOnTheNextEvent)
{
    auto* first = listen("first", 1, false, false);
    first->onTouchBegan = [&](Touch*, engine::Event*) {
        trace.push_back("first.began");
        // Adds late just once: when touch 2 reaches this callback, the trace already has three
        // entries.
        if (trace.size() == 1) {
            listen("late", 9, false, false);
        }
        return false;
    };
    dispatcher->queueTouchBegan(1, {0, 0});
    dispatcher->queueTouchBegan(2, {0, 0});
    frames(1);
    EXPECT_EQ(trace, (Trace{"first.began", "late.began", "first.began"}));
}

// Pausing works through the target node and disabling through the listener itself. Either keeps
// began from being asked, and undoing both restores the usual order, b at z 2 before a at z 1.
TEST_F(EventDispatcherTest, PausedTargetsAndDisabledListenersAreSkipped)
{
    listen("a", 1, true, false);
    auto* b = listen("b", 2, true, false);
    dispatcher->pauseEventListenersForTarget(scene->getChildByName("a"));
    b->setEnabled(false);
    dispatcher->queueTouchBegan(1, {0, 0});
    frames(1);
    EXPECT_TRUE(trace.empty());
    dispatcher->resumeEventListenersForTarget(scene->getChildByName("a"));
    b->setEnabled(true);
    // A new id, since touch 1 was begun and not ended.
    dispatcher->queueTouchBegan(2, {0, 0});
    frames(1);
    EXPECT_EQ(trace, (Trace{"b.began", "a.began"}));
}

// All three listeners claim touch 1 without swallowing, so each has a claim to cancel. other is
// asked first because it was added after parent at the same z, and child comes before its parent.
TEST_F(EventDispatcherTest, RemoveListenersForTargetAndCancelAllTouches)
{
    Node* parent = Node::create();
    scene->addChild(parent);
    listenOn(parent, "parent", true, false);
    listen("child", 0, true, false, parent);
    listen("other", 0, true, false);
    dispatcher->queueTouchBegan(1, {0, 0});
    frames(1);
    // Cancelling reaches the listeners at once, with no frame in between, and in the order in
    // which they were asked.
    dispatcher->cancelAllTouches();
    EXPECT_EQ(trace, (Trace{"other.began", "child.began", "parent.began", "other.cancelled", "child.cancelled",
                            "parent.cancelled"}));
    // The true extends the removal to the target's children, so child's listener goes with
    // parent's and only other's is left.
    dispatcher->removeEventListenersForTarget(parent, true);
    EXPECT_EQ(dispatcher->getListenerCount(), 1u);
}

// Keyboard listeners have no claim: each event goes to every listener, topmost first, until one
// stops it. Node z ranks them as it does for touches.
TEST_F(EventDispatcherTest, KeysGoToKeyboardListenersInOrderAndStopPropagationEndsTheRound)
{
    std::vector<std::string> keys;
    auto keyboard = [&](const std::string& name, int z, bool stop) {
        Node* node = Node::create();
        scene->addChild(node, z);
        auto* listener = EventListenerKeyboard::create();
        listener->onKeyReleased = [&keys, name, stop](EventKeyboard::KeyCode key, engine::Event* event) {
            keys.push_back(name + ":" + std::to_string(int(key)));
            if (stop) {
                // Ends the round for this event only, after this listener has recorded it.
                event->stopPropagation();
            }
        };
        listener->onKeyPressed = [&keys, name](EventKeyboard::KeyCode, engine::Event*) {
            keys.push_back(name + ":pressed");
        };
        dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
    };
    keyboard("low", 0, false);
    keyboard("high", 12, false);
    dispatcher->queueKeyPressed(EventKeyboard::KeyCode::KEY_MENU);
    dispatcher->queueKeyReleased(EventKeyboard::KeyCode::KEY_BACK);
    frames(1);
    const std::string back = std::to_string(int(EventKeyboard::KeyCode::KEY_BACK));
    EXPECT_EQ(keys, (std::vector<std::string>{"high:pressed", "low:pressed", "high:" + back, "low:" + back}));

    keys.clear();
    keyboard("stopper", 20, true);
    dispatcher->queueKeyReleased(EventKeyboard::KEY_ESCAPE);
    frames(1);
    // stopper at z 20 comes before high and low, which therefore record nothing. The escape key is
    // expected with the same number as the back key.
    EXPECT_EQ(keys, (std::vector<std::string>{"stopper:" + back}));
}

// An event queued from inside a callback must not join the batch being delivered. If it did, the
// trace after tap() would already have a fourth entry, "a.began".
TEST_F(EventDispatcherTest, EventsQueuedDuringDispatchWaitForTheNextFrame)
{
    auto* listener = listen("a", 0, true, false);
    listener->onTouchEnded = [&](Touch*, engine::Event*) {
        trace.push_back("a.ended");
        dispatcher->queueTouchBegan(2, {0, 0});
    };
    tap();
    EXPECT_EQ(trace, (Trace{"a.began", "a.moved", "a.ended"}));
    frames(1);
    EXPECT_EQ(trace.back(), "a.began");
}

} // namespace
