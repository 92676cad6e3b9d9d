// The object manager's battle frame with the real bullet kinds: every bullet moved by its motion action, then the
// manager's tick, which ticks every registered object and runs every hit test (each player bullet against each
// enemy, each enemy bullet against the player), over a grid of enemy and bullet counts. Beside it, in the same run,
// a plain structure-of-arrays loop moves the same bullets and tests the same pairs with axis-aligned boxes; the
// figure is the ratio of the two. Both keep a steady state: no pair overlaps and the frame time alternates in sign,
// so the bullets swing back and forth and none leaves or hits. Heap allocations of a steady frame are counted too.
#include "AllocationCounter.h"

#include "ObjectEx/Plane/QVPlayerPlane.h"
#include "ObjectEx/QVObjectManager.h"
#include "ObjectEx/Weapon/QVMoveBy.h"
#include "ObjectEx/Weapon/QVWeapon.h"
#include "Scene/GameScene.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/ResolutionPolicy.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr float kBulletSpeed = 240.f;

// Grid positions: n points spread over a band of the screen, so that the bands never overlap each other.
engine::Vec2 gridPoint(int i, int n, float top, float bottom)
{
    const int columns = 25;
    const int rows = (n + columns - 1) / columns;
    const float x = 20.f + 440.f * float(i % columns) / float(columns - 1);
    const float y = rows > 1 ? bottom + (top - bottom) * float(i / columns) / float(rows - 1) : bottom;
    return {x, y};
}

// The same frame as plain arrays: positions, velocities and boxes.
struct PlainBattle {
    std::vector<float> x, y, vx, vy;
    std::vector<float> minX, minY, maxX, maxY;  // enemy boxes
    int playerBullets = 0;
    float playerBox[4] = {};
    int hits = 0;

    void frame(float dt)
    {
        const std::size_t n = x.size();
        for (std::size_t i = 0; i < n; ++i) {
            x[i] += vx[i] * dt;
            y[i] += vy[i] * dt;
        }
        for (std::size_t i = 0; i < n; ++i) {
            if (x[i] < -100.f || x[i] > 580.f || y[i] < -100.f || y[i] >= 900.f)
                continue;
            const float bx0 = x[i] - 4.f, by0 = y[i] - 4.f, bx1 = x[i] + 4.f, by1 = y[i] + 4.f;
            if (int(i) < playerBullets) {
                for (std::size_t e = 0; e < minX.size(); ++e) {
                    if (bx0 <= maxX[e] && bx1 >= minX[e] && by0 <= maxY[e] && by1 >= minY[e]) {
                        ++hits;
                        break;
                    }
                }
            } else if (bx0 <= playerBox[2] && bx1 >= playerBox[0] && by0 <= playerBox[3] && by1 >= playerBox[1]) {
                ++hits;
            }
        }
    }
};

class ManagedBattle {
public:
    ManagedBattle(int enemies, int playerBullets, int enemyBullets)
    {
        engine::Director::getInstance()->setDesignResolutionSize(480, 800, engine::ResolutionPolicy::SHOW_ALL);
        m_scene = GameScene::create();
        m_scene->onEnter();
        ObjectManager()->SetGameSceneNode(m_scene.get());
        m_player = QVPlayerPlane::create();
        m_player->SetObjectType(OBJECT_PLAYER_PLANE);
        m_player->setPosition(240.f, 30.f);
        m_player->SetCollideInfo(engine::Rect(-9.f, -12.f, 18.f, 24.f));
        m_scene->GetNodeByZOrder(4)->addChild(m_player.get());
        // Ticked as in a battle and past its start-up invincibility, so that every enemy bullet runs its hit test.
        m_player->SetInvincibleTime(0.f);
        ObjectManager()->addPlane(m_player.get());
        ObjectManager()->RigisterPlayer(m_player.get());
        for (int i = 0; i < enemies; ++i) {
            QVObject* enemy = QVObject::create();
            enemy->SetObjectType(OBJECT_ENEMY_PLANE);
            enemy->SetCollideInfo(engine::Rect(-6.f, -6.f, 12.f, 12.f));
            enemy->setPosition(gridPoint(i, enemies, 790.f, 560.f));
            m_scene->GetNodeByZOrder(1)->addChild(enemy);
            ObjectManager()->addPlane(enemy);
            m_plain.minX.push_back(enemy->getPositionX() - 6.f);
            m_plain.minY.push_back(enemy->getPositionY() - 6.f);
            m_plain.maxX.push_back(enemy->getPositionX() + 6.f);
            m_plain.maxY.push_back(enemy->getPositionY() + 6.f);
        }
        m_plain.playerBox[0] = 240.f - 9.f;
        m_plain.playerBox[1] = 30.f - 12.f;
        m_plain.playerBox[2] = 240.f + 9.f;
        m_plain.playerBox[3] = 30.f + 12.f;
        m_plain.playerBullets = playerBullets;
        for (int i = 0; i < playerBullets; ++i)
            addBullet(true, gridPoint(i, playerBullets, 330.f, 120.f), 270.f);
        for (int i = 0; i < enemyBullets; ++i)
            addBullet(false, gridPoint(i, enemyBullets, 520.f, 360.f), 45.f + 90.f * float(i % 4));
    }

    ~ManagedBattle()
    {
        ObjectManager()->CleanAllObject();
        ObjectManager()->Tick(0.f);
        ObjectManager()->RigisterPlayer(nullptr);
        ObjectManager()->SetGameSceneNode(nullptr);
        engine::Director::getInstance()->getActionManager()->removeAllActions();
        m_scene->onExit();
    }

    void frame(float dt)
    {
        engine::Director::getInstance()->getActionManager()->update(dt);
        ObjectManager()->Tick(dt);
    }
    PlainBattle& plain() { return m_plain; }
    engine::Node* bulletLayer() const { return m_scene->GetNodeByZOrder(2); }
    int live() const
    {
        int n = 0;
        for (int i = 0; i < ObjectManager()->GetPlayerBullets().count; ++i)
            n += ObjectManager()->GetPlayerBullets().slots[std::size_t(i)] != nullptr;
        for (int i = 0; i < ObjectManager()->GetEnemyBullets().count; ++i)
            n += ObjectManager()->GetEnemyBullets().slots[std::size_t(i)] != nullptr;
        return n;
    }

private:
    void addBullet(bool isPlayer, engine::Vec2 at, float degree)
    {
        auto* bullet = static_cast<QVWeapon*>(
            ObjectManager()->CreateObject(0, m_scene->GetNodeByZOrder(2), OBJECT_COMMON_WEAPON, isPlayer));
        bullet->Init(0);
        bullet->SetCollideInfo(engine::Rect(-4.f, -4.f, 8.f, 8.f));
        bullet->setPosition(at);
        bullet->SetBulletDegree(degree);
        bullet->runAction(QVMoveBy::create(kBulletSpeed, kBulletSpeed, kBulletSpeed, degree, 0.f, 0.f, false, false));
        const float radians = degree * 0.017453292f;
        m_plain.x.push_back(at.x);
        m_plain.y.push_back(at.y);
        m_plain.vx.push_back(kBulletSpeed * std::cos(radians));
        m_plain.vy.push_back(-kBulletSpeed * std::sin(radians));
    }

    engine::RefPtr<GameScene> m_scene;
    engine::RefPtr<QVPlayerPlane> m_player;
    PlainBattle m_plain;
};

void BM_ObjectManagerFrame(benchmark::State& state)
{
    engine::setLogSink([](const std::string&) {});
    ManagedBattle battle(int(state.range(0)), int(state.range(1)), int(state.range(2)));
    const int bullets = battle.live();
    using Clock = std::chrono::steady_clock;
    Clock::duration managed{}, plain{};
    std::size_t allocations = 0;
    long frames = 0;
    float dt = kFrame;
    for (auto _ : state) {
        const std::size_t before = bench::heapAllocations();
        const auto t0 = Clock::now();
        battle.frame(dt);
        const auto t1 = Clock::now();
        allocations += bench::heapAllocations() - before;
        battle.plain().frame(dt);
        const auto t2 = Clock::now();
        managed += t1 - t0;
        plain += t2 - t1;
        dt = -dt;
        ++frames;
    }
    benchmark::DoNotOptimize(battle.plain().hits);
    const double managedUs = std::chrono::duration<double, std::micro>(managed).count() / double(frames);
    const double plainUs = std::chrono::duration<double, std::micro>(plain).count() / double(frames);
    state.counters["manager_us"] = managedUs;
    state.counters["plain_us"] = plainUs;
    state.counters["ratio"] = plainUs > 0.0 ? managedUs / plainUs : 0.0;
    state.counters["allocations_per_frame"] = double(allocations) / double(frames);
    state.counters["bullets_kept"] = double(battle.live()) / double(bullets);
    engine::setLogSink({});
}
BENCHMARK(BM_ObjectManagerFrame)
    ->ArgsProduct({{50, 200, 500}, {100, 500}, {200, 1000}})
    ->ArgNames({"enemies", "player_bullets", "enemy_bullets"})
    ->Unit(benchmark::kMicrosecond);

// A pattern that outruns a full enemy-bullet registry: each shot it asks for is refused into its pool. The figure
// is the time of one refusal, every registry it could look at as full as a battle can make it.
void BM_RefusedShot(benchmark::State& state)
{
    engine::setLogSink([](const std::string&) {});
    {
        ManagedBattle battle(QVObjectManager::kEnemyCapacity - 1, QVObjectManager::kPlayerBulletCapacity,
                             QVObjectManager::kEnemyBulletCapacity);
        for (auto _ : state)
            benchmark::DoNotOptimize(
                ObjectManager()->CreateObject(0, battle.bulletLayer(), OBJECT_COMMON_WEAPON, false));
    }
    engine::setLogSink({});
}
BENCHMARK(BM_RefusedShot)->Unit(benchmark::kNanosecond);

} // namespace

BENCHMARK_MAIN();
