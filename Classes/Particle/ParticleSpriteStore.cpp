/*
 * Lends out hidden particle sprites and keeps the returned ones in a last-in, first-out list. Each
 * spare carries exactly one reference: take passes it to the caller, give gets it back, and clear
 * releases it. Sprites now lent out are not in the list, so clear does not touch them.
 */
#include "Particle/ParticleSpriteStore.h"

#include "Particle/Particle.h"

#include "engine/render/Texture2D.h"
#include "engine/scene/SpriteFrame.h"

ParticleSpriteStore::~ParticleSpriteStore()
{
    clear();
}

Particle* ParticleSpriteStore::take(engine::SpriteFrame* frame, bool additive)
{
    if (!frame)
        return nullptr;
    Particle* particle = nullptr;
    if (_spares.empty()) {
        particle = Particle::create();
        if (!particle)
            return nullptr;
        particle->retain();
        ++_made;
    } else {
        // The spare already carries its reference, so this path does not retain; a second one
        // would keep the sprite alive after clear.
        particle = _spares.back();
        _spares.pop_back();
    }
    // A spare last served another effect: what birth does not set again is set back to a new sprite's.
    particle->setSpriteFrame(frame);
    particle->setRotation(0.f);
    particle->setScale(1.f);
    particle->setVisible(false);
    const engine::Texture2D* texture = frame->getTexture();
    // Additive wins over the texture's alpha mode; a frame without a texture is treated as
    // premultiplied.
    particle->setBlendFunc(additive ? engine::BlendFunc::ADDITIVE
                           : !texture || texture->hasPremultipliedAlpha() ? engine::BlendFunc::ALPHA_PREMULTIPLIED
                                                                          : engine::BlendFunc::ALPHA_NON_PREMULTIPLIED);
    return particle;
}

void ParticleSpriteStore::give(Particle* particle)
{
    particle->setVisible(false);
    // The reference being handed back keeps the sprite alive while its parent lets go of it.
    if (particle->getParent())
        particle->removeFromParentAndCleanup(true);
    _spares.push_back(particle);
}

void ParticleSpriteStore::fill(std::size_t count)
{
    _spares.reserve(count);
    // Counts spares, not sprites made: with 30 kept, fill(100) makes 70 and fill(20) none.
    while (_spares.size() < count) {
        Particle* particle = Particle::create();
        if (!particle)
            return;
        particle->retain();
        particle->setVisible(false);
        ++_made;
        _spares.push_back(particle);
    }
}

void ParticleSpriteStore::clear()
{
    for (Particle* particle : _spares)
        particle->release();
    _spares.clear();
    _spares.shrink_to_fit();
}

ParticleSpriteStore& ParticleSprites()
{
    static ParticleSpriteStore* store = new ParticleSpriteStore();
    return *store;
}
