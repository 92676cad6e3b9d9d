// The hit rules on a few small enemies: player bullets hit the first live enemy in slot order, defense never
// makes damage negative, enemy bullets hit only the registered player, and the support bomber clears enemy
// bullets, hits one enemy and splashes the others within 300 points.
#include "ObjectTestSupport.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Layer.h"
#include "support/TempDir.h"

namespace {

using object_test::ObjectTest;
using object_test::Probe;

// Place puts each probe in two places: in the layer as a child and in the manager, where the hit
// logic looks for it. GoogleTest builds a new fixture for every test, so both start empty. Place
// hands back a bare pointer that the caller does not own.
class HitRulesTest : public ObjectTest {
protected:
    QVObjectManager manager;
    engine::RefPtr<engine::Layer> layer = engine::Layer::create();

    // An object of the type at (x, y) with a 20 x 20 box centred on it, registered like the battle's own.
    Probe* Place(int type, bool isPlayer, float x, float y, int attack = 0, int defense = 0)
    {
        Probe* probe = Probe::create(type, isPlayer, x, y);
        // Two of these boxes meet while their centres are at most 20 apart on both axes.
        probe->SetCollideInfo(engine::Rect(-10, -10, 20, 20));
        probe->SetAttack(attack);
        probe->SetDefenseValue(defense);
        layer->addChild(probe);
        // The type alone picks the registry; the side plays no part in the choice here.
        if (IsWeaponType(type))
            manager.addWeapon(probe);
        else
            manager.addPlane(probe);
        return probe;
    }
};

// The bullet's box spans x 100 to 104, inside both enemies' boxes (90 to 110 and 95 to 115), so
// position cannot decide which one is hit.
TEST_F(HitRulesTest, APlayerBulletHitsTheFirstLiveEnemyInSlotOrder)
{
    const struct {
        const char* name;
        int firstHP;
        int defense;
        std::vector<int> firstHits, secondHits;
    } cases[] = {
        {"both alive", 100, 0, {30}, {}},
        {"first dead", 0, 0, {}, {30}},
        {"defense above attack", 100, 50, {0}, {}},
    };
    for (const auto& c : cases) {
        // A manager for each case keeps enemies of the previous row out of the slots.
        QVObjectManager local;
        Probe* first = Probe::create(OBJECT_ENEMY_PLANE, false, 100, 100);
        Probe* second = Probe::create(OBJECT_BOSS_PLANE, false, 105, 100);
        // The order of this list is the slot order under test.
        for (Probe* enemy : {first, second}) {
            enemy->SetCollideInfo(engine::Rect(-10, -10, 20, 20));
            local.addPlane(enemy);
        }
        first->SetHP(c.firstHP);
        first->SetDefenseValue(c.defense);
        Probe* bullet = Probe::create(OBJECT_COMMON_WEAPON, true, 102, 100);
        bullet->SetCollideInfo(engine::Rect(-2, -2, 4, 4));
        bullet->SetAttack(30);
        // Even the last row returns true: 30 - 50 is cut to 0 and still recorded as a hit, so the
        // result tells of contact, not of damage.
        EXPECT_TRUE(local.PlayerHitLogic(bullet)) << c.name;
        EXPECT_EQ(first->hits, c.firstHits) << c.name;
        EXPECT_EQ(second->hits, c.secondHits) << c.name;
    }
}

TEST_F(HitRulesTest, ABulletThatTouchesNoEnemyHitsNothing)
{
    Probe* enemy = Place(OBJECT_ENEMY_PLANE, false, 100, 100);
    Probe* near = Place(OBJECT_COMMON_WEAPON, true, 121, 100, 10);
    Probe* touching = Place(OBJECT_COMMON_WEAPON, true, 120, 100, 10);
    // The enemy's right edge is at 110. This bullet's box starts at 111, the other one's at 110.
    EXPECT_FALSE(manager.PlayerHitLogic(near));
    EXPECT_TRUE(enemy->hits.empty());
    EXPECT_TRUE(manager.PlayerHitLogic(touching)) << "boxes that only touch collide";
    EXPECT_FALSE(manager.PlayerHitLogic(nullptr));
}

TEST_F(HitRulesTest, EnemyBulletsHitOnlyTheRegisteredLivePlayer)
{
    Probe* wing = Place(OBJECT_WING_PLANE, true, 100, 100);
    Probe* bullet = Place(OBJECT_COMMON_WEAPON, false, 100, 100, 25);
    EXPECT_FALSE(manager.EnemyHitLogic(bullet)) << "no registered player";
    Probe* player = Place(OBJECT_PLAYER_PLANE, true, 100, 100, 0, 5);
    // Adding a plane does not make it the target; only this call does. The wing plane overlaps the
    // bullet throughout and is never hit.
    manager.RigisterPlayer(player);
    EXPECT_TRUE(manager.EnemyHitLogic(bullet));
    // 25 attack less 5 defense.
    EXPECT_EQ(player->hits, std::vector<int>{20});
    EXPECT_TRUE(wing->hits.empty());
    player->SetHP(0);
    EXPECT_FALSE(manager.EnemyHitLogic(bullet));
    EXPECT_FALSE(manager.PlayerHitLogic(bullet)) << "an enemy bullet finds no player in the enemy registry";
}

// The bomber's damage comes from the user defaults, so these tests keep them in a temporary
// folder.
class BomberTest : public HitRulesTest {
protected:
    void SetUp() override
    {
        HitRulesTest::SetUp();
        engine::FileUtils::getInstance()->setWritablePath(writable.str());
        // Dropping the instance after the path is set makes the next getInstance open its store in
        // the new folder.
        engine::UserDefault::destroyInstance();
    }
    void TearDown() override
    {
        // Values stored by one test must not reach the next through the shared instance.
        engine::UserDefault::destroyInstance();
        HitRulesTest::TearDown();
    }
    testing_support::TempDir writable;
};

TEST_F(BomberTest, TheBomberHitsOneEnemyAndSplashesThoseWithin300Points)
{
    engine::UserDefault::getInstance()->setIntegerForKey("hit", 40);
    Probe* bomber = Place(OBJECT_BOMB_PLANE, true, 200, 200);
    Probe* bullet = Place(OBJECT_COMMON_WEAPON, false, 205, 200);
    Probe* farBullet = Place(OBJECT_COMMON_WEAPON, false, 400, 400);
    // It stands right on the bomber and is registered before the other enemies, so it would take
    // the direct hit if dead planes counted.
    Probe* dead = Place(OBJECT_ENEMY_PLANE, false, 200, 200);
    dead->SetHP(0);
    Probe* direct = Place(OBJECT_ENEMY_PLANE, false, 210, 200, 0, 1000);
    // Offsets from the bomber are cut to integers, then squared and compared with 300 squared,
    // 90000: this one gives exactly 90000, the next 90001.
    Probe* inside = Place(OBJECT_ENEMY_PLANE, false, 500.9f, 200.9f);
    Probe* outside = Place(OBJECT_ENEMY_PLANE, false, 500, 201);
    Probe* diagonal = Place(OBJECT_ENEMY_PLANE, false, 400, 400);
    EXPECT_TRUE(manager.BombHitLogic(bomber));
    EXPECT_TRUE(bullet->NeedClean());
    EXPECT_FALSE(farBullet->NeedClean());
    EXPECT_TRUE(dead->hits.empty());
    EXPECT_EQ(direct->hits, std::vector<int>{40}) << "the bomber ignores defense";
    EXPECT_EQ(inside->hits, std::vector<int>{40}) << "300.9 and 0.9 truncate to 300 and 0";
    EXPECT_TRUE(outside->hits.empty()) << "300 and 1 is one past the limit";
    EXPECT_EQ(diagonal->hits, std::vector<int>{40}) << "200 and 200 squared is 80000";
}

// With no value stored under "hit" the damage is 0.
TEST_F(BomberTest, WithoutItsStoredDamageTheBomberStillCountsAsHitting)
{
    Probe* bomber = Place(OBJECT_BOMB_PLANE, true, 200, 200);
    Probe* bullet = Place(OBJECT_COMMON_WEAPON, false, 200, 200);
    EXPECT_FALSE(manager.BombHitLogic(bomber)) << "no enemy to hit";
    EXPECT_TRUE(bullet->NeedClean()) << "enemy bullets are cleared anyway";
    Probe* enemy = Place(OBJECT_ENEMY_PLANE, false, 200, 200);
    Probe* splashed = Place(OBJECT_ENEMY_PLANE, false, 250, 250);
    // The result depends on finding a live enemy, not on the damage. The second enemy is 50 away
    // on each axis, out of contact but within the splash.
    EXPECT_TRUE(manager.BombHitLogic(bomber));
    EXPECT_EQ(enemy->hits, std::vector<int>{0});
    EXPECT_EQ(splashed->hits, std::vector<int>{0});
    EXPECT_EQ(enemy->GetHP(), 100);
}

} // namespace
