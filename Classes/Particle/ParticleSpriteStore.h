// The spare particle sprites every effect instance draws from. An instance taken back gives its sprites here, so
// the sprites a battle needs are the most its live instances hold at once, not the most each instance ever held;
// and they are made when the battle is prepared, not in its frames.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {
class SpriteFrame;
}

class Particle;

class ParticleSpriteStore {
public:
    ParticleSpriteStore() = default;
    ~ParticleSpriteStore();
    ParticleSpriteStore(const ParticleSpriteStore&) = delete;
    ParticleSpriteStore& operator=(const ParticleSpriteStore&) = delete;

    // A hidden sprite showing frame, drawn additively or not, under no node; the caller holds one reference to it.
    // It is a spare when there is one, else a new sprite; null when none can be made.
    Particle* take(engine::SpriteFrame* frame, bool additive);
    // Takes back a sprite and the caller's reference to it: detached and hidden until taken again.
    void give(Particle* particle);
    // Makes spares until count are kept.
    void fill(std::size_t count);
    // Destroys every spare (when a battle is left, and when the engine that holds their textures is about to go).
    void clear();
    std::size_t spareCount() const { return _spares.size(); }
    // Sprites made since the store began; a steady battle makes none.
    std::size_t madeCount() const { return _made; }

private:
    std::vector<Particle*> _spares;
    std::size_t _made = 0;
};

// The store of the process, made on the first call and never destroyed (as the effect manager that drives it).
ParticleSpriteStore& ParticleSprites();
