// Enemy planes and bosses from their rows: crystal showers by drop number, the gauge, death with effect, sound,
// drops, kill and score, the boss's hurt thresholds, HP percentages and its scaled HP test.
#include "PlaneFixture.h"

#include "ObjectEx/Plane/QVBossPlane.h"
#include "ObjectEx/Plane/QVEnemyPlane.h"

#include "engine/scene/ProgressTimer.h"

namespace {

using plane_test::PlaneTest;

// Every case builds its planes with Enemy or Boss and reads results through the fixture's
// registries, effect pools and recorded audio calls. Objects come from pools, so a case that
// leaves one alive or marked dead would disturb the counts of the next.
class EnemyPlaneTest : public PlaneTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because it writes the small tables and builds the battle
        // scene that Make needs for its layers. AddFrame skips names already in the cache, so
        // repeating it for each test costs nothing.
        PlaneTest::SetUp();
        AddFrame("play_15.png", 64, 10);
        AddFrame("play_15-2.png", 60, 6);
    }
    // The id must match a row of the enemy table to get that row's values. The x of 240 is the
    // middle of the 480 wide design, and the shower test relies on it.
    QVEnemyPlane* Enemy(int id)
    {
        auto* plane = Make<QVEnemyPlane>(OBJECT_ENEMY_PLANE, id, false, 1);
        plane->Init(id);
        plane->setPosition(240.f, 500.f);
        return plane;
    }
    // Row 4 has 700 HP, which the threshold and percentage tests count on; row 5 differs from it
    // in its boss row's collide rectangles.
    QVBossPlane* Boss(int id = 4)
    {
        auto* boss = Make<QVBossPlane>(OBJECT_BOSS_PLANE, id, false, 1);
        boss->Init(id);
        boss->setPosition(240.f, 600.f);
        return boss;
    }
};

struct ShowerCase {
    const char* what;
    int enemyId;
    int dropNumber;
    bool replay;
    // Live drops expected, as count by drop id; an empty map means that nothing falls. The counts
    // fit ids 6, 7 and 8 weighing 1, 2 and 3 of the drop number: 52 + 2 * 12 + 3 * 8 = 100. A
    // replay expects the same counts with each id raised by 3.
    std::map<int, int> crystals;
};

TEST_F(EnemyPlaneTest, CrystalShowersByDropNumber)
{
    const ShowerCase cases[] = {
        {"ordinary, 13", 2, 13, false, {{6, 9}, {7, 2}}},
        {"ordinary, 13, replay", 2, 13, true, {{9, 9}, {10, 2}}},
        {"ordinary, 5", 2, 5, false, {{6, 5}}},
        {"Null, 13", 3, 13, false, {{6, 13}}},
        {"boss, 100", 4, 100, false, {{6, 52}, {7, 12}, {8, 8}}},
        {"boss, 100, replay", 4, 100, true, {{9, 52}, {10, 12}, {11, 8}}},
        {"boss, 0", 4, 0, false, {}},
    };
    for (const ShowerCase& c : cases) {
        SCOPED_TRACE(c.what);
        DBManager()->SetData(PDS_MISSION_PROGRESS, c.replay ? 5 : 1);
        DBManager()->SetCurrMission(1);
        // The expected ids depend on this state, so a wrong set-up stops the test here: progress 5
        // with mission 1 is a replay, progress 1 is not.
        ASSERT_EQ(DBManager()->IsCommonMission(), c.replay);
        QVEnemyPlane* plane = c.enemyId == 4 ? Boss() : Enemy(c.enemyId);
        // This replaces the drop number from the row, which is how the same planes can be tried
        // with 5 and 0.
        plane->SetDropItemNum(c.dropNumber);
        plane->DropCrystal();
        EXPECT_EQ(DropsById(), c.crystals);
        for (QVDropItem* drop : Drops()) {
            EXPECT_TRUE(drop->IsTargetOn());
            EXPECT_EQ(drop->GetTargetRange(), -1.f);
            EXPECT_EQ(drop->GetTargetMoveSpeed(), 1200.f);
            EXPECT_LE(std::abs(drop->getPositionX() - 240.f), 1.f);
            drop->SetCleanUp(true);
        }
        // Cleaned without the dead flag, the plane goes without a death, so the Step below adds no
        // drops or kills.
        plane->SetCleanUp(true);
        Step();
    }
}

// The wait of each crystal is a tenth of a second from 1.0 up to a bound set by the plane's own worth.
TEST_F(EnemyPlaneTest, CrystalWaitsGrowWithTheDropNumber)
{
    // The bounds fit 0.03 seconds for each unit of the drop number, cut to tenths and held between
    // 1.0 and 3.0: 36 gives 1.08 and so 1.0, 50 gives 1.5, and 1000 stays at 3.0.
    const std::pair<int, float> cases[] = {{0, 1.0f}, {36, 1.0f}, {50, 1.5f}, {100, 3.0f}, {1000, 3.0f}};
    for (auto [number, longest] : cases) {
        SCOPED_TRACE(number);
        QVEnemyPlane* plane = Enemy(2);
        plane->SetDropItemNum(number);
        // The shower is this large so that both ends of the wait range turn up among its crystals.
        plane->CreatCrystal(false, {200});
        // The start values lie outside the range of waits, so if no crystal were made, low would
        // stay at 99 and the check would fail.
        float low = 99.f, high = 0.f;
        for (QVDropItem* drop : Drops()) {
            low = std::min(low, drop->GetTargetDelayTime());
            high = std::max(high, drop->GetTargetDelayTime());
            drop->SetCleanUp(true);
        }
        EXPECT_FLOAT_EQ(low, 1.0f);
        EXPECT_FLOAT_EQ(high, longest);
        plane->SetCleanUp(true);
        Step();
    }
}

TEST_F(EnemyPlaneTest, DropsBounceInTheScreenOrInsideAWideDesignsBorders)
{
    // The rectangle holds edges, not a size: at a width of 600 it runs from 30 to 600 - 30 = 570,
    // while 480 is used in full.
    const std::pair<float, std::array<int, 4>> cases[] = {{480.f, {0, 0, 480, 800}}, {600.f, {30, 0, 570, 800}}};
    for (const auto& [width, rect] : cases) {
        // The size stays set in the director after this test; the fixture's SetUp puts 480 by 800
        // back for the next one.
        SetDesign(width, 800.f);
        QVEnemyPlane* plane = Enemy(2);
        plane->CreatItem(5);
        plane->CreatCrystal(false, {1});
        for (QVDropItem* drop : Drops()) {
            EXPECT_EQ(drop->GetDriftRect(), rect) << width;
            EXPECT_EQ(drop->GetDriftSpeed(), 100.f);
            drop->SetCleanUp(true);
        }
        plane->SetCleanUp(true);
        Step();
    }
}

TEST_F(EnemyPlaneTest, SingleItemsWaitForThePlayerOrFlyToIt)
{
    QVEnemyPlane* plane = Enemy(2);
    for (int id : {1, 2, 3, -1})
        plane->CreatItem(id);
    std::vector<QVDropItem*> drops = Drops();
    ASSERT_EQ(drops.size(), 3u) << "-1 makes nothing";
    for (QVDropItem* drop : drops) {
        // Ids 1 and 2 start with targeting off and a range of 150, while id 3 targets from the
        // start with a range of -1.
        const bool powerUp = drop->GetResID() <= 2;
        EXPECT_EQ(drop->IsTargetOn(), !powerUp) << drop->GetResID();
        EXPECT_EQ(drop->GetTargetRange(), powerUp ? 150.f : -1.f);
        EXPECT_EQ(drop->GetTargetMoveSpeed(), 1000.f);
        EXPECT_EQ(drop->GetTargetDelayTime(), 1.f);
        EXPECT_EQ(drop->getPosition(), plane->getPosition());
    }
}

TEST_F(EnemyPlaneTest, StartAnimationAndCollideBoxComeFromThePlaneRow)
{
    // Two rows are joined here: the enemy row gives HP, score and drop item, and its model number
    // 1 picks the plane row with the box and the death effect.
    QVEnemyPlane* heavy = Enemy(1);
    EXPECT_EQ(heavy->GetPath(), "dijiall");
    EXPECT_EQ(heavy->GetNameFix(), "");
    EXPECT_EQ(heavy->GetCollideRect(), engine::Rect(-20, -20, 40, 40));
    EXPECT_EQ(heavy->GetHP(), 50);
    EXPECT_EQ(heavy->GetMaxHP(), 50);
    EXPECT_EQ(heavy->GetScore(), 150);
    EXPECT_EQ(heavy->GetDropItemID(), 3);
    EXPECT_EQ(heavy->GetDieAnimate(), "boom_m");
    QVEnemyPlane* suffixed = Enemy(2);
    EXPECT_EQ(suffixed->GetNameFix(), "_red") << "a name with two commas uses its first two pieces";

    // No table has a row 77. Init must still keep the id and leave a usable plane with 100 HP and
    // an empty path.
    auto* unknown = Make<QVEnemyPlane>(OBJECT_ENEMY_PLANE, 77, false, 1);
    unknown->Init(77);
    EXPECT_EQ(unknown->GetResID(), 77);
    EXPECT_EQ(unknown->GetHP(), 100);
    EXPECT_EQ(unknown->GetPath(), "");
}

TEST_F(EnemyPlaneTest, HeavyPlanesShowTheirHPOnAGauge)
{
    QVEnemyPlane* plane = Enemy(1);
    ASSERT_NE(plane->GetGaugeBar(), nullptr);
    EXPECT_EQ(plane->GetGaugeBar()->getPercentage(), 100.f);
    // 50 - 20 leaves 30 of 50 HP, which is 60 percent.
    plane->Hit(20);
    EXPECT_EQ(plane->GetGaugeBar()->getPercentage(), 60.f);
    plane->Hit(30);
    EXPECT_EQ(plane->GetGaugeBar()->getPercentage(), 0.f);
    const std::size_t children = plane->getChildrenCount();
    // The second hit took the HP to 0. Clearing the dead flag makes the plane go back to the pool
    // without its death sequence, so only the reuse is tested.
    plane->SetDeadFlag(false);
    plane->SetCleanUp(true);
    Step();
    QVEnemyPlane* again = Enemy(1);
    ASSERT_EQ(again, plane) << "the pooled plane comes back";
    EXPECT_EQ(again->GetHP(), 50);
    EXPECT_EQ(again->GetGaugeBar()->getPercentage(), 100.f);
    EXPECT_EQ(again->getChildrenCount(), children) << "no second gauge";
    EXPECT_EQ(Enemy(2)->GetGaugeBar(), nullptr);
}

struct DeathCase {
    const char* what;
    int enemyId;
    bool replay;
    int planeId;
    int sound;
    // A null pointer means that the case checks no effect pool.
    const char* effect;
    std::map<int, int> items;
    int score;
};

TEST_F(EnemyPlaneTest, AKilledPlaneExplodesDropsAndPaysOnTheNextTick)
{
    const DeathCase cases[] = {
        {"heavy", 1, false, 0, 6, "boom_m", {{3, 1}}, 150},
        {"heavy, replay: no shield", 1, true, 0, 6, "boom_m", {}, 0},
        {"power-up carrier, replay", 3, true, 0, 7, nullptr, {{1, 1}}, 0},
        {"ordinary, plane 4 pays double", 2, false, 4, 7, "boom_s", {}, 200},
    };
    for (const DeathCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Kills and score are reset for each case, since the checks below expect exactly one kill
        // and the score of this plane alone.
        DBManager()->InitMissonData();
        DBManager()->SetData(PDS_MISSION_PROGRESS, c.replay ? 5 : 1);
        DBManager()->SetCurrPlaneID(c.planeId);
        audio->clearCalls();
        QVEnemyPlane* plane = Enemy(c.enemyId);
        // Effects of an earlier case may still be running, so the test compares the growth of the
        // pool, not its total.
        const int before = c.effect ? Active(c.effect) : 0;
        plane->Hit(1000);
        EXPECT_TRUE(plane->GetDeadFlag());
        EXPECT_TRUE(plane->NeedClean());
        EXPECT_EQ(DBManager()->GetMissionKills(), 0) << "nothing happens before the manager recycles it";
        Step();
        EXPECT_EQ(Played(c.sound), 1u);
        if (c.effect) {
            EXPECT_EQ(Active(c.effect), before + 1);
        }
        std::map<int, int> items;
        for (auto [id, count] : DropsById())
            if (id <= 5)
                items[id] = count;
        EXPECT_EQ(items, c.items);
        EXPECT_EQ(DBManager()->GetMissionKills(), 1);
        EXPECT_EQ(DBManager()->GetMissionScore(), c.score);
        // The flag must be down again after recycling, or the pooled plane would come back dead.
        EXPECT_FALSE(plane->GetDeadFlag());
        for (QVDropItem* drop : Drops())
            drop->SetCleanUp(true);
        Step();
    }
}

TEST_F(EnemyPlaneTest, APlaneThatLeftTheFieldVanishesSilently)
{
    // Enemy 1 would drop item 3 and play sound 6 if killed, so their absence shows that cleaning
    // up alone is no death.
    QVEnemyPlane* plane = Enemy(1);
    audio->clearCalls();
    plane->SetCleanUp(true);
    Step();
    EXPECT_TRUE(DropsById().empty());
    EXPECT_EQ(DBManager()->GetMissionKills(), 0);
    EXPECT_EQ(Played(6), 0u);
}

// Thresholds at each seventh of 700: 100, 200, 300, 400, 500.
TEST_F(EnemyPlaneTest, BossHurtEffectsAtTheThresholdsAHitCrosses)
{
    // A threshold counts when the HP was at or above it and ends below it. 450 - 200 = 250 passes
    // 400 and 300, so two effects; 450 - 50 = 400 only lands on 400, so none; 100 - 1 = 99 passes
    // 100.
    const std::tuple<int, int, int> cases[] = {{700, 250, 1}, {450, 200, 2}, {450, 50, 0}, {700, 700, 5}, {100, 1, 1}};
    for (auto [hp, damage, effects] : cases) {
        SCOPED_TRACE(std::to_string(hp) + " hit by " + std::to_string(damage));
        QVBossPlane* boss = Boss();
        boss->SetHP(hp);
        const int before = Active("hurt");
        boss->Hit(damage);
        EXPECT_EQ(Active("hurt") - before, effects);
        EXPECT_EQ(boss->GetHP(), hp - damage);
        // The hit of 700 kills the boss, and without this the Step would play its death.
        boss->SetDeadFlag(false);
        boss->SetCleanUp(true);
        Step();
        EffectManager()->CleanEffects();
    }
}

TEST_F(EnemyPlaneTest, BossHPInWholePercent)
{
    const std::pair<int, int> cases[] = {{700, 100}, {357, 51}, {350, 50}, {0, 0}, {-35, -5}};
    for (auto [hp, percent] : cases) {
        QVBossPlane* boss = Boss();
        // HP is not held at zero: a hit of 735 leaves -35, which reads as -5 percent.
        boss->Hit(700 - hp);
        EXPECT_EQ(boss->GetHPPercent(), percent) << hp;
        boss->SetDeadFlag(false);
        boss->SetCleanUp(true);
        Step();
    }
    QVBossPlane* boss = Boss();
    boss->SetMaxHP(0);
    EXPECT_EQ(boss->GetHPPercent(), 0) << "a maximum of 0 divides nothing";
}

TEST_F(EnemyPlaneTest, BossCollideBoxIsTheFirstRectangleOfFour)
{
    EXPECT_EQ(Boss(4)->GetCollideRect(), engine::Rect(-50, -40, 100, 80));
    // The second rectangle of this row is complete, but it does not stand in for the broken first
    // one.
    EXPECT_EQ(Boss(5)->GetCollideRect(), engine::Rect()) << "a first rectangle of three numbers sets none";
    EXPECT_EQ(Boss(4)->GetPath(), "boss1");
}

struct CheckCase {
    int scale;
    int value;
    int hp;
    bool reached;
};

TEST_F(EnemyPlaneTest, BossHPTestIsScaledByTheRecord)
{
    // The boss passes when its HP is at most the scaled value: scale 2 gives 300 * 1.5 = 450 and
    // scale 3 gives 300 * 2 = 600. Scale 5 still fails at 601, so the factor stops at 2, and scale
    // 0 still passes at 300.
    const CheckCase cases[] = {{1, 300, 300, true}, {1, 300, 301, false}, {2, 300, 450, true}, {2, 300, 451, false},
                               {3, 300, 600, true}, {5, 300, 601, false}, {0, 300, 300, true}};
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.scale) + " " + std::to_string(c.hp));
        DBManager()->SetData(PDS_BOSS_HP_SCALE, c.scale);
        QVBossPlane* boss = Boss();
        boss->SetHP(c.hp);
        // The bullet has to be registered before CheckHP runs, because clearing it is one of the
        // effects of a passed test.
        QVObject* bullet = EnemyBullet(100.f, 100.f);
        audio->clearCalls();
        EXPECT_EQ(boss->CheckHP(c.value), c.reached);
        EXPECT_EQ(bullet->NeedClean(), c.reached) << "the enemy bullets are cleared";
        EXPECT_EQ(DropsById()[1], c.reached ? 1 : 0) << "a power-up falls";
        EXPECT_EQ(Played(6), c.reached ? 1u : 0u);
        // A failed test leaves the bullet alive, so it is removed here before the next case.
        bullet->SetCleanUp(true);
        boss->SetCleanUp(true);
        for (QVDropItem* drop : Drops())
            drop->SetCleanUp(true);
        Step();
    }
}

TEST_F(EnemyPlaneTest, ABossInABossMissionSometimesDropsExtraCrystals)
{
    DBManager()->SetBossMission(true);
    int showers = 0;
    for (int i = 0; i < 400; ++i) {
        QVBossPlane* boss = Boss();
        // The row's drop item is -1, so whatever falls here comes from the boss mission rule.
        boss->DropItem();
        const std::map<int, int> drops = DropsById();
        if (!drops.empty()) {
            ++showers;
            ASSERT_EQ(drops.size(), 1u);
            // If the single id were not 6, at would throw and fail the test, so the id is checked
            // along with the count.
            EXPECT_TRUE(drops.at(6) == 3 || drops.at(6) == 4);
        }
        for (QVDropItem* drop : Drops())
            drop->SetCleanUp(true);
        boss->SetCleanUp(true);
        Step();
    }
    // The bounds leave room for chance: at one shower in five, 400 bosses would give 80 on average
    // with a deviation of 8, so both limits lie at least five deviations away.
    EXPECT_GT(showers, 40);
    EXPECT_LT(showers, 130);
    DBManager()->SetBossMission(false);
    QVBossPlane* boss = Boss();
    boss->DropItem();
    EXPECT_TRUE(DropsById().empty());
}

} // namespace
