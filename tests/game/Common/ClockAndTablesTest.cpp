/*
 * Pins what the time system, the constant name and pool tables, the pool entry parser and the game
 * settings return, mostly against literal values. The clock tests freeze the engine's static clock
 * at chosen millisecond stamps, so every expected time can be worked out by hand. The pool tables
 * are checked twice: by length and a few entries, then entry by entry against a text file read at
 * run time. Clock and settings are shared by the whole process, so the tests that change them put
 * them back.
 */
#include "Common/GameSettings.h"
#include "Common/GameTables.h"
#include "Common/TimeSystem.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

class ClockTest : public ::testing::Test {
protected:
    // Releases the frozen clock even after a failed assertion; otherwise later tests in the same
    // process would see time standing still.
    void TearDown() override { engine::Clock::setFixedMilliseconds(std::nullopt); }
};

TEST_F(ClockTest, DayNumberIsInUtcPlusEight)
{
    // The day turns at 16:00 UTC, which is midnight at UTC+8: 57599 s is still day 0 and 57600 s
    // is day 1. The last case is midnight UTC, 1767225600 / 86400 = 20454 exactly, and the added
    // eight hours stay within that day.
    const struct {
        int64_t seconds;
        int day;
    } cases[] = {{0, 0}, {16 * 3600 - 1, 0}, {16 * 3600, 1}, {16 * 3600 + 86400, 2}, {1767225600, 20454}};
    for (const auto& c : cases) {
        engine::Clock::setFixedMilliseconds(c.seconds * 1000);
        EXPECT_EQ(TimeSystem()->GetDateTime(), c.day) << c.seconds;
    }
}

TEST_F(ClockTest, FrameTimeKeepsTheLow32Bits)
{
    // The one is 64 bits wide before the shift, since shifting a 32-bit int by 32 is undefined.
    // The result must lose the upper half and leave 1234.
    engine::Clock::setFixedMilliseconds((int64_t{1} << 32) + 1234);
    EXPECT_EQ(TimeSystem()->GetFrameTime(), 1234u);
}

TEST_F(ClockTest, TickCapsAndScalesTheFrameDelta)
{
    // A clock of its own rather than the shared TimeSystem(), so the frame count and the summed
    // time start fresh and no other test sees these ticks.
    CTimeSystem clock;
    engine::Clock::setFixedMilliseconds(100000);
    EXPECT_EQ(clock.Tick(), 1u);
    EXPECT_EQ(clock.GetLastFrameTime(), 50u) << "the first tick measures from stamp 0";
    engine::Clock::setFixedMilliseconds(100200);
    clock.Tick();
    EXPECT_EQ(clock.GetLastFrameTime(), 50u);
    // The cap comes before the scale: 200 ms is cut to 50, then halved to 25. Scaling first would
    // give 100, capped to 50. The 10 ms step below stays under the cap and becomes 5.
    clock.SetTimeScale(0.5f);
    engine::Clock::setFixedMilliseconds(100400);
    clock.Tick();
    EXPECT_EQ(clock.GetLastFrameTime(), 25u);
    engine::Clock::setFixedMilliseconds(100410);
    clock.Tick();
    EXPECT_EQ(clock.GetLastFrameTime(), 5u);
    // Past time adds up the capped and scaled deltas, 50 + 50 + 25 + 5 = 130, not the real time
    // between the stamps.
    EXPECT_EQ(clock.GetPastTime(), 130u);
    EXPECT_EQ(clock.GetFrame(), 4);
}

TEST_F(ClockTest, SubtractionWrapsAround)
{
    // The earlier stamp goes first: the result is the second argument minus the first.
    EXPECT_EQ(TimeSystem()->CalSubTime(5, 10), 5u);
    // Equals 4294967295 - 10 + 5. A plain 32-bit unsigned subtraction would give 4294967291 and
    // fail here.
    EXPECT_EQ(TimeSystem()->CalSubTime(10, 5), 4294967290u);
}

TEST_F(ClockTest, DateTextHasSixFields)
{
    engine::Clock::setFixedMilliseconds(0);
    const std::string text = TimeSystem()->GetDateTimeAsString();
    EXPECT_EQ(std::count(text.begin(), text.end(), ':'), 5) << text;
    // Accepts either side of midnight, because local time at the epoch is still 31 December 1969
    // west of Greenwich. Years count from 1900 and months from 0, hence 70:0:1 or 69:11:31.
    // Searching backwards from position 0 makes rfind a starts-with test.
    EXPECT_EQ(text.rfind("70:0:1:", 0) == 0 || text.rfind("69:11:31:", 0) == 0, true) << text;
}

TEST(StaticTables, NameListsHoldTwoHundredDistinctNames)
{
    const struct {
        const char* const* names;
        const char* first[5];
        const char* last;
    } lists[] = {
        {femaleFirstNames, {"Mary", "Patricia", "Linda", "Barbara", "Elizabeth"}, "Jeanne"},
        {maleFirstNames, {"James", "John", "Robert", "Michael", "William"}, "Gene"},
    };
    for (const auto& list : lists) {
        // The lists are bare pointers without a length, so 200 is a promise of the tables. The set
        // drops duplicates, so a repeated name makes its size fall below 200.
        std::set<std::string> distinct(list.names, list.names + 200);
        EXPECT_EQ(distinct.size(), 200u);
        for (int i = 0; i < 5; ++i) {
            EXPECT_STREQ(list.names[i], list.first[i]);
        }
        EXPECT_STREQ(list.names[199], list.last);
    }
}

TEST(StaticTables, PlaneNamesAndAnimationConstants)
{
    const char* planes[] = {"airplane", "airplane2", "airplane3", "zuheji", "erhaoji"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_STREQ(planeArmatureNames[i], planes[i]);
    }
    EXPECT_STREQ(animNameNone, "");
    EXPECT_STREQ(animNameDefault, "g_0");
    EXPECT_STREQ(animNameNormal, "g_3");
    EXPECT_STREQ(animNameCrazy, "g_8");
    EXPECT_STREQ(animNameTransform, "g_13");
}

TEST(StaticTables, PoolListsHaveTheirLengthsAndEnds)
{
    const int enemies[12] = {22, 17, 26, 20, 25, 17, 22, 28, 18, 20, 11, 7};
    const int bullets[12] = {11, 7, 7, 7, 8, 10, 10, 10, 8, 8, 4, 11};
    for (int mission = 1; mission <= 12; ++mission) {
        EXPECT_EQ(missionEnemyPool(mission).count, enemies[mission - 1]) << mission;
        EXPECT_EQ(missionBulletPool(mission).count, bullets[mission - 1]) << mission;
    }
    // Indexes 21 and 10 are the last entries of lists with 22 and 11 entries, so these lines check
    // the ends as well as the counts.
    EXPECT_STREQ(missionEnemyPool(1).entries[21], "501, 3");
    EXPECT_STREQ(missionBulletPool(12).entries[10], "55,18");
    EXPECT_STREQ(dropItemPoolSizes[5], "6, 500");
    EXPECT_STREQ(menuPoolSizes[25], "77,71");
}

// The lists as written in pool_lists.txt beside this test: a name, then every entry between double quotes.
std::map<std::string, std::vector<std::string>> WrittenPoolLists()
{
    std::map<std::string, std::vector<std::string>> lists;
    // If the file can't be opened, the loop never runs and the map comes back empty, which the
    // caller's size check reports.
    std::ifstream in(std::string(QV_SOURCE_DIR) + "/tests/game/Common/pool_lists.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string name;
        fields >> name;
        // Creates the list even when no quoted entry follows, so an empty list still counts
        // towards the number of names.
        std::vector<std::string>& entries = lists[name];
        for (std::size_t open = line.find('"'); open != std::string::npos; open = line.find('"', open)) {
            const std::size_t close = line.find('"', open + 1);
            entries.push_back(line.substr(open + 1, close - open - 1));
            // Steps past the closing quote, or the next search would take it for an opening one.
            // The loop relies on quotes coming in pairs.
            open = close + 1;
        }
    }
    return lists;
}

void ExpectEntries(const char* const* entries, int count, const std::vector<std::string>& written, const std::string& list)
{
    // A failed ASSERT returns from this helper only, so the loop never indexes past the shorter
    // list and the calling test goes on to its other lists.
    ASSERT_EQ(count, int(written.size())) << list;
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(entries[i], written[std::size_t(i)]) << list << " entry " << i;
}

TEST(StaticTables, EveryPoolEntryIsTheOneWritten)
{
    const auto written = WrittenPoolLists();
    // Two common lists plus enemies and bullets for twelve missions: 2 + 12 * 2 = 26. A misspelt
    // name passes this count but makes at() throw below.
    ASSERT_EQ(written.size(), 26u);
    ExpectEntries(dropItemPoolSizes, int(std::size(dropItemPoolSizes)), written.at("drop"), "drop");
    ExpectEntries(menuPoolSizes, int(std::size(menuPoolSizes)), written.at("menu"), "menu");
    for (int mission = 1; mission <= 12; ++mission) {
        const std::string name = "mission" + std::to_string(mission);
        const PoolList& enemies = missionEnemyPool(mission);
        const PoolList& bullets = missionBulletPool(mission);
        ExpectEntries(enemies.entries, enemies.count, written.at(name + ".enemies"), name + ".enemies");
        ExpectEntries(bullets.entries, bullets.count, written.at(name + ".bullets"), name + ".bullets");
    }
}

TEST(StaticTables, MissionsOutsideTheTwelveHaveEmptyListsAndALogLine)
{
    for (int mission : {0, -1, 13, 1 << 30}) {
        // A new capture for each mission, so a line logged for an earlier number can't satisfy the
        // check.
        engine::LogCapture capture;
        EXPECT_EQ(missionEnemyPool(mission).count, 0) << mission;
        EXPECT_EQ(missionBulletPool(mission).count, 0) << mission;
        EXPECT_TRUE(capture.contains("mission " + std::to_string(mission) + " has no enemy pool list")) << mission;
    }
}

TEST(StaticTables, PoolEntriesNeedExactlyTwoParts)
{
    // Runs of commas count as one separator and commas at the ends add no part: "1,,5" and ",3, 4"
    // hold two parts, "1," only one. Three parts are refused rather than cut to two.
    const struct {
        const char* entry;
        bool ok;
        int id, count;
    } cases[] = {{"1, 5", true, 1, 5}, {"15,8", true, 15, 8}, {"6, 2420,152", false, 0, 0},
                 {"24,21336,132", false, 0, 0}, {"7", false, 0, 0}, {"1,,5", true, 1, 5},
                 {",3, 4", true, 3, 4},         {"1,", false, 0, 0},  {",5", false, 0, 0},
                 {"", false, 0, 0}};
    for (const auto& c : cases) {
        int id = 0, count = 0;
        EXPECT_EQ(ParsePoolEntry(c.entry, id, count), c.ok) << c.entry;
        if (c.ok) {
            EXPECT_EQ(id, c.id);
            EXPECT_EQ(count, c.count);
        }
    }
    // Parsing skips unusable entries in a real list too: of the four bullet entries of mission 11,
    // two have exactly two parts.
    int usable = 0;
    const PoolList& list = missionBulletPool(11);
    for (int i = 0; i < list.count; ++i) {
        int id, count;
        usable += ParsePoolEntry(list.entries[i], id, count) ? 1 : 0;
    }
    EXPECT_EQ(usable, 2);
}

TEST(Settings, KeysDefaultToTheValuesTheDataIsMadeWith)
{
    // Starts from the defaults whatever ran before; the reset at the end also keeps the changed
    // key from reaching later tests.
    GameSettings::reset();
    EXPECT_EQ(GameSettings::resourceKey(), "q316w2097");
    EXPECT_EQ(GameSettings::resourceSignature(), "qv");
    EXPECT_EQ(GameSettings::recordKey().size(), 16u);
    GameSettings::setResourceKey("other");
    EXPECT_EQ(GameSettings::resourceKey(), "other");
    GameSettings::reset();
    EXPECT_EQ(GameSettings::resourceKey(), "q316w2097");
}

} // namespace
