/*
 * Checks that particle sprites are recycled through one store shared by separate effect pools.
 * Each test creates an effect and ticks it once so that its four particles are born, then takes it
 * back and compares the store's counts of spare and made sprites. The counts are compared as
 * differences, because the store is global and may already hold sprites from other tests.
 */
#include "ParticleTestSupport.h"

#include "Particle/Particle.h"
#include "Particle/ParticleEffect.h"
#include "Particle/ParticleEmitter.h"
#include "Particle/ParticleLogic.h"
#include "Particle/ParticleSpriteStore.h"

#include "engine/scene/Layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

namespace {

using particle_test::Block;
using particle_test::constant;

// Each width needs an image name of its own, since a frame already cached under a name is reused
// at its old size.
std::unique_ptr<ParticleLogic> makePool(const std::string& key, const Block& block, int width)
{
    particle_test::addTestFrame("particleAtlas0_" + block.imagePath, width, width);
    particle_test::loadPrototype(key, particle_test::effectText({block}));
    auto pool = std::make_unique<ParticleLogic>();
    pool->InitEffectObject(key, 1);
    return pool;
}

// Four particles born at once that outlive the test.
Block lasting(const std::string& image)
{
    Block block;
    block.minCount = 4;
    block.duration = {true, 5000.f, 5000.f};
    block.life = constant(5000.f);
    block.imagePath = image;
    return block;
}

// The set holds addresses, so two results are equal only when the very same sprites are live,
// whatever slots they sit in.
std::set<Particle*> liveSprites(const ParticleEmitter& emitter)
{
    std::set<Particle*> live;
    for (int i = 0; i < emitter.getMaxParticleCount(); ++i)
        if (emitter.isSlotActive(i))
            live.insert(emitter.getParticle(i));
    return live;
}

TEST(ParticleSpriteStore, ATakenBackInstancesSpritesServeTheNextEffectAsNewOnes)
{
    Block spinning = lasting("store_spin.png");
    spinning.rotation = constant(90.f);
    Block additive = lasting("store_glow.png");
    additive.additive = true;
    auto first = makePool("test/store-first.p", spinning, 8);
    auto second = makePool("test/store-second.p", additive, 16);
    engine::Node* parent = particle_test::testParent();

    ParticleEffect* spin = first->CreateEffect(parent, 0.f, 0.f, 7);
    first->Tick(0.016f);
    const ParticleEmitter& spinEmitter = *spin->getEmitters()[0];
    const std::set<Particle*> shown = liveSprites(spinEmitter);
    ASSERT_EQ(shown.size(), 4u);
    // Read while the four sprites are in use, so taking them back must raise it by four.
    const std::size_t spares = ParticleSprites().spareCount();
    first->DeleteEffect(spin);
    EXPECT_EQ(ParticleSprites().spareCount(), spares + 4);
    EXPECT_EQ(spinEmitter.getContainer()->getChildrenCount(), 0u);

    const std::size_t made = ParticleSprites().madeCount();
    ParticleEffect* glow = second->CreateEffect(parent, 0.f, 0.f, 7);
    second->Tick(0.016f);
    const ParticleEmitter& glowEmitter = *glow->getEmitters()[0];
    // The sprites just returned must be handed out ahead of any older spares for this to hold.
    EXPECT_EQ(liveSprites(glowEmitter), shown);
    EXPECT_EQ(ParticleSprites().madeCount(), made);
    for (Particle* particle : liveSprites(glowEmitter)) {
        EXPECT_EQ(particle->getParent(), glowEmitter.getContainer());
        EXPECT_EQ(particle->getContentSize().width, 16.f);
        // The block's scale of 8 is a size, so over an image 16 wide the factor is 0.5.
        EXPECT_FLOAT_EQ(particle->getScaleX(), 8.f / 16.f);
        // A value left from the first effect would show here, as the second block has no active
        // rotation.
        EXPECT_EQ(particle->getRotation(), 0.f);
        EXPECT_EQ(particle->getBlendFunc(), engine::BlendFunc::ADDITIVE);
        EXPECT_TRUE(particle->isVisible());
    }
    second->DeleteEffect(glow);
}

TEST(ParticleSpriteStore, AFilledStoreServesABattleWithoutMakingSprites)
{
    auto pool = makePool("test/store-filled.p", lasting("store_fill.png"), 8);
    ParticleSprites().fill(ParticleSprites().spareCount() + 4);
    // Counted after the fill, so only sprites made for the effect itself would change it.
    const std::size_t made = ParticleSprites().madeCount();
    const std::size_t spares = ParticleSprites().spareCount();
    ParticleEffect* effect = pool->CreateEffect(particle_test::testParent(), 0.f, 0.f, 7);
    pool->Tick(0.016f);
    EXPECT_EQ(effect->getEmitters()[0]->getActiveCount(), 4);
    EXPECT_EQ(ParticleSprites().madeCount(), made);
    pool->CleanEffect();
    // Leaving the battle keeps its sprites for the next one.
    EXPECT_EQ(effect->getEmitters()[0]->getContainer()->getChildrenCount(), 0u);
    EXPECT_EQ(ParticleSprites().spareCount(), spares);
}

} // namespace
