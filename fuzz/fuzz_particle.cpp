// Fuzzes the particle-effect file: any bytes as an effect file, read into a prototype; every emitter's curves are
// sampled, and an instance of the effect runs for a second of frames under a node, so the settings read from the
// bytes also drive the emitter arithmetic.
#include "FuzzStart.h"

#include "Particle/ParticleEffect.h"
#include "Particle/ParticleLineReader.h"

#include "engine/base/Director.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

const char* const kFrameImage = "fuzz.png";

void addFrame()
{
    unsigned char pixels[4 * 4 * 4] = {};
    auto* texture = new engine::Texture2D();
    texture->initWithRGBA(*engine::Director::getInstance()->getRenderer(), pixels, 4, 4, "fuzz");
    engine::SpriteFrame* frame = engine::SpriteFrame::create(texture, engine::Rect(0, 0, 4, 4));
    texture->release();
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame, std::string("particleAtlas0_") + kFrameImage);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    static bool ready = [] {
        silenceLog();
        addFrame();
        return true;
    }();
    (void)ready;

    std::string text(reinterpret_cast<const char*>(data), size);
    ParticleStream stream(text, "particle/fuzz.p");
    ParticleEffect prototype;
    prototype.read(stream, "particleAtlas0");
    for (const auto& emitter : prototype.getEmitters()) {
        for (float percent : {-1.f, 0.f, 0.25f, 0.5f, 1.f, 2.f}) {
            emitter->getScale().getScale(percent);
            emitter->getTint().getColor(percent);
        }
        emitter->setImagePath(kFrameImage);
    }
    if (prototype.getEmitters().empty())
        return 0;

    {
        engine::RefPtr<engine::Node> parent = engine::Node::create();
        ParticleEffect instance(prototype);
        instance.SetParent(parent.get());
        instance.setPosition(100.f, 200.f);
        instance.reset();
        for (int frame = 0; frame < 60; ++frame) {
            instance.update(1.f / 60.f);
            instance.setPosition(100.f + frame, 200.f);
            if (frame == 30) {
                instance.ReleaseRenderInfo();
                instance.reset();
            }
        }
        instance.ReleaseRenderInfo();
    }
    engine::AutoreleasePool::getInstance().clear();
    return 0;
}
