// What the battle-object tests share: a small battle object that counts its ticks, hits and destruction, placed
// with its collide rectangle, and a fixture that drops autoreleased objects as the end of a frame would.
#pragma once

#include "ObjectEx/QVObject.h"
#include "ObjectEx/QVObjectManager.h"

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
    void TearDown() override { engine::AutoreleasePool::getInstance().clear(); }
};

} // namespace object_test
