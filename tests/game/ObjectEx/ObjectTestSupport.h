// What the battle-object tests share: a small battle object that counts its ticks, hits and destruction, placed
// with its collide rectangle, and a fixture with a director whose actions and autoreleased objects it drops.
#pragma once

#include "ObjectEx/QVObject.h"
#include "ObjectEx/QVObjectManager.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/Director.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <vector>

namespace object_test {

class Probe : public QVObject {
public:
    static Probe* create(int type, bool isPlayer, float x = 0.f, float y = 0.f)
    {
        Probe* probe = engine::createAndInit<Probe>();
        probe->SetObjectType(type);
        probe->SetIsPlayer(isPlayer);
        probe->setPosition(x, y);
        return probe;
    }
    ~Probe() override
    {
        if (deleted)
            ++*deleted;
    }
    void Tick(float dt) override
    {
        ++ticks;
        QVObject::Tick(dt);
    }
    void Hit(int damage) override
    {
        hits.push_back(damage);
        QVObject::Hit(damage);
    }
    void Destroy() override
    {
        ++destroys;
        QVObject::Destroy();
    }
    void SetDefenseValue(int defense) { m_Defense = defense; }

    int ticks = 0;
    int destroys = 0;
    std::vector<int> hits;
    int* deleted = nullptr;
};

class ObjectTest : public ::testing::Test {
protected:
    // Actions run only with a director to step them.
    void SetUp() override { engine::Director::getInstance(); }
    void TearDown() override
    {
        engine::Director::getInstance()->getActionManager()->removeAllActions();
        engine::AutoreleasePool::getInstance().clear();
    }
};

} // namespace object_test
