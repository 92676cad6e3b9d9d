/*
 * Builds particle emitters from text blocks and drives them with hand-picked time steps, checking
 * births, ageing, motion, drawing state and sprite reuse against numbers worked out by hand. A
 * test fills in a Block, and makeEmitter turns it into text, parses a prototype from that and
 * returns a reset copy hung under the test parent. The test then calls update() with seconds,
 * which the emitter spends in whole milliseconds, and reads its slots, free list and timers. Tests
 * that depend on random draws seed the shared lrand48 stream first, so their order of calls
 * matters. expectConsistent ties the container's children to the live slots and the free list.
 */
#include "ParticleTestSupport.h"

#include "Particle/Particle.h"
#include "Particle/ParticleEmitter.h"
#include "Particle/ParticleLineReader.h"

#include "engine/base/Log.h"
#include "engine/scene/Layer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>

namespace {

using particle_test::Block;
using particle_test::constant;

// An instance of the block's emitter, hung under the test parent and reset, as a pool issues it.
std::unique_ptr<ParticleEmitter> makeEmitter(const Block& block, bool frameExists = true)
{
    // The frame's name is the atlas name, an underscore and the block's image path. Its 8 by 8
    // size is what the scale and bounding box tests count on.
    if (frameExists)
        particle_test::addTestFrame("particleAtlas0_" + block.imagePath, 8, 8);
    // Going through text means the emitter keeps no link to the Block: a test may change its block
    // afterwards and build a second emitter from it.
    std::string text = particle_test::blockText(block);
    ParticleStream stream(text, "particle/p0/test.p");
    ParticleEmitter prototype(nullptr, stream, "particleAtlas0", 0);
    // The constructor has read the block's values by now, and the image path stands one line
    // further on. The skip has to come after the constructor and before readLine(), or the wrong
    // line becomes the path.
    stream.skipLines(1);
    prototype.setImagePath(stream.readLine());
    // The prototype is a local and dies on return, so the tests work on a copy that has outlived
    // its source. The copy gets its parent before reset(), the order the later updates rely on.
    auto emitter = std::make_unique<ParticleEmitter>(prototype);
    emitter->SetParent(particle_test::testParent());
    emitter->reset();
    return emitter;
}

// A life of 5 s and a period of 10 s outlast the steps of the tests that keep these values, so no
// particle dies and no period ends unless a test shortens them. In the braces come the active
// flag, then the low and high ends of the range, in milliseconds.
Block longLived()
{
    Block block;
    block.life = constant(5000.f);
    block.duration = {true, 10000.f, 10000.f};
    return block;
}

// Gathers the particles in slot order, skipping empty slots, so that two results can be compared
// element by element.
std::vector<Particle*> liveParticles(const ParticleEmitter& emitter)
{
    std::vector<Particle*> live;
    for (int i = 0; i < kMaxParticles; ++i) {
        if (emitter.isSlotActive(i))
            live.push_back(emitter.getParticle(i));
    }
    return live;
}

// Every sprite under the container is in exactly one live slot or on the free list; live ones are visible, kept
// ones hidden; the active count matches the live slots.
void expectConsistent(const ParticleEmitter& emitter)
{
    // A multiset keeps duplicates: a sprite held by two slots, or by a slot and the free list at
    // once, counts 2 and fails the last check, where a plain set would hide it.
    std::multiset<const engine::Node*> owned;
    int live = 0;
    for (int i = 0; i < kMaxParticles; ++i) {
        if (!emitter.isSlotActive(i)) {
            EXPECT_EQ(emitter.getParticle(i), nullptr);
            continue;
        }
        ++live;
        // An ASSERT in a helper leaves only the helper. The calling test runs on, though it is
        // marked as failed.
        ASSERT_NE(emitter.getParticle(i), nullptr);
        EXPECT_TRUE(emitter.getParticle(i)->isVisible());
        owned.insert(emitter.getParticle(i));
    }
    EXPECT_EQ(emitter.getActiveCount(), live);
    EXPECT_LE(live, emitter.getMaxParticleCount());
    for (int i = 0; i < emitter.getFreeSpriteCount(); ++i) {
        EXPECT_FALSE(emitter.getFreeSprite(i)->isVisible());
        owned.insert(emitter.getFreeSprite(i));
    }
    const auto& children = emitter.getContainer()->getChildren();
    // Equal sizes together with a count of 1 for each child make the match exact both ways: no
    // child without an owner, and no owned sprite missing from the container.
    ASSERT_EQ(children.size(), owned.size());
    for (const engine::Node* child : children)
        EXPECT_EQ(owned.count(child), 1u);
}

// A pool's instance is made before the battle: its container has room for every particle it may hold, so that
// filling it during a battle never grows the container's list of children.
TEST(ParticleEmitter, AnInstancesContainerHasRoomForItsMostParticles)
{
    // No update runs here, so the room must already be there once the instance has been made and
    // reset.
    Block block = longLived();
    block.maxCount = 40;
    auto emitter = makeEmitter(block);
    EXPECT_GE(emitter->getContainer()->getChildren().capacity(), 40u);
}

// Each update brings 0.5 ms. The first stays in the accumulator and moves nothing; the second
// completes 1 ms, which gives birth to a particle and ages it in the same step: 5000 - 1 = 4999.
TEST(ParticleEmitter, TimeAdvancesInWholeMillisecondsThroughTheAccumulator)
{
    auto emitter = makeEmitter(longLived());
    emitter->update(0.0005f);
    EXPECT_EQ(emitter->getActiveCount(), 0);
    EXPECT_FLOAT_EQ(emitter->getDurationTimer(), 0.f);
    EXPECT_NEAR(emitter->getAccumulator(), 0.5f, 1e-4f);
    emitter->update(0.0005f);
    EXPECT_EQ(emitter->getActiveCount(), 1);
    EXPECT_FLOAT_EQ(emitter->getDurationTimer(), 1.f);
    EXPECT_EQ(emitter->getParticle(0)->remainingLife, 4999);
    EXPECT_LT(emitter->getAccumulator(), 1.f);
}

// The period's end is noticed at the start of an update. 500 + 510 ms leaves the timer at 1010,
// past the 1000 ms period; the next update restarts it at 1010 - 1000 = 10 and does not add its
// own 16 ms.
TEST(ParticleEmitter, ContinuousEmitterCarriesThePeriodsOvershoot)
{
    Block block = longLived();
    block.duration = {true, 1000.f, 1000.f};
    block.continuous = true;
    auto emitter = makeEmitter(block);
    emitter->update(0.5f);
    emitter->update(0.51f);
    EXPECT_FLOAT_EQ(emitter->getDurationTimer(), 1010.f);
    emitter->update(0.016f);
    EXPECT_FLOAT_EQ(emitter->getDurationTimer(), 10.f);
    EXPECT_FALSE(emitter->isComplete());
}

// One update of dt seconds and the state expected after it; emissionDelta is the emission time in
// milliseconds not yet spent on a particle.
struct EmissionStep {
    float dt;
    int activeCount;
    int emissionDelta;
};

// At 10 particles a second each costs 100 ms. The first 250 ms pay for two, plus the opening one,
// and leave 50; 50 + 250 pays for three and leaves 0. A step of 62.5 ms counts as 62 with 0.5 kept
// in the accumulator, so the next counts as 63, and 62 + 63 = 125 pays for one and leaves 25.
TEST(ParticleEmitter, EmissionSpendsWholeParticleIntervals)
{
    Block block = longLived();
    block.emission = constant(10.f);
    auto emitter = makeEmitter(block);
    // The first step also makes the first particle.
    const EmissionStep steps[] = {{0.25f, 3, 50}, {0.25f, 6, 0}, {0.0625f, 6, 62}, {0.0625f, 7, 25}};
    for (const auto& step : steps) {
        emitter->update(step.dt);
        EXPECT_EQ(emitter->getActiveCount(), step.activeCount);
        EXPECT_EQ(emitter->getEmissionDelta(), step.emissionDelta);
    }
}

// At 1e4 a second a particle costs 0.1 ms, which is 0 in whole milliseconds, so a loop that only
// subtracts the interval would not end. The step has to stop at the maximum count and drop the
// time left over.
TEST(ParticleEmitter, RatesBeyondOnePerMillisecondFillTheEmitterAndEndTheStep)
{
    for (float rate : {1e4f, 1e6f, 1e12f, 1e30f}) {
        Block block = longLived();
        block.emission = constant(rate);
        block.maxCount = 50;
        auto emitter = makeEmitter(block);
        emitter->update(0.016f);
        EXPECT_EQ(emitter->getActiveCount(), 50) << rate;
        EXPECT_EQ(emitter->getEmissionDelta(), 0) << rate;
        emitter->update(0.016f);
        EXPECT_EQ(emitter->getEmissionDelta(), 0) << rate;
    }
}

// One second would pay for ten particles, but only five fit. The unspent time must stay within one
// 100 ms interval, or a backlog would burst out as soon as slots came free.
TEST(ParticleEmitter, FullEmitterSpendsItsEmissionTimeWithoutBirths)
{
    Block block = longLived();
    block.emission = constant(10.f);
    block.maxCount = 5;
    auto emitter = makeEmitter(block);
    emitter->update(1.f);
    EXPECT_EQ(emitter->getActiveCount(), 5);
    EXPECT_LE(emitter->getEmissionDelta(), 100);
    emitter->update(0.5f);
    EXPECT_EQ(emitter->getActiveCount(), 5);
    EXPECT_LE(emitter->getEmissionDelta(), 100);
}

// The refill comes before the ageing within an update. After two steps of 50 ms the three
// particles reach the end of their 100 ms and the count stays 0 until the next update. The loop's
// 80 ms, added to the 10 ms before it, ends short of the new particles' life.
TEST(ParticleEmitter, MinimumCountRefillsWithoutEmission)
{
    Block block = longLived();
    block.minCount = 3;
    block.life = constant(100.f);
    auto emitter = makeEmitter(block);
    emitter->update(0.05f);
    EXPECT_EQ(emitter->getActiveCount(), 3);
    emitter->update(0.05f);
    EXPECT_EQ(emitter->getActiveCount(), 0);
    emitter->update(0.01f);
    EXPECT_EQ(emitter->getActiveCount(), 3);
    for (int frame = 0; frame < 5; ++frame) {
        emitter->update(0.016f);
        EXPECT_EQ(emitter->getActiveCount(), 3);
    }
}

// Reaching the delay exactly is not enough: two steps of 50 ms bring the timer to 100 with no
// birth, and the particle comes with the update after that.
TEST(ParticleEmitter, FirstStepAfterTheDelaySpawnsOneParticle)
{
    Block block = longLived();
    block.delay = {true, 100.f, 100.f};
    block.maxCount = 1;
    auto emitter = makeEmitter(block);
    emitter->update(0.05f);
    emitter->update(0.05f);
    EXPECT_EQ(emitter->getActiveCount(), 0);
    EXPECT_FLOAT_EQ(emitter->getDelayTimer(), 100.f);
    emitter->update(0.016f);
    EXPECT_EQ(emitter->getActiveCount(), 1);
    emitter->update(0.016f);
    EXPECT_EQ(emitter->getActiveCount(), 1);
}

// The 26 ms life leaves 10 after one 16 ms step and runs out in the second. Sprites join the free
// list in slot order and are taken from its front, so the next births put the same sprites back
// into the same slots.
TEST(ParticleEmitter, DeadParticlesSpritesQueueOnTheFreeListInOrder)
{
    Block block = longLived();
    block.minCount = 2;
    block.life = constant(26.f);
    auto emitter = makeEmitter(block);
    emitter->update(0.016f);
    ASSERT_EQ(emitter->getActiveCount(), 2);
    Particle* first = emitter->getParticle(0);
    Particle* second = emitter->getParticle(1);
    EXPECT_EQ(first->remainingLife, 10);
    emitter->update(0.016f);
    EXPECT_EQ(emitter->getActiveCount(), 0);
    ASSERT_EQ(emitter->getFreeSpriteCount(), 2);
    EXPECT_EQ(emitter->getFreeSprite(0), first);
    EXPECT_EQ(emitter->getFreeSprite(1), second);
    EXPECT_FALSE(first->isVisible());
    // One millisecond is enough to refill to the minimum count, and too short for the reborn
    // particles to die again.
    emitter->update(0.001f);
    EXPECT_EQ(emitter->getParticle(0), first);
    EXPECT_EQ(emitter->getParticle(1), second);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(emitter->getFreeSpriteCount(), 0);
    expectConsistent(*emitter);
}

// Truncation goes towards zero, so -3.2 becomes -3, where rounding down would give -4. A shape
// name that is not known must not fail: it spawns at the same point as the others.
TEST(ParticleEmitter, SpawnPointIsTheTruncatedEmitterPosition)
{
    for (const char* shape : {"point", "square", "unknown"}) {
        Block block = longLived();
        block.shape = shape;
        auto emitter = makeEmitter(block);
        emitter->setPosition(10.7f, -3.2f);
        emitter->update(0.016f);
        ASSERT_EQ(emitter->getActiveCount(), 1) << shape;
        EXPECT_EQ(emitter->getParticle(0)->getPosition(), engine::Vec2(10.f, -3.f)) << shape;
    }
}

// Each case gets 100 particles at once through the minimum count, and each particle's offset from
// the emitter is checked against the bounds of its shape.
TEST(ParticleEmitter, SpawnShapesPlaceParticlesWithinThem)
{
    struct ShapeCase {
        const char* shape;
        bool edges;
        const char* side;
        float width;
        float height;
    };
    const ShapeCase cases[] = {
        {"line", false, "both", 0.f, 40.f},  {"line", false, "both", 40.f, 20.f},
        {"square", false, "both", 30.f, 10.f}, {"ellipse", false, "both", 40.f, 20.f},
        {"ellipse", true, "top", 40.f, 40.f},  {"ellipse", true, "bottom", 40.f, 40.f},
        {"ellipse", true, "both", 0.f, 40.f},
    };
    // A fixed seed makes the same points come up on each run, so a failure can be repeated.
    srand48(7);
    for (const auto& c : cases) {
        Block block = longLived();
        block.shape = c.shape;
        block.edges = c.edges;
        block.side = c.side;
        block.spawnWidth = constant(c.width);
        block.spawnHeight = constant(c.height);
        block.minCount = 100;
        auto emitter = makeEmitter(block);
        emitter->setPosition(100.f, 200.f);
        emitter->update(0.016f);
        ASSERT_EQ(emitter->getActiveCount(), 100) << c.shape;
        for (Particle* particle : liveParticles(*emitter)) {
            engine::Vec2 p = particle->getPosition() - engine::Vec2(100.f, 200.f);
            std::string what = std::string(c.shape) + " " + c.side + " " + std::to_string(p.x) + "," +
                               std::to_string(p.y);
            // The emitter stands on whole points, so truncated positions leave whole offsets.
            EXPECT_EQ(p.x, std::trunc(p.x)) << what;
            EXPECT_EQ(p.y, std::trunc(p.y)) << what;
            if (std::string(c.shape) == "line" && c.width == 0.f) {
                EXPECT_EQ(p.x, 0.f) << what;
                EXPECT_GE(p.y, 0.f) << what;
                EXPECT_LE(p.y, 40.f) << what;
            } else if (std::string(c.shape) == "line") {
                EXPECT_GE(p.x, 0.f) << what;
                EXPECT_LE(p.x, 40.f) << what;
                // The line runs from the emitter to (40, 20), so y is half of x. Both are
                // truncated separately, which can put them up to one point apart.
                EXPECT_NEAR(p.y, p.x / 2.f, 1.f) << what;
            } else if (std::string(c.shape) == "square") {
                EXPECT_LE(std::abs(p.x), 15.f) << what;
                EXPECT_LE(std::abs(p.y), 5.f) << what;
            } else if (c.width == 0.f) {
                // With no width the ellipse shrinks to the emitter's own point, even though the
                // height is 40.
                EXPECT_EQ(p, engine::Vec2()) << what;
            } else if (!c.edges) {
                EXPECT_LE(std::abs(p.x), 20.f) << what;
                EXPECT_LE(std::abs(p.y), 10.f) << what;
            } else {
                // Truncation moves a point by less than 1 on each axis, so by less than about 1.42
                // in distance; the tolerance of 1.5 covers that around the radius of 20.
                EXPECT_NEAR(p.length(), 20.f, 1.5f) << what;
                // The top side is the one with negative y offsets. Points on the dividing line
                // have an offset of 0, so both sides admit it.
                if (std::string(c.side) == "top")
                    EXPECT_LE(p.y, 0.f) << what;
                else
                    EXPECT_GE(p.y, 0.f) << what;
            }
        }
    }
}

TEST(ParticleEmitter, SeededDrawsGiveTheExpectedBirthAndFlight)
{
    Block block = longLived();
    block.shape = "square";
    block.spawnWidth = constant(40.f);
    block.spawnHeight = constant(20.f);
    block.velocity = constant(0.f);
    block.velocity.highMin = 50.f;
    block.velocity.highMax = 150.f;
    block.angle = constant(0.f);
    block.angle.highMin = 0.f;
    block.angle.highMax = 360.f;
    // Seeded before makeEmitter, so that draws made while the emitter is built and reset belong to
    // the replayed stream too.
    srand48(99);
    auto emitter = makeEmitter(block);
    emitter->setPosition(200.f, 300.f);
    emitter->update(0.1f);
    ASSERT_EQ(emitter->getActiveCount(), 1);

    // The same stream replayed in the order of the draws: the period (duration, emission, life, life offset's
    // high end, spawn width and height), then the particle (velocity, angle, scale, transparency, square).
    srand48(99);
    // Scales a 31-bit draw by 2^31 to a fraction from 0 to 1. Single precision matters, as the
    // expected values must round as the emitter's do.
    auto draw = [] { return float(lrand48()) / 2147483648.0f; };
    for (int i = 0; i < 10; ++i)
        draw();
    // This skips the draw for the velocity's low end. A range of zero width still takes its draw,
    // so leaving one out would shift all the values after it. The same goes for the angle's low
    // end below.
    draw();
    float speed = 50.f + draw() * 100.f;
    draw();
    // The drawn angle is in degrees; the factor turns it into radians for cos and sin.
    float direction = draw() * 360.f * 0.017453292f;
    for (int i = 0; i < 4; ++i)
        draw();
    // The square is centred on the emitter: a draw of 0.25 gives 200 + 10 - 20 = 190. Only the
    // birth point is truncated; the 100 ms of flight added below keep their fractions.
    float x = std::trunc(200.f + draw() * 40.f - 20.f);
    float y = std::trunc(300.f + draw() * 20.f - 10.f);
    engine::Vec2 position = emitter->getParticle(0)->getPosition();
    EXPECT_NEAR(position.x, x + speed * 0.1f * std::cos(direction), 1e-3f);
    EXPECT_NEAR(position.y, y + speed * 0.1f * std::sin(direction), 1e-3f);
}

// Wind and gravity act as steady drifts, not as accelerations. After 0.5 s the particle has moved
// 10 by wind, 50 up by its own speed and 20 down by gravity. After 0.75 s the sums are 50 + 15 =
// 65 and 50 + 75 - 30 = 95, still in proportion to time.
TEST(ParticleEmitter, MovingParticlesFollowVelocityWindAndGravity)
{
    Block block = longLived();
    block.velocity = constant(100.f);
    block.angle = constant(90.f);
    block.wind = constant(20.f);
    block.gravity = constant(-40.f);
    auto emitter = makeEmitter(block);
    emitter->setPosition(50.f, 50.f);
    emitter->update(0.5f);
    ASSERT_EQ(emitter->getActiveCount(), 1);
    engine::Vec2 position = emitter->getParticle(0)->getPosition();
    EXPECT_NEAR(position.x, 50.f + 10.f, 1e-3f);
    EXPECT_NEAR(position.y, 50.f + 50.f - 20.f, 1e-3f);
    emitter->update(0.25f);
    position = emitter->getParticle(0)->getPosition();
    EXPECT_NEAR(position.x, 65.f, 1e-3f);
    EXPECT_NEAR(position.y, 95.f, 1e-3f);
}

// No update follows the second setPosition, so an attached emitter has to move its particles
// during that call; the particles of a detached one stay at x = 20.
TEST(ParticleEmitter, AttachedEmittersCarryTheirLiveParticles)
{
    for (bool attached : {true, false}) {
        Block block = longLived();
        block.attached = attached;
        block.minCount = 4;
        auto emitter = makeEmitter(block);
        emitter->setPosition(20.f, 30.f);
        emitter->update(0.016f);
        emitter->setPosition(25.f, 30.f);
        for (Particle* particle : liveParticles(*emitter))
            EXPECT_EQ(particle->getPosition(), engine::Vec2(attached ? 25.f : 20.f, 30.f)) << attached;
    }
}

// The sprite's rotation runs against the particle's angle, kept within a full turn: 30 degrees
// gives 360 - 30 = 330. The spin climbs from 0 to 180 over 1000 ms, so it is 90 at half life,
// shown as 270, and 135 at three quarters, shown as 225.
TEST(ParticleEmitter, RotationRules)
{
    Block aligned = longLived();
    aligned.aligned = true;
    aligned.velocity = constant(10.f);
    aligned.angle = constant(30.f);
    auto alignedEmitter = makeEmitter(aligned);
    alignedEmitter->update(0.016f);
    EXPECT_FLOAT_EQ(alignedEmitter->getParticle(0)->getRotation(), 330.f);

    Block spinning = longLived();
    spinning.life = constant(1000.f);
    spinning.rotation = constant(0.f);
    spinning.rotation.highMin = spinning.rotation.highMax = 180.f;
    spinning.rotation.scaling = {0.f, 1.f};
    spinning.rotation.timeline = {0.f, 1.f};
    auto spinningEmitter = makeEmitter(spinning);
    spinningEmitter->update(0.5f);
    EXPECT_FLOAT_EQ(spinningEmitter->getParticle(0)->getRotation(), 270.f);
    spinningEmitter->update(0.25f);
    EXPECT_FLOAT_EQ(spinningEmitter->getParticle(0)->getRotation(), 225.f);
}

// Opacity is truncated, not rounded: 0.5 x 255 = 127.5 gives 127.
TEST(ParticleEmitter, ScaleTintAndTransparencyFollowTheirCurves)
{
    struct OpacityCase {
        float transparency;
        uint8_t opacity;
    };
    for (const OpacityCase c : {OpacityCase{1.f, 255}, OpacityCase{0.5f, 127}, OpacityCase{0.f, 0}}) {
        Block block = longLived();
        block.transparency = constant(c.transparency);
        auto emitter = makeEmitter(block);
        emitter->update(0.016f);
        EXPECT_EQ(emitter->getParticle(0)->getOpacity(), c.opacity) << c.transparency;
    }

    Block block = longLived();
    block.life = constant(1000.f);
    block.scale = constant(0.f);
    block.scale.highMin = block.scale.highMax = 16.f;
    block.scale.scaling = {1.f, 0.5f};
    block.scale.timeline = {0.f, 1.f};
    // The colours are a flat list of three values per point of the timeline, here white and then
    // red. Halfway, green and blue are 0.5, which gives 127, while tintColor keeps the undimmed
    // colour.
    block.colors = {1.f, 1.f, 1.f, 1.f, 0.f, 0.f};
    block.colorTimeline = {0.f, 1.f};
    auto emitter = makeEmitter(block);
    emitter->update(0.5f);
    Particle* particle = emitter->getParticle(0);
    // 16 points on an 8-pixel image, shrinking to half over the life.
    EXPECT_FLOAT_EQ(particle->getScale(), 1.5f);
    EXPECT_EQ(particle->getColor(), engine::Color3B(255, 127, 127));
    EXPECT_EQ(particle->tintColor, engine::Color3B(255, 255, 255));
}

TEST(ParticleEmitter, AdditiveEmittersMakeGlowingSprites)
{
    for (bool additive : {true, false}) {
        Block block = longLived();
        block.additive = additive;
        auto emitter = makeEmitter(block);
        emitter->update(0.016f);
        EXPECT_EQ(emitter->isAdditive(), additive);
        EXPECT_EQ(emitter->getParticle(0)->getBlendFunc() == engine::BlendFunc::ADDITIVE, additive);
    }
}

// The offset both ages the particle and moves it: 300 ms at 100 points a second put it 30 points
// on, and the 16 ms step adds 1.6.
TEST(ParticleEmitter, LifeOffsetAgesNewParticles)
{
    Block block = longLived();
    block.life = constant(1000.f);
    block.lifeOffset = constant(300.f);
    block.velocity = constant(100.f);
    auto emitter = makeEmitter(block);
    emitter->update(0.016f);
    ASSERT_EQ(emitter->getActiveCount(), 1);
    EXPECT_EQ(emitter->getParticle(0)->remainingLife, 1000 - 300 - 16);
    EXPECT_NEAR(emitter->getParticle(0)->getPosition().x, 30.f + 1.6f, 1e-3f);

    // An offset longer than the life ends the particle within the update that made it. Its sprite
    // is still created and goes to the free list.
    block.lifeOffset = constant(5000.f);
    auto cut = makeEmitter(block);
    cut->update(0.016f);
    EXPECT_EQ(cut->getActiveCount(), 0);
    EXPECT_EQ(cut->getFreeSpriteCount(), 1);
}

// The age given at birth is worked out in single precision, as the drawn offset and its curve are: 10 x 0.7 is
// 7 ms there (6.99999988 in double precision would make it 6).
TEST(ParticleEmitter, LifeOffsetIsWorkedOutInSinglePrecision)
{
    // The curve runs between the two values and the result is cut to whole milliseconds: 0 to 10
    // at 0.25 gives 2.5, so 2. The update then takes 1 ms more, leaving 1000 - 2 - 1 = 997.
    struct OffsetCase {
        float low;
        float high;
        float curve;
        int aged;
    };
    const OffsetCase cases[] = {{0.f, 10.f, 0.7f, 7}, {100.f, 100.f, 1.f, 100}, {0.f, 10.f, 0.25f, 2}, {0.f, 0.f, 1.f, 0}};
    for (const auto& c : cases) {
        Block block = longLived();
        block.life = constant(1000.f);
        block.lifeOffset = {true, c.low, c.low, c.high, c.high, false, {c.curve}, {0.f}};
        auto emitter = makeEmitter(block);
        emitter->update(0.001f);
        ASSERT_EQ(emitter->getActiveCount(), 1) << c.curve;
        EXPECT_EQ(emitter->getParticle(0)->remainingLife, 1000 - c.aged - 1) << c.low << " " << c.high << " " << c.curve;
    }
}

// setFlip replaces both flags and does not toggle them: the second call clears the horizontal
// flip. addParticle() makes a birth without an update, and the new sprite must carry the flags set
// before it.
TEST(ParticleEmitter, FlipReachesHeldSpritesAndLaterBirths)
{
    Block block = longLived();
    block.minCount = 2;
    auto emitter = makeEmitter(block);
    emitter->update(0.016f);
    ASSERT_EQ(emitter->getActiveCount(), 2);
    emitter->setFlip(true, false);
    for (Particle* particle : liveParticles(*emitter)) {
        EXPECT_TRUE(particle->isFlippedX());
        EXPECT_FALSE(particle->isFlippedY());
    }
    emitter->setFlip(false, true);
    emitter->addParticle();
    ASSERT_EQ(emitter->getActiveCount(), 3);
    for (Particle* particle : liveParticles(*emitter)) {
        EXPECT_FALSE(particle->isFlippedX());
        EXPECT_TRUE(particle->isFlippedY());
    }
}

TEST(ParticleEmitter, FlipYNegatesDirectionsDriftsSpinsAndTheVerticalOffset)
{
    Block block = longLived();
    // Four different numbers, so that an end which was swapped or copied from another would show
    // up.
    particle_test::Scaled ranged = {true, 10.f, 20.f, 30.f, 40.f, false, {1.f}, {0.f}};
    block.angle = block.gravity = block.wind = block.rotation = block.yOffset = block.xOffset = ranged;
    auto emitter = makeEmitter(block);
    emitter->FlipY();
    struct FlipCase {
        const char* what;
        const ScaledNumericValue& value;
        float sign;
        float highSign;
    };
    // Each end is negated in place and the ends do not trade places: a low range of 10 to 20
    // becomes -10 to -20, with the minimum above the maximum. For yOffset only the low range
    // changes sign, and xOffset is left alone.
    const FlipCase cases[] = {
        {"angle", emitter->getAngle(), -1.f, -1.f},     {"gravity", emitter->getGravity(), -1.f, -1.f},
        {"wind", emitter->getWind(), -1.f, -1.f},       {"rotation", emitter->getRotation(), -1.f, -1.f},
        {"yOffset", emitter->getYOffset(), -1.f, 1.f},  {"xOffset", emitter->getXOffset(), 1.f, 1.f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(c.value.getLowMin(), c.sign * 10.f) << c.what;
        EXPECT_FLOAT_EQ(c.value.getLowMax(), c.sign * 20.f) << c.what;
        EXPECT_FLOAT_EQ(c.value.getHighMin(), c.highSign * 30.f) << c.what;
        EXPECT_FLOAT_EQ(c.value.getHighMax(), c.highSign * 40.f) << c.what;
    }
}

// The first sprite stays at (100, 200) when the emitter moves on. Half a sprite is 4 points, so
// the box runs from 96 to 144 across and from 196 to 214 up: 48 by 18. With no live particles it
// is the zero rectangle, before the first birth as well as after the last death.
TEST(ParticleEmitter, BoundingBoxSurroundsTheLiveParticles)
{
    Block block = longLived();
    block.life = constant(20.f);
    auto emitter = makeEmitter(block);
    EXPECT_EQ(emitter->getBoundingBox(), engine::Rect::ZERO);
    emitter->setPosition(100.f, 200.f);
    emitter->update(0.001f);
    emitter->setPosition(140.f, 210.f);
    emitter->addParticle();
    ASSERT_EQ(emitter->getActiveCount(), 2);
    // 8-point sprites drawn at scale 1, placed by their centres.
    EXPECT_EQ(emitter->getBoundingBox(), engine::Rect(96.f, 196.f, 48.f, 18.f));
    emitter->update(0.05f);
    EXPECT_EQ(emitter->getActiveCount(), 0);
    EXPECT_EQ(emitter->getBoundingBox(), engine::Rect::ZERO);
}

TEST(ParticleEmitter, ReleaseThenResetReusesTheReleasedSprites)
{
    Block block = longLived();
    block.minCount = 3;
    auto emitter = makeEmitter(block);
    emitter->update(0.016f);
    std::vector<Particle*> before = liveParticles(*emitter);
    // This is the emitter's own release(), called through the pointer; with a dot it would be
    // unique_ptr's and give up ownership. It moves the live sprites to the free list and keeps
    // them in the container.
    emitter->release();
    EXPECT_EQ(emitter->getActiveCount(), 0);
    EXPECT_EQ(emitter->getFreeSpriteCount(), 3);
    expectConsistent(*emitter);
    emitter->setPosition(7.f, 8.f);
    emitter->reset();
    emitter->update(0.016f);
    std::vector<Particle*> after = liveParticles(*emitter);
    // Compares addresses slot by slot: the same sprites come back in the same order, and the
    // container still holds three, so none was made anew.
    EXPECT_EQ(after, before);
    for (Particle* particle : after)
        EXPECT_EQ(particle->getPosition(), engine::Vec2(7.f, 8.f));
    EXPECT_EQ(emitter->getContainer()->getChildrenCount(), 3u);
}

// With a life of 20 ms the particles are born, die in the second update and are reborn from the
// free list in the third. Unlike release(), releaseRenderInfo() also empties the free list and the
// container, yet after a reset() the emitter must be able to fill itself again.
TEST(ParticleEmitter, ReleaseRenderInfoDestroysEverySprite)
{
    Block block = longLived();
    block.minCount = 3;
    block.life = constant(20.f);
    auto emitter = makeEmitter(block);
    emitter->update(0.016f);
    emitter->update(0.016f);
    emitter->update(0.001f);
    EXPECT_GT(emitter->getContainer()->getChildrenCount(), 0u);
    emitter->releaseRenderInfo();
    EXPECT_EQ(emitter->getContainer()->getChildrenCount(), 0u);
    EXPECT_EQ(emitter->getActiveCount(), 0);
    EXPECT_EQ(emitter->getFreeSpriteCount(), 0);
    emitter->reset();
    emitter->update(0.016f);
    EXPECT_EQ(emitter->getActiveCount(), 3);
    expectConsistent(*emitter);
}

TEST(ParticleEmitter, FinishedEmitterCompletesWhenItsLastParticleDies)
{
    Block block;
    block.duration = {true, 100.f, 100.f};
    block.life = constant(150.f);
    block.emission = constant(20.f);
    auto emitter = makeEmitter(block);
    int frames = 0;
    // The frame limit ends the loop if the emitter does not complete, so the test fails and does
    // not hang.
    while (!emitter->isComplete() && frames < 100) {
        emitter->update(0.02f);
        ++frames;
    }
    EXPECT_TRUE(emitter->isComplete());
    // 100 ms of emitting and 150 ms of life: done after the last particle born near 100 ms dies.
    EXPECT_GE(frames, 11);
    // In frames of 20 ms the limits are 220 and 320 ms, around the expected 100 + 150 = 250 ms.
    // The slack allows for births that fall between frames.
    EXPECT_LE(frames, 16);
}

TEST(ParticleEmitter, MissingFrameLeavesTheEmitterEmptyAndLogsOnce)
{
    Block block = longLived();
    block.imagePath = "no_such_image_for_this_test.png";
    block.minCount = 5;
    // The capture starts before the emitter is made, so a message logged while it is being built
    // counts too.
    engine::LogCapture log;
    auto emitter = makeEmitter(block, false);
    for (int frame = 0; frame < 20; ++frame)
        emitter->update(0.016f);
    EXPECT_EQ(emitter->getActiveCount(), 0);
    EXPECT_EQ(emitter->getContainer()->getChildrenCount(), 0u);
    EXPECT_EQ(log.count("particleAtlas0_no_such_image_for_this_test.png"), 1u);
}

// Without SetParent there is no container to put sprites in, so even a started prototype must let
// a full second pass with no birth.
TEST(ParticleEmitter, PrototypeWithoutParentIgnoresUpdates)
{
    std::string text = particle_test::blockText(longLived());
    ParticleStream stream(text, "particle/p0/test.p");
    ParticleEmitter prototype(nullptr, stream, "particleAtlas0", 0);
    prototype.start();
    prototype.update(1.f);
    EXPECT_EQ(prototype.getActiveCount(), 0);
    EXPECT_EQ(prototype.getContainer(), nullptr);
}

// Twelve random set-ups run 1500 frames each, with moves and restarts in between, under the fixed
// seed.
TEST(ParticleEmitter, LongRandomRunsKeepEverySpriteAccountedFor)
{
    srand48(2026);
    for (int run = 0; run < 12; ++run) {
        Block block;
        block.maxCount = 1 + int(lrand48() % 100);
        // The minimum, from 0 to 4, may exceed a maximum as low as 1; the maximum has to win.
        block.minCount = int(lrand48() % 5);
        block.emission = constant(float(lrand48() % 400));
        block.emission.highMin = block.emission.highMax = float(lrand48() % 400);
        block.emission.scaling = {1.f, 0.2f};
        block.emission.timeline = {0.f, 1.f};
        block.life = constant(float(20 + lrand48() % 800));
        block.lifeOffset = run % 3 == 0 ? constant(float(lrand48() % 300)) : particle_test::inactive();
        block.duration = {true, float(100 + lrand48() % 1500), float(100 + lrand48() % 1500)};
        block.delay = {run % 2 == 0, 0.f, 200.f};
        // Runs 1, 5 and 9 are not continuous and may finish, so the updates after completion are
        // covered as well.
        block.continuous = run % 4 != 1;
        block.attached = run % 2 == 1;
        block.velocity = constant(50.f);
        block.angle = constant(float(lrand48() % 360));
        block.shape = run % 3 == 0 ? "ellipse" : run % 3 == 1 ? "square" : "line";
        block.spawnWidth = constant(30.f);
        block.spawnHeight = constant(10.f);
        auto emitter = makeEmitter(block);
        for (int frame = 0; frame < 1500; ++frame) {
            // Steps run from 0 to 49 ms, so an update with no time at all comes up too.
            emitter->update(float(lrand48() % 50) / 1000.f);
            if (frame % 97 == 0)
                emitter->setPosition(float(lrand48() % 480), float(lrand48() % 800));
            // The intervals 97, 331 and 101 are primes, so after frame 0, where all three meet,
            // moves, restarts and checks fall at changing distances from each other.
            if (frame % 331 == 0) {
                emitter->release();
                emitter->reset();
            }
            if (frame % 101 == 0)
                expectConsistent(*emitter);
            ASSERT_LE(emitter->getActiveCount(), emitter->getMaxParticleCount());
        }
        expectConsistent(*emitter);
        // Live and free sprites together stay within the maximum, so restarts reuse sprites and do
        // not pile up new ones.
        EXPECT_LE(int(emitter->getContainer()->getChildrenCount()), emitter->getMaxParticleCount());
    }
}

// Every emitter of every pooled effect instance is a copy of its prototype: curves kept at their full capacity took
// some twenty megabytes over the effect pools.
TEST(ParticleEmitter, AnInstanceTakesRoomOnlyForTheCurvePointsItUses)
{
    // sizeof counts only the object itself and not what it holds on the heap, so curve points kept
    // in fixed arrays inside it would push it past these limits.
    EXPECT_LT(sizeof(ParticleEmitter), 4096u);
    EXPECT_LT(sizeof(ScaledNumericValue), 128u);
}

} // namespace
