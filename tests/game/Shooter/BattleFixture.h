// A small battle for firing and bullet tests: a bullet table of a few rows that draw nothing, a battle scene handed
// to the object manager, an enemy owner and a registered player plane, and a record of the bullets each step made.
#pragma once

#include "DataBase/DataBase.h"
#include "ObjectEx/Plane/QVPlayerPlane.h"
#include "ObjectEx/QVObjectManager.h"
#include "ObjectEx/Weapon/QVWeapon.h"
#include "Scene/GameScene.h"
#include "Shooter/QVShoot.h"
#include "Shooter/QVShooter.h"
#include "Shooter/QVShooterLogic.h"

#include "engine/base/Director.h"
#include "engine/base/ResolutionPolicy.h"
#include "engine/platform/FileUtils.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace battle_test {

// Rows by line: 0 a plain shot (factor 150, rotating), 1 a shot of factor 33, 2 a turning rice shot, 3 a shot
// without rotation, 4 a bomb blast. Render kind 9 draws nothing, so no animation or effect is needed.
inline const char* kBulletTable = "INT\tINT\tSTRING\tINT\tINT\tINT\tINT\tINT\tSTRING\tINT\n"
                                  "id\tkind\tres\tx\ty\tw\th\trotate\tnote\tfactor\n"
                                  "0\t9\tnone\t-5\t-5\t10\t10\t1\tshot\t150\n"
                                  "1\t9\tnone\t-5\t-5\t10\t10\t0\tshot\t33\n"
                                  "2\t9\tnone\t-4\t-7\t7\t14\t1\trice\t100\n"
                                  "3\t9\tnone\t-5\t-5\t10\t10\t0\tshot\t100\n"
                                  "4\t9\tnone\t-9\t-9\t18\t18\t0\tblast\t300\n";

struct Shot {
    int step;
    float degree;
    float speed;
    engine::Vec2 position;
    int attack;
    int type;
};

class BattleFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Director::getInstance()->setDesignResolutionSize(480, 800, engine::ResolutionPolicy::SHOW_ALL);
        dir.write("db/bullet.txt", kBulletTable);
        savedPaths = engine::FileUtils::getInstance()->getSearchPaths();
        engine::FileUtils::getInstance()->setSearchPaths({dir.str()});
        DataBaseSystem()->Release();
        DataBaseSystem()->Initial(nullptr);
        scene = GameScene::create();
        ObjectManager()->SetGameSceneNode(scene.get());
        owner = QVObject::create();
        owner->SetObjectType(OBJECT_ENEMY_PLANE);
        owner->setPosition(240.f, 600.f);
        owner->SetAttack(120);
        scene->GetNodeByZOrder(1)->addChild(owner.get());
        player = QVPlayerPlane::create();
        player->SetObjectType(OBJECT_PLAYER_PLANE);
        player->setPosition(240.f, 100.f);
        player->SetAttack(120);
        scene->GetNodeByZOrder(4)->addChild(player.get());
        ObjectManager()->RigisterPlayer(player.get());
    }

    void TearDown() override
    {
        clearBullets();
        ObjectManager()->RigisterPlayer(nullptr);
        ObjectManager()->SetGameSceneNode(nullptr);
        // Pooled bullets point into the bullet table's rows: they go before the table does.
        ObjectManager()->ReleaseAllObjects();
        DataBaseSystem()->Release();
        engine::FileUtils::getInstance()->setSearchPaths(savedPaths);
        scene = nullptr;
        owner = nullptr;
        player = nullptr;
        engine::AutoreleasePool::getInstance().clear();
    }

    // A pattern record with the given values; the rest 0.
    QVShooter& pattern(int type, int model, float degree, int group, int num, float wait, float groupWait,
                       float degreeDelta = 0.f, float speed = 100.f, float speedDelta = 0.f, float delay = 0.f)
    {
        auto* s = new QVShooter;
        s->SetFileName("shooters/test.bp");
        s->SetType(type);
        s->SetResId(model);
        s->SetDegree(degree);
        s->SetGroup(group);
        s->SetNum(num);
        s->SetWaitTime(wait);
        s->SetGroupWaitTime(groupWait);
        s->SetDegreeDelta(degreeDelta);
        s->SetSpeed(speed);
        s->SetSpeedDelta(speedDelta);
        s->SetDelay(delay);
        group_.AddShooter(s);
        return *s;
    }

    // Every bullet of earlier shots recycled.
    static void clearBullets()
    {
        ObjectManager()->CleanAllObject();
        ObjectManager()->Tick(0.f);
    }

    // Runs a shoot action of the last pattern on firer for the given steps of dt, recording each new bullet.
    std::vector<Shot> fire(QVObject* firer, int steps, float dt, bool* done = nullptr)
    {
        clearBullets();
        std::vector<QVShooterLogic*> logics;
        group_.InitShooterLogic(firer, logics);
        QVShooterLogic& logic = *logics.back();
        const QVShooter& s = *logic.GetShooter();
        engine::RefPtr<QVShoot> action(QVShoot::create(&logic, s.GetGroup(), s.GetGroupWaitTime(),
                                                       s.GetGroupDegreeDelta(), s.GetNum(), s.GetWaitTime(),
                                                       s.GetDegreeDelta(), s.GetSpeedDelta(), s.GetDelay()));
        action->startWithTarget(firer);
        std::vector<Shot> shots;
        std::vector<QVObject*> seen;
        for (int step = 0; step < steps && !action->isDone(); ++step) {
            action->step(dt);
            collect(step, seen, shots);
        }
        if (done)
            *done = action->isDone();
        for (QVShooterLogic* l : logics)
            delete l;
        return shots;
    }

    void collect(int step, std::vector<QVObject*>& seen, std::vector<Shot>& shots) const
    {
        auto take = [&](const auto& registry) {
            for (int i = 0; i < registry.count; ++i) {
                QVObject* o = registry.slots[std::size_t(i)];
                if (!o || std::find(seen.begin(), seen.end(), o) != seen.end())
                    continue;
                seen.push_back(o);
                shots.push_back({step, o->GetBulletDegree(), o->GetBulletSpeed(), o->getPosition(), o->GetAttack(),
                                 o->GetObjectType()});
            }
        };
        take(ObjectManager()->GetEnemyBullets());
        take(ObjectManager()->GetPlayerBullets());
    }

    testing_support::TempDir dir;
    std::vector<std::string> savedPaths;
    engine::RefPtr<GameScene> scene;
    engine::RefPtr<QVObject> owner;
    engine::RefPtr<QVPlayerPlane> player;
    QVShooterGroup group_;
};

} // namespace battle_test
