// An object's effects inside a battle: the hit spark on the battle's effect layer, the own effect on the object
// itself or, for the three trailing bullets, on the battle's layer 4 (on its parent for a menu display object),
// replaced by the next one and given back by Destroy.
#include "../Plane/PlaneFixture.h"

#include "Particle/ParticleEffect.h"

namespace {

class ObjectEffectsTest : public plane_test::PlaneTest {
protected:
    QVObject* Object(int resId, int z)
    {
        QVObject* object = QVObject::create();
        object->Init(resId);
        object->setPosition(100, 200);
        Layer(z)->addChild(object);
        return object;
    }
};

TEST_F(ObjectEffectsTest, AHitSparkGoesOnTheEffectLayer)
{
    QVObject* enemy = Object(1, 1);
    const std::size_t before = Layer(7)->getChildrenCount();
    enemy->PlayHitEffect();
    EXPECT_GT(Layer(7)->getChildrenCount(), before);
    EXPECT_EQ(enemy->GetOwnEffect(), nullptr) << "the spark is not kept";
}

TEST_F(ObjectEffectsTest, TheOwnEffectHangsWhereItsKindWantsIt)
{
    const struct {
        int resId;
        bool uiObject;
        int parentLayer;  // -1: the object itself
    } cases[] = {{5, false, -1}, {18, false, 4}, {33, false, 4}, {78, false, 4}, {18, true, 2}};
    for (const auto& c : cases) {
        QVObject* object = Object(c.resId, 2);
        object->SetUIObject(c.uiObject);
        object->PlayEffect("p0/boom_s.p");
        ParticleEffect* effect = object->GetOwnEffect();
        ASSERT_NE(effect, nullptr) << c.resId;
        EXPECT_EQ(effect->GetParent(), c.parentLayer < 0 ? object : Layer(c.parentLayer)) << c.resId;
        EXPECT_TRUE(effect->IsLoop()) << c.resId;
        object->PlayEffect("p0/hurt.p");
        EXPECT_FALSE(effect->IsActive()) << "the first effect went back to its pool";
        ParticleEffect* second = object->GetOwnEffect();
        ASSERT_NE(second, nullptr);
        object->Tick(plane_test::kFrame);
        object->Destroy();
        EXPECT_EQ(object->GetOwnEffect(), nullptr);
        EXPECT_FALSE(second->IsActive()) << c.resId;
    }
}

TEST_F(ObjectEffectsTest, AnUnknownKeyLeavesTheObjectWithoutAnEffect)
{
    QVObject* object = Object(18, 2);
    object->PlayEffect("p0/boom_s.p");
    object->PlayEffect("p0/no_such_effect.p");
    EXPECT_EQ(object->GetOwnEffect(), nullptr);
}

} // namespace
