/*
 * Takes tasks through their whole life against a generated table and a saved record: open (0),
 * done with the reward waiting (1) and claimed (2). The database has to be loaded before the task
 * manager builds its map, because the map is made from the table's rows and the states in the
 * record. Completing and claiming then go through the manager, while the checks read the record,
 * the map and the number of waiting rewards. Task ids start at 1, but the record's task states are
 * indexed from 0. The claim tests also restart from intermediate records, to show that a reward is
 * neither lost nor paid twice.
 */
#include "../DB/GameDataFixture.h"
#include "../DB/RecordWrites.h"

#include "Common/QVFileUtils.h"
#include "TaskOption/TaskOptionMgr.h"

#include "engine/base/Log.h"
#include "engine/platform/JniHelper.h"

#include <string>
#include <vector>

namespace {

// Task 1 pays 50 diamonds, task 2 three shields, task 3 two bombs, task 4 has a type that no claim grants; the
// others pay 10 diamonds.
class TaskTest : public GameDataFixture {
protected:
    // The text has two heading rows, column types and column names, followed by tab-separated
    // rows. Ids above the lines member get no row, so a smaller value gives a table that breaks
    // off early.
    std::string achieveTable() const override
    {
        std::string text = "INT\tSTRING\tSTRING\tINT\tINT\nid\tname\tdescription\treward type\treward amount\n";
        for (int id = 1; id <= 38; ++id) {
            int type = 0;
            int amount = 10;
            if (id == 1) {
                amount = 50;
            } else if (id == 2) {
                type = 3, amount = 3;
            } else if (id == 3) {
                type = 5, amount = 2;
            } else if (id == 4) {
                type = 4, amount = 7;
            }
            if (id <= lines) {
                text += std::to_string(id) + "\ttask " + std::to_string(id) + "\tdo it\t" + std::to_string(type) +
                        "\t" + std::to_string(amount) + "\n";
            }
        }
        return text;
    }

    // Tests that need particular states in the record do not use this helper: they set the states
    // between these two calls, since the second one reads them.
    void load()
    {
        DBManager()->LoadDB();
        TaskMgr()->CreatTaskOption();
    }
    int state(int id) const { return DBManager()->GetTaskOptionStateByIndex(id - 1); }
    // Everything anew, with task id done and its reward waiting.
    void startWithRewardWaiting(int id)
    {
        SetUp();
        load();
        TaskMgr()->DoneTaskOption(id);
    }

    // The table is written during SetUp(), so a test that changes this has to call SetUp() again
    // before it loads.
    int lines = 38;
};

TEST_F(TaskTest, AFreshRecordLoadsEveryTaskOpen)
{
    load();
    EXPECT_EQ(TaskMgr()->GetTaskOptionMap().size(), 38u);
    EXPECT_EQ(TaskMgr()->GetRewardNum(), 0);
    int expected = 1;
    // The running number shows that the map yields ids 1 to 38 in ascending order without a gap.
    for (const auto& [id, task] : TaskMgr()->GetTaskOptionMap()) {
        EXPECT_EQ(id, expected++);
        EXPECT_EQ(task->state, 0);
    }
    EXPECT_EQ(TaskMgr()->GetTaskOption(3)->rewardType, 5);
    EXPECT_EQ(TaskMgr()->GetTaskOption(3)->rewardAmount, 2);
    EXPECT_EQ(TaskMgr()->GetTaskOption(99), nullptr);
}

// The indices are one below the ids: 2 and 8 mark tasks 3 and 9 as claimed, which leaves 38 - 2 =
// 36 in the map, and 4 marks task 5 as done, the one waiting reward.
TEST_F(TaskTest, ClaimedTasksStayOutAndDoneOnesAreCounted)
{
    DBManager()->LoadDB();
    DBManager()->SetTaskOptionState(2, 2);
    DBManager()->SetTaskOptionState(8, 2);
    DBManager()->SetTaskOptionState(4, 1);
    TaskMgr()->CreatTaskOption();
    EXPECT_EQ(TaskMgr()->GetTaskOptionMap().size(), 36u);
    EXPECT_EQ(TaskMgr()->GetTaskOption(3), nullptr);
    EXPECT_EQ(TaskMgr()->GetTaskOption(9), nullptr);
    EXPECT_EQ(TaskMgr()->GetTaskOption(5)->state, 1);
    EXPECT_EQ(TaskMgr()->GetRewardNum(), 1);
}

// Loading ends at the missing row 11, before the waiting rewards are counted, so task 1 is done
// and the number is still 0. Completing task 2 then gives 2, not 1, because the count is taken
// anew from the states and picks up task 1 as well.
TEST_F(TaskTest, AShortTableStopsLoadingWithoutCounting)
{
    lines = 10;
    SetUp();
    DBManager()->LoadDB();
    DBManager()->SetTaskOptionState(0, 1);
    TaskMgr()->CreatTaskOption();
    EXPECT_EQ(TaskMgr()->GetTaskOptionMap().size(), 10u);
    EXPECT_EQ(TaskMgr()->GetRewardNum(), 0);
    TaskMgr()->DoneTaskOption(2);
    EXPECT_EQ(TaskMgr()->GetRewardNum(), 2);
}

TEST_F(TaskTest, CompletingTwiceSavesOnce)
{
    load();
    TaskMgr()->DoneTaskOption(7);
    EXPECT_EQ(state(7), 1);
    EXPECT_EQ(TaskMgr()->GetRewardNum(), 1);
    const std::string saved = writable.read(QVDBManager::kFileName);
    // Overwriting the record makes a later save visible, since it would replace this text. Ids 0
    // and 39 lie just outside 1 to 38.
    writable.write(QVDBManager::kFileName, "untouched");
    TaskMgr()->DoneTaskOption(7);
    TaskMgr()->DoneTaskOption(0);
    TaskMgr()->DoneTaskOption(39);
    EXPECT_EQ(writable.read(QVDBManager::kFileName), "untouched");
    EXPECT_EQ(TaskMgr()->GetRewardNum(), 1);
    EXPECT_FALSE(saved.empty());
}

// Storing the rank is enough, without a call to the task manager. Ids 26 to 38 are 38 - 26 + 1 =
// 13 tasks.
TEST_F(TaskTest, StoringRankTwoCompletesEveryRankTask)
{
    load();
    DBManager()->SetData(PDS_RANK, 2);
    for (int id = 26; id <= 38; ++id) {
        EXPECT_EQ(state(id), 1) << id;
    }
    EXPECT_EQ(TaskMgr()->GetRewardNum(), 13);
}

// The rewards of the fixture's first three tasks, one of each type, with the analytics calls each makes.
const struct {
    int id;
    int slot;
    int gained;
    std::vector<std::string> calls;
} kRewards[] = {
    {1, PDS_DIAMOND, 50, {"bonus 50,4"}},
    {2, PDS_SHIELD, 3, {}},
    {3, PDS_BOMB, 2, {}},
};

TEST_F(TaskTest, ClaimsGrantTheirRewards)
{
    for (const auto& c : kRewards) {
        startWithRewardWaiting(c.id);
        // The gain is measured from the amount held before the claim, so the check does not depend
        // on what a fresh record starts with.
        const int before = DBManager()->GetData(c.slot);
        const int lifetime = DBManager()->GetData(PDS_DIAMOND_TOTAL);
        std::vector<std::string> calls;
        engine::JniRegistry& java = engine::JniRegistry::getInstance();
        java.registerStaticMethod(engine::kEngineJavaHelperClass, "bonus", "(II)V",
                                  [&](const engine::JniArguments& a) {
                                      calls.push_back("bonus " + std::to_string(engine::jniIntArgument(a, 0)) + "," +
                                                      std::to_string(engine::jniIntArgument(a, 1)));
                                      return engine::JniValue();
                                  });
        TaskMgr()->Reward(c.id);
        // The registered function refers to the local list of calls, so it has to be removed
        // before that list goes out of scope at the end of the round.
        java.unregisterAll();
        EXPECT_EQ(DBManager()->GetData(c.slot), before + c.gained) << c.id;
        EXPECT_EQ(DBManager()->GetData(PDS_DIAMOND_TOTAL), lifetime + (c.slot == PDS_DIAMOND ? c.gained : 0)) << c.id;
        EXPECT_EQ(calls, c.calls) << c.id;
        EXPECT_EQ(state(c.id), 2) << c.id;
        EXPECT_EQ(TaskMgr()->GetTaskOption(c.id)->state, 2) << c.id;
        EXPECT_EQ(TaskMgr()->GetRewardNum(), 0) << c.id;
    }
}

// A kill may land before any of a claim's writes. Whichever record the restart then finds, claiming again
// where the task is still claimable ends with the reward given exactly once.
TEST_F(TaskTest, AKillDuringAClaimNeitherLosesNorRepeatsTheReward)
{
    for (const auto& c : kRewards) {
        startWithRewardWaiting(c.id);
        const int before = DBManager()->GetData(c.slot);
        const int lifetime = DBManager()->GetData(PDS_DIAMOND_TOTAL);
        std::vector<std::string> left;
        {
            game_test::RecordWrites writes;
            TaskMgr()->Reward(c.id);
            // The texts are copied out while the recorder still exists. Its scope closes before
            // the loop below saves records of its own.
            left = writes.texts();
        }
        for (const std::string& text : left) {
            ASSERT_TRUE(QVFileUtils::SaveFile(QVDBManager::kFileName, text));
            // Reset() discards the record in memory, so that load() takes up the text just saved,
            // as a restarted game would.
            DBManager()->Reset();
            load();
            // A record that already has the claim gives null here, as claimed tasks stay out of
            // the map, and nothing is paid again. A record that still has state 1 is claimed once
            // more.
            if (const TaskOption* task = TaskMgr()->GetTaskOption(c.id); task != nullptr && task->state == 1) {
                TaskMgr()->Reward(c.id);
            }
            EXPECT_EQ(DBManager()->GetData(c.slot), before + c.gained) << c.id << " restarted from " << text;
            EXPECT_EQ(DBManager()->GetData(PDS_DIAMOND_TOTAL), lifetime + (c.slot == PDS_DIAMOND ? c.gained : 0))
                << c.id << " restarted from " << text;
            EXPECT_EQ(state(c.id), 2) << c.id << " restarted from " << text;
        }
    }
}

// The 50 diamonds raise the lifetime total from 9960 to 10010, which completes task 11 in the
// middle of the claim. The one waiting reward at the end is that of task 11, as task 1 is claimed
// by then.
TEST_F(TaskTest, AClaimCanCompleteALifetimeDiamondTask)
{
    load();
    DBManager()->SetData(PDS_DIAMOND_TOTAL, 9960);
    TaskMgr()->DoneTaskOption(1);
    TaskMgr()->Reward(1);
    EXPECT_EQ(state(11), 1);
    EXPECT_EQ(TaskMgr()->GetRewardNum(), 1);
}

TEST_F(TaskTest, AnUnknownRewardTypeLeavesTheTaskClaimable)
{
    load();
    TaskMgr()->DoneTaskOption(4);
    engine::LogCapture log;
    TaskMgr()->Reward(4);
    EXPECT_TRUE(log.contains(" this taskOption reward type:4 error of id:4"));
    EXPECT_EQ(state(4), 1);
    EXPECT_EQ(TaskMgr()->GetRewardNum(), 1);
    // Claiming an id that is not in the table must not add an entry to the map.
    TaskMgr()->Reward(77);
    EXPECT_EQ(TaskMgr()->GetTaskOptionMap().size(), 38u);
}

TEST_F(TaskTest, TasksSixAndSevenHaveNoTrigger)
{
    load();
    for (int slot = 0; slot < PDS_COUNT; ++slot) {
        DBManager()->SetData(slot, 1000000);
    }
    EXPECT_EQ(state(6), 0);
    EXPECT_EQ(state(7), 0);
}

// The assertion writes to the log and lets the program go on, so the empty map can still be
// checked.
TEST_F(TaskTest, WithoutTheTableNothingLoadsAndTheAssertionIsLogged)
{
    DataBaseSystem()->Release();
    engine::LogCapture log;
    TaskMgr()->CreatTaskOption();
    EXPECT_TRUE(log.contains("s_pAchieveDBC"));
    EXPECT_TRUE(TaskMgr()->GetTaskOptionMap().empty());
}

} // namespace
