// An enemy beam hitting the player plane on the default data set, drawn offscreen at both design heights: a
// gunship fires a held beam straight down its pattern, the beam reaches the player plane below it and is cut there,
// and the frame drawn is the one in which its hit lands (the plane past its invincibility, a shield spent). It needs
// the desktop backend; without it the file holds no test.
#if defined(QV_HAS_SDL)

#include "BattlePictureFixture.h"

#include "ObjectEx/Plane/QVEnemyPlane.h"
#include "ObjectEx/Plane/QVPlayerPlane.h"
#include "ObjectEx/Weapon/QVLaserWeapon.h"
#include "Shooter/QVShooter.h"
#include "Shooter/QVShooterLogic.h"

namespace {

class EnemyBeam : public game_test::BattlePicture {
protected:
    void Stage(float width, float height, const std::string& name)
    {
        GameScene* battle = StartBattle(width, height);
        ASSERT_NE(battle, nullptr);
        QVObjectManager* manager = ObjectManager();
        const float middle = width / 2.f;

        auto* player = dynamic_cast<QVPlayerPlane*>(
            manager->CreateObject(3, battle->GetNodeByZOrder(4), OBJECT_PLAYER_PLANE, true));
        ASSERT_NE(player, nullptr);
        player->Init(3);
        manager->RigisterPlayer(player);
        player->setPosition(middle, 220.f);
        player->SetHP(1000);
        // The beam hurts the plane for a second before its hit lands (once less than a whole second of
        // invincibility is left), and a shield takes the hit.
        player->SetInvincibleTime(2.f);
        DBManager()->AddMissionShield(1);
        player->InitShootLogic();

        auto* enemy = dynamic_cast<QVEnemyPlane*>(
            manager->CreateObject(24, battle->GetNodeByZOrder(1), OBJECT_ENEMY_PLANE, false));
        ASSERT_NE(enemy, nullptr);
        enemy->Init(24);
        enemy->setPosition(middle, height - 220.f);
        enemy->SetMaxHP(1000000);
        enemy->SetHP(1000000);
        enemy->SetAttack(20);
        // A held red beam, fired at the pattern's 270: straight down.
        QVShooterGroup beams;
        auto* beam = new QVShooter();
        beam->SetType(4);
        beam->SetResId(28);
        beam->SetDegree(270.f);
        beam->SetGroup(1);
        beam->SetNum(1);
        beams.AddShooter(beam);
        enemy->InitShooters(&beams);
        enemy->InitShootLogic();

        const int shields = DBManager()->GetMissionShield();
        int frame = 0;
        for (; frame < 120 && DBManager()->GetMissionShield() == shields; ++frame)
            BattleFrame();
        EXPECT_LT(DBManager()->GetMissionShield(), shields) << "the beam's hit lands";
        EXPECT_GT(frame, 55) << "once the invincibility has run out";
        auto* laser = dynamic_cast<QVLaserWeapon*>(enemy->GetShooterLogics().front()->GetCurrentWeapon());
        ASSERT_NE(laser, nullptr);
        EXPECT_NEAR(laser->GetBeamLength(), enemy->getPositionY() - player->getPositionY(), 1.f) << "cut at the plane";
        EXPECT_LT(player->GetHP(), 1000) << "and hurting it";
        EXPECT_TRUE(player->isVisible());
        EXPECT_TRUE(saveScreenshot(name));
        enemy->InitShooters(nullptr);
    }
};

TEST_F(EnemyBeam, HitsThePlayerAtBothDesignHeights)
{
    Stage(480.f, 800.f, "enemy_beam_480x800");
    Stage(480.f, 854.f, "enemy_beam_480x854");
}

} // namespace

#endif
