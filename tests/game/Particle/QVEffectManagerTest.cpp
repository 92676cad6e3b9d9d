/*
 * Exercises the process-wide effect manager against the default data: its table, its pools, and
 * the issue, ticking and return of effects. The suite loads the effects, caches a frame for each
 * emitter image and then builds the pools, once for all tests. Each test issues effects under the
 * shared parent with CreateEffect, may advance them with Tick, and leaves the cleanup to TearDown.
 * Since the pools carry over from test to test, an effect left active would change how many the
 * next one can get.
 */
#include "ParticleTestSupport.h"

#include "Particle/ParticleEffect.h"
#include "Particle/ParticleLogic.h"
#include "Particle/QVEffectManager.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Layer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <numeric>
#include <set>
#include <utility>
#include <vector>

namespace {

const std::string kDataDir = std::string(QV_SOURCE_DIR) + "/data/";

// The manager of the process, loaded from the default data once: the fifty effect files, then the pools. The
// sheets themselves are made by the data builder, so the tests put frames of the same names into the cache.
class QVEffectManagerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        std::vector<std::string> saved = files->getSearchPaths();
        files->setSearchPaths({kDataDir});
        EffectManager()->LoadAllEffect();
        files->setSearchPaths(saved);
        for (const EffectResInfo& row : EffectManager()->GetEffectTable()) {
            // Emitters may share an image; addTestFrame leaves a name that is already cached as it
            // is, so repeats do no harm.
            for (const auto& emitter : EffectManager()->GetPrototype(key(row.name))->getEmitters())
                particle_test::addTestFrame(emitter->getFrameName(), 32, 32);
        }
        // Comes last, when the prototypes are loaded and their frames are in the cache.
        EffectManager()->PreLoad();
    }

    static std::string key(const std::string& name) { return "p0/" + name + ".p"; }

    // Some pools hold a single instance, the shield's among them, so one effect left out would
    // make the next test's request fail.
    void TearDown() override { EffectManager()->CleanEffects(); }

    QVEffectManager* manager = EffectManager();
    // The fixture is built anew for each test, but this is the same layer each time.
    engine::Node* parent = particle_test::testParent();
};

TEST_F(QVEffectManagerTest, TableHoldsFiftyEffectsAndFiveHundredFiftySevenInstances)
{
    const auto& table = manager->GetEffectTable();
    ASSERT_EQ(table.size(), 50u);
    EXPECT_EQ(table.front().name, "baoxian");
    EXPECT_EQ(table[6].name, "bossdeath");
    EXPECT_EQ(table.back().name, "shield");
    int instances = std::accumulate(table.begin(), table.end(), 0,
                                    [](int sum, const EffectResInfo& row) { return sum + row.poolSize; });
    EXPECT_EQ(instances, 557);
    EXPECT_EQ(manager->GetPoolCount(), 50u);
    std::set<std::string> names;
    for (const EffectResInfo& row : table) {
        names.insert(row.name);
        ParticleLogic* pool = manager->GetPool(key(row.name));
        ASSERT_NE(pool, nullptr) << row.name;
        EXPECT_EQ(pool->GetPoolSize(), row.poolSize) << row.name;
        EXPECT_EQ(pool->GetKey(), key(row.name));
        EXPECT_EQ(pool->GetActiveNum(), 0);
    }
    // A name listed twice would leave fewer than fifty entries in the set.
    EXPECT_EQ(names.size(), 50u);
}

TEST_F(QVEffectManagerTest, EveryRowIsTheOneWrittenInTheEffectTableBesideThisTest)
{
    std::vector<std::pair<std::string, int>> written;
    // If the file can't be opened, no rows are collected and the size check below fails.
    std::ifstream in(std::string(QV_SOURCE_DIR) + "/tests/game/Particle/effect_table.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        // A row is a name, one blank and the pool size: "shield 1" splits into "shield" and 1.
        const std::size_t blank = line.find(' ');
        written.emplace_back(line.substr(0, blank), std::stoi(line.substr(blank + 1)));
    }
    const auto& table = manager->GetEffectTable();
    ASSERT_EQ(table.size(), written.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].name, written[i].first) << "row " << i + 1;
        EXPECT_EQ(table[i].poolSize, written[i].second) << "row " << i + 1;
    }
}

TEST_F(QVEffectManagerTest, GetFullPathTurnsTableNamesIntoKeys)
{
    EXPECT_EQ(manager->GetFullPath("fireball"), "p0/fireball.p");
    EXPECT_EQ(manager->GetFullPath("shield"), "p0/shield.p");
    // Only names from the table are turned into keys. Other strings, a finished key included, come
    // back unchanged.
    EXPECT_EQ(manager->GetFullPath("not_an_effect"), "not_an_effect");
    EXPECT_EQ(manager->GetFullPath("p0/fireball.p"), "p0/fireball.p");
}

TEST_F(QVEffectManagerTest, EveryDefaultEffectHasEmittersWithImagesOfTheParticleSheet)
{
    for (const EffectResInfo& row : manager->GetEffectTable()) {
        const ParticleEffect* prototype = manager->GetPrototype(key(row.name));
        ASSERT_NE(prototype, nullptr) << row.name;
        EXPECT_EQ(prototype->GetName(), key(row.name));
        EXPECT_FALSE(prototype->getEmitters().empty()) << row.name;
        for (const auto& emitter : prototype->getEmitters()) {
            // Smoke is the one image that may be drawn without adding its light.
            EXPECT_TRUE(emitter->isAdditive() || emitter->getImagePath() == "smoke.png") << row.name;
            std::string source = kDataDir + "art/particleAtlas0/" + emitter->getFrameName();
            // The sheet's sources are vector files, so the last four characters are swapped:
            // "smoke.png" is looked up as "smoke.svg".
            source.replace(source.size() - 4, 4, ".svg");
            EXPECT_TRUE(std::filesystem::exists(source)) << row.name << ": " << source;
        }
    }
}

TEST_F(QVEffectManagerTest, ExhaustedPoolAnswersNullAndSaysSoOnce)
{
    engine::LogCapture log;
    ParticleEffect* first = manager->CreateEffect(parent, "p0/bossdeath.p", 240.f, 400.f, 7, false, true);
    ASSERT_NE(first, nullptr);
    // Handing out the last instance is no shortage yet; only a refused request is logged.
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(manager->GetLiveEffectCount(), 1);
    // One of the 557 instances is out, which leaves 556.
    EXPECT_EQ(manager->GetPooledEffectCount(), 556);
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_EQ(manager->CreateEffect(parent, "p0/bossdeath.p", 0.f, 0.f, 7, false, true), nullptr);
    EXPECT_EQ(log.count("p0/bossdeath.p"), 1u);
    EXPECT_EQ(log.count("exhausted"), 1u);

    manager->DeleteEffect(first);
    // The pool has a single instance, so the returned pointer has to come back.
    EXPECT_EQ(manager->CreateEffect(parent, "p0/bossdeath.p", 0.f, 0.f, 7, false, true), first);
    EXPECT_EQ(manager->CreateEffect(parent, "p0/bossdeath.p", 0.f, 0.f, 7, false, true), nullptr);
    // Returning the effect emptied the pool's active list, so the next refusal counts as a new
    // shortage and adds a second line.
    EXPECT_EQ(log.count("p0/bossdeath.p"), 2u);
}

// A steady shortage: every frame one instance comes back and is issued again at once, and one more caller is
// refused. The pool stays short the whole time, so it says so once; only after it has run dry does a new
// shortage get its own line.
TEST_F(QVEffectManagerTest, SteadyShortageIsReportedOnceUntilThePoolRunsDry)
{
    const std::string boom = key("boom_m");
    ParticleEffect* issued[2] = {};
    for (ParticleEffect*& effect : issued) {
        effect = manager->CreateEffect(parent, boom, 100.f, 100.f, 7, false, true);
        ASSERT_NE(effect, nullptr);
    }
    engine::LogCapture log;
    for (int frame = 0; frame < 5; ++frame) {
        // The two instances take turns: frames 0, 2 and 4 recycle the first, 1 and 3 the second.
        // One stays active in between, so the active count falls to 1 but not to 0.
        ParticleEffect*& oldest = issued[frame % 2];
        manager->DeleteEffect(oldest);
        oldest = manager->CreateEffect(parent, boom, 100.f, 100.f, 7, false, true);
        ASSERT_NE(oldest, nullptr) << frame;
        EXPECT_EQ(manager->CreateEffect(parent, boom, 0.f, 0.f, 7, false, true), nullptr) << frame;
    }
    EXPECT_EQ(log.count(boom), 1u);

    for (ParticleEffect* effect : issued)
        manager->DeleteEffect(effect);
    ASSERT_EQ(manager->GetPool(boom)->GetActiveNum(), 0);
    // Three requests against two instances: two succeed, and the third is refused and logged.
    for (int i = 0; i < 3; ++i)
        manager->CreateEffect(parent, boom, 0.f, 0.f, 7, false, true);
    EXPECT_EQ(log.count(boom), 2u);
}

TEST_F(QVEffectManagerTest, KeysOutsideTheTableAnswerNullSilently)
{
    engine::LogCapture log;
    // "hited" is a table name, yet it gets null as well: CreateEffect expects the full key and
    // doesn't convert names.
    for (const char* key : {"p0_2/hited.p", "p1/hited.p", "p0/nothing.p", "hited", ""})
        EXPECT_EQ(manager->CreateEffect(parent, key, 0.f, 0.f, 7, false, true), nullptr) << key;
    EXPECT_TRUE(log.lines().empty());
    // Deleting null has to be accepted and do nothing.
    manager->DeleteEffect(nullptr);
}

TEST_F(QVEffectManagerTest, IssueSetsTheCallersFlags)
{
    ParticleEffect* shield = manager->CreateEffect(parent, "p0/shield.p", 100.f, 200.f, 7, true, true);
    ParticleEffect* spark = manager->CreateEffect(parent, "p0/hited.p", 100.f, 200.f, 7, false, false);
    ASSERT_NE(shield, nullptr);
    ASSERT_NE(spark, nullptr);
    EXPECT_TRUE(shield->IsLoop());
    EXPECT_TRUE(shield->IsNeedClean());
    EXPECT_FALSE(spark->IsLoop());
    EXPECT_FALSE(spark->IsNeedClean());
    EXPECT_FLOAT_EQ(spark->getEmitters()[0]->getX(), 100.f);
    EXPECT_EQ(spark->getEmitters()[0]->getContainer()->getParent(), parent);
    manager->DeleteEffect(spark);
    EXPECT_EQ(manager->GetPool("p0/hited.p")->GetActiveNum(), 0);
}

TEST_F(QVEffectManagerTest, BriefEffectsCompleteAndContinuousOnesLoop)
{
    // One of each effect fits even the smallest pool, so no request may fail here.
    for (const EffectResInfo& row : manager->GetEffectTable())
        ASSERT_NE(manager->CreateEffect(parent, key(row.name), 240.f, 400.f, 7, false, true), nullptr) << row.name;
    ParticleEffect* shield = manager->CreateEffect(parent, "p0/shield.p", 240.f, 400.f, 7, true, true);
    ASSERT_EQ(shield, nullptr) << "the shield pool holds one instance";
    manager->CleanEffects();

    shield = manager->CreateEffect(parent, "p0/shield.p", 240.f, 400.f, 7, true, true);
    ParticleEffect* fireball = manager->CreateEffect(parent, "p0/fireball.p", 240.f, 400.f, 2, true, true);
    // The fireball is issued a second time, now without looping, so its pool starts with two
    // active instances.
    for (const EffectResInfo& row : manager->GetEffectTable()) {
        if (row.name != "shield")
            manager->CreateEffect(parent, key(row.name), 240.f, 400.f, 7, false, true);
    }
    // Five seconds at 60 frames a second, the bullet moving up the screen.
    for (int frame = 0; frame < 300; ++frame) {
        fireball->setPosition(240.f, 400.f + frame);
        manager->Tick(1.f / 60.f);
    }
    for (const EffectResInfo& row : manager->GetEffectTable()) {
        // Only the two looping effects remain. The second, brief fireball has finished and gone
        // back by itself, leaving 1 in that pool.
        int expected = row.name == "shield" || row.name == "fireball" ? 1 : 0;
        EXPECT_EQ(manager->GetPool(key(row.name))->GetActiveNum(), expected) << row.name;
    }
    // An active instance could still have stopped emitting, so the live particles are counted too.
    int live = 0;
    for (const auto& emitter : shield->getEmitters())
        live += emitter->getActiveCount();
    EXPECT_GT(live, 0);
}

TEST_F(QVEffectManagerTest, CleanEffectsLeavesNothingActive)
{
    for (const EffectResInfo& row : manager->GetEffectTable()) {
        // Empties each pool, with every other instance looping, so both kinds are in flight when
        // the cleanup comes.
        for (int i = 0; i < row.poolSize; ++i)
            manager->CreateEffect(parent, key(row.name), 240.f, 400.f, 7, i % 2 == 0, true);
    }
    for (int frame = 0; frame < 10; ++frame)
        manager->Tick(1.f / 60.f);
    manager->CleanEffects();
    for (const EffectResInfo& row : manager->GetEffectTable()) {
        ParticleLogic* pool = manager->GetPool(key(row.name));
        EXPECT_EQ(pool->GetActiveNum(), 0) << row.name;
        for (int i = 0; i < pool->GetPoolSize(); ++i) {
            // Returned instances must have lost their loop flag and their particle sprites, or the
            // next caller would inherit them.
            EXPECT_FALSE(pool->GetEffect(i)->IsLoop()) << row.name;
            for (const auto& emitter : pool->GetEffect(i)->getEmitters())
                EXPECT_EQ(emitter->getContainer()->getChildrenCount(), 0u) << row.name;
        }
    }
    // Ticking straight after the cleanup must cope with pools that have nothing active, and
    // issuing must still work.
    manager->Tick(1.f / 60.f);
    EXPECT_NE(manager->CreateEffect(parent, "p0/hited.p", 0.f, 0.f, 7, false, true), nullptr);
}

} // namespace

namespace {

TEST_F(QVEffectManagerTest, BuildingThePoolsAgainReplacesThemInTheTickList)
{
    // The suite has built the pools already, so this is the second build. Effects issued from the
    // old pools must not be used after it; TearDown has returned those of earlier tests.
    manager->PreLoad();
    // Pools added beside the old ones instead of replacing them would give 100.
    EXPECT_EQ(manager->GetPoolCount(), 50u);
    ASSERT_NE(manager->CreateEffect(parent, key("shield"), 0, 0, 0, false, true), nullptr);
    // The tick runs over the rebuilt pools, and the new shield has to survive it as their one
    // active instance.
    manager->Tick(0.1f);
    EXPECT_EQ(manager->GetPool(key("shield"))->GetActiveNum(), 1);
}

} // namespace
