/*
 * Turns emitter settings into effect-file text and provides what the particle tests share: cached
 * frames, a running scene's layer and a way to load text as a prototype. Text flows from a Block
 * through blockText, optionally joined by effectText, into loadPrototype, which writes a temporary
 * file and has the effect manager read it. The frames and the parent layer are made once and
 * outlive the test that first asks for them, so tests share them through the frame cache and the
 * director.
 */
#include "ParticleTestSupport.h"

#include "engine/base/Director.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include <sstream>

namespace particle_test {

namespace {

// No frame loop runs in these tests, so the deferred-release pool is drained once at the end: sprites and layers
// released by the tests are freed then rather than left to the leak checker.
class DrainReleasePool : public ::testing::Environment {
public:
    void TearDown() override { engine::AutoreleasePool::getInstance().clear(); }
};

// Initialising this at namespace scope registers the environment before main runs the tests.
// GoogleTest takes ownership of it and deletes it, so nothing here may.
const ::testing::Environment* const drainAtExit = ::testing::AddGlobalTestEnvironment(new DrainReleasePool);

} // namespace

Scaled constant(float value)
{
    Scaled scaled;
    scaled.lowMin = scaled.lowMax = scaled.highMin = scaled.highMax = value;
    return scaled;
}

// Takes effect only where a value is written with an active line; sections without one are written
// in full whatever the flag says.
Scaled inactive()
{
    Scaled scaled;
    scaled.active = false;
    return scaled;
}

namespace {

// activeLine tells whether the section has an "active" line at all. Without it the flag is ignored
// and the range is written, as for the duration.
void writeRanged(std::ostream& out, const Ranged& value, bool activeLine)
{
    if (activeLine) {
        out << "active: " << (value.active ? "true" : "false") << '\n';
        if (!value.active)
            return;
    }
    out << "lowMin: " << value.lowMin << '\n' << "lowMax: " << value.lowMax << '\n';
}

void writeScaled(std::ostream& out, const char* header, const Scaled& value, bool activeLine)
{
    out << "- " << header << " -\n";
    writeRanged(out, Ranged{value.active, value.lowMin, value.lowMax}, activeLine);
    // The return inside writeRanged ends only that helper, so the check is repeated. Otherwise the
    // high range and curve would follow "active: false", and a reader that stops there would take
    // them for the next section.
    if (activeLine && !value.active)
        return;
    out << "highMin: " << value.highMin << '\n' << "highMax: " << value.highMax << '\n';
    out << "relative: " << (value.relative ? "true" : "false") << '\n';
    out << "scalingCount: " << value.scaling.size() << '\n';
    for (std::size_t i = 0; i < value.scaling.size(); ++i)
        out << "scaling" << i << ": " << value.scaling[i] << '\n';
    out << "timelineCount: " << value.timeline.size() << '\n';
    for (std::size_t i = 0; i < value.timeline.size(); ++i)
        out << "timeline" << i << ": " << value.timeline[i] << '\n';
}

const char* boolText(bool flag)
{
    return flag ? "true" : "false";
}

} // namespace

// The order of the sections is the format. Values are read line by line in sequence, so a section
// moved or left out shifts everything after it.
std::string blockText(const Block& block)
{
    std::ostringstream out;
    if (block.versioned)
        out << "- version 2 -\n";
    out << block.nameLine << '\n';
    out << "- Delay -\n";
    // The delay carries an active line and the duration doesn't; the default inactive delay is
    // thus a single "active: false".
    writeRanged(out, block.delay, true);
    out << "- Duration -\n";
    writeRanged(out, block.duration, false);
    out << "- Count -\n" << "min: " << block.minCount << '\n' << "max: " << block.maxCount << '\n';
    writeScaled(out, "Emission", block.emission, false);
    writeScaled(out, "Life", block.life, false);
    writeScaled(out, "Life Offset", block.lifeOffset, true);
    writeScaled(out, "X Offset", block.xOffset, true);
    writeScaled(out, "Y Offset", block.yOffset, true);
    out << "- Spawn Shape -\n" << "shape: " << block.shape << '\n';
    if (block.shape == "ellipse")
        out << "edges: " << boolText(block.edges) << '\n' << "side: " << block.side << '\n';
    writeScaled(out, "Spawn Width", block.spawnWidth, false);
    writeScaled(out, "Spawn Height", block.spawnHeight, false);
    writeScaled(out, "Scale", block.scale, false);
    // The second scale has the same header as the first, so only its position tells them apart.
    if (block.versioned)
        writeScaled(out, "Scale", block.secondScale, false);
    writeScaled(out, "Velocity", block.velocity, true);
    writeScaled(out, "Angle", block.angle, true);
    writeScaled(out, "Rotation", block.rotation, true);
    writeScaled(out, "Wind", block.wind, true);
    writeScaled(out, "Gravity", block.gravity, true);
    // Counts numbers, not colours: each colour takes three, so the default white gives colorsCount
    // 3 beside timelineCount 1.
    out << "- Tint -\n" << "colorsCount: " << block.colors.size() << '\n';
    for (std::size_t i = 0; i < block.colors.size(); ++i)
        out << "colors" << i << ": " << block.colors[i] << '\n';
    out << "timelineCount: " << block.colorTimeline.size() << '\n';
    for (std::size_t i = 0; i < block.colorTimeline.size(); ++i)
        out << "timeline" << i << ": " << block.colorTimeline[i] << '\n';
    writeScaled(out, "Transparency", block.transparency, false);
    out << "- Options -\n";
    out << "attached: " << boolText(block.attached) << '\n' << "continuous: " << boolText(block.continuous) << '\n';
    out << "aligned: " << boolText(block.aligned) << '\n' << "additive: " << boolText(block.additive) << '\n';
    out << "behind: " << boolText(block.behind) << '\n';
    // secondBehind is written under the label premultipliedAlpha, and only in versioned blocks.
    if (block.versioned)
        out << "premultipliedAlpha: " << boolText(block.secondBehind) << '\n';
    out << "- Image Path -\n" << block.imagePath << '\n';
    return out.str();
}

std::string effectText(const std::vector<Block>& blocks)
{
    std::string text;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        // A block already ends in a line feed, so these two add two empty lines between
        // neighbours, with none before the first or after the last.
        if (i > 0)
            text += "\n\n";
        text += blockText(blocks[i]);
    }
    return text;
}

void addTestFrame(const std::string& name, int width, int height)
{
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    // The first size wins: asking for 8 by 8 under a name cached as 12 by 6 leaves the 12 by 6
    // frame, so a test that needs another size needs another name.
    if (cache->getSpriteFrameByName(name))
        return;
    // Opaque white, four bytes a pixel: 12 by 6 takes 288 bytes.
    std::vector<unsigned char> pixels(std::size_t(width) * height * 4, 255);
    auto* texture = new engine::Texture2D();
    // The director's renderer is dereferenced here, so it has to exist before the first call.
    texture->initWithRGBA(*engine::Director::getInstance()->getRenderer(), pixels.data(), width, height, name);
    engine::SpriteFrame* frame = engine::SpriteFrame::create(texture, engine::Rect(0, 0, float(width), float(height)));
    texture->release();
    cache->addSpriteFrame(frame, name);
}

engine::Node* testParent()
{
    // The initialiser runs on the first call only. The layer is held by its place in the scene, so
    // the pointer is good for as long as that scene lives.
    static engine::Node* parent = [] {
        engine::Director* director = engine::Director::getInstance();
        engine::Scene* scene = engine::Scene::create();
        director->runWithScene(scene);
        engine::Layer* layer = engine::Layer::create();
        scene->addChild(layer);
        return static_cast<engine::Node*>(layer);
    }();
    return parent;
}

} // namespace particle_test

#include "Particle/QVEffectManager.h"

#include "engine/platform/FileUtils.h"
#include "support/TempDir.h"

namespace particle_test {

void loadPrototype(const std::string& key, const std::string& text)
{
    // The folder must outlive the load below, which reads the file from it.
    testing_support::TempDir dir;
    dir.write("particle/" + key, text);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::vector<std::string> saved = files->getSearchPaths();
    // With the temporary folder as the only path, a default effect file of the same key can't be
    // picked up instead.
    files->setSearchPaths({dir.str()});
    EffectManager()->LoadEffect(key, kParticleAtlas);
    files->setSearchPaths(saved);
}

} // namespace particle_test
