/*
 * Checks object lifetime under the autorelease pool, retain() and RefPtr by counting live objects.
 * The counter is static and shared, so each test has to bring it back to zero for the next one.
 */
#include "engine/base/Ref.h"

#include <gtest/gtest.h>

namespace {

struct Counted : engine::Ref {
    static int alive;
    int initArg = 0;
    Counted() { ++alive; }
    ~Counted() override { --alive; }
    // A negative argument makes init fail, which drives the failed-creation test.
    bool init(int arg)
    {
        initArg = arg;
        return arg >= 0;
    }
};
int Counted::alive = 0;

TEST(Ref, CreateHandsToPoolAndClearDeletes)
{
    auto* obj = engine::createAndInit<Counted>(3);
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->initArg, 3);
    EXPECT_TRUE(engine::AutoreleasePool::getInstance().contains(obj));
    engine::AutoreleasePool::getInstance().clear();
    EXPECT_EQ(Counted::alive, 0);
}

TEST(Ref, FailedInitDeletesAndReturnsNull)
{
    EXPECT_EQ(engine::createAndInit<Counted>(-1), nullptr);
    // Zero without clearing the pool: the failed object was deleted straight away.
    EXPECT_EQ(Counted::alive, 0);
}

TEST(Ref, RetainedObjectSurvivesPoolClear)
{
    auto* obj = engine::createAndInit<Counted>(1);
    obj->retain();
    engine::AutoreleasePool::getInstance().clear();
    EXPECT_EQ(Counted::alive, 1);
    // The pool's reference is gone and the one from retain() is left.
    EXPECT_EQ(obj->getReferenceCount(), 1u);
    obj->release();
    EXPECT_EQ(Counted::alive, 0);
}

TEST(Ref, RefPtrHoldsAReference)
{
    {
        engine::RefPtr<Counted> held(engine::createAndInit<Counted>(1));
        engine::AutoreleasePool::getInstance().clear();
        EXPECT_EQ(Counted::alive, 1);
    }
    EXPECT_EQ(Counted::alive, 0);
}

} // namespace
