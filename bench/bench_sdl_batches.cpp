// Draw batches and frame time of the offscreen SDL renderer for many sprites cut from one sheet, drawn through
// the scene graph over a background layer. The counters report the batches and quads of the last frame.
#include <benchmark/benchmark.h>

#include "engine/base/Director.h"
#include "engine/render/Texture2D.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"


#include <cstdlib>
#include <vector>

namespace {

using namespace engine;

// A 256x256 sheet of sixteen 64x64 cells, each its own colour.
Texture2D* makeSheet(Renderer& renderer)
{
    constexpr int size = 256;
    std::vector<Color4B> pixels(size * size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            int cell = (y / 64) * 4 + x / 64;
            bool edge = x % 64 < 4 || y % 64 < 4;
            pixels[std::size_t(y * size + x)] =
                edge ? Color4B(0, 0, 0, 0) : Color4B(uint8_t(cell * 16), uint8_t(255 - cell * 12), 160, 255);
        }
    }
    auto* sheet = new Texture2D();
    sheet->initWithRGBA(renderer, reinterpret_cast<const unsigned char*>(pixels.data()), size, size, "bench/sheet");
    return sheet;
}

void sheetSprites(benchmark::State& state)
{
    const int spriteCount = int(state.range(0));
    auto renderer = SdlRenderer::createOffscreen(480, 800);
    if (!renderer) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    Director* director = Director::getInstance();
    director->setRenderer(renderer.get());
    director->setFrameSize(Size(480, 800));
    director->setDesignResolutionSize(480, 800, ResolutionPolicy::SHOW_ALL);

    Texture2D* sheet = makeSheet(*renderer);
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(20, 30, 60, 255)));
    srand48(7);
    for (int i = 0; i < spriteCount; ++i) {
        int cell = i % 16;
        SpriteFrame* frame = SpriteFrame::create(sheet, Rect(float(cell % 4 * 64), float(cell / 4 * 64), 64, 64));
        Sprite* sprite = Sprite::createWithSpriteFrame(frame);
        sprite->setPosition(float(lrand48() % 480), float(lrand48() % 800));
        sprite->setRotation(float(lrand48() % 360));
        sprite->setScale(0.25f + float(lrand48() % 50) / 100.f);
        scene->addChild(sprite, int(lrand48() % 3));
    }
    director->runWithScene(scene);
    director->mainLoop(1.f / 60.f);

    for (auto _ : state) {
        director->mainLoop(1.f / 60.f);
    }
    state.counters["batches"] = double(renderer->lastFrameStats().batches);
    state.counters["quads"] = double(renderer->lastFrameStats().quads);

    Director::destroyInstance();
    sheet->release();
}

BENCHMARK(sheetSprites)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace


BENCHMARK_MAIN();
