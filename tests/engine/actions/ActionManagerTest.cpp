// The action manager: stepping order, stop by tag, pause and resume of exactly the paused targets, retaining,
// and stepping that survives actions which stop, remove or add actions during their own step.
#include "ActionTestSupport.h"

#include "engine/base/Log.h"

namespace {

using namespace engine;
using actiontest::ActionTest;
using actiontest::countOf;
using actiontest::FRAME;
using actiontest::Probe;

// A node that reports its own destruction.
class TrackedNode : public Node {
public:
    // The node is handed to the autorelease pool, so it lives on only if something else holds it
    // when the pool is cleared. The flag is set by the destructor and therefore has to outlive the
    // node.
    static TrackedNode* create(bool* destroyed)
    {
        auto* node = new TrackedNode();
        node->init();
        node->_destroyed = destroyed;
        node->autorelease();
        return node;
    }
    ~TrackedNode() override { *_destroyed = true; }

private:
    // The destructor writes through this pointer without a check; create fills it before the node
    // is handed out.
    bool* _destroyed = nullptr;
};

TEST_F(ActionTest, StepsActionsInTheOrderTheyWereAdded)
{
    Node* a = makeNode();
    Node* b = makeNode();
    run(a, Probe::create(1.f, &_log, "1"));
    run(b, Probe::create(1.f, &_log, "2"));
    // The second action on a is added after b's. Stepping target by target would give 1, 3, 2; the
    // expected 1, 2, 3 is the order of adding.
    run(a, Probe::create(1.f, &_log, "3"));
    // Starting a probe writes to the log as well, so it is cleared to leave only the step entries.
    // The first step carries no elapsed time, hence 0.0000.
    _log.clear();
    frames(1);
    EXPECT_EQ(_log, (std::vector<std::string>{"1 0.0000", "2 0.0000", "3 0.0000"}));
}

TEST_F(ActionTest, StopByTagRemovesTheFirstMatchOnly)
{
    Node* node = makeNode();
    Node* other = makeNode();
    Action* actions[] = {DelayTime::create(5.f), DelayTime::create(5.f), DelayTime::create(5.f), DelayTime::create(5.f)};
    const int tags[] = {5, 7, 5, 5};
    for (int i = 0; i < 3; ++i) {
        actions[i]->setTag(tags[i]);
        run(node, actions[i]);
    }
    actions[3]->setTag(tags[3]);
    run(other, actions[3]);

    EXPECT_EQ(manager()->getActionByTag(5, node), actions[0]);
    EXPECT_EQ(manager()->getNumberOfRunningActionsInTargetByTag(node, 5), 2u);
    EXPECT_EQ(manager()->getNumberOfRunningActionsInTargetByTag(node, 7), 1u);
    EXPECT_EQ(manager()->getNumberOfRunningActionsInTargetByTag(node, 9), 0u);
    // Of the tags 5, 7, 5 on this node, the first 5 goes, which leaves two actions, and the lookup
    // now finds actions[2]. The tag 5 on the other node must stay untouched.
    manager()->removeActionByTag(5, node);
    EXPECT_EQ(manager()->getNumberOfRunningActionsInTarget(node), 2u);
    EXPECT_EQ(manager()->getNumberOfRunningActionsInTargetByTag(node, 5), 1u);
    EXPECT_EQ(manager()->getActionByTag(5, node), actions[2]);
    node->stopActionByTag(5);
    EXPECT_EQ(manager()->getActionByTag(5, node), nullptr);
    EXPECT_EQ(manager()->getActionByTag(7, node), actions[1]);
    EXPECT_EQ(manager()->getActionByTag(5, other), actions[3]);
    // No action carries tag 9, so the count stays at 1.
    manager()->removeActionByTag(9, node);
    EXPECT_EQ(manager()->getNumberOfRunningActionsInTarget(node), 1u);
}

TEST_F(ActionTest, PauseAllReturnsThePausedTargetsAndResumesExactlyThose)
{
    Node* running = makeNode();
    Node* pausedBefore = makeNode();
    Node* idle = makeNode();
    run(running, MoveBy::create(10.f, Vec2(60.f, 0.f)));
    run(running, RotateBy::create(10.f, 60.f));
    run(pausedBefore, MoveBy::create(10.f, Vec2(60.f, 0.f)));
    manager()->pauseTarget(pausedBefore);

    PausedTargets paused = manager()->pauseAllRunningActions();
    // The node has two running actions but appears once, because the list holds targets. The node
    // paused beforehand is missing from it and so stays paused after the resume.
    ASSERT_EQ(paused.size(), 1u);
    EXPECT_EQ(paused[0].get(), running);
    frames(10);
    EXPECT_EQ(running->getPositionX(), 0.f);

    // Actions started on other nodes after the pause run while the rest stands still.
    run(idle, MoveBy::create(1.f, Vec2(60.f, 0.f)));
    // Eleven frames move the node 10 units: the first step has zero elapsed time, and the other
    // ten each add 1/60 of 60.
    frames(11);
    EXPECT_NEAR(idle->getPositionX(), 10.f, 1e-3f);

    manager()->resumeTargets(paused);
    EXPECT_TRUE(paused.empty());
    frames(11);
    // 60 units in 10 seconds is 0.1 a frame, so ten effective steps give 1. Time spent paused is
    // not caught up.
    EXPECT_NEAR(running->getPositionX(), 1.f, 1e-3f);
    EXPECT_EQ(pausedBefore->getPositionX(), 0.f);
}

TEST_F(ActionTest, ResumingTargetsThatLeftMeanwhileIsHarmless)
{
    Node* node = makeNode();
    run(node, DelayTime::create(0.05f));
    PausedTargets paused = manager()->pauseAllRunningActions();
    EXPECT_EQ(paused.size(), 1u);
    // By the time of the resume the manager has no actions for this node and the scene no longer
    // holds it.
    node->stopAllActions();
    node->removeFromParent();
    manager()->resumeTargets(paused);
    EXPECT_TRUE(paused.empty());
}

// One way of ending a pause. The lambdas passed for it capture nothing, so they convert to a plain
// function pointer.
struct PausedTargetEnd {
    const char* name;
    void (*end)(ActionManager* manager, PausedTargets& paused);
};

// ActionTest takes no parameter itself, so the parameter interface is added beside it.
class PausedTargetsKeep : public ActionTest, public ::testing::WithParamInterface<PausedTargetEnd> {};

// A node removed and released while the game stands still stays alive in the paused list until the list is
// resumed or dropped, so resuming never reaches a freed node or another node at its address.
TEST_P(PausedTargetsKeep, TheirTargetsAliveUntilResumedOrDropped)
{
    bool destroyed = false;
    auto* node = TrackedNode::create(&destroyed);
    _root->addChild(node);
    run(node, DelayTime::create(5.f));
    PausedTargets paused = manager()->pauseAllRunningActions();
    node->removeFromParent();
    // The parent let go in the line above and the pool lets go here, so the paused list is the
    // node's remaining owner.
    AutoreleasePool::getInstance().clear();
    ASSERT_FALSE(destroyed);
    EXPECT_EQ(manager()->getNumberOfRunningActionsInTarget(node), 0u);
    GetParam().end(manager(), paused);
    EXPECT_TRUE(destroyed);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, PausedTargetsKeep,
    ::testing::Values(PausedTargetEnd{"resumed", [](ActionManager* m, PausedTargets& p) { m->resumeTargets(p); }},
                      PausedTargetEnd{"dropped", [](ActionManager*, PausedTargets& p) { p.clear(); }}),
    [](const ::testing::TestParamInfo<PausedTargetEnd>& info) { return std::string(info.param.name); });

TEST_F(ActionTest, RetainsActionAndTargetWhileRunning)
{
    Node* node = Node::create();
    DelayTime* delay = DelayTime::create(0.1f);
    // The test takes its own references before the pool is cleared, which leaves each count at
    // exactly 1. Running adds one to both, and the end of the action takes it back.
    node->retain();
    delay->retain();
    AutoreleasePool::getInstance().clear();
    EXPECT_EQ(node->getReferenceCount(), 1u);
    run(node, delay);
    EXPECT_EQ(node->getReferenceCount(), 2u);
    EXPECT_EQ(delay->getReferenceCount(), 2u);
    // Ten frames are more than the 0.1 second delay needs, about six frames after the zero step.
    frames(10);
    EXPECT_EQ(node->getReferenceCount(), 1u);
    EXPECT_EQ(delay->getReferenceCount(), 1u);
    delay->release();
    node->release();
}

TEST_F(ActionTest, ActionsOfANodeOutsideTheSceneWaitUntilItEnters)
{
    Node* node = Node::create();
    node->runAction(MoveBy::create(1.f, Vec2(60.f, 0.f)));
    // These frames must not use up any of the movement: the 10 units expected after entering are
    // the same as for an action started at that moment.
    frames(10);
    EXPECT_EQ(node->getPositionX(), 0.f);
    _root->addChild(node);
    frames(11);
    EXPECT_NEAR(node->getPositionX(), 10.f, 1e-3f);
}

TEST_F(ActionTest, RefusesAMissingActionOrTarget)
{
    LogCapture capture;
    manager()->addAction(nullptr, makeNode(), false);
    manager()->addAction(DelayTime::create(1.f), nullptr, false);
    EXPECT_EQ(capture.count("ActionManager"), 2u);
    // Removing an action that was never added must do nothing, and the manager must still be able
    // to step afterwards.
    manager()->removeAction(DelayTime::create(1.f));
    frames(1);
}

TEST_F(ActionTest, SurvivesAnActionThatStopsItsOwnTargetsActions)
{
    Node* node = makeNode();
    Node* other = makeNode();
    // This action runs first and clears the list it is being stepped from. The movement added
    // after it never gets a step, so the node stays at 0, while the other node keeps its full 10
    // units.
    run(node, CallFunc::create([node] { node->stopAllActions(); }));
    run(node, MoveBy::create(1.f, Vec2(60.f, 0.f)));
    run(other, MoveBy::create(1.f, Vec2(60.f, 0.f)));
    frames(11);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node->getPositionX(), 0.f);
    EXPECT_NEAR(other->getPositionX(), 10.f, 1e-3f);
}

TEST_F(ActionTest, SurvivesAnActionThatRemovesItsTargetFromTheScene)
{
    bool destroyed = false;
    Node* node = TrackedNode::create(&destroyed);
    _root->addChild(node);
    Node* other = makeNode();
    // The lambda holds a plain pointer, so it does not keep the node alive. The rest of the
    // sequence and the rotation still belong to the node when it leaves the scene.
    run(node, Sequence::create(DelayTime::create(0.1f), CallFunc::create([node] { node->removeFromParent(); }),
                               MoveBy::create(1.f, Vec2(60.f, 0.f))));
    run(node, RotateBy::create(1.f, 90.f));
    run(other, MoveBy::create(1.f, Vec2(60.f, 0.f)));
    // Clearing the pool leaves the scene and the running actions as owners, so removal in mid-step
    // can really destroy the node.
    AutoreleasePool::getInstance().clear();
    frames(11);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(_root->getChildrenCount(), 1u);
    EXPECT_NEAR(other->getPositionX(), 10.f, 1e-3f);
}

TEST_F(ActionTest, SurvivesAnActionThatRemovesTheWholeTreeItRunsIn)
{
    bool parentDestroyed = false;
    bool childDestroyed = false;
    Node* parent = TrackedNode::create(&parentDestroyed);
    Node* child = TrackedNode::create(&childDestroyed);
    _root->addChild(parent);
    parent->addChild(child);
    run(parent, MoveBy::create(1.f, Vec2(60.f, 0.f)));
    // The child's action removes its parent, and with it the child. Actions of both nodes sit
    // before and after this one, so the stepping loop meets removed entries on either side.
    run(child, Sequence::create(DelayTime::create(0.05f), CallFunc::create([parent] { parent->removeFromParent(); }),
                                DelayTime::create(1.f)));
    run(child, RotateBy::create(1.f, 90.f));
    run(parent, RotateBy::create(1.f, 90.f));
    AutoreleasePool::getInstance().clear();
    frames(10);
    EXPECT_TRUE(parentDestroyed);
    EXPECT_TRUE(childDestroyed);
    EXPECT_EQ(_root->getChildrenCount(), 0u);
}

TEST_F(ActionTest, SurvivesAnActionThatStopsItself)
{
    Node* node = makeNode();
    bool reachedTheEnd = false;
    Sequence* sequence = nullptr;
    // The sequence is captured by reference because the variable is still null when the lambda is
    // created; it is assigned before the first frame runs.
    sequence = Sequence::create(CallFunc::create([&] { node->stopAction(sequence); }), DelayTime::create(0.1f),
                                CallFunc::create([&] { reachedTheEnd = true; }));
    run(node, sequence);
    AutoreleasePool::getInstance().clear();
    // Twenty frames are well beyond the 0.1 second delay, so the final call would have been
    // reached had the sequence gone on.
    frames(20);
    EXPECT_FALSE(reachedTheEnd);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, SurvivesAnActionThatEmptiesTheManager)
{
    Node* node = makeNode();
    Node* other = makeNode();
    run(node, Sequence::create(DelayTime::create(0.05f), CallFunc::create([this] { manager()->removeAllActions(); })));
    run(node, MoveBy::create(1.f, Vec2(60.f, 0.f)));
    run(other, MoveBy::create(1.f, Vec2(60.f, 0.f)));
    AutoreleasePool::getInstance().clear();
    // The other node's three steps carry 0, 1/60 and 2/60 of a second, which puts it at 2 units.
    frames(20);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
    EXPECT_NEAR(other->getPositionX(), 2.f, 1e-3f); // stepped in frames 1 to 3; the call runs first in frame 4
}

TEST_F(ActionTest, SurvivesAnActionThatRemovesALaterOne)
{
    Node* node = makeNode();
    Node* other = makeNode();
    MoveBy* later = MoveBy::create(1.f, Vec2(60.f, 0.f));
    // The later action is removed in the same frame, before its first step, so its node never
    // moves.
    run(node, CallFunc::create([later] { later->getOriginalTarget()->stopAction(later); }));
    run(other, later);
    AutoreleasePool::getInstance().clear();
    frames(10);
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(other->getPositionX(), 0.f);
}

TEST_F(ActionTest, ActionsAddedDuringAStepFirstStepNextFrame)
{
    Node* node = makeNode();
    Node* other = makeNode();
    run(node, CallFunc::create([&] {
        node->runAction(Probe::create(1.f, &_log, "own"));
        other->runAction(Probe::create(1.f, &_log, "other"));
    }));
    frames(1);
    // runAction starts an action at once, which logs "start", but the step entries appear only in
    // the second frame.
    EXPECT_EQ(_log, (std::vector<std::string>{"own start", "other start"}));
    frames(1);
    EXPECT_EQ(countOf(_log, "own 0.0000"), 1u);
    EXPECT_EQ(countOf(_log, "other 0.0000"), 1u);
}

TEST_F(ActionTest, ManyActionsComingAndGoing)
{
    std::vector<Node*> nodes;
    for (int i = 0; i < 20; ++i) {
        nodes.push_back(makeNode());
    }
    for (int frame = 0; frame < 120; ++frame) {
        for (int i = 0; i < 5; ++i) {
            // Each frame serves five nodes in turn, so a node gets a new action every fourth
            // frame. A 0.1 second move lasts longer than that, so moves overlap on one node and
            // must add up.
            run(nodes[static_cast<std::size_t>((frame * 5 + i) % 20)], MoveBy::create(0.1f, Vec2(1.f, 0.f)));
        }
        frames(1);
        AutoreleasePool::getInstance().clear();
    }
    // Lets the last moves finish before the totals are taken.
    frames(10);
    float total = 0.f;
    for (Node* node : nodes) {
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        total += node->getPositionX();
    }
    // 120 frames of 5 actions, each moving 1 unit, make 600. An action lost or stepped past its
    // end would change the sum.
    EXPECT_NEAR(total, 600.f, 1e-2f);
}

} // namespace
