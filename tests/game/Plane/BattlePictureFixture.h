// What the battle pictures share: a battle scene on the default data set drawn offscreen at a design size, with the
// bullet patterns, the effects and the battle's sprite sheets loaded, handed to the object manager; and, between
// pictures and at the end, every battle object and effect let go while the renderer that drew them is still there.
// It needs the desktop backend.
#pragma once

#if defined(QV_HAS_SDL)

#include "../ScreenFixture.h"

#include "Common/QVFileUtils.h"
#include "ObjectEx/QVObjectManager.h"
#include "Particle/QVEffectManager.h"
#include "Scene/GameScene.h"
#include "Shooter/QVShooterManager.h"

#include "engine/render/sdl/SdlRenderer.h"

namespace game_test {

class BattlePicture : public ScreenFixture {
protected:
    void TearDown() override
    {
        Clean();
        ScreenFixture::TearDown();
    }

    static void Clean()
    {
        QVObjectManager* manager = ObjectManager();
        // A screen sway started by a hit ends here, so it moves nothing of the next picture.
        for (int i = 0; i < 100 && manager->IsSwaying(); ++i)
            manager->Tick(kFrame);
        manager->RigisterPlayer(nullptr);
        manager->SetGameSceneNode(nullptr);
        EffectManager()->CleanEffects();
        // Pooled objects keep sprites of this renderer's textures: they go with it.
        manager->ReleaseAllObjects();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    }

    // A fresh battle scene drawn at width x height, or null without an offscreen renderer.
    GameScene* StartBattle(float width, float height)
    {
        Clean();
        start(width, height, true);
        if (!renderer)
            return nullptr;
        // The patterns are read once, as at start-up: reading them again would replace groups planes still hold.
        static const bool patterns = (ShooterManager()->ParseShootersData(), true);
        (void)patterns;
        EffectManager()->LoadAllEffect();
        EffectManager()->PreLoad();
        QVFileUtils::AddSpriteFrameCache("ui/play.plist", "ui/play.png");
        QVFileUtils::AddSpriteFrameCache("sucai.plist", "sucai.png");
        GameScene* battle = GameScene::create();
        scene->addChild(battle);
        ObjectManager()->SetGameSceneNode(battle);
        return battle;
    }

    // One frame of the battle: the engine, the object manager, the effects.
    void BattleFrame()
    {
        director->mainLoop(kFrame);
        ObjectManager()->Tick(kFrame);
        EffectManager()->Tick(kFrame);
    }
};

} // namespace game_test

#endif
