/*
 * Checks when actions advance: while their node is in the running scene and neither it nor the
 * action manager has paused them. Each StepAction counts its calls, frames(n) drives the director,
 * and the counts show which frames reached the action.
 */
#include "../base/DirectorFixture.h"
#include "../base/StepAction.h"
#include "engine/actions/ActionManager.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <vector>

using engine::Node;

namespace {

using NodeActionTest = engine_test::DirectorFixture;

struct Stepped {
    Node* node;
    int steps = 0;
};

TEST_F(NodeActionTest, ActionsStepOnlyWhileTheNodeRunsAndIsNotPaused)
{
    engine::Scene* scene = runScene();
    Node* node = Node::create();
    // The node spends a frame without a parent, and the pool drops its own reference then.
    node->retain();
    int steps = 0;
    node->runAction(engine_test::StepAction::create([&](float) { ++steps; }));
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frames(1);
    EXPECT_EQ(steps, 0) << "started on a node outside the scene";
    scene->addChild(node);
    frames(2);
    EXPECT_EQ(steps, 2);
    node->pause();
    frames(1);
    EXPECT_EQ(steps, 2);
    node->resume();
    frames(1);
    EXPECT_EQ(steps, 3);
    node->removeFromParent();  // with cleanup
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    node->release();
}

TEST_F(NodeActionTest, PauseAllResumesExactlyTheTargetsItPaused)
{
    engine::Scene* scene = runScene();
    // Sized up front because each action's lambda keeps a reference to its element; growing the
    // vector later would leave those references dangling.
    std::vector<Stepped> nodes(3);
    for (Stepped& s : nodes) {
        s.node = Node::create();
        scene->addChild(s.node);
        s.node->runAction(engine_test::StepAction::create([&s](float) { ++s.steps; }));
    }
    // Held apart before the pause-all, as a dialog holds its own node.
    director->getActionManager()->pauseTarget(nodes[2].node);
    engine::PausedTargets paused = director->getActionManager()->pauseAllRunningActions();
    // The third node was paused already, so it is not in the list, and resuming the list leaves it
    // alone.
    ASSERT_EQ(paused.size(), 2u);
    EXPECT_EQ(paused[0].get(), nodes[0].node);
    EXPECT_EQ(paused[1].get(), nodes[1].node);
    frames(1);
    for (const Stepped& s : nodes) {
        EXPECT_EQ(s.steps, 0);
    }
    director->getActionManager()->resumeTargets(paused);
    frames(1);
    EXPECT_EQ(nodes[0].steps, 1);
    EXPECT_EQ(nodes[1].steps, 1);
    EXPECT_EQ(nodes[2].steps, 0) << "was paused before, stays paused";
}

} // namespace
