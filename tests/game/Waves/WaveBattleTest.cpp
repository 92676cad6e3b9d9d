// The wave step on a battle scene with the object manager's real planes: release timing in frames of 1/60 s, the
// wait for the previous batch, spawning and its positions, the boss warning, the tutorial delays, the end of the
// mission (victory 7 s after the last enemy, results 3 s later), first-win rewards by mission and mode, the
// mission's map, and the pre-creation of each mission's objects.
#include "../Plane/PlaneFixture.h"

#include "Action/ActionManager.h"
#include "Action/QVAction.h"
#include "ObjectEx/Plane/QVBossPlane.h"
#include "ObjectEx/Plane/QVPlayerPlane.h"
#include "TaskOption/TaskOptionMgr.h"
#include "Scene/MissionPeak.h"
#include "Shooter/QVShooter.h"
#include "Shooter/QVShooterManager.h"
#include "UI/MyAnimation/NiceGirl.h"

#include "engine/base/Log.h"
#include "game/JsonText.h"

#include <cmath>
#include <limits>
#include <map>
#include <vector>

namespace {

using plane_test::kFrame;

// Rows 0 to 2 of the fixture's enemy table are planes, rows 3 and 4 bosses.
constexpr int kPlane = 0;
constexpr int kBoss = 3;

std::string Batch(int pos, int model, int num, const std::string& extra = "")
{
    return "pos = " + std::to_string(pos) + "\nmodel = " + std::to_string(model) + "\nnum = " + std::to_string(num) +
           "\n" + extra + "- end -\n";
}

class WaveBattle : public plane_test::PlaneTest {
protected:
    void SetUp() override
    {
        PlaneTest::SetUp();
        std::string sounds = "INT\tSTRING\tSTRING\tINT\tINT\nid\tname\tfile\tvolume\tloop\n";
        for (int id : {2, 6, 7, 12, 24, 40})
            sounds += std::to_string(id) + "\ts\tsfx/" + std::to_string(id) + ".wav\t100\t" + (id == 2 ? "1" : "0") +
                      "\n";
        assets.write("db/sound.txt", sounds);
        std::string params = "INT\tINT\tSTRING\nid\tvalue\ttext\n";
        for (int mission = 1; mission <= 12; ++mission)
            params += std::to_string(22 + mission) + "\t" + std::to_string(100 * mission) + "\t\n";
        params += "35\t12\tmissions\n36\t999\ttalk\n";
        assets.write("db/Parameter.txt", params);
        DataBaseSystem()->Release();
        DataBaseSystem()->Initial(nullptr);
        SoundSystem()->Reset();
        TaskMgr()->Clear();
        TaskMgr()->CreatTaskOption();
        DBManager()->SetData(PDS_TUTORIAL_DONE, 1);
        // The mission in play is not part of the record, so a new record leaves it as the last test set it.
        DBManager()->SetBossMission(false);
        DBManager()->SetCurrMission(1);
    }

    void TearDown() override
    {
        TaskMgr()->Clear();
        NiceGirl::SetFreshManCurrStep(0);
        PlaneTest::TearDown();
    }

    // Plane row 1 fires the shooter group of the named file, which holds these patterns.
    void GiveRowOneShooters(const std::string& group, const std::string& patterns)
    {
        std::string table = plane_test::kEnemyTable;
        table.replace(table.find("1\t0\t1\tnone"), 13, "1\t0\t1\t" + group);
        assets.write("db/enemy.txt", table);
        DataBaseSystem()->Release();
        DataBaseSystem()->Initial(nullptr);
        assets.write("shooters/" + group + ".bp", patterns);
        ShooterManager()->parseShooterData("", group + ".bp");
    }

    // A new battle for the next case of a table.
    void Fresh()
    {
        TearDown();
        SetUp();
    }

    void Load(const std::string& text)
    {
        assets.write("Map/test.map", text);
        battle->LoadEnemyBatchInfo("Map/test.map");
    }

    // One wave frame: the engine (actions and scripts), the wave step, then the object manager.
    void Wave(int frames = 1, float dt = kFrame)
    {
        for (int i = 0; i < frames; ++i) {
            engine::Director::getInstance()->mainLoop(dt);
            battle->EnemyBatchTick(dt);
            ObjectManager()->Tick(dt);
        }
    }

    // The first wave frame (1-based) after which the condition holds, or -1 within the limit.
    template <class F>
    int FramesUntil(F&& condition, int limit = 2000)
    {
        for (int frame = 1; frame <= limit; ++frame) {
            Wave();
            if (condition())
                return frame;
        }
        return -1;
    }

    QVPlayerPlane* Player()
    {
        auto* plane = Make<QVPlayerPlane>(OBJECT_PLAYER_PLANE, 0, true, 4);
        plane->Init(0);
        ObjectManager()->RigisterPlayer(plane);
        return plane;
    }

    std::size_t Music(int soundId) const
    {
        const std::string prefix = "playBackgroundMusic sfx/" + std::to_string(soundId) + ".wav";
        return std::size_t(std::count_if(audio->calls().begin(), audio->calls().end(),
                                         [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
    }

    std::vector<QVObject*> Enemies() const
    {
        std::vector<QVObject*> found;
        const auto& enemies = ObjectManager()->GetEnemies();
        for (int i = 0; i < enemies.count; ++i)
            if (QVObject* enemy = enemies.slots[std::size_t(i)]; enemy && !enemy->NeedClean())
                found.push_back(enemy);
        return found;
    }

    void KillEnemies()
    {
        for (QVObject* enemy : Enemies())
            enemy->SetCleanUp(true);
    }
};

TEST_F(WaveBattle, BatchesAreReleasedByBattleTimeInFramesTakenBeforeTheFrameAddsItsTime)
{
    struct Case {
        int pos;
        float delay;
        int releasedInFrame;  // 1-based wave frame
        int spawnedInFrame;
    };
    // A frame releases by the battle time it starts at. Float steps of 1/60 s add up to just under whole frames, so
    // pos 60 (1.0 s) waits for the 62nd frame, the first that starts at 1.0 s or more; a delay of 0.5 s spawns 30
    // frames later.
    for (const Case& c : {Case{0, 0.f, 1, 1}, Case{1, 0.f, 2, 2}, Case{59, 0.f, 61, 61}, Case{60, 0.f, 62, 62},
                          Case{60, 0.5f, 62, 92}, Case{-30, 0.f, 1, 1}}) {
        Fresh();
        Load(Batch(c.pos, kPlane, 1, "delay = " + std::to_string(c.delay) + "\n"));
        int released = FramesUntil([&] { return battle->GetNextBatch() == 1; });
        EXPECT_EQ(released, c.releasedInFrame) << c.pos;
        int spawned = released + (Enemies().empty() ? FramesUntil([&] { return !Enemies().empty(); }) : 0);
        EXPECT_EQ(spawned, c.spawnedInFrame) << c.pos << " delay " << c.delay;
    }
}

TEST_F(WaveBattle, EqualPositionsGoOutInFileOrderAndSpacedSpawnsFollowTheirWaitTime)
{
    Load(Batch(30, kPlane, 3, "x = 100\ny = 0\noffX = 50\noffY = -20\nwaitTime = 0.5\n") +
         Batch(30, 1, 0) + Batch(30, 2, 1, "x = 7\n") + Batch(31, 2, 1));
    Wave(31);
    EXPECT_EQ(battle->GetNextBatch(), 3);  // the empty batch counts as released
    ASSERT_EQ(Enemies().size(), 2u);
    EXPECT_EQ(Enemies()[0]->GetResID(), kPlane);
    EXPECT_EQ(Enemies()[1]->GetResID(), 2);
    EXPECT_EQ(Enemies()[1]->getPositionX(), 7.f);
    ASSERT_EQ(battle->GetEnemyInfo().size(), 2u);
    EXPECT_FLOAT_EQ(battle->GetEnemyInfo()[0].x, 150.f);
    EXPECT_FLOAT_EQ(battle->GetEnemyInfo()[0].y, -20.f);
    EXPECT_FLOAT_EQ(battle->GetEnemyInfo()[1].time, battle->GetEnemyInfo()[0].time + 0.5f);
    Wave(61);
    EXPECT_EQ(Enemies().size(), 5u);
    EXPECT_TRUE(battle->GetEnemyInfo().empty());
}

TEST_F(WaveBattle, AWaitingBatchHoldsEveryLaterBatchWhileAnEnemyLivesOrASpawnIsQueued)
{
    Load(Batch(0, kPlane, 1, "delay = 1\n") + Batch(10, 1, 1, "waitPrev = true\n") + Batch(20, 2, 1));
    Wave(30);
    EXPECT_EQ(battle->GetNextBatch(), 1) << "a queued spawn holds the waiting batch";
    Wave(60);
    ASSERT_EQ(Enemies().size(), 1u);
    EXPECT_EQ(battle->GetNextBatch(), 1) << "a live enemy holds it, and the batch after it waits too";
    KillEnemies();
    Wave(1);  // the manager recycles the enemy at the end of this frame
    EXPECT_EQ(battle->GetNextBatch(), 1);
    Wave(1);
    EXPECT_EQ(battle->GetNextBatch(), 3);
}

TEST_F(WaveBattle, SpawnsArePlacedWithTheFlippedYScaledOnceMore)
{
    struct Case {
        float width;
        float height;
        int x;
        int y;
        float placedX;
        float placedY;
    };
    for (const Case& c : {Case{480, 800, 100, -50, 100.f, 850.f}, Case{480, 854, 100, -50, 100.f, 904.f * 854.f / 800.f},
                          Case{600, 800, 240, 300, 300.f, 500.f}}) {
        Fresh();
        SetDesign(c.width, c.height);
        Load(Batch(0, kPlane, 1, "x = " + std::to_string(c.x) + "\ny = " + std::to_string(c.y) + "\n"));
        Wave(1);
        ASSERT_EQ(Enemies().size(), 1u);
        EXPECT_FLOAT_EQ(Enemies()[0]->getPositionX(), c.placedX) << c.height;
        EXPECT_FLOAT_EQ(Enemies()[0]->getPositionY(), c.placedY) << c.height;
    }
}

TEST_F(WaveBattle, BossesComeFromTheBossPoolAndModelsWithoutARowSpawnNothing)
{
    engine::LogCapture log;
    Load(Batch(0, kBoss, 1) + Batch(0, 42, 2));
    Wave(1);
    ASSERT_EQ(Enemies().size(), 1u);
    EXPECT_NE(dynamic_cast<QVBossPlane*>(Enemies()[0]), nullptr);
    EXPECT_TRUE(battle->GetEnemyInfo().empty());
    EXPECT_TRUE(log.contains("enemy model 42 has no enemy row"));
}

// A plane that loses no hit points to a shot could never be brought down, so its row is refused and the battle
// goes on without it.
TEST_F(WaveBattle, ARowWhoseHitPointsAreNotPositiveSpawnsNothingAndIsNamed)
{
    for (const char* hp : {"0", "-500"}) {
        Fresh();
        std::string table = plane_test::kEnemyTable;
        const std::string bossRow = "4\t1\t1\tnone\t700\t";
        table.replace(table.find(bossRow), bossRow.size(), std::string("4\t1\t1\tnone\t") + hp + "\t");
        assets.write("db/enemy.txt", table);
        DataBaseSystem()->Release();
        DataBaseSystem()->Initial(nullptr);
        engine::LogCapture log;
        Load(Batch(0, kBoss, 1) + Batch(0, kPlane, 1));
        Wave(2);
        ASSERT_EQ(Enemies().size(), 1u) << hp;
        EXPECT_EQ(dynamic_cast<QVBossPlane*>(Enemies()[0]), nullptr) << hp;
        EXPECT_EQ(Played(40), 0u) << hp << ": no boss is announced";
        EXPECT_TRUE(log.contains(std::string("db/enemy.txt row 3 has hp ") + hp +
                                 ", which is not positive; its spawn is dropped"))
            << hp;
    }
}

TEST_F(WaveBattle, EachBossIsAnnouncedAndStopsThePlayersGuns)
{
    struct Case {
        const char* what;
        std::string waves;
        int inFirstFrame;  // warnings of the first wave frame
        std::size_t warnings;
    };
    const Case cases[] = {
        {"one boss", Batch(0, kBoss, 1), 1, 1},
        {"two bosses in one batch", Batch(0, kBoss, 2), 2, 2},
        {"two boss batches in one frame", Batch(0, kBoss, 1) + Batch(0, 4, 1), 2, 2},
        {"two boss batches a second apart", Batch(0, kBoss, 1) + Batch(60, 4, 1), 1, 2},
        {"planes only", Batch(0, kPlane, 3), 0, 0},
    };
    for (const Case& c : cases) {
        Fresh();
        QVPlayerPlane* player = Player();
        player->SetFireState(true);
        Load(c.waves);
        Wave(2);
        EXPECT_EQ(Played(40), std::size_t(c.inFirstFrame)) << c.what;
        EXPECT_EQ(Active("ui_warning") > 0, c.inFirstFrame > 0) << c.what;
        Wave(68);
        EXPECT_EQ(Played(40), c.warnings) << c.what;
        EXPECT_EQ(Music(2) > 0, c.warnings > 0) << c.what;
        EXPECT_EQ(player->GetFireState(), c.warnings == 0) << c.what;
    }
}

TEST_F(WaveBattle, VictoryComesSevenSecondsAfterTheLastEnemyAndTheResultsThreeSecondsLater)
{
    DBManager()->SetCurrMission(2);
    DBManager()->SetData(PDS_MISSION_PROGRESS, 2);
    Load(Batch(0, kPlane, 1));
    Wave(120);
    EXPECT_EQ(battle->GetEndDelay(), GameScene::kEndDelay) << "the timer waits while an enemy lives";
    KillEnemies();
    Wave(1);
    int victory = FramesUntil([&] { return Played(24) > 0; });
    EXPECT_NEAR(victory, 7 * 60, 1);
    EXPECT_EQ(Active("victory"), 1);
    EXPECT_EQ(DBManager()->GetData(PDS_MISSION_PROGRESS), 2);
    int results = FramesUntil([&] { return DBManager()->GetData(PDS_MISSION_PROGRESS) == 3; });
    EXPECT_NEAR(results, 3 * 60, 1);
    Wave(600);
    EXPECT_EQ(Played(24), 1u);
    EXPECT_EQ(DBManager()->GetData(PDS_MISSION_PROGRESS), 3);
}

TEST_F(WaveBattle, AMissingWaveFileEndsTheMissionTenSecondsIn)
{
    engine::LogCapture log;
    battle->InitBatchInfo(false, 9, 0);
    EXPECT_TRUE(log.contains("wave file Map/09.map is missing or empty"));
    EXPECT_NEAR(FramesUntil([&] { return Played(24) > 0; }), 7 * 60, 1);
}

TEST_F(WaveBattle, FirstWinsRaiseProgressCompleteTasksAndPayTheirRewardOnce)
{
    struct Case {
        bool boss;
        int mission;
        int progress;  // data slot 15 (normal) or 16 (boss) before the win
        int progressAfter;
        int diamonds;  // paid into the mission's diamond counter
        std::vector<int> tasks;
    };
    const Case cases[] = {
        {false, 1, 1, 2, 100, {1, 4}},
        {false, 2, 2, 3, 200, {2}},
        {false, 6, 6, 7, 600, {3}},
        {false, 5, 5, 6, 500, {}},
        {false, 3, 7, 7, 0, {}},  // a replay of an older mission
        {false, 12, 12, 12, 1200, {}},  // the last mission: progress stays at the mission count
        {true, 6, 6, 7, 0, {25}},
        {true, 3, 3, 4, 0, {}},
        {true, 2, 5, 5, 0, {}},
    };
    for (const Case& c : cases) {
        Fresh();
        DBManager()->SetCurrMission(c.mission);
        DBManager()->SetBossMission(c.boss);
        const int slot = c.boss ? PDS_BOSS_PROGRESS : PDS_MISSION_PROGRESS;
        DBManager()->SetData(slot, c.progress);
        DBManager()->InitMissonData();
        const int diamondsBefore = DBManager()->GetData(PDS_DIAMOND);
        Load("");
        Wave(10 * 60 + 2);
        EXPECT_EQ(DBManager()->GetData(slot), c.progressAfter) << c.mission << (c.boss ? " boss" : "");
        EXPECT_EQ(DBManager()->GetData(PDS_DIAMOND) - diamondsBefore, c.diamonds) << c.mission;
        for (int task : {1, 2, 3, 4, 25}) {
            bool done = std::find(c.tasks.begin(), c.tasks.end(), task) != c.tasks.end();
            EXPECT_EQ(DBManager()->GetTaskOptionStateByIndex(task - 1), done ? 1 : 0) << c.mission << " task " << task;
        }
    }
}

TEST_F(WaveBattle, AMissionPastTheRewardRowsGetsNoReward)
{
    // A data set that claims more missions than it has reward rows: mission 13 would read the count's own row.
    assets.write("db/Parameter.txt", "INT\tINT\tSTRING\nid\tvalue\ttext\n34\t1200\t\n35\t20\tmissions\n");
    DataBaseSystem()->Release();
    DataBaseSystem()->Initial(nullptr);
    engine::LogCapture log;
    DBManager()->SetCurrMission(13);
    DBManager()->SetData(PDS_MISSION_PROGRESS, 13);
    DBManager()->InitMissonData();
    const int diamondsBefore = DBManager()->GetData(PDS_DIAMOND);
    Load("");
    Wave(10 * 60 + 2);
    EXPECT_EQ(DBManager()->GetData(PDS_DIAMOND), diamondsBefore);
    EXPECT_TRUE(log.contains("mission 13 has no first-win reward row"));
}

TEST_F(WaveBattle, TutorialStepsWaitForTheirBatchCounts)
{
    DBManager()->SetData(PDS_TUTORIAL_DONE, 0);
    // Seventy empty batches, all due in the first frame: the counts 54 and 63 are passed in it.
    std::string waves;
    for (int i = 0; i < 70; ++i)
        waves += Batch(0, kPlane, 0);
    Load(waves);
    NiceGirl::SetFreshManCurrStep(6);
    Wave(1);
    EXPECT_EQ(battle->GetNextBatch(), 70);
    // The delay starts stepping in the frame after the one that ran it.
    Wave(int(3.2f * 60) - 2);
    EXPECT_EQ(NiceGirl::GetFreshManCurrStep(), 6);
    Wave(6);
    EXPECT_EQ(NiceGirl::GetFreshManCurrStep(), 7);

    Fresh();
    DBManager()->SetData(PDS_TUTORIAL_DONE, 0);
    Load(waves);
    NiceGirl::SetFreshManCurrStep(9);
    Wave(int(3.5f * 60) + 6);
    EXPECT_EQ(NiceGirl::GetFreshManCurrStep(), 10);

    Fresh();
    Load(waves);
    NiceGirl::SetFreshManCurrStep(6);  // the tutorial is over (slot 20 set): nothing moves
    Wave(300);
    EXPECT_EQ(NiceGirl::GetFreshManCurrStep(), 6);
}

TEST_F(WaveBattle, MissionsUseTheirMaps)
{
    struct Case {
        int mission;
        int map;
    };
    for (const Case& c : {Case{1, 1}, Case{2, 2}, Case{5, 5}, Case{6, 0}, Case{7, 5}, Case{9, 0}, Case{10, 3},
                          Case{12, 2}, Case{13, 1}, Case{18, 0}, Case{0, 0}})
        EXPECT_EQ(GameScene::MapIdForMission(c.mission), c.map) << c.mission;
}

TEST_F(WaveBattle, EachMissionPreCreatesItsEnemiesBossesAndBullets)
{
    struct Case {
        int mission;
        std::vector<std::pair<int, int>> enemies;  // model, count
        std::vector<int> bosses;
        std::vector<std::pair<int, int>> bullets;  // bullet id, count
    };
    const Case cases[] = {
        {1, {{2, 8}, {18, 16}, {501, 3}}, {22}, {{3, 28}, {10, 182}, {46, 60}}},
        // Mission 11's two entries of three numbers are skipped: no bullet of id 6 or 24.
        {11, {{160, 18}, {200, 2}}, {508}, {{3, 146}, {5, 19}, {6, 0}, {24, 0}}},
        {12, {{5, 3}, {509, 1}}, {22, 115, 116, 118, 260, 509}, {{3, 140}, {55, 18}}},
    };
    for (const Case& c : cases) {
        Fresh();
        battle->InitGame(0, false, c.mission, 0);
        for (auto [model, count] : c.enemies)
            EXPECT_EQ(ObjectManager()->GetFreeCount(OBJECT_ENEMY_PLANE, model), count) << c.mission << " " << model;
        for (int boss : c.bosses)
            EXPECT_EQ(ObjectManager()->GetFreeCount(OBJECT_BOSS_PLANE, boss), 1) << c.mission << " " << boss;
        EXPECT_EQ(ObjectManager()->GetFreeCount(OBJECT_BOSS_PLANE, 509), c.mission == 12 ? 1 : 0);
        for (auto [bullet, count] : c.bullets)
            EXPECT_EQ(ObjectManager()->GetFreeCount(OBJECT_COMMON_WEAPON, bullet), count) << c.mission << " bullet "
                                                                                          << bullet;
    }
    for (int mission : {0, 13}) {
        Fresh();
        battle->InitGame(0, false, mission, 0);
        EXPECT_EQ(ObjectManager()->GetFreeCount(OBJECT_ENEMY_PLANE, 2), 0) << mission;
        EXPECT_EQ(ObjectManager()->GetFreeCount(OBJECT_BOSS_PLANE, 22), 0) << mission;
    }
}

// Before its first frame a mission fills its pools for its busiest moment: as many planes of a model as spawn
// within 20 s of one another, the bullets their pattern keeps in flight, and a tree of their script for each.
TEST_F(WaveBattle, AMissionFillsItsPoolsForItsBusiestMoment)
{
    // Plane row 1 fires volleys of 5 bullets of id 7 at 100 points a second, a volley a second: 10 volleys cross
    // the screen at once, 50 bullets.
    GiveRowOneShooters("peak_fan", "[fan]\nbulletType = 0\nmodel = 7\nspeed = 100\ndegree = 270\ngroup = -1\n"
                                   "num = 5\nwaitTime = 0\ngroupWaitTime = 1\n- end -\n");
    QVActionManager()->parseActionFile(
        "eScript", game_test::ParseJson(R"({"event":[{"eventID":"peak_path","name":"p","script":["\tdelay 30"]}]})"));
    const std::string action = "action = peak_path\n";
    // 5 at 1 s and 3 at 11 s are alive together; the 4 at 50 s come after those have gone.
    assets.write("Map/01.map", Batch(60, 1, 5, action) + Batch(660, 1, 3, action) + Batch(3000, 1, 4, action));
    // The player plane's six patterns fire 10 bullets of id 12 each in flight; its weapon levels fire patterns
    // [0], [0,1], [0,1,2], [0,1,2,3] and [4,5], so the busiest level keeps 40 in flight.
    std::string user;
    for (int i = 0; i < 6; ++i)
        user += "[p" + std::to_string(i) + "]\nbulletType = 0\nmodel = 12\nspeed = 100\ndegree = 90\ngroup = -1\n"
                                            "num = 1\nwaitTime = 0\ngroupWaitTime = 1\n- end -\n";
    assets.write("shooters/user/user1.bp", user);
    ShooterManager()->parseShooterData("user/", "user1.bp");
    battle->InitGame(0, false, 1, 0);
    EXPECT_EQ(ObjectManager()->GetFreeCount(OBJECT_COMMON_WEAPON, 12), 40);
    EXPECT_EQ(ObjectManager()->GetFreeCount(OBJECT_ENEMY_PLANE, 1), 8);
    EXPECT_EQ(ObjectManager()->GetFreeCount(OBJECT_COMMON_WEAPON, 7), 8 * 50);
    EXPECT_EQ(QVActionManager()->FindAction("peak_path")->GetKeptTreeCount(), 8u);
    // A model of the fixed lists keeps at least the list's count.
    EXPECT_EQ(ObjectManager()->GetFreeCount(OBJECT_ENEMY_PLANE, 2), 8);
    // The later tests' player plane fires nothing, as before this one.
    assets.write("shooters/user/user1.bp", "");
    ShooterManager()->parseShooterData("user/", "user1.bp");
}

// The enemies' bullets all go into one registry: pools whose counts add up past what it holds at once keep their
// shares of it.
TEST_F(WaveBattle, EnemyBulletPoolsTogetherFitTheirRegistry)
{
    // Plane row 1 fires two patterns that keep 50 bullets each in flight, of ids 7 and 8; 12 planes alive
    // together would keep 600 of each, 1200 in all.
    std::string patterns;
    for (int model : {7, 8})
        patterns += "[fan" + std::to_string(model) + "]\nbulletType = 0\nmodel = " + std::to_string(model) +
                    "\nspeed = 100\ndegree = 270\ngroup = -1\nnum = 5\nwaitTime = 0\ngroupWaitTime = 1\n- end -\n";
    GiveRowOneShooters("peak_two", patterns);
    assets.write("Map/01.map", Batch(60, 1, 12));
    battle->InitGame(0, false, 1, 0);
    EXPECT_EQ(ObjectManager()->GetFreeCount(OBJECT_COMMON_WEAPON, 7), QVObjectManager::kEnemyBulletCapacity / 2);
    EXPECT_EQ(ObjectManager()->GetFreeCount(OBJECT_COMMON_WEAPON, 8), QVObjectManager::kEnemyBulletCapacity / 2);
}

// Enemies and bosses all go into one registry: however many models a mission brings at once, no more of them are
// made ahead than it holds, shared between the models as the bullets share theirs.
TEST_F(WaveBattle, EnemyPoolsTogetherFitTheirRegistry)
{
    // 400 of each of the three plane rows alive together, and a boss: 1,201 wanted, where 500 can be alive.
    assets.write("Map/01.map", Batch(60, 0, 400) + Batch(60, 1, 400) + Batch(60, 2, 400) + Batch(60, kBoss, 1));
    battle->InitGame(0, false, 1, 0);
    int pooled = ObjectManager()->GetFreeCount(OBJECT_BOSS_PLANE, kBoss);
    EXPECT_EQ(pooled, 1) << "the smallest need is kept whole";
    for (int model = 0; model <= 2; ++model) {
        const int planes = ObjectManager()->GetFreeCount(OBJECT_ENEMY_PLANE, model);
        EXPECT_GE(planes, (QVObjectManager::kEnemyCapacity - 1) / 3) << model;
        pooled += planes;
    }
    EXPECT_EQ(pooled, QVObjectManager::kEnemyCapacity);
}

TEST(MissionPeak, EnemiesAliveTogetherAreThoseSpawnedWithinTheirStay)
{
    auto batch = [](int pos, int model, int num, float delay = 0.f, float wait = 0.f) {
        BatchInfo b;
        b.pos = pos;
        b.model = model;
        b.num = num;
        b.delay = delay;
        b.waitTime = wait;
        return b;
    };
    const struct {
        const char* name;
        std::vector<BatchInfo> batches;
        std::map<int, int> peaks;
    } cases[] = {
        {"one batch", {batch(0, 4, 6)}, {{4, 6}}},
        {"two models apart", {batch(0, 4, 2), batch(0, 5, 3)}, {{4, 2}, {5, 3}}},
        {"within 20 s", {batch(0, 4, 2), batch(60 * 19, 4, 3)}, {{4, 5}}},
        {"20 s apart", {batch(0, 4, 2), batch(60 * 20, 4, 3)}, {{4, 3}}},
        {"spaced spawns", {batch(0, 4, 10, 0.f, 5.f)}, {{4, 4}}},
        {"a delay joins them", {batch(0, 4, 2), batch(60 * 30, 4, 2, -15.f)}, {{4, 4}}},
        {"nothing to spawn", {batch(0, 4, 0)}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PeakEnemies(c.batches), c.peaks) << c.name;
}

TEST(MissionPeak, BulletsInFlightAreTheVolleysFiredWhileOneCrossesTheScreen)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* name;
        int type, num, group;
        float speed, minSpeed, wait, groupWait;
        int inFlight;
    } cases[] = {
        {"a volley a second at 100", 0, 5, -1, 100.f, 0.f, 0.f, 1.f, 50},
        {"shots spaced in the volley", 0, 4, -1, 200.f, 0.f, 0.25f, 1.f, 12},
        {"three volleys only", 0, 5, 3, 100.f, 0.f, 0.f, 1.f, 15},
        {"slowing to its least speed", 2, 1, -1, 400.f, 100.f, 0.f, 1.f, 10},
        {"standing still", 0, 1, -1, 0.f, 0.f, 0.f, 1.f, 20},
        {"a shot every frame", 0, 1, -1, 500.f, 0.f, 0.f, 0.f, 120},
        {"not a number", 0, 3, -1, nan, nan, nan, nan, kMostInFlight},
        {"huge volleys", 0, 1 << 30, -1, 1e9f, 0.f, 1e30f, 1e30f, kMostInFlight},
        {"a held beam", 4, 5, -1, 100.f, 0.f, 0.f, 0.f, 1},
    };
    for (const auto& c : cases) {
        QVShooter pattern;
        pattern.SetType(c.type);
        pattern.SetNum(c.num);
        pattern.SetGroup(c.group);
        pattern.SetSpeed(c.speed);
        pattern.SetMinSpeed(c.minSpeed);
        pattern.SetWaitTime(c.wait);
        pattern.SetGroupWaitTime(c.groupWait);
        EXPECT_EQ(BulletsInFlight(pattern), c.inFlight) << c.name;
    }
}

} // namespace
