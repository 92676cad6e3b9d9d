// The script commands that drive shooters, run on a real enemy plane with a group of three patterns, and the one
// that switches the player's firing, on the real player plane.
#include "PlaneFixture.h"

#include "Action/ObjectActions.h"
#include "ObjectEx/Plane/QVEnemyPlane.h"
#include "ObjectEx/Plane/QVPlayerPlane.h"
#include "Shooter/QVShooter.h"
#include "Shooter/QVShooterLogic.h"

namespace {

using plane_test::PlaneTest;

class ScriptCommandsOnPlanes : public PlaneTest {
protected:
    void SetUp() override
    {
        PlaneTest::SetUp();
        for (int i = 0; i < 3; ++i) {
            auto* shooter = new QVShooter();
            shooter->SetType(0);
            shooter->SetResId(0);
            shooter->SetOffX(float(i));
            shooter->SetGroup(-1);
            shooter->SetNum(1);
            shooter->SetWaitTime(1.f);
            group.AddShooter(shooter);
        }
        enemy = Make<QVEnemyPlane>(OBJECT_ENEMY_PLANE, 2, false, 1);
        enemy->Init(2);
        enemy->InitShooters(&group);
    }
    void TearDown() override
    {
        enemy->InitShooters(nullptr);
        PlaneTest::TearDown();
    }
    // Which of the enemy's logics have a firing action running.
    std::vector<bool> Firing() const
    {
        std::vector<bool> firing;
        for (QVShooterLogic* logic : enemy->GetShooterLogics())
            firing.push_back(logic->GetActionTag() != -1 && enemy->getActionByTag(logic->GetActionTag()) != nullptr);
        return firing;
    }
    void Run(engine::Action* action)
    {
        enemy->runAction(action);
        Step(2);
    }

    QVShooterGroup group;
    QVEnemyPlane* enemy = nullptr;
};

TEST_F(ScriptCommandsOnPlanes, ShootStopAllShootAllAndMoveShooter)
{
    ASSERT_EQ(enemy->GetShooterLogics().size(), 3u);
    Run(ShootData::create("x,0,2"));
    EXPECT_EQ(Firing(), (std::vector<bool>{true, false, true}));
    Run(StopAll::create());
    EXPECT_EQ(Firing(), (std::vector<bool>{false, false, false}));
    Run(ShootAll::create());
    EXPECT_EQ(Firing(), (std::vector<bool>{true, true, true}));
    // A command run on its own is updated twice, and each update moves the anchor again.
    Run(MoveShooter::create(1, 5.f, -3.f));
    EXPECT_EQ(enemy->GetShooterLogics()[1]->GetAnchorPointX(), 11.f);
    EXPECT_EQ(enemy->GetShooterLogics()[1]->GetAnchorPointY(), -6.f);
    Run(MoveShooter::create(0, 5.f, 5.f));
    EXPECT_EQ(enemy->GetShooterLogics()[0]->GetAnchorPointX(), 0.f) << "index 0 is never moved";
}

TEST_F(ScriptCommandsOnPlanes, AShootCommandSetUpAgainFiresItsNewShooters)
{
    engine::RefPtr<ShootData> command(ShootData::create("x,0,2"));
    Run(command.get());
    EXPECT_EQ(Firing(), (std::vector<bool>{true, false, true}));
    command->initWithDuration("x,,1,");
    Run(command.get());
    EXPECT_EQ(Firing(), (std::vector<bool>{false, true, false}));
}

TEST_F(ScriptCommandsOnPlanes, FinishRecyclesTheEnemyWithoutRewards)
{
    Run(Finish::create(true));
    EXPECT_FALSE(enemy->isVisible());
    EXPECT_EQ(DBManager()->GetMissionKills(), 0);
    EXPECT_EQ(Firing(), (std::vector<bool>{false, false, false}));
}

} // namespace
