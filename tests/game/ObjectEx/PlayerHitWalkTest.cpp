// A player bullet's walk over the enemies keeps what it knows of their boxes between bullets and skips the
// enemies, or the whole walk, whose boxes lie apart from the bullet's. These tests play the same long script of
// shots, moves, turns, scalings, new collide rectangles, deaths and pool reuses on two identical battles: one asks
// the object manager, the other walks the enemies plainly, box by box. The hits, their order and every enemy's
// stored box must come out the same.
#include "ObjectTestSupport.h"

#include "engine/scene/Layer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

using object_test::ObjectTest;
using object_test::Probe;

// A probe whose stored box can be read without asking for it, which would build it.
class Target : public Probe {
public:
    static Target* create(int type, float x, float y)
    {
        Target* target = engine::createAndInit<Target>();
        target->SetObjectType(type);
        target->setPosition(x, y);
        return target;
    }
    std::string StoredBox() const
    {
        std::string text;
        for (int i = 0; i < 4; ++i) {
            const VECTOR2 v = m_obb.getVertex(i);
            text += std::to_string(v.x) + "," + std::to_string(v.y) + " ";
        }
        return text;
    }
};

// The plain walk, one enemy at a time, for comparison.
bool PlainPlayerHit(const QVObjectManager& manager, QVObject* bullet)
{
    const engine::Rect bulletBox = bullet->GetObjectBoundBox();
    OBB* bulletObb = bullet->GetCollideInfo();
    const auto& enemies = manager.GetEnemies();
    for (int i = 0; i < enemies.count; ++i) {
        QVObject* enemy = enemies.slots[std::size_t(i)];
        if (!enemy || !enemy->IsAlive() || !bulletBox.intersectsRect(enemy->GetObjectBoundBox()) ||
            !bulletObb->isCollidWithOBB(enemy->GetCollideInfo()))
            continue;
        enemy->Hit(std::max(0, bullet->GetAttack() - enemy->GetDefense()));
        return true;
    }
    return false;
}

// The same small random numbers in both battles.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : m_state(seed) {}
    int below(int n)
    {
        m_state = m_state * 1664525u + 1013904223u;
        return int((m_state >> 8) % std::uint32_t(n));
    }

private:
    std::uint32_t m_state;
};

constexpr int kEnemies = 7;
constexpr int kBullets = 4;

// Enemy kinds, their rectangles, and the points they stand on: a few proper boxes, a box shrunk to a line, one to
// a point, and a bullet registered as an enemy whose box turns with it.
const int kEnemyTypes[kEnemies] = {OBJECT_ENEMY_PLANE, OBJECT_ENEMY_PLANE, OBJECT_BOSS_PLANE,  OBJECT_ENEMY_PLANE,
                                   OBJECT_ENEMY_PLANE, OBJECT_ENEMY_PLANE, OBJECT_COMMON_WEAPON};
const engine::Rect kRects[] = {engine::Rect(-10, -10, 20, 20), engine::Rect(-6, -12, 12, 24),
                               engine::Rect(-30, -20, 60, 40), engine::Rect(-5, 0, 10, 0),
                               engine::Rect(0, 0, 0, 0),       engine::Rect(-2.5f, -2.5f, 5, 5)};
constexpr int kRectCount = int(sizeof(kRects) / sizeof(kRects[0]));

float Coordinate(Dice& dice)
{
    // Whole and half points, so that boxes touch exactly, on both sides of 0, where the loose boxes turn inside
    // out; now and then a point out of any reach, or no number at all.
    const int pick = dice.below(40);
    if (pick == 0)
        return std::numeric_limits<float>::quiet_NaN();
    if (pick == 1)
        return 5000.f;
    return -40.f + float(dice.below(320)) * 0.5f;
}

struct Battle {
    QVObjectManager manager;
    engine::RefPtr<engine::Layer> layer = engine::Layer::create();
    Target* enemies[kEnemies] = {};
    Target* bullets[kBullets] = {};
    std::string shot;  // what the last step's shot hit, empty for a step that was not a shot
    int shots = 0;
    int hitShots = 0;

    Battle()
    {
        for (int i = 0; i < kEnemies; ++i) {
            enemies[i] = Target::create(kEnemyTypes[i], 60.f + 15.f * float(i), 120.f);
            enemies[i]->SetCollideInfo(kRects[i % kRectCount]);
            enemies[i]->SetBulletDegree(kEnemyTypes[i] == OBJECT_COMMON_WEAPON ? 30.f : 0.f);
            enemies[i]->Init(i);
            layer->addChild(enemies[i]);
            manager.addPlane(enemies[i]);
        }
        const float degrees[kBullets] = {0.f, 45.f, 270.f, 0.f};
        for (int i = 0; i < kBullets; ++i) {
            bullets[i] = Target::create(OBJECT_COMMON_WEAPON, 100.f, 40.f);
            bullets[i]->SetIsPlayer(true);
            bullets[i]->SetCollideInfo(engine::Rect(-4, -4, 8, 8));
            bullets[i]->SetBulletDegree(degrees[i]);
            bullets[i]->SetAttack(7);
            layer->addChild(bullets[i]);
        }
    }
    ~Battle() { manager.ReleaseAllObjects(); }

    // One step of the script; a shot writes what it hit.
    void Step(Dice& dice, bool plain)
    {
        Target* enemy = enemies[dice.below(kEnemies)];
        Target* bullet = bullets[dice.below(kBullets)];
        shot.clear();
        switch (dice.below(12)) {
        case 0: enemy->setPosition(Coordinate(dice), Coordinate(dice)); break;
        case 1: enemy->setRotation(float(dice.below(8)) * 45.f); break;
        case 2: enemy->setScale(0.5f + float(dice.below(3)) * 0.5f); break;
        case 3: enemy->SetCollideInfo(kRects[dice.below(kRectCount)]); break;
        case 4: enemy->SetHP(dice.below(3) == 0 ? 0 : 100); break;
        case 5: Recycle(enemy, enemies[dice.below(kEnemies)], dice); break;
        case 6: bullet->setPosition(Coordinate(dice), Coordinate(dice)); break;
        case 7: bullet->setRotation(float(dice.below(8)) * 45.f); break;
        case 8: bullet->setScale(0.5f + float(dice.below(3)) * 0.5f); break;
        default: {
            // Half of the shots are aimed at an enemy, a few points off its centre, so that hits come up often
            // wherever the script has scattered the enemies; the others fly from wherever the bullet was.
            if (dice.below(2) == 0) {
                const float dx = float(dice.below(33) - 16) * 0.5f;
                const float dy = float(dice.below(33) - 16) * 0.5f;
                bullet->setPosition(enemy->getPosition() + engine::Vec2(dx, dy));
            }
            const bool hit = plain ? PlainPlayerHit(manager, bullet) : manager.PlayerHitLogic(bullet);
            ++shots;
            hitShots += hit;
            shot = hit ? "hit" : "miss";
            for (Target* e : enemies) {
                for (int damage : e->hits)
                    shot += " " + std::to_string(damage);
                shot += ";";
                e->hits.clear();
            }
        }
        }
    }

    // Two enemies go back to their pools and come out again in the other order, so that they may trade slots;
    // each at the same point or a new one, maybe with another rectangle.
    void Recycle(Target* first, Target* second, Dice& dice)
    {
        for (Target* enemy : {first, second})
            enemy->SetCleanUp(true);
        manager.Tick(0.f);
        for (Target* enemy : {second, first}) {
            if (manager.getFreeObject(enemy->GetObjectType(), enemy->GetResID()) != enemy)
                continue;
            enemy->SetCleanUp(false);
            enemy->SetHP(100);
            if (dice.below(3) == 0)
                enemy->SetCollideInfo(kRects[dice.below(kRectCount)]);
            if (dice.below(3) == 0)
                enemy->setPosition(Coordinate(dice), Coordinate(dice));
            manager.addPlane(enemy);
            // The reference the pool handed out, as the manager's own reuse gives it back.
            enemy->release();
        }
    }

    std::string StoredBoxes() const
    {
        std::string text;
        for (const Target* e : enemies)
            text += e->StoredBox() + "| ";
        return text;
    }
};

TEST_F(ObjectTest, ThePlayerBulletWalkHitsAsThePlainWalkDoes)
{
    for (std::uint32_t seed : {1u, 7u, 42u, 2027u, 5u, 99u, 31337u, 8u, 116u, 240u}) {
        Battle fast, plain;
        Dice fastDice(seed), plainDice(seed);
        for (int step = 0; step < 3000; ++step) {
            fast.Step(fastDice, false);
            plain.Step(plainDice, true);
            ASSERT_EQ(fast.shot, plain.shot) << "seed " << seed << ", step " << step;
            ASSERT_EQ(fast.StoredBoxes(), plain.StoredBoxes()) << "seed " << seed << ", step " << step;
        }
        // The script is only worth its length when both answers come up often: with half of the shots aimed, both
        // do for any seed (over seeds 0 to 1999 a quarter to a half of the shots hit).
        EXPECT_GT(fast.hitShots, fast.shots / 10) << "seed " << seed;
        EXPECT_LT(fast.hitShots, fast.shots - fast.shots / 10) << "seed " << seed;
    }
}

} // namespace

// An enemy moved, its box not built yet because the shot before stopped at an enemy in an earlier slot, then
// given a larger rectangle without a move: the box it gets when the next bullet asks is built from the larger one.
TEST_F(ObjectTest, ARectangleChangedBeforeTheEnemysBoxIsBuiltCounts)
{
    for (bool plain : {true, false}) {
        Battle battle;
        Target* first = battle.enemies[0];
        Target* second = battle.enemies[1];
        first->setPosition(50.f, 50.f);
        first->SetCollideInfo(engine::Rect(-10, -10, 20, 20));
        second->setPosition(100.f, 100.f);
        second->SetCollideInfo(engine::Rect(-2, -2, 4, 4));
        for (int i = 2; i < kEnemies; ++i)
            battle.enemies[i]->setPosition(5000.f, 5000.f);
        Target* atFirst = battle.bullets[0];
        Target* nearSecond = battle.bullets[3];
        atFirst->setPosition(50.f, 50.f);
        nearSecond->setPosition(108.f, 100.f);
        auto shoot = [&](QVObject* bullet) {
            return plain ? PlainPlayerHit(battle.manager, bullet) : battle.manager.PlayerHitLogic(bullet);
        };
        EXPECT_TRUE(shoot(atFirst));
        second->SetCollideInfo(engine::Rect(-10, -10, 20, 20));
        EXPECT_TRUE(shoot(nearSecond)) << (plain ? "plain walk" : "manager");
        EXPECT_EQ(second->hits, std::vector<int>{7}) << (plain ? "plain walk" : "manager");
    }
}
