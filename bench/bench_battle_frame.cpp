// The heavy battle frame on the default data set: 100 enemy planes, 500 player bullets flying up, 1000 enemy
// bullets flying down and 30 effects, every object the game's own (planes from their rows, bullets with their
// motion actions and hit steps, pooled effects). Bullets that leave the screen or hit are fired again from the
// pools, so the crowd stays steady. Reported: the logic of one frame (actions, the object manager, the effects)
// beside a plain structure-of-arrays loop doing the same moves and the same tests in the same run; the same frame
// drawn by the offscreen SDL renderer; and the heap allocations of a steady frame.
#include "AllocationCounter.h"

#include "DB/DBManager.h"
#include "DataBase/DataBase.h"
#include "ObjectEx/Plane/QVEnemyPlane.h"
#include "ObjectEx/Plane/QVPlayerPlane.h"
#include "ObjectEx/QVObjectManager.h"
#include "ObjectEx/Weapon/QVWeapon.h"
#include "Particle/QVEffectManager.h"
#include "Scene/GameScene.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/ResolutionPolicy.h"
#include "engine/platform/AssetsDirectory.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"

#if defined(QV_HAS_SDL)
#include "engine/render/sdl/SdlRenderer.h"
#endif

#include <benchmark/benchmark.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kEnemies = 100;
constexpr int kPlayerBullets = 500;
constexpr int kEnemyBullets = 1000;
constexpr int kEffects = 30;
constexpr int kPlayerShot = 15;
constexpr int kEnemyShot = 0;
constexpr float kShotSpeed = 500.f;
constexpr int kEnemyModel = 0;

float SpreadX(int i) { return 20.f + float((i * 37) % 440); }
float SpreadY(int i, float low, int range) { return low + float((i * 53) % range); }

// The crowd on the built data set, in a battle scene of its own.
class HeavyBattle {
public:
    HeavyBattle()
    {
        engine::setLogSink([](const std::string&) {});
        engine::Director* director = engine::Director::getInstance();
        director->setDesignResolutionSize(480, 800, engine::ResolutionPolicy::SHOW_ALL);
        engine::AssetsDirectory::getInstance().setRoot(std::string(QV_BINARY_DIR) + "/data-tree");
        engine::FileUtils::destroyInstance();
        DataBaseSystem()->Release();
        DataBaseSystem()->Initial(nullptr);
        DBManager()->Reset();
        EffectManager()->LoadAllEffect();
        EffectManager()->PreLoad();
        scene = engine::Scene::create();
        director->runWithScene(scene);
        battle = GameScene::create();
        scene->addChild(battle);
        QVObjectManager* manager = ObjectManager();
        manager->SetGameSceneNode(battle);
        // Off to the side, so enemy bullets test against it every frame and never hit.
        player = dynamic_cast<QVPlayerPlane*>(manager->CreateObject(0, battle->GetNodeByZOrder(4), OBJECT_PLAYER_PLANE, true));
        player->Init(0);
        player->SetInvincibleTime(0.f);
        player->setPosition(-60.f, 100.f);
        manager->RigisterPlayer(player);
        for (int i = 0; i < kEnemies; ++i) {
            QVObject* enemy = manager->CreateObject(kEnemyModel, battle->GetNodeByZOrder(1), OBJECT_ENEMY_PLANE, false);
            enemy->Init(kEnemyModel);
            enemy->SetHP(INT_MAX);
            enemy->setPosition(SpreadX(i), SpreadY(i, 420.f, 360));
        }
        for (int i = 0; i < kEffects; ++i)
            EffectManager()->CreateEffect(battle->GetNodeByZOrder(7), "p0/boom_s.p", SpreadX(i * 7),
                                          SpreadY(i * 7, 100.f, 600), 7, true, true);
        Refill();
        for (int i = 0; i < 120; ++i)
            Frame();
    }
    ~HeavyBattle()
    {
        QVObjectManager* manager = ObjectManager();
        manager->RigisterPlayer(nullptr);
        manager->SetGameSceneNode(nullptr);
        EffectManager()->CleanEffects();
        manager->ReleaseAllObjects();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::Director::getInstance()->getRunningScene()->removeAllChildren();
        engine::setLogSink({});
    }

    void Frame()
    {
        engine::Director::getInstance()->mainLoop(kFrame);
        ObjectManager()->Tick(kFrame);
        EffectManager()->Tick(kFrame);
        Refill();
    }

private:
    template <class R>
    static int Count(const R& registry)
    {
        int live = 0;
        for (int i = 0; i < registry.count; ++i)
            live += registry.slots[std::size_t(i)] && !registry.slots[std::size_t(i)]->NeedClean();
        return live;
    }
    // Fires bullets again from the pools until the crowd is whole, as the shooters of a battle keep it.
    void Refill()
    {
        QVObjectManager* manager = ObjectManager();
        for (int n = Count(manager->GetPlayerBullets()); n < kPlayerBullets; ++n)
            Shoot(kPlayerShot, true, 270.f, SpreadX(next), 0.f);
        for (int n = Count(manager->GetEnemyBullets()); n < kEnemyBullets; ++n)
            Shoot(kEnemyShot, false, 90.f, SpreadX(next), 800.f);
    }
    void Shoot(int id, bool mine, float degree, float x, float y)
    {
        auto* bullet = dynamic_cast<QVWeapon*>(
            ObjectManager()->CreateObject(id, battle->GetNodeByZOrder(2), OBJECT_COMMON_WEAPON, mine));
        if (!bullet)
            return;
        bullet->Init(id);
        bullet->setPosition(x, y + float(next % 97));
        bullet->SetAttack(1);
        bullet->SetBulletSpeed(kShotSpeed);
        bullet->SetBulletDegree(degree);
        bullet->CalcBulletDegree();
        bullet->SetShooterLogic(player->GetShooterLogics().empty() ? nullptr : player->GetShooterLogics().front());
        bullet->InitAction();
        ++next;
    }

    engine::Scene* scene = nullptr;
    GameScene* battle = nullptr;
    QVPlayerPlane* player = nullptr;
    int next = 0;
};

// The same crowd as plain arrays: bullets move along their direction, leave at the same bounds and come back at
// their edge, player bullets test the enemies' boxes to their first hit and enemy bullets the player's box.
class PlainCrowd {
public:
    PlainCrowd()
    {
        for (int i = 0; i < kEnemies; ++i)
            Add(enemies, SpreadX(i), SpreadY(i, 420.f, 360), 0.f, 20.f);
        for (int i = 0; i < kPlayerBullets; ++i)
            Add(mine, SpreadX(i), SpreadY(i, 0.f, 800), kShotSpeed, 4.f);
        for (int i = 0; i < kEnemyBullets; ++i)
            Add(theirs, SpreadX(i), SpreadY(i, 0.f, 800), -kShotSpeed, 4.f);
    }
    int Frame(float dt)
    {
        int hits = 0;
        for (std::size_t b = 0; b < mine.x.size(); ++b) {
            Move(mine, b, dt, 0.f);
            for (std::size_t e = 0; e < enemies.x.size(); ++e) {
                if (Overlap(mine, b, enemies, e)) {
                    ++hits;
                    mine.y[b] = 0.f;
                    break;
                }
            }
        }
        for (std::size_t b = 0; b < theirs.x.size(); ++b) {
            Move(theirs, b, dt, 800.f);
            hits += std::abs(theirs.x[b] + 60.f) <= 13.f && std::abs(theirs.y[b] - 100.f) <= 16.f;
        }
        return hits;
    }

private:
    struct Boxes {
        std::vector<float> x, y, vy, half;
    };
    static void Add(Boxes& boxes, float x, float y, float vy, float half)
    {
        boxes.x.push_back(x);
        boxes.y.push_back(y);
        boxes.vy.push_back(vy);
        boxes.half.push_back(half);
    }
    static void Move(Boxes& boxes, std::size_t i, float dt, float restart)
    {
        boxes.y[i] += boxes.vy[i] * dt;
        if (boxes.y[i] < -100.f || boxes.y[i] >= 900.f || boxes.x[i] < -100.f || boxes.x[i] > 580.f)
            boxes.y[i] = restart;
    }
    static bool Overlap(const Boxes& a, std::size_t i, const Boxes& b, std::size_t k)
    {
        const float reach = a.half[i] + b.half[k];
        return std::abs(a.x[i] - b.x[k]) <= reach && std::abs(a.y[i] - b.y[k]) <= reach;
    }
    Boxes enemies, mine, theirs;
};

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_HeavyBattleLogic(benchmark::State& state)
{
    engine::Director::destroyInstance();
    HeavyBattle battle;
    PlainCrowd plain;
    double gameSeconds = 0.0, plainSeconds = 0.0;
    long frames = 0;
    int hits = 0;
    const std::size_t before = bench::heapAllocations();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        battle.Frame();
        const auto middle = std::chrono::steady_clock::now();
        hits += plain.Frame(kFrame);
        const auto end = std::chrono::steady_clock::now();
        gameSeconds += Seconds(middle - start);
        plainSeconds += Seconds(end - middle);
        ++frames;
    }
    // Counted before the counters below are written: their map's nodes are the benchmark's, not the frame's.
    const std::size_t allocations = bench::heapAllocations() - before;
    benchmark::DoNotOptimize(hits);
    state.counters["game_us"] = gameSeconds / double(frames) * 1e6;
    state.counters["plain_us"] = plainSeconds / double(frames) * 1e6;
    state.counters["ratio"] = plainSeconds > 0.0 ? gameSeconds / plainSeconds : 0.0;
    state.counters["allocs_per_frame"] = double(allocations) / double(frames);
}
BENCHMARK(BM_HeavyBattleLogic)->Unit(benchmark::kMicrosecond);

#if defined(QV_HAS_SDL)
void BM_HeavyBattleDrawn(benchmark::State& state)
{
    engine::Director::destroyInstance();
    std::unique_ptr<engine::SdlRenderer> renderer = engine::SdlRenderer::createOffscreen(480, 800);
    if (!renderer) {
        state.SkipWithError("no offscreen renderer here");
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    director->setRenderer(renderer.get());
    director->setFrameSize(engine::Size(480, 800));
    {
        HeavyBattle battle;
        const std::size_t before = bench::heapAllocations();
        long frames = 0;
        for (auto _ : state) {
            battle.Frame();
            ++frames;
        }
        state.counters["allocs_per_frame"] = double(bench::heapAllocations() - before) / double(frames);
    }
    engine::Director::destroyInstance();
}
BENCHMARK(BM_HeavyBattleDrawn)->Unit(benchmark::kMillisecond);
#endif

} // namespace

BENCHMARK_MAIN();
