/*
 * Checks through LogCapture how plain and tagged log lines are formatted and where overlong ones
 * are cut.
 */
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <string>

TEST(Log, CaptureCollectsFormattedLinesAndTags)
{
    engine::LogCapture capture;
    // The trailing newline is not part of the captured line.
    engine::log("value %d\n", 42);
    engine::logTagged("pack", "missing %s", "a.txt");
    auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "value 42");
    EXPECT_EQ(lines[1], "[pack] missing a.txt");
    EXPECT_TRUE(capture.contains("a.txt"));
}

TEST(Log, OverlongTagOrTextIsCutToOneFullLine)
{
    const std::string longText(3000, 'x');
    engine::LogCapture capture;
    engine::log("%s", longText.c_str());
    engine::logTagged(longText.c_str(), "text %d", 1);
    engine::logTagged("tag", "%s", longText.c_str());
    const auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 3u);
    for (const std::string& line : lines) {
        // The limit covers the whole line, prefix included: "[tag] " takes 6 characters, leaving
        // 2041 for the text.
        EXPECT_EQ(line.size(), 2047u);
    }
    // rfind() from position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(lines[1].rfind("[xxx", 0), 0u);
    EXPECT_EQ(lines[2].rfind("[tag] xxx", 0), 0u);
}
