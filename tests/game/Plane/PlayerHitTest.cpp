// What a hit on the player means for each count of shields and lives, with the drops it leaves, and the protect
// time turning enemy bullets into crystals.
#include "PlaneFixture.h"

#include "ObjectEx/Plane/QVPlayerPlane.h"
#include "Scene/MainScene.h"
#include "TaskOption/TaskOptionMgr.h"

namespace {

using plane_test::PlaneTest;

// Puts a registered player plane under hits and frame ticks, then reads the outcome back from the
// mission record, the plane, the main scene, the drops and the recorded sounds. SetUp has to give
// the object manager both a scene and a plane before any hit, because a hit can end the mission
// through that scene. Counts fixes the shields and lives that decide what a hit costs. The last
// test leaves hits aside and lets one frame of protect time act on bullets already in flight.
class PlayerHitTest : public PlaneTest {
protected:
    void SetUp() override
    {
        PlaneTest::SetUp();
        TaskMgr()->CreatTaskOption();
        main = MainScene::create();
        // The fixture keeps its own reference, so the scene lives until the matching release in
        // TearDown.
        main->retain();
        ObjectManager()->SetMainSceneNode(main);
        plane = Make<QVPlayerPlane>(OBJECT_PLAYER_PLANE, 0, true, 4);
        plane->Init(0);
        plane->setPosition(200.f, 300.f);
        ObjectManager()->RigisterPlayer(plane);
    }
    void TearDown() override
    {
        // The manager lets go of the scene before the release, so it never holds a pointer to a
        // freed one.
        ObjectManager()->SetMainSceneNode(nullptr);
        main->release();
        TaskMgr()->Clear();
        PlaneTest::TearDown();
    }
    // Sets the mission's shield and life counts.
    static void Counts(int shields, int lives)
    {
        QVDBManager* record = DBManager();
        record->InitMissonData();
        // Using up whatever count is there brings it to zero, so the additions below give exact
        // totals whatever the mission starts with.
        record->UseMissionShield(record->GetMissionShield());
        record->UseMissionLife(record->GetMissionLife());
        record->AddMissionShield(shields);
        record->AddMissionLife(lives);
    }

    MainScene* main = nullptr;
    QVPlayerPlane* plane = nullptr;
};

struct HitCase {
    int shields, lives;
    int shieldsAfter, livesAfter;
    bool visible, lost;
    // Drop id to number of drops. The whole map is compared, so an unexpected id fails as well as
    // a wrong count.
    std::map<int, int> drops;
};

TEST_F(PlayerHitTest, AHitSpendsAShieldALifeOrTheMission)
{
    // Shields are spent before lives: 2 shields and 1 life leave 1 and 1. Without a shield a life
    // goes, 2 to 1, and only a hit with neither left loses the mission.
    const HitCase cases[] = {
        {2, 1, 1, 1, true, false, {}},
        {1, 0, 0, 0, true, false, {}},
        {0, 2, 0, 1, true, false, {{3, 1}, {1, 2}}},
        {0, 1, 0, 0, true, false, {{3, 1}, {1, 2}}},
        {0, 0, 0, 0, false, true, {{6, 100}, {1, 2}, {2, 1}, {3, 3}, {12, 30}}},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.shields) + " shields, " + std::to_string(c.lives) + " lives");
        Counts(c.shields, c.lives);
        DBManager()->SetData(PDS_UPGRADE_SHIELD, 0);
        // One plane serves all rows, and a hit can leave it hidden, dead or at y = -100, so each
        // row restores its state first.
        plane->Init(0);
        plane->setVisible(true);
        plane->SetHP(100);
        plane->setPosition(200.f, 300.f);
        audio->clearCalls();
        const int deaths = DBManager()->GetTaskOptionStateByIndex(4);
        ObjectManager()->PlayerPlaneBeHit();
        EXPECT_TRUE(ObjectManager()->IsSwaying());
        EXPECT_EQ(DBManager()->GetMissionShield(), c.shieldsAfter);
        EXPECT_EQ(DBManager()->GetMissionLife(), c.livesAfter);
        EXPECT_EQ(DropsById(), c.drops);
        EXPECT_EQ(plane->isVisible(), c.visible) << "a lost life flies the plane in again";
        EXPECT_EQ(main->IsLeaveGameScenePending(), c.lost);
        if (c.shields > 0) {
            EXPECT_EQ(Played(35), 1u);
            EXPECT_EQ(plane->GetInvincibleTime(), 3.f);
            EXPECT_EQ(plane->GetProtectTime(), 1.f);
            EXPECT_EQ(deaths, DBManager()->GetTaskOptionStateByIndex(4)) << "a shield completes no task";
        } else {
            EXPECT_EQ(Played(6), 1u);
            EXPECT_EQ(DBManager()->GetTaskOptionStateByIndex(4), 1) << "task 5: a plane lost";
        }
        if (c.lost) {
            EXPECT_EQ(main->GetLeaveInterface(), INTERFACE_MENU);
            EXPECT_EQ(plane->GetHP(), 0);
            EXPECT_TRUE(plane->GetDeadFlag());
            EXPECT_EQ(plane->getPosition(), engine::Vec2(240.f, -100.f));
            // The plane is already at y = -100 here, so drops above 250 show that they were placed
            // from its old height of 300.
            for (QVDropItem* drop : Drops())
                EXPECT_EQ(drop->getPositionY() > 250.f, true) << "drops start where the plane was hit";
        }
        if (c.shields == 0 && !c.lost) {
            EXPECT_EQ(plane->getPositionY(), -100.f) << "the entry run starts below the screen";
        }
        // Drops left over would be counted in the next row; they are flagged, and the step lets
        // the manager take them away.
        for (QVDropItem* drop : Drops())
            drop->SetCleanUp(true);
        Step();
    }
}

TEST_F(PlayerHitTest, WithoutARegisteredPlayerAHitDoesNothing)
{
    ObjectManager()->RigisterPlayer(nullptr);
    // A shield is available, so an unchanged count shows that the hit was ignored and not merely
    // unaffordable.
    Counts(1, 1);
    ObjectManager()->PlayerPlaneBeHit();
    EXPECT_EQ(DBManager()->GetMissionShield(), 1);
    EXPECT_FALSE(ObjectManager()->IsSwaying());
}

TEST_F(PlayerHitTest, ProtectTimeTurnsEveryEnemyBulletIntoACrystal)
{
    SetDesign(600.f, 800.f);
    std::vector<QVObject*> bullets;
    for (int i = 0; i < 3; ++i) {
        bullets.push_back(EnemyBullet(100.f * float(i), 700.f));
    }
    plane->SetProtectTime(1.f);
    Step();
    EXPECT_EQ(DropsById(), (std::map<int, int>{{6, 3}}));
    for (QVObject* bullet : bullets)
        EXPECT_TRUE(bullet->NeedClean() || !bullet->isVisible());
    for (QVDropItem* crystal : Drops()) {
        // The 600-point width less 30 on each side gives 30 to 570; the height of 800 is used in
        // full.
        EXPECT_EQ(crystal->GetDriftRect(), (std::array<int, 4>{30, 0, 570, 800}));
        // Made during the player's tick, each crystal has had its own first tick in the same frame.
        EXPECT_NEAR(crystal->GetDriftDelay(), 0.5f - plane_test::kFrame, 1e-5f);
        EXPECT_EQ(crystal->GetDriftSpeed(), 30.f);
        EXPECT_NEAR(crystal->GetTargetDelayTime(), 1.5f - plane_test::kFrame, 1e-5f);
        EXPECT_EQ(crystal->GetTargetMoveSpeed(), 1200.f);
        EXPECT_EQ(crystal->getPositionY(), 700.f);
    }
    // With the step above that makes 71 frames, more than the one second set, and the time stops
    // at exactly zero instead of going negative.
    Step(70);
    EXPECT_EQ(plane->GetProtectTime(), 0.f);
}

} // namespace
