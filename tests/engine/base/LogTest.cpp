/*
 * Checks the text of log lines as they leave the logger, read back through a LogCapture or a sink
 * set by the test. A capture is made before the calls it checks, since it has to be in place when
 * they write. The last test sets its own sink and puts an empty one back, because that sink refers
 * to a local variable.
 */
#include "engine/base/Log.h"

#include "bench/AllocationCounter.h"

#include <gtest/gtest.h>

#include <string>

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
        // The limit covers the whole line, so a tag counts towards it: long text, a long tag, and
        // a short tag before long text all end at 2047 characters.
        EXPECT_EQ(line.size(), 2047u);
    }
    EXPECT_EQ(lines[1].rfind("[xxx", 0), 0u);
    EXPECT_EQ(lines[2].rfind("[tag] xxx", 0), 0u);
}

// A sound effect writes its line in every battle frame that plays one; a line longer than a short string must not
// cost a heap allocation once a line as long has been written.
TEST(Log, LinesReachTheSinkWithoutAllocating)
{
    std::size_t seen = 0;
    engine::setLogSink([&seen](const std::string& line) { seen += line.size(); });
    // Written before the count is read, so that whatever has to grow for a line this long has
    // already grown when the loop is measured.
    engine::log("music :=%s", "sound/a_rather_long_effect_name.wav");
    const std::size_t before = bench::heapAllocations();
    for (int i = 0; i < 100; ++i) {
        engine::log("music :=%s", "sound/a_rather_long_effect_name.wav");
        engine::logTagged("sound", "music :=%s\n", "sound/short.wav");
    }
    const std::size_t allocations = bench::heapAllocations() - before;
    engine::setLogSink({});
    EXPECT_EQ(allocations, 0u);
    // The untagged line is counted 101 times, one before the loop and 100 in it. The newline that
    // ends the tagged format is not part of the line the sink gets.
    EXPECT_EQ(seen, 101 * std::string("music :=sound/a_rather_long_effect_name.wav").size() +
                        100 * std::string("[sound] music :=sound/short.wav").size());
}
