#include "engine/base/Log.h"

#include <gtest/gtest.h>

TEST(Log, CaptureCollectsFormattedLinesAndTags)
{
    engine::LogCapture capture;
    engine::log("value %d\n", 42);
    engine::logTagged("pack", "missing %s", "a.txt");
    auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "value 42");
    EXPECT_EQ(lines[1], "[pack] missing a.txt");
    EXPECT_TRUE(capture.contains("a.txt"));
}
