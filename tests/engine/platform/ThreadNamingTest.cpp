/*
 * Exercises naming and VM attachment on short-lived threads, so the test runner's own thread keeps
 * its name and state. The threads write into locals captured by reference, and those are compared
 * after join.
 */
#include "engine/platform/ThreadNaming.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(ThreadNaming, NamesAreCutToFifteenBytes)
{
    struct Case {
        std::string name;
        std::string expected;
    };
    // The second name is exactly 15 bytes and must come back whole; the third keeps its first 15,
    // ending inside "longer".
    const Case cases[] = {
        {"Resource Parse", "Resource Parse"},
        {"exactly15chars!", "exactly15chars!"},
        {"a name much longer than allowed", "a name much lon"},
    };
    for (const Case& c : cases) {
        std::string seen;
        std::thread([&] {
            engine::setCurrentThreadName(c.name);
            seen = engine::getCurrentThreadName();
        }).join();
        EXPECT_EQ(seen, c.expected);
    }
}

TEST(ThreadNaming, AttachNamesTheThreadAndCountsItOnce)
{
    // Counts are compared with this starting value, so threads attached earlier in the process do
    // not disturb the test.
    const int before = engine::attachedThreadCount();
    std::string seen;
    int whileAttached = 0;
    std::thread([&] {
        EXPECT_TRUE(engine::attachCurrentThreadToVM("Resource Parse"));
        // A repeated attach still returns true but adds nothing to the count; likewise the second
        // detach below must not push the count under its starting value.
        EXPECT_TRUE(engine::attachCurrentThreadToVM("Resource Parse"));
        seen = engine::getCurrentThreadName();
        whileAttached = engine::attachedThreadCount();
        engine::detachCurrentThreadFromVM();
        engine::detachCurrentThreadFromVM();
    }).join();
    EXPECT_EQ(seen, "Resource Parse");
    EXPECT_EQ(whileAttached, before + 1);
    EXPECT_EQ(engine::attachedThreadCount(), before);
}

} // namespace
