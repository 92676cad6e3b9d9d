#include "Particle/Particle.h"

#include "engine/scene/SpriteFrameCache.h"

#include <new>

Particle* Particle::createWithSpriteFrameName(const std::string& name)
{
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame)
        return nullptr;
    Particle* particle = new (std::nothrow) Particle();
    if (particle && particle->initWithSpriteFrame(frame)) {
        particle->autorelease();
        return particle;
    }
    delete particle;
    return nullptr;
}

Particle::~Particle() = default;
