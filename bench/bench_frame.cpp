// The cost of one steady frame (actions, per-frame callbacks, the scene visit through the null renderer) for
// thousands of sprites that each run an endless move, and the heap allocations such a frame makes.
#include "AllocationCounter.h"

#include "engine/actions/MoveActions.h"
#include "engine/actions/Repeat.h"
#include "engine/base/Director.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr float kFrame = 1.f / 60.f;

// A scene of `count` sprites cut from one 256 x 256 sheet, each drifting for ever; one sprite in ten also
// has a per-frame callback.
void buildScene(engine::Director* director, int count)
{
    std::vector<unsigned char> pixels(256 * 256 * 4, 255);
    auto* texture = new engine::Texture2D();
    texture->initWithRGBA(*director->getRenderer(), pixels.data(), 256, 256, "bench-sheet");
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    for (int i = 0; i < count; ++i) {
        auto* frame = engine::SpriteFrame::create(texture, engine::Rect(float(i % 8) * 32.f, 0.f, 32.f, 32.f));
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(frame);
        sprite->setPosition(float(i % 480), float((i / 480) % 800));
        scene->addChild(sprite, i % 3);
        auto* drift = engine::MoveBy::create(1.f + float(i % 5) * 0.25f, engine::Vec2(4.f, 2.5f));
        sprite->runAction(engine::RepeatForever::create(drift));
        if (i % 10 == 0) {
            sprite->schedule([sprite](float dt) { sprite->setRotation(sprite->getRotation() + dt * 90.f); }, "spin");
        }
    }
    texture->release();
}

void BM_Frame(benchmark::State& state)
{
    engine::Director::destroyInstance();
    engine::Director* director = engine::Director::getInstance();
    engine::NullRenderer renderer;
    director->setRenderer(&renderer);
    buildScene(director, int(state.range(0)));
    // Let the first frames grow every list to its steady size.
    for (int i = 0; i < 5; ++i) {
        director->mainLoop(kFrame);
    }
    std::size_t before = bench::heapAllocations();
    for (auto _ : state) {
        director->mainLoop(kFrame);
    }
    std::size_t allocations = bench::heapAllocations() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(double(allocations) / double(state.iterations() ? state.iterations() : 1));
    state.counters["quads"] = double(renderer.lastFrameStats().quads);
    state.counters["batches"] = double(renderer.lastFrameStats().batches);
    state.counters["sprites"] = double(state.range(0));
    director->setRenderer(nullptr);
    engine::Director::destroyInstance();
}

BENCHMARK(BM_Frame)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
