// A steady frame of the action manager (nothing added, nothing finished) makes no heap allocation.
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

} // namespace
