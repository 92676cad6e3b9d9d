// The wave file reader: its names, well-formed batches, and the malformed files it must survive.
#include "Scene/WaveFile.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Feeds wave text held in memory to the reader and checks the batches it yields and the log lines
// it writes. Read passes the text under the fixed name "Map/test.map", which the log checks look
// for, and starts from an empty list, so the number of batches is that of one text. Tests of log
// lines open a LogCapture before they read and ask it afterwards what was logged. The tables print
// a label or the text of the case with each check, so a failure shows which case broke.
std::vector<BatchInfo> Read(const std::string& text)
{
    std::vector<BatchInfo> batches;
    ReadWaveBatches(text, "Map/test.map", batches);
    return batches;
}

// The values all differ, so one stored in the wrong field shows up. The bracketed first line
// checks that a comment ahead of the first pos does no harm.
const char* const kFullBatch =
    "[a comment]\n"
    "pos = 120\n"
    "x = 100\n"
    "y = -50\n"
    "model = 18\n"
    "num = 5\n"
    "waitPrev = true\n"
    "delay = 1.5\n"
    "action = e_down\n"
    "offX = 40\n"
    "offY = -20\n"
    "waitTime = 0.25\n"
    "- end -\n";

TEST(WaveFile, NamesFollowMissionModeAndDifficulty)
{
    struct Case {
        bool boss;
        int mission;
        int difficulty;
        const char* name;
    };
    // The mission is padded to two digits, so 3 gives 03 and 12 stays 12. Difficulties 0, 1 and 2
    // add easy, normal and hard to a boss name only, yet the range holds in both modes: 3 without
    // a boss and -1 with one both give an empty name.
    for (const Case& c : {Case{false, 3, 0, "Map/03.map"}, Case{false, 12, 2, "Map/12.map"},
                          Case{true, 3, 0, "Map/03easy.map"}, Case{true, 10, 1, "Map/10normal.map"},
                          Case{true, 1, 2, "Map/01hard.map"}, Case{false, 1, 3, ""}, Case{true, 1, -1, ""}})
        EXPECT_EQ(WaveFileName(c.boss, c.mission, c.difficulty), c.name) << c.mission << " " << c.difficulty;
}

TEST(WaveFile, AClosedBatchKeepsEveryField)
{
    std::vector<BatchInfo> batches = Read(kFullBatch);
    // This check is fatal because batches[0] on an empty vector would be undefined.
    ASSERT_EQ(batches.size(), 1u);
    const BatchInfo& b = batches[0];
    EXPECT_EQ(b.pos, 120);
    EXPECT_EQ(b.x, 100);
    EXPECT_EQ(b.y, -50);
    EXPECT_EQ(b.model, 18);
    EXPECT_EQ(b.num, 5);
    EXPECT_TRUE(b.waitPrev);
    EXPECT_FLOAT_EQ(b.delay, 1.5f);
    EXPECT_EQ(b.action, "e_down");
    EXPECT_EQ(b.offX, 40);
    EXPECT_EQ(b.offY, -20);
    EXPECT_FLOAT_EQ(b.waitTime, 0.25f);
}

// Each case is one batch; the field the case is about is checked.
TEST(WaveFile, ValuesAreReadAsTheCLibraryReadsThem)
{
    // A field the case does not set is expected at its default, which also shows that a line
    // changes no other field.
    struct Case {
        const char* lines;
        int num;
        bool waitPrev;
        float delay;
        int x;
        const char* action;
    };
    const Case cases[] = {
        {"waitPrev = True\n", 0, false, 0.f, 0, ""},
        {"waitPrev = true \n", 0, false, 0.f, 0, ""},
        {"num = 3x\n", 3, false, 0.f, 0, ""},
        {"num = x3\n", 0, false, 0.f, 0, ""},
        {"delay = .5\n", 0, false, 0.5f, 0, ""},
        {"x =    -17abc\n", 0, false, 0.f, -17, ""},
        {"x = 99999999999\n", 0, false, 0.f, 2147483647, ""},
        {"xx = 5\nX = 5\n", 0, false, 0.f, 0, ""},
        {"x=5\n", 0, false, 0.f, 0, ""},
        {" x = 5\n", 0, false, 0.f, 0, ""},
        {"x ?? 7\n", 0, false, 0.f, 7, ""},
        {"action = boss one main\n", 0, false, 0.f, 0, "boss one main"},
        {"action = \n", 0, false, 0.f, 0, ""},
        {"delay = 1e300\n", 0, false, 0.f, 0, ""},
        {"delay = nan\n", 0, false, 0.f, 0, ""},
        {"num = 600\nwaitTime = 0.5\n", 600, false, 0.f, 0, ""},
    };
    for (const Case& c : cases) {
        // The pos line opens the batch and the marker closes it; without both, the lines of the
        // case would leave no batch to look at.
        std::vector<BatchInfo> batches = Read(std::string("pos = 1\n") + c.lines + "- end -\n");
        ASSERT_EQ(batches.size(), 1u) << c.lines;
        EXPECT_EQ(batches[0].num, c.num) << c.lines;
        EXPECT_EQ(batches[0].waitPrev, c.waitPrev) << c.lines;
        EXPECT_FLOAT_EQ(batches[0].delay, c.delay) << c.lines;
        EXPECT_EQ(batches[0].x, c.x) << c.lines;
        EXPECT_EQ(batches[0].action, c.action) << c.lines;
    }
}

TEST(WaveFile, ABatchNoBattleCanReachIsRefusedWithALogLine)
{
    struct Case {
        const char* what;
        std::string lines;
        bool kept;
        const char* logged;
    };
    const std::string most = std::to_string(kMaxWaveSpawns);
    // The time of the last spawn decides. With num = 3 and waitTime = 1800 it comes 2 * 1800 =
    // 3600 s after the first, which is accepted from pos 0 and refused from pos 1. A pos counts
    // sixtieths of a second, so 216000 is 3600 s and still fits. A negative spacing puts later
    // spawns earlier, so it cannot pass the limit.
    const Case cases[] = {
        {"the largest pos", "pos = 2147483647\n", false, "the batch at pos 2147483647 spawns"},
        {"a delay of 1e30", "pos = 1\ndelay = 1e30\n", false, "past the longest battle (3600 s); the batch is refused"},
        {"spawns spaced past an hour", "pos = 1\nnum = 3\nwaitTime = 1800\n", false, "spawns 3600 s"},
        {"the last spawn just within", "pos = 0\nnum = 3\nwaitTime = 1800\n", true, ""},
        {"a release just within", "pos = 216000\n", true, ""},
        {"a spacing back in time", "pos = 60\nnum = 1000\nwaitTime = -1e6\n", true, ""},
        {"a count past the file's bound", "pos = 1\nnum = " + std::to_string(kMaxWaveSpawns + 1) + "\n", false,
         "more than the 20000 the file may queue"},
        {"the file's bound itself", "pos = 1\nnum = " + most + "\n", true, ""},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        // A plain batch at pos 5 follows each case to show that reading goes on after a refusal.
        // It sets no num, so it still fits behind a batch that has used up the whole bound.
        std::vector<BatchInfo> batches = Read(c.lines + "- end -\npos = 5\n- end -\n");
        ASSERT_EQ(batches.size(), c.kept ? 2u : 1u) << c.what;
        EXPECT_EQ(batches.back().pos, 5) << c.what;
        // The refusal names the file and the line that closed the batch.
        const auto closing = std::count(c.lines.begin(), c.lines.end(), '\n') + 1;
        const std::string where = "Map/test.map line " + std::to_string(closing) + ": the batch at pos";
        EXPECT_EQ(log.contains(where), !c.kept) << c.what;
        if (*c.logged != '\0') {
            EXPECT_TRUE(log.contains(c.logged)) << c.what;
        }
    }
    // The bound is the file's total: the batch that would pass it is refused, the ones before it stay whole.
    const std::string half = "num = " + std::to_string(kMaxWaveSpawns / 2) + "\n- end -\n";
    // Two halves of 10000 fill the 20000 exactly, so one more spawn is enough to have the third
    // batch refused.
    std::vector<BatchInfo> batches = Read("pos = 1\n" + half + "pos = 2\n" + half + "pos = 3\nnum = 1\n- end -\n");
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[1].num, kMaxWaveSpawns / 2);
}

TEST(WaveFile, BatchesCountOnlyOnceClosed)
{
    struct Case {
        const char* what;
        std::string text;
        std::vector<int> positions;
    };
    // A bracketed line is skipped before the end marker is looked for, and the marker is looked
    // for before any key is read. So "action = - end -" closes its batch, and the x and the second
    // marker after it find no open batch.
    const Case cases[] = {
        {"empty file", "", {}},
        {"a second pos drops the open batch", "pos = 10\nx = 1\npos = 20\n- end -\n", {20}},
        {"a batch open at the end is dropped", "pos = 10\n- end -\npos = 20\nx = 1\n", {10}},
        {"an end without a batch", "- end -\n- end -\npos = 5\n- end -\n", {5}},
        {"keys before any pos are ignored", "x = 4\nnum = 3\npos = 7\n- end -\n", {7}},
        {"a comment holding the end marker is ignored", "pos = 3\n[ - end - ]\n- end -\n", {3}},
        {"an action of the end marker closes the batch", "pos = 3\naction = - end -\nx = 9\n- end -\n", {3}},
        {"CRLF lines", "pos = 4\r\nnum = 2\r\n- end -\r\n", {4}},
        {"no final line feed", "pos = 8\n- end -", {8}},
        {"the end marker anywhere in a line", "pos = 6\nthat was - end - of it\n", {6}},
        {"equal positions keep file order", "pos = 9\n- end -\npos = 9\nx = 1\n- end -\npos = 2\n- end -\n",
         {9, 9, 2}},
    };
    for (const Case& c : cases) {
        std::vector<BatchInfo> batches = Read(c.text);
        std::vector<int> positions;
        for (const BatchInfo& b : batches)
            positions.push_back(b.pos);
        EXPECT_EQ(positions, c.positions) << c.what;
    }
    // Equal positions cannot tell the two batches apart, so x, set only in the second, shows that
    // file order was kept.
    std::vector<BatchInfo> order = Read("pos = 9\n- end -\npos = 9\nx = 1\n- end -\n");
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[1].x, 1);
    EXPECT_EQ(Read("pos = 3\naction = - end -\n- end -\n")[0].action, "");
}

TEST(WaveFile, AKeyLineWhoseValueWouldStartPastItsEndIsIgnoredWithALogLine)
{
    engine::LogCapture log;
    // A value starts three characters after its key: at offset 4 for x and 6 for num and pos. "x
    // =" has 3 characters and "num 5" has 5, so both end too early. The last "pos =" opens no
    // batch for the same reason, which leaves the final marker nothing to close.
    std::vector<BatchInfo> batches = Read("pos = 1\nx =\nnum 5\n- end -\npos =\n- end -\n");
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].x, 0);
    EXPECT_EQ(batches[0].num, 0);
    EXPECT_TRUE(log.contains("Map/test.map line 2: key line \"x =\" has no value; it is ignored"));
    EXPECT_TRUE(log.contains("Map/test.map line 5: key line \"pos =\" has no value"));
}

TEST(WaveFile, ALineLongerThanTheBufferEndsTheReading)
{
    // "action = " takes 9 characters, so the filler is 8191 - 9 = 8182 long and the whole line
    // just fits.
    std::string filler(kWaveLineBuffer - 1 - std::string("action = ").size(), 'a');
    // Exactly the buffer's 8191 characters: read whole, and reading goes on.
    std::vector<BatchInfo> fits = Read("pos = 1\naction = " + filler + "\n- end -\n");
    ASSERT_EQ(fits.size(), 1u);
    EXPECT_EQ(fits[0].action, filler);

    engine::LogCapture log;
    std::vector<BatchInfo> cut = Read("pos = 1\n- end -\npos = 2\naction = " + filler + "b\n- end -\npos = 3\n- end -\n");
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(cut[0].pos, 1);
    EXPECT_TRUE(log.contains("Map/test.map line 4: longer than 8191 bytes; reading ends there"));

    // The cut line itself is still handled: a closing marker in its first 8191 bytes closes the batch.
    std::vector<BatchInfo> closed = Read("pos = 5\n- end -" + std::string(kWaveLineBuffer, 'z') + "\npos = 6\n- end -\n");
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0].pos, 5);
}

TEST(WaveFile, ReadingAppendsToTheBatchesAlreadyThere)
{
    std::vector<BatchInfo> batches = Read(kFullBatch);
    // The second text sets only pos. An empty action and a num of 0 show that nothing carries over
    // from the full batch already in the list.
    ReadWaveBatches("pos = 77\n- end -\n", "Map/second.map", batches);
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[1].pos, 77);
    EXPECT_EQ(batches[1].action, "");
    EXPECT_EQ(batches[1].num, 0);
}

} // namespace
