// A few default effects drawn mid-flight by the offscreen SDL renderer. It needs the SDL backend; in a build without
// it the file holds no test.
#if defined(QV_HAS_SDL)

#include "Particle/Particle.h"
#include "Particle/ParticleEffect.h"
#include "Particle/QVEffectManager.h"

#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace {

constexpr int kWidth = 480;
// Frame and design size are both set to these values below, so one design unit is one pixel and
// effect positions can be used directly to pick pixels.
constexpr int kHeight = 800;

// A soft white disc, opaque in the middle and fading to nothing at the rim, as the particle images are.
engine::Texture2D* softDisc(engine::Renderer& renderer, int size)
{
    std::vector<engine::Color4B> pixels(std::size_t(size) * size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Samples the pixel centre and maps it to -1..1. For size 32, x = 15 gives 15.5 / 32 *
            // 2 - 1 = -0.03125, so the four middle pixels get an alpha of about 0.956, stored as
            // 243.
            float dx = (x + 0.5f) / size * 2.f - 1.f;
            float dy = (y + 0.5f) / size * 2.f - 1.f;
            // The corners lie outside the unit circle: at (0, 0) the distance is about 1.37 and
            // the raw alpha -0.37. The clamp is needed because converting a negative float to
            // uint8_t is undefined.
            float alpha = std::clamp(1.f - std::sqrt(dx * dx + dy * dy), 0.f, 1.f);
            pixels[std::size_t(y) * size + x] = engine::Color4B(255, 255, 255, uint8_t(alpha * 255.f));
        }
    }
    // The caller receives the reference made here and has to release it, which the test does once
    // the frames are built from the disc.
    auto* texture = new engine::Texture2D();
    EXPECT_TRUE(texture->initWithRGBA(renderer, reinterpret_cast<const unsigned char*>(pixels.data()), size, size,
                                      "soft disc"));
    return texture;
}

// Ranges from 0 for black to 765 for white; alpha is ignored.
int brightness(const engine::Color4B& pixel)
{
    return pixel.r + pixel.g + pixel.b;
}

TEST(ParticleScreenshot, DefaultEffectsMidFlightGlow)
{
    std::unique_ptr<engine::SdlRenderer> renderer = engine::SdlRenderer::createOffscreen(kWidth, kHeight);
    ASSERT_NE(renderer, nullptr);
    engine::Viewport viewport;
    viewport.frameSize = engine::Size(kWidth, kHeight);
    viewport.designSize = viewport.frameSize;
    renderer->setViewport(viewport);

    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::vector<std::string> saved = files->getSearchPaths();
    // The source data folder is the only search path while the effects load, and the saved paths
    // return straight afterwards so that other tests in the process keep theirs.
    files->setSearchPaths({std::string(QV_SOURCE_DIR) + "/data/"});
    // Declared outside the block because the names are needed again after the manager is gone.
    // Emitters that share an image collapse into one entry.
    std::set<std::string> frames;
    {
        QVEffectManager manager;
        manager.LoadAllEffect();
        files->setSearchPaths(saved);

        // The sheet is the data builder's; a soft disc stands in for every particle image.
        engine::Texture2D* disc = softDisc(*renderer, 32);
        engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
        for (const EffectResInfo& row : manager.GetEffectTable()) {
            for (const auto& emitter : manager.GetPrototype("p0/" + row.name + ".p")->getEmitters())
                frames.insert(emitter->getFrameName());
        }
        for (const std::string& name : frames) {
            // The cache is shared by the process and may already hold a frame of this name, so
            // that one is dropped before the disc takes its place.
            cache->removeSpriteFrameByName(name);
            cache->addSpriteFrame(engine::SpriteFrame::create(disc, engine::Rect(0, 0, 32, 32)), name);
        }
        disc->release();
        manager.InitAllEffect();

        engine::RefPtr<engine::Layer> root = engine::Layer::create();
        ParticleEffect* boom = manager.CreateEffect(root.get(), "p0/boom_m.p", 120.f, 600.f, 7, false, true);
        ASSERT_NE(boom, nullptr);
        ASSERT_NE(manager.CreateEffect(root.get(), "p0/shield.p", 360.f, 600.f, 7, true, true), nullptr);
        ASSERT_NE(manager.CreateEffect(root.get(), "p0/user3boom.p", 240.f, 250.f, 7, false, true), nullptr);
        ParticleEffect* fireball = manager.CreateEffect(root.get(), "p0/fireball.p", 400.f, 100.f, 2, true, true);
        ASSERT_NE(fireball, nullptr);
        // Fifteen steps of 1/60 make a quarter of a second. The fireball climbs from y = 100 to
        // 100 + 6 * 14 = 184, the height sampled further down.
        for (int frame = 0; frame < 15; ++frame) {
            fireball->setPosition(400.f, 100.f + 6.f * frame);
            manager.Tick(1.f / 60.f);
        }

        renderer->beginFrame(engine::Color4B(0, 0, 0, 255));
        root->visit(*renderer, engine::AffineTransform::IDENTITY, true);
        renderer->endFrame();
        std::vector<engine::Color4B> pixels;
        ASSERT_TRUE(renderer->readPixels(pixels));
        renderer->saveScreenshot(std::string(QV_BINARY_DIR) + "/particle_effects_mid_flight.png");
        // Design y grows upwards while the pixel rows start at the top, so the row is flipped:
        // (120, 600) reads row 199, index 199 * 480 + 120 = 95640.
        auto at = [&](float x, float y) { return pixels[std::size_t(kHeight - 1 - int(y)) * kWidth + int(x)]; };

        // The explosion's sprites are drawn adding their light, and its heart glows warm.
        const auto& emitters = boom->getEmitters();
        auto sparksAt = std::find_if(emitters.begin(), emitters.end(),
                                     [](const auto& emitter) { return emitter->getName() == "sparks"; });
        ASSERT_NE(sparksAt, emitters.end());
        const auto& sparks = *sparksAt;
        // Without this check the loop below could pass by finding no active slot at all.
        ASSERT_GT(sparks->getActiveCount(), 0);
        for (int i = 0; i < kMaxParticles; ++i) {
            if (sparks->isSlotActive(i)) {
                EXPECT_EQ(engine::SdlRenderer::blendModeFor(sparks->getParticle(i)->getBlendFunc()), SDL_BLENDMODE_ADD);
            }
        }
        engine::Color4B heart = at(120.f, 600.f);
        EXPECT_GE(heart.r, 180) << int(heart.r) << "," << int(heart.g) << "," << int(heart.b);
        EXPECT_GT(heart.r, heart.b);
        EXPECT_GT(brightness(at(240.f, 250.f)), 300);
        EXPECT_GT(brightness(at(360.f, 600.f)), 60);
        EXPECT_GT(brightness(at(400.f, 184.f)), 200);
        // Far from every effect the frame stays black.
        for (auto [x, y] : {std::pair{20.f, 20.f}, std::pair{460.f, 780.f}, std::pair{20.f, 400.f}})
            EXPECT_EQ(brightness(at(x, y)), 0) << x << "," << y;
        // A pixel counts as lit above a sum of 30, and more than 480 * 800 / 50 = 7680 of them,
        // two percent of the frame, are required.
        int lit = int(std::count_if(pixels.begin(), pixels.end(), [](const auto& p) { return brightness(p) > 30; }));
        EXPECT_GT(lit, kWidth * kHeight / 50);
        // The root was declared after the manager and is therefore destroyed first; the effects
        // are taken back while their parent still exists.
        manager.CleanEffects();
    }
    // Drained while the renderer is alive, since the disc texture was made with it. The frames
    // then leave the shared cache, so later tests don't meet discs tied to a destroyed renderer.
    engine::AutoreleasePool::getInstance().clear();
    for (const std::string& name : frames)
        engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName(name);
}

} // namespace

#endif // QV_HAS_SDL
