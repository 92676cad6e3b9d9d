// A steady frame of the action manager (nothing added, nothing finished) makes no heap allocation, nor does a
// steady stream of nodes that start actions and are cleaned up, once the manager has seen as many at once.
#include "ActionTestSupport.h"

#include "bench/AllocationCounter.h"

namespace {

using namespace engine;
using actiontest::ActionTest;

TEST_F(ActionTest, SteadyFrameMakesNoHeapAllocation)
{
    for (int i = 0; i < 300; ++i) {
        Node* node = makeNode();
        run(node, MoveBy::create(100.f, Vec2(1.f, 1.f)));
        run(node, RepeatForever::create(Sequence::create(RotateBy::create(0.5f, 90.f), DelayTime::create(0.5f))));
    }
    AutoreleasePool::getInstance().clear();
    frames(3);
    const std::size_t before = bench::heapAllocations();
    frames(120);
    const std::size_t duringFrames = bench::heapAllocations() - before;
    Node::create(); // the counter itself works
    const std::size_t afterCreate = bench::heapAllocations() - before;
    EXPECT_EQ(duringFrames, 0u);
    EXPECT_GT(afterCreate, 0u);
}

// Bullets: fired (an action started on a node without actions), then recycled (its actions removed), and fired
// again. The actions themselves are made beforehand; the manager's records and map entries are reused.
TEST_F(ActionTest, NodesStartingAndDroppingActionsReuseTheManagersRecords)
{
    constexpr int kNodes = 200;
    std::vector<Node*> nodes;
    std::vector<RefPtr<Action>> actions;
    for (int i = 0; i < kNodes * 4; ++i) {
        if (i < kNodes) {
            nodes.push_back(makeNode());
        }
        actions.emplace_back(MoveBy::create(10.f, Vec2(1.f, 0.f)));
    }
    AutoreleasePool::getInstance().clear();
    std::size_t next = 0;
    auto fireAndRecycle = [&] {
        for (Node* node : nodes) {
            run(node, actions[next++].get());
        }
        frames(1);
        for (std::size_t i = 0; i < nodes.size(); i += 2) {
            manager()->removeAllActionsFromTarget(nodes[i]);
        }
        // The others end by their last action going, as a finished or removed action leaves.
        for (std::size_t i = 1; i < nodes.size(); i += 2) {
            manager()->removeAction(manager()->getActionByTag(Action::INVALID_TAG, nodes[i]));
        }
        frames(1);
    };
    fireAndRecycle();
    fireAndRecycle();
    const std::size_t before = bench::heapAllocations();
    fireAndRecycle();
    fireAndRecycle();
    EXPECT_EQ(bench::heapAllocations() - before, 0u);
    for (Node* node : nodes) {
        EXPECT_EQ(manager()->getNumberOfRunningActionsInTarget(node), 0u);
    }
}

// A battle's bullets start their actions long after its pools are built: with the stores reserved for as many
// nodes and actions, the first time that many start allocates nothing either.
TEST_F(ActionTest, ReservedStoresServeTheFirstCrowdWithoutAllocating)
{
    constexpr int kNodes = 300;
    std::vector<Node*> nodes;
    std::vector<RefPtr<Action>> actions;
    for (int i = 0; i < kNodes; ++i) {
        nodes.push_back(makeNode());
        actions.emplace_back(MoveBy::create(10.f, Vec2(1.f, 0.f)));
        actions.emplace_back(RotateBy::create(10.f, 90.f));
    }
    AutoreleasePool::getInstance().clear();
    manager()->reserve(kNodes, 2 * kNodes);
    const std::size_t before = bench::heapAllocations();
    for (int i = 0; i < kNodes; ++i) {
        run(nodes[std::size_t(i)], actions[std::size_t(2 * i)].get());
        run(nodes[std::size_t(i)], actions[std::size_t(2 * i + 1)].get());
    }
    frames(1);
    for (Node* node : nodes)
        manager()->removeAllActionsFromTarget(node);
    frames(1);
    EXPECT_EQ(bench::heapAllocations() - before, 0u);
    EXPECT_EQ(manager()->getNumberOfRunningActionsInTarget(nodes.back()), 0u);
}

} // namespace
