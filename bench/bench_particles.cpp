// Particle runtime costs: one frame of 30 issued effects of 100 live particles each, with the heap allocations
// of a steady frame, and the start-up of the effect manager over the fifty default effects.
#include "AllocationCounter.h"

#include "Particle/ParticleEffect.h"
#include "Particle/ParticleLogic.h"
#include "Particle/QVEffectManager.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Registers an opaque white square as a frame of its own. The director must already have a
// renderer to hand, as the texture is created through it.
void addFrame(const std::string& name, int size)
{
    // A name already in the cache is left alone, so repeated calls from later iterations create no
    // second texture.
    if (engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name))
        return;
    std::vector<unsigned char> pixels(std::size_t(size) * size * 4, 255);
    auto* texture = new engine::Texture2D();
    texture->initWithRGBA(*engine::Director::getInstance()->getRenderer(), pixels.data(), size, size, name);
    engine::SpriteFrame* frame = engine::SpriteFrame::create(texture, engine::Rect(0, 0, float(size), float(size)));
    // Gives up the reference that came from new, and only after the frame has been built from the
    // texture.
    texture->release();
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame, name);
}

// The scene is started once, and both the scene and its layer are reused by every later call of
// the benchmark.
engine::Node* sceneLayer()
{
    static engine::Node* layer = [] {
        engine::Scene* scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        engine::Layer* child = engine::Layer::create();
        scene->addChild(child);
        return static_cast<engine::Node*>(child);
    }();
    return layer;
}

// A scaled value's lines: low and high ranges, then a two-point curve from `from` to `to`.
std::string scaled(const char* header, bool activeLine, float low, float high, float from = 1.f, float to = 1.f)
{
    // Each range is written with equal ends, so low and high are fixed numbers rather than spans
    // to draw from. The scaling and timeline counts must match the two s and two t lines that
    // follow them.
    std::string text = std::string("- ") + header + " -\n";
    // Only some sections carry this line; the callers pass true for Velocity, Angle, Rotation,
    // Wind and Gravity.
    if (activeLine)
        text += "active: true\n";
    text += "lowMin: " + std::to_string(low) + "\nlowMax: " + std::to_string(low) + "\n";
    text += "highMin: " + std::to_string(high) + "\nhighMax: " + std::to_string(high) + "\n";
    text += "relative: false\nscalingCount: 2\ns: " + std::to_string(from) + "\ns: " + std::to_string(to) + "\n";
    text += "timelineCount: 2\nt: 0\nt: 1\n";
    return text;
}

// One continuous emitter that keeps 100 particles alive, every per-particle value changing over the life.
std::string hundredParticleEffect()
{
    std::string text = "name: swarm\n- Delay -\nactive: false\n- Duration -\nlowMin: 1000\nlowMax: 1000\n";
    // Equal minimum and maximum hold the population at 100, so the work per frame stays level.
    text += "- Count -\nmin: 100\nmax: 100\n";
    text += scaled("Emission", false, 100.f, 100.f);
    text += scaled("Life", false, 600.f, 1200.f, 0.f, 1.f);
    text += "- Life Offset -\nactive: false\n- X Offset -\nactive: false\n- Y Offset -\nactive: false\n";
    text += "- Spawn Shape -\nshape: ellipse\nedges: false\nside: both\n";
    text += scaled("Spawn Width", false, 60.f, 60.f);
    text += scaled("Spawn Height", false, 60.f, 60.f);
    text += scaled("Scale", false, 16.f, 4.f, 0.f, 1.f);
    text += scaled("Velocity", true, 120.f, 20.f, 0.f, 1.f);
    text += scaled("Angle", true, 0.f, 360.f, 0.f, 1.f);
    text += scaled("Rotation", true, 0.f, 180.f, 0.f, 1.f);
    text += scaled("Wind", true, 10.f, 10.f);
    text += scaled("Gravity", true, -30.f, -30.f);
    // Six numbers make two colours of three parts each, (1, 1, 1) at time 0 and (1, 0.3, 0) at
    // time 1.
    text += "- Tint -\ncolorsCount: 6\nc: 1\nc: 1\nc: 1\nc: 1\nc: 0.3\nc: 0\ntimelineCount: 2\nt: 0\nt: 1\n";
    text += scaled("Transparency", false, 1.f, 0.f, 0.f, 1.f);
    text += "- Options -\nattached: false\ncontinuous: true\naligned: false\nadditive: true\nbehind: false\n";
    text += "- Image Path -\ndot.png\n";
    return text;
}

void BM_ThirtyEffectsOfHundredParticles(benchmark::State& state)
{
    engine::setLogSink([](const std::string&) {});
    // Registered before the effect is loaded; the end of the name matches the dot.png that the
    // effect text gives as its image path.
    addFrame("particleAtlas0_dot.png", 32);
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "bench_particles";
    std::filesystem::create_directories(dir / "particle" / "bench");
    // The unnamed stream closes at the end of the statement, so the text is complete on disk
    // before LoadEffect asks for it.
    std::ofstream(dir / "particle" / "bench" / "swarm.p") << hundredParticleEffect();
    engine::FileUtils::getInstance()->setSearchPaths({dir.string() + "/"});

    QVEffectManager manager;
    manager.LoadEffect("bench/swarm.p", kParticleAtlas);
    ParticleLogic pool;
    // The manager must have loaded the effect first. The pool size of 30 matches the loop below,
    // which uses each CreateEffect result at once without testing it.
    pool.InitEffectObject("bench/swarm.p", 30, manager);
    for (int i = 0; i < 30; ++i)
        pool.CreateEffect(sceneLayer(), float(16 * i), float(20 * i), 7)->setContinuous();
    // A fixed step, not measured time, so every run simulates the same motion; the 240 warm-up
    // frames amount to 4 seconds.
    const float dt = 1.f / 60.f;
    // Warm up until every emitter made its sprites and the free lists carry the turnover.
    for (int frame = 0; frame < 240; ++frame)
        pool.Tick(dt);

    std::size_t allocationsBefore = bench::heapAllocations();
    long frames = 0;
    for (auto _ : state) {
        pool.Tick(dt);
        ++frames;
    }
    // Read straight after the loop, before the counters below, whose names and map entries may
    // allocate themselves.
    std::size_t steadyAllocations = bench::heapAllocations() - allocationsBefore;

    // Counted once at the end as a check on the load: 30 effects of 100 particles should give
    // about 3000.
    long live = 0;
    for (int i = 0; i < pool.GetPoolSize(); ++i) {
        for (const auto& emitter : pool.GetEffect(i)->getEmitters())
            live += emitter->getActiveCount();
    }
    state.counters["live_particles"] = double(live);
    state.counters["allocations_per_frame"] = frames ? double(steadyAllocations) / double(frames) : 0.0;
    // Effects are cleaned and the autorelease pool drained while the pool and its manager still
    // exist, as locals go only at the end of the function.
    pool.CleanEffect();
    engine::AutoreleasePool::getInstance().clear();
    std::filesystem::remove_all(dir);
    engine::setLogSink({});
}
BENCHMARK(BM_ThirtyEffectsOfHundredParticles)->Unit(benchmark::kMicrosecond);

// Each iteration starts from a new manager, so nothing loaded earlier in it is reused. Its
// construction and destruction fall inside the timed part, while making frames and draining the
// autorelease pool do not.
void BM_LoadAllEffectAndPreLoad(benchmark::State& state)
{
    engine::setLogSink([](const std::string&) {});
    engine::FileUtils::getInstance()->setSearchPaths({std::string(QV_SOURCE_DIR) + "/data/"});
    long instances = 0;
    for (auto _ : state) {
        QVEffectManager manager;
        manager.LoadAllEffect();
        state.PauseTiming();
        // The sheets come from the data builder; frames of the same names stand in for them here.
        for (const EffectResInfo& row : manager.GetEffectTable()) {
            // Runs between the two timed steps because the frame names are known only once the
            // effects are loaded, and the frames should be in place before PreLoad. After the
            // first iteration addFrame finds them all cached.
            for (const auto& emitter : manager.GetPrototype("p0/" + row.name + ".p")->getEmitters())
                addFrame(emitter->getFrameName(), 32);
        }
        state.ResumeTiming();
        manager.PreLoad();
        // Reset each time so that the counter reports the instances of one start-up, not the sum
        // over iterations.
        instances = 0;
        for (const EffectResInfo& row : manager.GetEffectTable())
            instances += manager.GetPool("p0/" + row.name + ".p")->GetPoolSize();
        state.PauseTiming();
        engine::AutoreleasePool::getInstance().clear();
        state.ResumeTiming();
    }
    state.counters["instances"] = double(instances);
    engine::setLogSink({});
}
BENCHMARK(BM_LoadAllEffectAndPreLoad)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
