// A steady frame of the action manager (nothing added, nothing finished) makes no heap allocation.
#include "ActionTestSupport.h"

#include <cstdlib>
#include <new>

namespace {

bool g_counting = false;
std::size_t g_allocations = 0;

void* countedAllocation(std::size_t size)
{
    if (g_counting) {
        ++g_allocations;
    }
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size)
{
    return countedAllocation(size);
}

void* operator new[](std::size_t size)
{
    return countedAllocation(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    if (g_counting) {
        ++g_allocations;
    }
    return std::malloc(size ? size : 1);
}

void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept
{
    return operator new(size, tag);
}

void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}

void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete[](void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}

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
    g_allocations = 0;
    g_counting = true;
    frames(120);
    const std::size_t duringFrames = g_allocations;
    Node::create(); // the counter itself works
    g_counting = false;
    EXPECT_EQ(duringFrames, 0u);
    EXPECT_GT(g_allocations, 0u);
}

} // namespace
