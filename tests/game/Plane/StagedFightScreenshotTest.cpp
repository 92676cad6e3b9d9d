// A staged fight on the default data set, drawn offscreen at both design heights: the player plane in its crazy
// form firing its beam with two wings beside it, two enemies and a boss firing their patterns, bullets both ways,
// a shower of crystals and items, and explosions. It needs the desktop backend; without it the file holds no test.
#if defined(QV_HAS_SDL)

#include "BattlePictureFixture.h"

#include "ObjectEx/Plane/QVBossPlane.h"
#include "ObjectEx/Plane/QVEnemyPlane.h"
#include "ObjectEx/Plane/QVPlayerPlane.h"
#include "ObjectEx/Plane/QVWingPlane.h"
#include "ObjectEx/Weapon/QVLaserWeapon.h"

namespace {

class StagedFight : public game_test::BattlePicture {
protected:
    // The fight 45 frames in, saved under name.
    void Stage(float width, float height, const std::string& name)
    {
        GameScene* battle = StartBattle(width, height);
        ASSERT_NE(battle, nullptr);
        QVObjectManager* manager = ObjectManager();

        auto* player = dynamic_cast<QVPlayerPlane*>(
            manager->CreateObject(3, battle->GetNodeByZOrder(4), OBJECT_PLAYER_PLANE, true));
        ASSERT_NE(player, nullptr);
        player->Init(3);
        manager->RigisterPlayer(player);
        const float middle = width / 2.f;
        player->setPosition(middle, 180.f);
        for (bool left : {true, false}) {
            auto* wing = dynamic_cast<QVWingPlane*>(
                manager->CreateObject(3, battle->GetNodeByZOrder(4), OBJECT_WING_PLANE, true));
            ASSERT_NE(wing, nullptr);
            wing->Init(3, left);
            wing->setPosition(middle + (left ? -60.f : 60.f), 160.f);
            player->AddWingPlane(wing);
        }
        player->SetInvincibleTime(0.f);
        // A power-up at level 3 turns the plane crazy, and its crazy form fires the beam.
        player->SetLevel(3);
        QVObject* powerUp = manager->CreateObject(1, battle->GetNodeByZOrder(6), OBJECT_DROP_ITEM, false);
        player->PickItem(powerUp);
        powerUp->SetCleanUp(true);

        const std::pair<int, engine::Vec2> enemies[] = {{24, {middle - 130.f, height - 330.f}},
                                                        {3, {middle + 120.f, height - 260.f}}};
        for (const auto& [id, at] : enemies) {
            auto* enemy = dynamic_cast<QVEnemyPlane*>(
                manager->CreateObject(id, battle->GetNodeByZOrder(1), OBJECT_ENEMY_PLANE, false));
            ASSERT_NE(enemy, nullptr);
            enemy->Init(id);
            enemy->setPosition(at);
            enemy->InitShootLogic();
            enemy->CreatCrystal(false, {6, 3, 2});
            enemy->CreatItem(1);
        }
        auto* boss = dynamic_cast<QVBossPlane*>(
            manager->CreateObject(22, battle->GetNodeByZOrder(1), OBJECT_BOSS_PLANE, false));
        ASSERT_NE(boss, nullptr);
        boss->Init(22);
        boss->setPosition(middle, height - 140.f);
        boss->InitShootLogic();
        boss->Hit(boss->GetMaxHP() / 3);

        for (int frame = 0; frame < 45; ++frame) {
            BattleFrame();
            if (frame == 30)
                QVPlane::PlayBattleEffect("p0/boom_m.p", middle + 40.f, height - 420.f);
        }
        int beams = 0;
        const auto& mine = manager->GetPlayerBullets();
        for (int i = 0; i < mine.count; ++i) {
            if (auto* beam = dynamic_cast<QVLaserWeapon*>(mine.slots[std::size_t(i)])) {
                ++beams;
                EXPECT_NEAR(beam->GetBeamLength(), boss->getPositionY() - 210.f, 1.f) << "cut at the boss";
            }
        }
        EXPECT_EQ(beams, 1);
        EXPECT_GT(manager->GetDrops().count, 10);
        EXPECT_GT(manager->GetEnemyBullets().count, 0) << "the enemies fire";
        EXPECT_GT(manager->GetPlayerBullets().count, 0) << "the player fires";
        EXPECT_TRUE(saveScreenshot(name));
    }
};

TEST_F(StagedFight, AtBothDesignHeights)
{
    Stage(480.f, 800.f, "staged_fight_480x800");
    Stage(480.f, 854.f, "staged_fight_480x854");
}

} // namespace

#endif
