#include "Particle/Particle.h"

#include "engine/scene/SpriteFrameCache.h"

#include <new>

namespace {

// A new particle set up by init and handed to the deferred-release pool; deleted and null when init fails.
template <class Init>
Particle* madeBy(Init init)
{
    Particle* particle = new (std::nothrow) Particle();
    if (particle && init(*particle)) {
        particle->autorelease();
        return particle;
    }
    delete particle;
    return nullptr;
}

} // namespace

Particle* Particle::createWithSpriteFrameName(const std::string& name)
{
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame)
        return nullptr;
    return madeBy([frame](Particle& particle) { return particle.initWithSpriteFrame(frame); });
}

Particle* Particle::create()
{
    return madeBy([](Particle& particle) { return particle.init(); });
}

Particle* Particle::create(const std::string& file)
{
    return madeBy([&file](Particle& particle) { return particle.initWithFile(file); });
}

Particle::~Particle() = default;
