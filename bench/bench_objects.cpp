// One frame of the object manager in a crowded battle: a grid of enemies, player bullets flying up and enemy
// bullets flying down, each bullet moving in its own tick and testing its targets through the hit rules, as the
// game's bullets do. Beside it, in the same run, a plain structure-of-arrays loop moves the same bullets and tests
// the same pairs with the same rectangle pre-test; the ratio of the two is the figure. The heap allocations of
// the steady frames are counted too (the aim is none).
#include "AllocationCounter.h"

#include "ObjectEx/QVObjectManager.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/scene/Layer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <climits>
#include <vector>

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr float kTop = 800.f;
constexpr float kBulletSpeed = 600.f;

// A bullet that flies straight and wraps from one edge to the other, so the crowd stays steady; it tests its
// targets each tick like the game's bullets and, to keep the pairs the same from frame to frame, is not spent.
class BenchBullet : public QVObject {
public:
    static BenchBullet* create() { return engine::createAndInit<BenchBullet>(); }
    void Tick(float dt) override
    {
        float y = getPositionY() + (IsPlayer() ? kBulletSpeed : -kBulletSpeed) * dt;
        if (y > kTop)
            y -= kTop;
        else if (y < 0.f)
            y += kTop;
        setPositionY(y);
        if (IsPlayer())
            ObjectManager()->PlayerHitLogic(this);
        else
            ObjectManager()->EnemyHitLogic(this);
    }
};

struct Crowd {
    int enemies;
    int playerBullets;
    int enemyBullets;
};

Crowd CrowdOf(const benchmark::State& state)
{
    return {int(state.range(0)), int(state.range(1)), int(state.range(2))};
}

// Positions spread over the screen on a fixed grid of the given count.
float GridX(int i, int n) { return 20.f + float((i * 37) % 440) + float(i) / float(n); }
float GridY(int i, int n, float top, float height) { return top + float((i * 53) % int(height)) + float(i) / float(n); }

// The battle as the manager holds it: enemies with boxes of 40 x 40 and HP that never runs out, a player plane, and
// bullets with boxes of 8 x 8.
class Battle {
public:
    explicit Battle(const Crowd& crowd)
    {
        engine::setLogSink([](const std::string&) {});
        engine::Director::getInstance();
        QVObjectManager* manager = ObjectManager();
        for (int i = 0; i < crowd.enemies; ++i)
            Add(QVObject::create(), OBJECT_ENEMY_PLANE, false, GridX(i, crowd.enemies),
                GridY(i, crowd.enemies, 400.f, 380.f), 20.f);
        player = Add(QVObject::create(), OBJECT_PLAYER_PLANE, true, 240.f, 120.f, 30.f);
        manager->RigisterPlayer(player);
        for (int i = 0; i < crowd.playerBullets; ++i)
            Add(BenchBullet::create(), OBJECT_COMMON_WEAPON, true, GridX(i, crowd.playerBullets),
                GridY(i, crowd.playerBullets, 0.f, 800.f), 4.f);
        for (int i = 0; i < crowd.enemyBullets; ++i)
            Add(BenchBullet::create(), OBJECT_COMMON_WEAPON, false, GridX(i, crowd.enemyBullets),
                GridY(i, crowd.enemyBullets, 0.f, 800.f), 4.f);
        engine::AutoreleasePool::getInstance().clear();
    }
    ~Battle()
    {
        QVObjectManager* manager = ObjectManager();
        manager->RigisterPlayer(nullptr);
        manager->CleanAllObject();
        manager->Tick(kFrame);
        engine::setLogSink({});
    }

    QVObject* player = nullptr;
    engine::RefPtr<engine::Layer> layer = engine::Layer::create();

private:
    QVObject* Add(QVObject* object, int type, bool isPlayer, float x, float y, float half)
    {
        object->SetObjectType(type);
        object->SetIsPlayer(isPlayer);
        object->SetHP(INT_MAX);
        object->SetCollideInfo(engine::Rect(-half, -half, 2 * half, 2 * half));
        object->setPosition(x, y);
        layer->addChild(object);
        if (IsWeaponType(type))
            ObjectManager()->addWeapon(object);
        else
            ObjectManager()->addPlane(object);
        return object;
    }
};

// The same crowd as plain arrays: move every bullet, then the rectangle test of every player bullet against the
// enemies up to its first hit and of every enemy bullet against the player.
class PlainCrowd {
public:
    explicit PlainCrowd(const Crowd& crowd)
    {
        for (int i = 0; i < crowd.enemies; ++i)
            AddBox(enemy, GridX(i, crowd.enemies), GridY(i, crowd.enemies, 400.f, 380.f), 20.f);
        for (int i = 0; i < crowd.playerBullets; ++i)
            AddBox(mine, GridX(i, crowd.playerBullets), GridY(i, crowd.playerBullets, 0.f, 800.f), 4.f);
        for (int i = 0; i < crowd.enemyBullets; ++i)
            AddBox(theirs, GridX(i, crowd.enemyBullets), GridY(i, crowd.enemyBullets, 0.f, 800.f), 4.f);
    }
    int Frame(float dt)
    {
        Move(mine, kBulletSpeed * dt);
        Move(theirs, -kBulletSpeed * dt);
        int hits = 0;
        for (std::size_t b = 0; b < mine.x.size(); ++b) {
            for (std::size_t e = 0; e < enemy.x.size(); ++e) {
                if (Overlap(mine, b, enemy, e)) {
                    ++hits;
                    break;
                }
            }
        }
        for (std::size_t b = 0; b < theirs.x.size(); ++b)
            hits += std::abs(theirs.x[b] - 240.f) <= 34.f && std::abs(theirs.y[b] - 120.f) <= 34.f;
        return hits;
    }

private:
    struct Boxes {
        std::vector<float> x, y, half;
    };
    static void AddBox(Boxes& boxes, float x, float y, float half)
    {
        boxes.x.push_back(x);
        boxes.y.push_back(y);
        boxes.half.push_back(half);
    }
    static void Move(Boxes& boxes, float dy)
    {
        for (float& y : boxes.y) {
            y += dy;
            y = y > kTop ? y - kTop : (y < 0.f ? y + kTop : y);
        }
    }
    static bool Overlap(const Boxes& a, std::size_t i, const Boxes& b, std::size_t k)
    {
        const float reach = a.half[i] + b.half[k];
        return std::abs(a.x[i] - b.x[k]) <= reach && std::abs(a.y[i] - b.y[k]) <= reach;
    }
    Boxes enemy, mine, theirs;
};

double Seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

void BM_ObjectManagerFrame(benchmark::State& state)
{
    const Crowd crowd = CrowdOf(state);
    Battle battle(crowd);
    PlainCrowd plain(crowd);
    QVObjectManager* manager = ObjectManager();
    manager->Tick(kFrame);
    double managerSeconds = 0.0, plainSeconds = 0.0;
    long frames = 0;
    int plainHits = 0;
    const std::size_t allocationsBefore = bench::heapAllocations();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        manager->Tick(kFrame);
        const auto middle = std::chrono::steady_clock::now();
        plainHits += plain.Frame(kFrame);
        const auto end = std::chrono::steady_clock::now();
        managerSeconds += Seconds(middle - start);
        plainSeconds += Seconds(end - middle);
        ++frames;
    }
    benchmark::DoNotOptimize(plainHits);
    state.counters["manager_us"] = managerSeconds / double(frames) * 1e6;
    state.counters["plain_us"] = plainSeconds / double(frames) * 1e6;
    state.counters["ratio"] = plainSeconds > 0.0 ? managerSeconds / plainSeconds : 0.0;
    state.counters["allocs_per_frame"] = double(bench::heapAllocations() - allocationsBefore) / double(frames);
}

BENCHMARK(BM_ObjectManagerFrame)
    ->ArgNames({"enemies", "player_bullets", "enemy_bullets"})
    ->ArgsProduct({{50, 200, 500}, {100, 500}, {200, 1000}})
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
