/*
 * Drives particle effect pools through issue, tick and take-back, and checks the active count and
 * the state left in the instances. Apart from the last test, pools come from makePool, which loads
 * a prototype under a key and fills a pool from that key. An instance then goes from CreateEffect
 * through Tick to DeleteEffect, or is taken back by the pool when it completes. Much of the
 * checking concerns what a reused instance keeps from its previous use and what it must lose.
 */
#include "ParticleTestSupport.h"

#include "Particle/ParticleEffect.h"
#include "Particle/ParticleLogic.h"

#include "engine/scene/Layer.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

using particle_test::Block;
using particle_test::constant;

// A pool of the given size for an effect of the given blocks, under a key of its own.
std::unique_ptr<ParticleLogic> makePool(const std::string& key, const std::vector<Block>& blocks, int size)
{
    for (const Block& block : blocks)
        particle_test::addTestFrame("particleAtlas0_" + block.imagePath);
    // Must come before InitEffectObject, which finds the prototype by key; with no prototype
    // loaded the pool would stay empty.
    particle_test::loadPrototype(key, particle_test::effectText(blocks));
    auto pool = std::make_unique<ParticleLogic>();
    pool->InitEffectObject(key, size);
    return pool;
}

// Durations and lives are in milliseconds while Tick takes seconds, so Tick(0.02f) advances this
// 100 ms block by a fifth of its duration.
Block brief()
{
    Block block;
    block.duration = {true, 100.f, 100.f};
    block.emission = constant(50.f);
    block.life = constant(100.f);
    return block;
}

TEST(ParticleLogic, IssuesUntilEmptyThenReusesTheLowestFreeSlot)
{
    auto pool = makePool("test/three.p", {brief()}, 3);
    engine::Node* parent = particle_test::testParent();
    std::set<ParticleEffect*> issued;
    for (int i = 0; i < 3; ++i) {
        ParticleEffect* effect = pool->CreateEffect(parent, 10.f, 20.f, 7);
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect, pool->GetEffect(i));
        EXPECT_TRUE(effect->IsActive());
        EXPECT_EQ(effect->GetParent(), parent);
        EXPECT_EQ(effect->GetName(), "test/three.p");
        issued.insert(effect);
    }
    // A set drops duplicates, so a size of 3 proves that no instance was handed out twice.
    EXPECT_EQ(issued.size(), 3u);
    EXPECT_EQ(pool->GetActiveNum(), 3);
    EXPECT_EQ(pool->CreateEffect(parent, 0.f, 0.f, 7), nullptr);
    EXPECT_EQ(pool->GetActiveNum(), 3);

    // Slot 1 is now the only free one among three, so the next CreateEffect has to return that
    // same instance.
    pool->DeleteEffect(pool->GetEffect(1));
    EXPECT_EQ(pool->GetActiveNum(), 2);
    EXPECT_EQ(pool->CreateEffect(parent, 0.f, 0.f, 7), pool->GetEffect(1));
}

// Two instances are issued and one is really taken back, so the count must end at 1. A repeated,
// null or foreign take-back that still lowered the counter would show up as a smaller number.
TEST(ParticleLogic, TakingBackTwiceNullOrForeignChangesNothingMore)
{
    auto pool = makePool("test/two.p", {brief()}, 2);
    auto other = makePool("test/other.p", {brief()}, 1);
    ParticleEffect* effect = pool->CreateEffect(particle_test::testParent(), 0.f, 0.f, 7);
    pool->CreateEffect(particle_test::testParent(), 0.f, 0.f, 7);
    pool->DeleteEffect(effect);
    pool->DeleteEffect(effect);
    pool->DeleteEffect(nullptr);
    pool->DeleteEffect(other->GetEffect(0));
    EXPECT_EQ(pool->GetActiveNum(), 1);
    EXPECT_FALSE(effect->IsActive());
}

TEST(ParticleLogic, TakingBackWhatIsUnderANodeLeavesTheInstancesShownElsewhere)
{
    auto pool = makePool("test/under.p", {brief()}, 4);
    engine::Node* parent = particle_test::testParent();
    // This layer is not added to any node, so the RefPtr is what holds it for the length of the
    // test.
    engine::RefPtr<engine::Layer> elsewhere(engine::Layer::create());
    ParticleEffect* first = pool->CreateEffect(parent, 0.f, 0.f, 7);
    ParticleEffect* kept = pool->CreateEffect(elsewhere.get(), 0.f, 0.f, 7);
    ParticleEffect* second = pool->CreateEffect(parent, 0.f, 0.f, 7);
    pool->DeleteEffectsUnder(parent);
    EXPECT_FALSE(first->IsActive());
    EXPECT_FALSE(second->IsActive());
    EXPECT_TRUE(kept->IsActive());
    EXPECT_EQ(kept->GetParent(), elsewhere.get());
    EXPECT_EQ(pool->GetActiveNum(), 1);
    // Three of the four instances are idle here and have a null parent, so they match the
    // argument. Counting them again would take the total from 1 to -2.
    pool->DeleteEffectsUnder(nullptr);
    EXPECT_EQ(pool->GetActiveNum(), 1) << "idle instances hang under no node and are not counted twice";
}

TEST(ParticleLogic, EffectWithoutEmittersCompletesAtOnce)
{
    auto pool = makePool("test/empty.p", {}, 2);
    // A prototype with no emitters still fills the pool, unlike a key with no prototype at all,
    // which gives size 0.
    ASSERT_EQ(pool->GetPoolSize(), 2);
    ParticleEffect* oneShot = pool->CreateEffect(particle_test::testParent(), 0.f, 0.f, 7);
    ParticleEffect* looping = pool->CreateEffect(particle_test::testParent(), 0.f, 0.f, 7);
    looping->setContinuous();
    pool->Tick(0.016f);
    EXPECT_FALSE(oneShot->IsActive());
    EXPECT_TRUE(looping->IsActive());
    EXPECT_EQ(pool->GetActiveNum(), 1);
    // A second tick shows that the looping instance stays active on later completions too, not
    // just the first.
    pool->Tick(0.016f);
    EXPECT_TRUE(looping->IsActive());
}

TEST(ParticleLogic, OneShotIsTakenBackByTheTickItCompletesIn)
{
    auto pool = makePool("test/brief.p", {brief()}, 1);
    ParticleEffect* effect = pool->CreateEffect(particle_test::testParent(), 0.f, 0.f, 7);
    // The reference is still read after the effect has been taken back. That works because the
    // pool keeps the instance and its emitters for the next CreateEffect.
    const ParticleEmitter& emitter = *effect->getEmitters()[0];
    int frames = 0;
    // The cap of 100 ticks ends the loop even if the effect never completes, so the test fails
    // instead of hanging.
    while (effect->IsActive() && frames < 100) {
        pool->Tick(0.02f);
        ++frames;
    }
    EXPECT_FALSE(effect->IsActive());
    EXPECT_EQ(pool->GetActiveNum(), 0);
    EXPECT_EQ(emitter.getActiveCount(), 0);
    // Its sprites went back to the store for any instance to take.
    EXPECT_EQ(emitter.getFreeSpriteCount(), 0);
    EXPECT_EQ(emitter.getContainer()->getChildrenCount(), 0u);
    // 100 ms of emission in 20 ms frames, the last particle born in the fifth lives 100 ms.
    EXPECT_EQ(frames, 9);
    EXPECT_EQ(pool->CreateEffect(particle_test::testParent(), 0.f, 0.f, 7), effect);
}

TEST(ParticleLogic, LoopingInstanceRestartsAndItsLoopEndsWhenTakenBack)
{
    Block block = brief();
    // With the option off in the block, a continuous emitter further down can only be the result
    // of setContinuous.
    block.continuous = false;
    auto pool = makePool("test/loop.p", {block}, 1);
    ParticleEffect* effect = pool->CreateEffect(particle_test::testParent(), 0.f, 0.f, 7);
    effect->setContinuous();
    EXPECT_TRUE(effect->IsLoop());
    EXPECT_TRUE(effect->getEmitters()[0]->isContinuous());
    // 100 ticks of 20 ms are 2000 ms, far beyond the nine ticks a single run of this block takes,
    // so live particles at the end mean that it restarted.
    for (int frame = 0; frame < 100; ++frame)
        pool->Tick(0.02f);
    EXPECT_TRUE(effect->IsActive());
    EXPECT_GT(effect->getEmitters()[0]->getActiveCount(), 0);

    pool->DeleteEffect(effect);
    ParticleEffect* again = pool->CreateEffect(particle_test::testParent(), 0.f, 0.f, 7);
    ASSERT_EQ(again, effect);
    EXPECT_FALSE(again->IsLoop());
    EXPECT_FALSE(again->getEmitters()[0]->isContinuous());
    int frames = 0;
    while (again->IsActive() && frames < 100) {
        pool->Tick(0.02f);
        ++frames;
    }
    EXPECT_FALSE(again->IsActive());
}

// Take-back clears the loop flag of the effect but returns the emitter to the option in its block,
// not simply to false. The checks run straight after DeleteEffect, so the reset may not wait for
// the next issue.
TEST(ParticleLogic, ContinuousOptionFromTheFileSurvivesTakeBack)
{
    Block block = brief();
    block.continuous = true;
    auto pool = makePool("test/filecontinuous.p", {block}, 1);
    ParticleEffect* effect = pool->CreateEffect(particle_test::testParent(), 0.f, 0.f, 7);
    effect->setContinuous();
    pool->DeleteEffect(effect);
    EXPECT_FALSE(effect->IsLoop());
    EXPECT_TRUE(effect->getEmitters()[0]->isContinuous());
}

TEST(ParticleLogic, ReissueUnderTheSameParentKeepsTheFirstZOrder)
{
    // Two blocks give two emitters, and the checks read the second, so handling only the first
    // emitter's layer would not pass.
    auto pool = makePool("test/z.p", {brief(), brief()}, 1);
    engine::Node* parent = particle_test::testParent();
    engine::Layer* other = engine::Layer::create();
    parent->addChild(other);

    ParticleEffect* effect = pool->CreateEffect(parent, 0.f, 0.f, 3);
    engine::Layer* container = effect->getEmitters()[1]->getContainer();
    EXPECT_EQ(container->getParent(), parent);
    EXPECT_EQ(container->getLocalZOrder(), 3);
    pool->DeleteEffect(effect);
    EXPECT_EQ(effect->GetParent(), nullptr);
    // Take-back clears the parent of the effect but leaves the emitter's layer attached to the
    // node.
    EXPECT_EQ(container->getParent(), parent);

    pool->CreateEffect(parent, 0.f, 0.f, 9);
    // The layer already hangs under this parent and is not added again, so it stays at 3 while the
    // effect itself reports the requested 9. Only the move to another parent below applies the new
    // order to the layer.
    EXPECT_EQ(container->getLocalZOrder(), 3);
    EXPECT_EQ(effect->getZOrder(), 9);
    pool->DeleteEffect(effect);

    pool->CreateEffect(other, 0.f, 0.f, 9);
    EXPECT_EQ(container->getParent(), other);
    EXPECT_EQ(container->getLocalZOrder(), 9);
    pool->DeleteEffect(effect);
}

TEST(ParticleLogic, CleanEffectDestroysSpritesOfInstancesCleanedWithTheBattle)
{
    Block block = brief();
    // A minimum of four particles makes the sprite count known after one tick, and the 5000 ms
    // duration and life keep anything from expiring during the test.
    block.minCount = 4;
    block.duration = {true, 5000.f, 5000.f};
    block.life = constant(5000.f);
    auto pool = makePool("test/clean.p", {block}, 3);
    engine::Node* parent = particle_test::testParent();
    ParticleEffect* cleaned = pool->CreateEffect(parent, 0.f, 0.f, 7);
    ParticleEffect* kept = pool->CreateEffect(parent, 0.f, 0.f, 7);
    // Instances need cleaning by default, so this one has to opt out to survive CleanEffect.
    kept->SetNeedClean(false);
    pool->Tick(0.016f);
    ASSERT_EQ(cleaned->getEmitters()[0]->getContainer()->getChildrenCount(), 4u);

    pool->CleanEffect();
    EXPECT_EQ(pool->GetActiveNum(), 1);
    EXPECT_FALSE(cleaned->IsActive());
    EXPECT_TRUE(kept->IsActive());
    EXPECT_EQ(cleaned->getEmitters()[0]->getContainer()->getChildrenCount(), 0u);
    EXPECT_EQ(kept->getEmitters()[0]->getContainer()->getChildrenCount(), 4u);
    pool->DeleteEffect(kept);

    ParticleEffect* again = pool->CreateEffect(parent, 0.f, 0.f, 7);
    // With kept returned, all three slots are idle, and the lowest, slot 0, is the one that was
    // cleaned.
    EXPECT_EQ(again, cleaned);
    pool->Tick(0.016f);
    // The cleaned instance must be able to emit again, building up its four sprites from an empty
    // layer.
    EXPECT_EQ(again->getEmitters()[0]->getActiveCount(), 4);
    EXPECT_EQ(again->getEmitters()[0]->getContainer()->getChildrenCount(), 4u);
}

TEST(ParticleLogic, InstancesAreDeepCopiesWithTheirOwnLayers)
{
    auto pool = makePool("test/copies.p", {brief()}, 2);
    // GetEffect also returns instances that were never issued, so the copies can be compared
    // before any CreateEffect.
    ParticleEffect* first = pool->GetEffect(0);
    ParticleEffect* second = pool->GetEffect(1);
    EXPECT_NE(first->getEmitters()[0].get(), second->getEmitters()[0].get());
    EXPECT_NE(first->getEmitters()[0]->getContainer(), second->getEmitters()[0]->getContainer());
    EXPECT_FALSE(first->IsActive());
    EXPECT_TRUE(first->IsNeedClean());
}

TEST(ParticleLogic, KeyWithoutPrototypeGivesAnEmptyPool)
{
    ParticleLogic pool;
    // Five instances are requested, but without a prototype there is nothing to copy. The size
    // stays 0 and CreateEffect returns null, as it does for an exhausted pool.
    pool.InitEffectObject("test/never-loaded.p", 5);
    EXPECT_EQ(pool.GetPoolSize(), 0);
    EXPECT_EQ(pool.CreateEffect(particle_test::testParent(), 0.f, 0.f, 7), nullptr);
}

} // namespace
