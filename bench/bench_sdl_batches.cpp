// Frame time and draw batches of the SDL renderer for scenes drawn through the scene graph, on each offscreen
// backend (0: software, 1: GL) in the same run, and in a window where one can be opened (2):
//   sheetSprites   5,000 rotated, scaled sprites cut from one sheet over a background layer;
//   battleLike     100 planes, 1,500 small bullets and 3,000 additive particles;
//   clippedSprites 300 sprites under a full-screen dark layer clipped by an inverted stencil, as the tutorial's
//                  highlight draws (hole 0: neither layer nor clipping node, 1: a button-sized hole, 2: a hole the
//                  size of the screen, 3: the dark layer alone, unclipped).
// Every frame is read back, as a screenshot run reads it, so a GL frame is timed to its end; a backend that cannot
// be made on this machine is reported as skipped.
#include <benchmark/benchmark.h>

#include "engine/base/Director.h"
#include "engine/render/Texture2D.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using namespace engine;

constexpr int kWidth = 480;
constexpr int kHeight = 800;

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

// A 32x32 white disc whose alpha fades to its rim.
Texture2D* makeGlow(Renderer& renderer)
{
    constexpr int size = 32;
    std::vector<Color4B> pixels(size * size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float distance = std::hypot(float(x) + 0.5f - 16.f, float(y) + 0.5f - 16.f) / 16.f;
            pixels[std::size_t(y * size + x)] =
                Color4B(255, 255, 255, uint8_t(std::lround(std::clamp(1.f - distance, 0.f, 1.f) * 255.f)));
        }
    }
    auto* glow = new Texture2D();
    glow->initWithRGBA(renderer, reinterpret_cast<const unsigned char*>(pixels.data()), size, size, "bench/glow");
    return glow;
}

struct ReleaseRef {
    void operator()(Ref* object) const { object->release(); }
};
using TexturePtr = std::unique_ptr<Texture2D, ReleaseRef>;

// The renderer of a backend argument, set up behind the Director.
std::unique_ptr<SdlRenderer> startRenderer(benchmark::State& state)
{
    const int backend = int(state.range(0));
    std::unique_ptr<SdlRenderer> renderer =
        backend == 2 ? SdlRenderer::createWindowed("bench", kWidth, kHeight)
                     : SdlRenderer::createOffscreen(kWidth, kHeight, backend == 1 ? SdlBackend::Gl
                                                                                  : SdlBackend::Software);
    if (!renderer) {
        state.SkipWithError("this backend cannot be made here");
        return nullptr;
    }
    state.SetLabel(backend == 2 ? "window" : backend == 1 ? "gl" : "software");
    Director::destroyInstance();
    Director* director = Director::getInstance();
    director->setRenderer(renderer.get());
    director->setFrameSize(Size(float(renderer->getOutputWidth()), float(renderer->getOutputHeight())));
    director->setDesignResolutionSize(kWidth, kHeight, ResolutionPolicy::SHOW_ALL);
    return renderer;
}

Sprite* cellSprite(Texture2D* sheet, int cell, float scale)
{
    SpriteFrame* frame = SpriteFrame::create(sheet, Rect(float(cell % 4 * 64), float(cell / 4 * 64), 64, 64));
    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    sprite->setPosition(float(lrand48() % kWidth), float(lrand48() % kHeight));
    sprite->setRotation(float(lrand48() % 360));
    sprite->setScale(scale);
    return sprite;
}

void runFrames(benchmark::State& state, SdlRenderer& renderer, Scene* scene)
{
    Director* director = Director::getInstance();
    director->runWithScene(scene);
    std::vector<Color4B> pixels;
    director->mainLoop(1.f / 60.f);
    renderer.readPixels(pixels);
    for (auto _ : state) {
        director->mainLoop(1.f / 60.f);
        renderer.readPixels(pixels);
    }
    state.counters["batches"] = double(renderer.lastFrameStats().batches);
    state.counters["quads"] = double(renderer.lastFrameStats().quads);
    Director::destroyInstance();
}

void sheetSprites(benchmark::State& state)
{
    auto renderer = startRenderer(state);
    if (!renderer) {
        return;
    }
    TexturePtr sheet(makeSheet(*renderer));
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(20, 30, 60, 255)));
    srand48(7);
    for (int i = 0; i < 5000; ++i) {
        scene->addChild(cellSprite(sheet.get(), i % 16, 0.25f + float(lrand48() % 50) / 100.f), int(lrand48() % 3));
    }
    runFrames(state, *renderer, scene);
}

void battleLike(benchmark::State& state)
{
    auto renderer = startRenderer(state);
    if (!renderer) {
        return;
    }
    TexturePtr sheet(makeSheet(*renderer));
    TexturePtr glow(makeGlow(*renderer));
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(20, 30, 60, 255)));
    srand48(11);
    // Planes of 48 to 64 pixels, bullets of 10 to 16, particles of 8 to 24, each kind on its own layer.
    for (int i = 0; i < 100; ++i) {
        scene->addChild(cellSprite(sheet.get(), i % 4, 0.75f + float(lrand48() % 25) / 100.f), 1);
    }
    for (int i = 0; i < 1500; ++i) {
        scene->addChild(cellSprite(sheet.get(), 4 + i % 4, 0.16f + float(lrand48() % 9) / 100.f), 2);
    }
    for (int i = 0; i < 3000; ++i) {
        Sprite* particle = Sprite::createWithTexture(glow.get());
        particle->setPosition(float(lrand48() % kWidth), float(lrand48() % kHeight));
        particle->setScale(0.25f + float(lrand48() % 50) / 100.f);
        particle->setColor(Color3B(255, uint8_t(120 + lrand48() % 120), 60));
        particle->setOpacity(uint8_t(80 + lrand48() % 170));
        particle->setBlendFunc(BlendFunc::ADDITIVE);
        scene->addChild(particle, 3);
    }
    runFrames(state, *renderer, scene);
}

void clippedSprites(benchmark::State& state)
{
    auto renderer = startRenderer(state);
    if (!renderer) {
        return;
    }
    const int hole = int(state.range(1));
    TexturePtr sheet(makeSheet(*renderer));
    TexturePtr glow(makeGlow(*renderer));
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(20, 30, 60, 255)));
    srand48(5);
    for (int i = 0; i < 300; ++i) {
        scene->addChild(cellSprite(sheet.get(), i % 16, 0.25f + float(lrand48() % 50) / 100.f));
    }
    if (hole == 3) {
        scene->addChild(LayerColor::create(Color4B(0, 0, 0, 200)), 5);
    } else if (hole > 0) {
        Sprite* stencil = Sprite::createWithTexture(glow.get());
        stencil->setPosition(kWidth / 2.f, kHeight / 2.f);
        const Size size = hole == 1 ? Size(200.f, 90.f) : Size(float(kWidth), float(kHeight));
        stencil->setScaleX(size.width / 32.f);
        stencil->setScaleY(size.height / 32.f);
        ClippingNode* clip = ClippingNode::create(stencil);
        clip->setInverted(true);
        clip->setAlphaThreshold(0.f);
        clip->addChild(LayerColor::create(Color4B(0, 0, 0, 200)));
        scene->addChild(clip, 5);
    }
    runFrames(state, *renderer, scene);
}

BENCHMARK(sheetSprites)->ArgName("backend")->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(battleLike)->ArgName("backend")->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(clippedSprites)
    ->ArgNames({"backend", "hole"})
    ->ArgsProduct({{0, 1, 2}, {0, 3, 1, 2}})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
