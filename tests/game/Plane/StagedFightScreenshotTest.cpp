// A staged fight on the default data set, drawn offscreen at both design heights: the player plane in its crazy
// form firing its beam with two wings beside it, two enemies and a boss firing their patterns, bullets both ways,
// a shower of crystals and items, and explosions. It needs the desktop backend; without it the file holds no test.
#if defined(QV_HAS_SDL)

#include "../ScreenFixture.h"

#include "Common/QVFileUtils.h"
#include "ObjectEx/Plane/QVBossPlane.h"
#include "ObjectEx/Plane/QVEnemyPlane.h"
#include "ObjectEx/Plane/QVPlayerPlane.h"
#include "ObjectEx/Plane/QVWingPlane.h"
#include "ObjectEx/QVObjectManager.h"
#include "ObjectEx/Weapon/QVLaserWeapon.h"
#include "Particle/QVEffectManager.h"
#include "Scene/GameScene.h"
#include "Shooter/QVShooterManager.h"

#include "engine/render/sdl/SdlRenderer.h"

namespace {

class StagedFight : public game_test::ScreenFixture {
protected:
    void TearDown() override
    {
        Clean();
        ScreenFixture::TearDown();
    }

    // Every battle object and effect let go while the renderer that drew them is still there.
    static void Clean()
    {
        QVObjectManager* manager = ObjectManager();
        manager->RigisterPlayer(nullptr);
        manager->SetGameSceneNode(nullptr);
        EffectManager()->CleanEffects();
        // Pooled objects keep sprites of this renderer's textures: they go with it.
        manager->ReleaseAllObjects();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    }

    // The fight 45 frames in, saved under name.
    void Stage(float width, float height, const std::string& name)
    {
        Clean();
        start(width, height, true);
        ASSERT_NE(renderer, nullptr);
        // The patterns are read once, as at start-up: reading them again would replace groups planes still hold.
        static const bool patterns = (ShooterManager()->ParseShootersData(), true);
        (void)patterns;
        EffectManager()->LoadAllEffect();
        EffectManager()->PreLoad();
        QVFileUtils::AddSpriteFrameCache("ui/play.plist", "ui/play.png");
        QVFileUtils::AddSpriteFrameCache("sucai.plist", "sucai.png");
        GameScene* battle = GameScene::create();
        scene->addChild(battle);
        QVObjectManager* manager = ObjectManager();
        manager->SetGameSceneNode(battle);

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
            director->mainLoop(kFrame);
            manager->Tick(kFrame);
            EffectManager()->Tick(kFrame);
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
