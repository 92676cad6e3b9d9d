// The cost of ticking the frame-animation players of a screen full of enemies, and the heap allocations that
// steady playback makes (there should be none once every player has been through its frames once).
#include "AllocationCounter.h"

#include "Animation/QVAnimation.h"
#include "Animation/QVAnimationLogic.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kFrames = 4;

// An enemy as the animation files draw one: a body and two flames (one mirrored), four frames of two ticks.
std::unique_ptr<QVAnimation> EnemyAnimation()
{
    auto animation = std::make_unique<QVAnimation>();
    animation->SetPath("bench");
    animation->SetName("enemy");
    animation->SetWidth(64.f);
    animation->SetHeight(64.f);
    animation->SetOriginX(32.f);
    animation->SetOriginY(32.f);
    for (int f = 1; f <= kFrames; ++f) {
        auto* frame = new QVFrame();
        frame->SetDelay(2);
        for (int part = 0; part < 3; ++part) {
            auto* element = new QVElement();
            element->SetResDir("benchsheet");
            // Together with the resource directory this must match a name registered by AddSheet:
            // part 1 of frame 3 is benchsheet and flame3, registered as benchsheet_flame3.png.
            element->SetResName(part == 0 ? "body" + std::to_string(f) : "flame" + std::to_string(f));
            element->SetX(part == 0 ? 0.f : part == 1 ? 10.f : 40.f);
            element->SetY(part == 0 ? 0.f : 50.f);
            element->SetW(part == 0 ? 64.f : 14.f);
            element->SetH(part == 0 ? 64.f : 14.f);
            element->SetOriginX(7.f);
            element->SetOriginY(7.f);
            element->SetScaleX(1.f);
            element->SetScaleY(1.f);
            element->SetTransMode(part == 2 ? 1 : 0);
            // -1 has all 32 bits set, so alpha, red, green and blue are each 255: opaque white.
            element->SetArgb(-1);
            frame->AddElement(element);
        }
        animation->AddFrame(frame);
    }
    return animation;
}

// The sheet's frames, so that pooled sprites show real frames.
void AddSheet()
{
    engine::Director* director = engine::Director::getInstance();
    std::vector<unsigned char> pixels(128 * 128 * 4, 255);
    auto* texture = new engine::Texture2D();
    texture->initWithRGBA(*director->getRenderer(), pixels.data(), 128, 128, "benchsheet");
    for (int f = 1; f <= kFrames; ++f) {
        for (const char* part : {"body", "flame"}) {
            std::string name = std::string("benchsheet_") + part + std::to_string(f) + ".png";
            // All eight names share the same 32 by 32 corner of the white texture, since the
            // lookup by name matters here and the picture does not.
            engine::SpriteFrameCache::getInstance()->addSpriteFrame(
                engine::SpriteFrame::create(texture, engine::Rect(0, 0, 32, 32)), name);
        }
    }
}

void BM_TickEnemyPlayers(benchmark::State& state)
{
    // Log lines are dropped during the run so that writing them does not weigh on the timing; the
    // last statement clears this sink again.
    engine::setLogSink([](const std::string&) {});
    AddSheet();
    const int count = int(state.range(0));
    // The players get raw pointers to this animation and to their holder nodes, so both are
    // declared before the players and outlive them.
    auto animation = EnemyAnimation();
    engine::RefPtr<engine::Node> root = engine::Node::create();
    std::vector<engine::RefPtr<engine::Node>> holders;
    std::vector<std::unique_ptr<QVAnimationLogic>> players;
    for (int i = 0; i < count; ++i) {
        holders.emplace_back(engine::Node::create());
        root->addChild(holders.back().get());
        players.push_back(std::make_unique<QVAnimationLogic>(holders.back().get(), animation.get(), "", i % 2 == 1));
        // Every third player goes back and forth and the others loop, 67 and 133 of 200. Players 0
        // to 3 already cover all four pairings with the odd-even flag above.
        players.back()->SetType(i % 3 == 0 ? ANIM_PLAY_PINGPONG : ANIM_PLAY_LOOP);
    }
    // One full cycle fills every pool.
    for (int tick = 0; tick < 4 * kFrames * 2; ++tick) {
        // 4 * 4 * 2 makes 32 rounds; at two ticks a frame that is 16 frame steps, enough for a
        // player going back and forth to return to its start.
        for (auto& player : players)
            player->Tick(1.f / 60.f);
    }
    // Read after the warm-up, so that building the players and filling their pools is not counted.
    const std::size_t before = bench::heapAllocations();
    std::size_t ticks = 0;
    for (auto _ : state) {
        for (auto& player : players)
            player->Tick(1.f / 60.f);
        ++ticks;
    }
    // Taken before the counters are written, because adding a counter name to the state's map
    // allocates too.
    const std::size_t allocations = bench::heapAllocations() - before;
    // The figure is per tick of the whole crowd, not per player: 50 allocations over 1000 ticks
    // give 0.05. With no ticks the divisor becomes 1.
    state.counters["allocations_per_frame"] = double(allocations) / double(ticks ? ticks : 1);
    state.counters["players"] = double(count);
    players.clear();
    engine::setLogSink({});
}

BENCHMARK(BM_TickEnemyPlayers)->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
