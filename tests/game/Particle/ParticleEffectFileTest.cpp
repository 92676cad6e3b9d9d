/*
 * These tests check how the text of a particle effect file becomes emitters. Each describes blocks
 * with the Block helper, turns them into text, and passes it through a ParticleStream to
 * ParticleEffect::read, either directly by readEffect or from disk by load. The resulting emitters
 * are compared with the settings that were written. Malformed or cut text is judged by what is
 * left out and by the captured log, so a capture has to exist before the text is read.
 */
#include "ParticleTestSupport.h"

#include "Particle/ParticleEffect.h"
#include "Particle/ParticleLineReader.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using particle_test::Block;
using particle_test::blockText;
using particle_test::effectText;

// The stream ends with this function, so the tests look at an effect that no longer has its
// source. The file name matters only to tests that search the log for it, and the atlas name
// becomes the first part of each emitter's frame name.
std::unique_ptr<ParticleEffect> readEffect(const std::string& text, const std::string& file = "particle/p0/test.p")
{
    auto effect = std::make_unique<ParticleEffect>();
    ParticleStream stream(text, file);
    effect->read(stream, "particleAtlas0");
    return effect;
}

std::string withCrlf(const std::string& text)
{
    std::string out;
    for (char c : text) {
        // A carriage return goes in front of each newline and the rest is copied as it is, which
        // turns Unix line ends into Windows ones.
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

TEST(ParticleEffectFile, BlockReadsEverySettingInOrder)
{
    // Settings not touched below keep the helper's defaults, and some are checked too: the life
    // offset and rotation are inactive, and the aligned and behind options are off.
    Block block;
    block.nameLine = "name: flame core";
    block.delay = {true, 10.f, 20.f};
    block.duration = {true, 500.f, 700.f};
    block.minCount = 2;
    block.maxCount = 40;
    block.emission = particle_test::constant(30.f);
    block.velocity = particle_test::constant(120.f);
    block.angle = particle_test::constant(90.f);
    // Two scaling values with two times make a curve of two points, which the point count below
    // confirms.
    block.angle.scaling = {0.f, 1.f};
    block.angle.timeline = {0.f, 1.f};
    block.shape = "ellipse";
    block.edges = true;
    block.side = "bottom";
    // The list holds red, green and blue for each colour in turn, so six numbers are two colours,
    // placed at the start and the end of the timeline.
    block.colors = {1.f, 0.5f, 0.f, 1.f, 0.f, 0.f};
    block.colorTimeline = {0.f, 1.f};
    block.attached = true;
    block.continuous = true;
    block.additive = true;
    block.imagePath = "flame.png";
    auto effect = readEffect(blockText(block));

    ASSERT_EQ(effect->getEmitters().size(), 1u);
    const ParticleEmitter& emitter = *effect->getEmitters()[0];
    EXPECT_EQ(emitter.getName(), "flame core");
    EXPECT_FALSE(emitter.isVersioned());
    EXPECT_TRUE(emitter.getDelay().isActive());
    EXPECT_FLOAT_EQ(emitter.getDelay().getLowMax(), 20.f);
    EXPECT_FLOAT_EQ(emitter.getDuration().getLowMin(), 500.f);
    EXPECT_EQ(emitter.getMinParticleCount(), 2);
    EXPECT_EQ(emitter.getMaxParticleCount(), 40);
    EXPECT_FLOAT_EQ(emitter.getEmission().getLowMin(), 30.f);
    EXPECT_FALSE(emitter.getLifeOffset().isActive());
    EXPECT_EQ(emitter.getSpawnShape().getShape(), "ellipse");
    EXPECT_TRUE(emitter.getSpawnShape().isEdges());
    EXPECT_EQ(emitter.getSpawnShape().getSide(), "bottom");
    EXPECT_TRUE(emitter.getVelocity().isActive());
    EXPECT_FLOAT_EQ(emitter.getVelocity().getHighMax(), 120.f);
    EXPECT_EQ(emitter.getAngle().getPointCount(), 2);
    EXPECT_FALSE(emitter.getRotation().isActive());
    EXPECT_EQ(emitter.getTint().getPointCount(), 2);
    // The green part is 0.5 x 255 = 127.5, which is cut to 127 and not rounded up.
    EXPECT_EQ(emitter.getTint().getColor(0.f), engine::Color3B(255, 127, 0));
    EXPECT_TRUE(emitter.isAttached());
    EXPECT_TRUE(emitter.isContinuous());
    EXPECT_FALSE(emitter.isAligned());
    EXPECT_TRUE(emitter.isAdditive());
    EXPECT_FALSE(emitter.isBehind());
    EXPECT_EQ(emitter.getImagePath(), "flame.png");
    EXPECT_EQ(emitter.getFrameName(), "particleAtlas0_flame.png");
}

TEST(ParticleEffectFile, VersionedBlockTakesItsSecondScaleAndLastOption)
{
    Block block;
    block.versioned = true;
    block.scale = particle_test::constant(8.f);
    // A block of this kind carries its scale twice. The second replaces the first, so 24 is read
    // and 8 is lost; the behind option below works the same way, with the last value winning.
    block.secondScale = particle_test::constant(24.f);
    block.behind = false;
    block.secondBehind = true;
    auto effect = readEffect(blockText(block));
    ASSERT_EQ(effect->getEmitters().size(), 1u);
    const ParticleEmitter& emitter = *effect->getEmitters()[0];
    EXPECT_TRUE(emitter.isVersioned());
    EXPECT_EQ(emitter.getName(), "spark");
    EXPECT_FLOAT_EQ(emitter.getScale().getLowMin(), 24.f);
    EXPECT_TRUE(emitter.isBehind());
    EXPECT_EQ(emitter.getImagePath(), "unit_dot.png");
}

struct NameCase {
    const char* nameLine;
    const char* name;
    bool versioned;
};

TEST(ParticleEffectFile, NameLineRules)
{
    const NameCase cases[] = {
        {"name: spark", "spark", false},
        {"fire", "ire", false},
    };
    for (const auto& c : cases) {
        Block block;
        block.nameLine = c.nameLine;
        auto effect = readEffect(blockText(block));
        ASSERT_FALSE(effect->getEmitters().empty()) << c.nameLine;
        EXPECT_EQ(effect->getEmitters()[0]->getName(), c.name) << c.nameLine;
        EXPECT_EQ(effect->getEmitters()[0]->isVersioned(), c.versioned) << c.nameLine;
    }
}

TEST(ParticleEffectFile, FirstLineMentioningVersionMakesTheBlockVersioned)
{
    Block block;
    block.versioned = true;
    std::string text = blockText(block);
    // The first line is replaced by a word that merely contains "version". That is enough to have
    // the block read in the versioned layout, and the name is then found further down.
    text.replace(0, text.find('\n'), "conversion");
    auto effect = readEffect(text);
    ASSERT_EQ(effect->getEmitters().size(), 1u);
    EXPECT_TRUE(effect->getEmitters()[0]->isVersioned());
    EXPECT_EQ(effect->getEmitters()[0]->getName(), "spark");
}

// The first two numbers are written to the file and the next two are what must be read back. The
// last tells whether the file is named in the log.
struct CountCase {
    int minCount;
    int maxCount;
    int readMin;
    int readMax;
    bool logged;
};

TEST(ParticleEffectFile, ParticleCounts)
{
    // The maximum is held between 0 and 100: 250 becomes 100 without a word, and -5 becomes 0 with
    // a log line. The minimum is taken as written, so 250 stays even above a maximum of 50.
    const CountCase cases[] = {
        {3, 250, 3, 100, false},
        {250, 50, 250, 50, false},
        {0, 0, 0, 0, false},
        {0, -5, 0, 0, true},
    };
    for (const auto& c : cases) {
        Block block;
        block.minCount = c.minCount;
        block.maxCount = c.maxCount;
        // A fresh capture for each case keeps the message of one from being found in the next.
        engine::LogCapture log;
        auto effect = readEffect(blockText(block), "particle/p0/counts.p");
        ASSERT_EQ(effect->getEmitters().size(), 1u);
        EXPECT_EQ(effect->getEmitters()[0]->getMinParticleCount(), c.readMin);
        EXPECT_EQ(effect->getEmitters()[0]->getMaxParticleCount(), c.readMax);
        EXPECT_EQ(log.contains("particle/p0/counts.p"), c.logged) << c.maxCount;
    }
}

TEST(ParticleEffectFile, TrailingSeparatorsAndCrlfLineEndsReadTheSame)
{
    Block first;
    Block second;
    second.nameLine = "name: smoke";
    second.imagePath = "smoke.png";
    std::string text = effectText({first, second});
    // The four variants are plain text, text with blank lines at the end, and both again with
    // Windows line ends.
    for (const std::string& variant : {text, text + "\n\n", withCrlf(text), withCrlf(text + "\n\n")}) {
        engine::LogCapture log;
        auto effect = readEffect(variant);
        ASSERT_EQ(effect->getEmitters().size(), 2u);
        EXPECT_EQ(effect->getEmitters()[0]->getName(), "spark");
        EXPECT_EQ(effect->getEmitters()[1]->getName(), "smoke");
        // A carriage return left on the line would show up here and in the frame name, which would
        // then match no image.
        EXPECT_EQ(effect->getEmitters()[1]->getImagePath(), "smoke.png");
        EXPECT_EQ(effect->getEmitters()[1]->getFrameName(), "particleAtlas0_smoke.png");
        // Blank lines after the last block must not be taken for the start of another block that
        // ends too soon, which would be logged.
        EXPECT_TRUE(log.lines().empty());
    }
}

TEST(ParticleEffectFile, BlockTheTextEndsInsideIsLeftOutWithALogLine)
{
    std::string whole = effectText({Block{}, Block{}});
    // Cutting 200 characters off the end reaches into the second block only, so the first must
    // still be read whole.
    std::string cut = whole.substr(0, whole.size() - 200);
    engine::LogCapture log;
    auto effect = readEffect(cut, "particle/p0/cut.p");
    EXPECT_EQ(effect->getEmitters().size(), 1u);
    EXPECT_TRUE(log.contains("particle/p0/cut.p"));
    EXPECT_TRUE(log.contains("ends inside an emitter block"));
}

TEST(ParticleEffectFile, LoadReadsTheKeysFileThroughTheFileUtilities)
{
    testing_support::TempDir dir;
    dir.write("particle/p0/two.p", effectText({Block{}, Block{}}));
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // The file utilities are shared by the whole process. The search paths are therefore saved,
    // pointed at the temporary directory, and put back before the results are checked.
    std::vector<std::string> saved = files->getSearchPaths();
    files->setSearchPaths({dir.str()});

    ParticleEffect found;
    // The name is given without the "particle/" directory: load finds the file written above as
    // particle/p0/two.p, yet keeps the short name as its own.
    found.load("p0/two.p", "particleAtlas0");
    // Only the load of the missing file is captured, as the first one is over by now.
    engine::LogCapture log;
    ParticleEffect missing;
    missing.load("p0/none.p", "particleAtlas0");
    files->setSearchPaths(saved);

    EXPECT_EQ(found.GetName(), "p0/two.p");
    EXPECT_EQ(found.getEmitters().size(), 2u);
    EXPECT_EQ(missing.GetName(), "p0/none.p");
    EXPECT_TRUE(missing.getEmitters().empty());
    // An effect with no emitters has nothing left to play and counts as complete at once.
    EXPECT_TRUE(missing.isComplete());
    // The file utilities may say the file is missing; the effect reader itself says nothing.
    EXPECT_FALSE(log.contains("particle file"));
}

TEST(ParticleEffectFile, FindEmitterByName)
{
    Block second;
    second.nameLine = "name: smoke";
    // Two blocks share the name "smoke". The search returns the first of them, and null for a name
    // no emitter has.
    auto effect = readEffect(effectText({Block{}, second, second}));
    ASSERT_EQ(effect->getEmitters().size(), 3u);
    EXPECT_EQ(effect->findEmitter("smoke"), effect->getEmitters()[1].get());
    EXPECT_EQ(effect->findEmitter("spark"), effect->getEmitters()[0].get());
    EXPECT_EQ(effect->findEmitter("none"), nullptr);
}

} // namespace
