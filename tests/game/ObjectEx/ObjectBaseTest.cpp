// The battle object base: its initial values, hits and the HP test, the loose pre-test box, and the oriented box
// rebuilt from the collide rectangle only when the object moves (axis-aligned for planes and straight bullets,
// turned with the sprite for bullets flying at an angle).
#include "ObjectTestSupport.h"

#include "Particle/QVEffectManager.h"

#include "engine/base/Log.h"

#include <string>

namespace {

using object_test::ObjectTest;
using object_test::Probe;

// Init comes last, so the values before it are those of creation alone. Other tests lean on them,
// such as the 100 HP of an object that never had its HP set.
TEST_F(ObjectTest, ANewObjectStartsFromItsDefaults)
{
    engine::RefPtr<QVObject> object = QVObject::create();
    EXPECT_EQ(object->GetResID(), -1);
    EXPECT_EQ(object->GetObjectType(), 0);
    EXPECT_EQ(object->GetHP(), 100);
    EXPECT_EQ(object->GetMaxHP(), 100);
    EXPECT_EQ(object->GetAttack(), 0);
    EXPECT_EQ(object->GetAttackFactor(), 100);
    EXPECT_EQ(object->GetDefense(), 0);
    EXPECT_EQ(object->GetBulletDegree(), 0.f);
    EXPECT_EQ(object->GetBulletSpeed(), 600.f);
    EXPECT_EQ(object->GetBulletMinSpeed(), 600.f);
    EXPECT_EQ(object->GetBulletMaxSpeed(), 600.f);
    EXPECT_EQ(object->GetBulletDelta(), 1.0f);
    EXPECT_EQ(object->GetBulletDeltaSpeed(), 0.f);
    EXPECT_EQ(object->GetBulletMaxDeltaDegree(), 0.f);
    EXPECT_FALSE(object->GetBulletSpeedChange());
    EXPECT_FALSE(object->NeedClean());
    EXPECT_FALSE(object->GetDeadFlag());
    EXPECT_FALSE(object->IsPlayer());
    EXPECT_FALSE(object->IsUIObject());
    EXPECT_FALSE(object->IsPause());
    EXPECT_TRUE(object->IsAlive());
    EXPECT_EQ(object->GetCollideRect(), engine::Rect());
    EXPECT_EQ(object->GetRenderHolder()->getParent(), object.get());
    EXPECT_EQ(object->GetRenderHolder()->getLocalZOrder(), -1);
    EXPECT_EQ(object->GetAnimationLogic(), nullptr);
    EXPECT_EQ(object->GetOwnEffect(), nullptr);
    object->Init(7);
    EXPECT_EQ(object->GetResID(), 7);
}

// Hit subtracts without limits: 30 - 31 leaves -1, and a negative damage of -5 raises 30 to 35.
// That stays below the maximum of 100, so the row says nothing about a cap. Both flags are set as
// soon as HP is 0 or less.
TEST_F(ObjectTest, HitLowersHPAndMarksTheObjectOnceItRunsOut)
{
    const struct {
        int hp, damage, hpAfter;
        bool dead;
    } cases[] = {{30, 30, 0, true}, {30, 29, 1, false}, {30, 31, -1, true}, {30, -5, 35, false}, {30, 0, 30, false}};
    for (const auto& c : cases) {
        engine::RefPtr<QVObject> object = QVObject::create();
        object->SetHP(c.hp);
        object->Hit(c.damage);
        EXPECT_EQ(object->GetHP(), c.hpAfter) << c.hp << " - " << c.damage;
        EXPECT_EQ(object->GetDeadFlag(), c.dead) << c.hp << " - " << c.damage;
        EXPECT_EQ(object->NeedClean(), c.dead) << c.hp << " - " << c.damage;
        EXPECT_EQ(object->IsAlive(), c.hpAfter > 0);
    }
}

// The argument is compared with the current HP and passes when it is equal or greater, which is
// easy to read the wrong way round.
TEST_F(ObjectTest, TheHPTestHoldsFromTheCurrentHPUp)
{
    engine::RefPtr<QVObject> object = QVObject::create();
    // The last check would fail if SetHP cut 500 down to the starting maximum of 100.
    object->SetHP(500);
    EXPECT_TRUE(object->CheckHP(500));
    EXPECT_TRUE(object->CheckHP(501));
    EXPECT_FALSE(object->CheckHP(499));
}

// The origin is position plus rectangle origin, (90, 180). The size fields hold the far corner,
// (90 + 30, 180 + 40) = (120, 220), so the box reaches to (210, 400) instead of (120, 220). Code
// that uses this box must treat it as a rough first test only.
TEST_F(ObjectTest, ThePreTestBoxTakesTheMaximumCornerAsItsSize)
{
    engine::RefPtr<QVObject> object = QVObject::create();
    object->setPosition(100, 200);
    object->SetCollideInfo(engine::Rect(-10, -20, 30, 40));
    EXPECT_EQ(object->GetObjectBoundBox(), engine::Rect(90, 180, 120, 220));
}

// The rectangle is relative to the object's position. The expected corners are in world
// coordinates and start from the rectangle's minimum corner, going along x first; a turn moves the
// corners but keeps their order.
struct BoxCase {
    std::string name;
    int type;
    float degree;
    engine::Rect rect;
    float expected[4][2];
};

TEST_F(ObjectTest, TheOrientedBoxFollowsTheCollideRectangle)
{
    // The plane and the drop item get an angle on purpose, to show that their boxes ignore it. The
    // straight bullet keeps its fractions (97.5), while the turned one loses them: (-2.5, -2.5) is
    // cut to (-2, -2), turns to (-2, 2) and lands on (98, 202).
    const BoxCase cases[] = {
        {"plane", OBJECT_ENEMY_PLANE, 45.f, {-10, -5, 20, 10}, {{90, 195}, {110, 195}, {110, 205}, {90, 205}}},
        {"drop item", OBJECT_DROP_ITEM, 30.f, {-20, -20, 40, 40}, {{80, 180}, {120, 180}, {120, 220}, {80, 220}}},
        {"straight bullet", OBJECT_COMMON_WEAPON, 0.f, {-2.5f, -2.5f, 5, 5},
         {{97.5f, 197.5f}, {102.5f, 197.5f}, {102.5f, 202.5f}, {97.5f, 202.5f}}},
        // Turned 90 degrees clockwise: (x, y) becomes (y, -x); the corners are first cut to integers, -2.5 to -2.
        {"bullet at 90", OBJECT_COMMON_WEAPON, 90.f, {-2.5f, -2.5f, 5, 5},
         {{98, 202}, {98, 198}, {102, 198}, {102, 202}}},
    };
    for (const BoxCase& c : cases) {
        engine::RefPtr<QVObject> object = QVObject::create();
        object->SetObjectType(c.type);
        object->SetBulletDegree(c.degree);
        object->setRotation(c.degree);
        object->SetCollideInfo(c.rect);
        // This move comes after the type, angle and rectangle are set, because the box is built
        // from them only once the position has changed.
        object->setPosition(100, 200);
        OBB* box = object->GetCollideInfo();
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(box->getVertex(i).x, c.expected[i][0], 1e-4) << c.name << " vertex " << i;
            EXPECT_NEAR(box->getVertex(i).y, c.expected[i][1], 1e-4) << c.name << " vertex " << i;
        }
    }
}

TEST_F(ObjectTest, A45DegreeBulletBoxTurnsWithItsSprite)
{
    engine::RefPtr<QVObject> bullet = QVObject::create();
    bullet->SetObjectType(OBJECT_SPEED_WEAPON);
    bullet->SetBulletDegree(45.f);
    bullet->setRotation(45.f);
    // Whole numbers here, so the cut to integers changes nothing and only the turn is measured.
    bullet->SetCollideInfo(engine::Rect(-10, -1, 20, 2));
    bullet->setPosition(50, 50);
    OBB* box = bullet->GetCollideInfo();
    // The long side runs from upper left to lower right on screen: clockwise from +x.
    const float h = 0.70710678f;
    const float expected[4][2] = {{-10, -1}, {10, -1}, {10, 1}, {-10, 1}};
    for (int i = 0; i < 4; ++i) {
        const float x = expected[i][0], y = expected[i][1];
        // A clockwise turn by 45 degrees. Corner (-10, -1) goes to 50 - 11h = 42.22 and 50 + 9h =
        // 56.36, which is the upper left end.
        EXPECT_NEAR(box->getVertex(i).x, 50 + h * (x + y), 1e-4) << i;
        EXPECT_NEAR(box->getVertex(i).y, 50 + h * (y - x), 1e-4) << i;
    }
}

// After changing the rectangle, a caller gets the old box until the position differs from the one
// last used.
TEST_F(ObjectTest, TheBoxIsRebuiltOnlyWhenTheObjectMoves)
{
    engine::RefPtr<QVObject> object = QVObject::create();
    object->SetObjectType(OBJECT_ENEMY_PLANE);
    object->SetCollideInfo(engine::Rect(0, 0, 10, 10));
    // Never moved from (0, 0): the box keeps its initial point.
    EXPECT_EQ(object->GetCollideInfo()->getVertex(2).x, 0.f);
    // 5 + 10 gives the 15 below.
    object->setPosition(5, 5);
    EXPECT_EQ(object->GetCollideInfo()->getVertex(2).x, 15.f);
    object->SetCollideInfo(engine::Rect(0, 0, 50, 50));
    EXPECT_EQ(object->GetCollideInfo()->getVertex(2).x, 15.f) << "a new rectangle waits for the next move";
    // A change of x alone is enough to rebuild: 6 + 50 = 56.
    object->setPosition(6, 5);
    EXPECT_EQ(object->GetCollideInfo()->getVertex(2).x, 56.f);
}

TEST_F(ObjectTest, EffectsThatNeedTheBattleDoNothingOutsideIt)
{
    // Everything below rests on there being no battle scene, so the test stops here if one is left
    // over.
    ASSERT_EQ(ObjectManager()->GetGameSceneNode(), nullptr);
    engine::RefPtr<QVObject> trail = QVObject::create();
    // An id whose own effect would hang on a battle layer, which does not exist here.
    trail->Init(18);
    // Created after Init, so that it counts only what the effect calls log.
    engine::LogCapture log;
    trail->PlayEffect("p0/tail.p");
    trail->PlayHitEffect();
    // Tick and Destroy have to cope with an object that never got an effect.
    trail->Tick(1.f / 60.f);
    trail->Destroy();
    EXPECT_EQ(trail->GetOwnEffect(), nullptr);
    EXPECT_EQ(log.lines().size(), 0u);
}

} // namespace
