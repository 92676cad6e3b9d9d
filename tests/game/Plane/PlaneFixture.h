// What the plane tests share: on the saved record and sound fixture, small tables of their own (enemies, planes,
// bosses, player rows, the sounds they play), the fifty default effects with test frames in the cache, and a
// running battle scene handed to the object manager. Frames are stepped by hand: the engine's actions, then the
// object manager's tick.
#pragma once

#include "../DB/GameDataFixture.h"

#include "DB/DBManager.h"
#include "DataBase/DataBase.h"
#include "ObjectEx/QVDropItem.h"
#include "ObjectEx/QVObjectManager.h"
#include "Particle/ParticleEffect.h"
#include "Particle/ParticleLogic.h"
#include "Particle/QVEffectManager.h"
#include "Scene/GameScene.h"
#include "Sound/QVSoundSystem.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Director.h"
#include "engine/base/ResolutionPolicy.h"
#include "engine/platform/AssetsDirectory.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace plane_test {

constexpr float kFrame = 1.f / 60.f;

// Enemy 1: a heavy plane with a gauge; 2: an ordinary plane whose look carries a sprite suffix; 3: a plane without
// a death effect; 4: the boss; 5: a boss whose first collide rectangle has three numbers; 9: a plane row that names
// no plane.
inline const char* kEnemyTable = "INT\tINT\tINT\tSTRING\tINT\tINT\tINT\tINT\n"
                                 "id\tkind\tmodel\tshooter\thp\tscore\tdrop number\tdrop item\n"
                                 "1\t0\t1\tnone\t50\t150\t13\t3\n"
                                 "2\t0\t2\tnone\t40\t100\t13\t-1\n"
                                 "3\t0\t3\tnone\t40\t100\t13\t1\n"
                                 "4\t1\t1\tnone\t700\t20000\t100\t-1\n"
                                 "5\t1\t2\tnone\t700\t20000\t100\t-1\n";
inline const char* kPlaneTable = "INT\tSTRING\tINT\tINT\tINT\tINT\tSTRING\n"
                                 "id\tstart\tx\ty\tw\th\tdie\n"
                                 "1\te11\t-20\t-20\t40\t40\tboom_m\n"
                                 "2\te01,_red,_x\t-20\t-20\t40\t40\tboom_s\n"
                                 "3\te02\t-20\t-20\t40\t40\tNull\n";
inline const char* kBossTable = "INT\tSTRING\tSTRING\tINT\tSTRING\tSTRING\n"
                                "id\tfile\tstart\tlevel\trects\tdie\n"
                                "1\tboss1\tg_0\t1\t[-50,-40,100,80/-10,-10,20,20]\tbossdeath\n"
                                "2\tboss1\tg_0\t1\t[-50,-40,100/-10,-10,20,20]\tbossdeath\n";

inline std::string userTable()
{
    std::string text = "INT\tINT\tINT\tINT\tINT\tSTRING\nid\tx\ty\tw\th\tshooters\n";
    const char* lists[5] = {"[0]", "[0,1]", "[0,1,2]", "[0,1,2,3]", "[4,5]"};
    for (int plane = 0; plane < 5; ++plane)
        for (int level = 0; level < 5; ++level)
            text += std::to_string(plane * 5 + level) + "\t-9\t-12\t18\t24\t" + lists[level] + "\n";
    return text;
}

inline std::string planeSounds()
{
    std::string text = "INT\tSTRING\tSTRING\tINT\tINT\nid\tname\tfile\tvolume\tloop\n";
    for (int id : {3, 4, 5, 6, 7, 8, 12, 18, 20, 21, 22, 30, 35, 38})
        text += std::to_string(id) + "\ts" + std::to_string(id) + "\tsfx/" + std::to_string(id) + ".wav\t100\t" +
                (id == 12 ? "1" : "0") + "\n";
    return text;
}

class PlaneTest : public GameDataFixture {
protected:
    std::string soundTable() const override { return planeSounds(); }

    static void SetUpTestSuite()
    {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        std::vector<std::string> saved = files->getSearchPaths();
        files->setSearchPaths({std::string(QV_SOURCE_DIR) + "/data/"});
        EffectManager()->LoadAllEffect();
        files->setSearchPaths(saved);
        for (const EffectResInfo& row : EffectManager()->GetEffectTable()) {
            for (const auto& emitter : EffectManager()->GetPrototype(Key(row.name))->getEmitters())
                AddFrame(emitter->getFrameName(), 32, 32);
        }
        EffectManager()->PreLoad();
    }

    void SetUp() override
    {
        assets.write("db/enemy.txt", kEnemyTable);
        assets.write("db/plane.txt", kPlaneTable);
        assets.write("db/boss.txt", kBossTable);
        assets.write("db/user.txt", userTable());
        GameDataFixture::SetUp();
        DBManager()->InitMissonData();
        SetDesign(480, 800);
        battle = GameScene::create();
        RunningScene()->addChild(battle);
        ObjectManager()->SetGameSceneNode(battle);
    }

    void TearDown() override
    {
        ObjectManager()->RigisterPlayer(nullptr);
        // A screen sway started by the test ends here, so it moves nothing of the next test.
        for (int i = 0; i < 100 && ObjectManager()->IsSwaying(); ++i)
            ObjectManager()->Tick(kFrame);
        // Every object goes, registered or pooled: pooled planes hold rows of this test's tables.
        EffectManager()->CleanEffects();
        ObjectManager()->ReleaseAllObjects();
        engine::Director::getInstance()->getActionManager()->removeAllActions();
        battle->removeFromParent();
        engine::AutoreleasePool::getInstance().clear();
        GameDataFixture::TearDown();
    }

    static void SetDesign(float width, float height)
    {
        engine::Director::getInstance()->setDesignResolutionSize(width, height, engine::ResolutionPolicy::SHOW_ALL);
    }
    // One running scene for the whole program; each test hangs its own battle scene under it.
    static engine::Scene* RunningScene()
    {
        static engine::Scene* running = [] {
            engine::Scene* made = engine::Scene::create();
            engine::Director::getInstance()->runWithScene(made);
            return made;
        }();
        return running;
    }

    static std::string Key(const std::string& name) { return "p0/" + name + ".p"; }
    static void AddFrame(const std::string& name, int width, int height)
    {
        engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
        if (cache->getSpriteFrameByName(name))
            return;
        std::vector<unsigned char> pixels(std::size_t(width) * height * 4, 255);
        auto* texture = new engine::Texture2D();
        texture->initWithRGBA(*engine::Director::getInstance()->getRenderer(), pixels.data(), width, height, name);
        cache->addSpriteFrame(engine::SpriteFrame::create(texture, engine::Rect(0, 0, float(width), float(height))),
                              name);
        texture->release();
    }

    engine::Node* Layer(int z) const { return battle->GetNodeByZOrder(z); }

    template <class T>
    T* Make(int type, int resId, bool player, int z)
    {
        return dynamic_cast<T*>(ObjectManager()->CreateObject(resId, Layer(z), type, player));
    }

    // One frame: the engine's actions and callbacks, then the object manager.
    void Step(int frames = 1, float dt = kFrame)
    {
        for (int i = 0; i < frames; ++i) {
            engine::Director::getInstance()->mainLoop(dt);
            ObjectManager()->Tick(dt);
        }
    }

    // A plain object registered as an enemy bullet, for the rules that only need something in that registry.
    QVObject* EnemyBullet(float x, float y)
    {
        QVObject* bullet = QVObject::create();
        bullet->SetObjectType(OBJECT_COMMON_WEAPON);
        bullet->setPosition(x, y);
        Layer(2)->addChild(bullet);
        EXPECT_TRUE(ObjectManager()->addWeapon(bullet));
        return bullet;
    }

    // Live drop items by id, from the drop registry.
    static std::map<int, int> DropsById()
    {
        std::map<int, int> found;
        const auto& drops = ObjectManager()->GetDrops();
        for (int i = 0; i < drops.count; ++i)
            if (QVObject* drop = drops.slots[std::size_t(i)]; drop && !drop->NeedClean())
                ++found[drop->GetResID()];
        return found;
    }
    static std::vector<QVDropItem*> Drops()
    {
        std::vector<QVDropItem*> found;
        const auto& drops = ObjectManager()->GetDrops();
        for (int i = 0; i < drops.count; ++i)
            if (auto* drop = dynamic_cast<QVDropItem*>(drops.slots[std::size_t(i)]); drop && !drop->NeedClean())
                found.push_back(drop);
        return found;
    }
    static int Active(const std::string& name) { return EffectManager()->GetPool(Key(name))->GetActiveNum(); }
    std::size_t Played(int soundId) const
    {
        return callsStartingWith("playEffect sfx/" + std::to_string(soundId) + ".wav");
    }

    GameScene* battle = nullptr;
};

} // namespace plane_test
