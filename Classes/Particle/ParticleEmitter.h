// One emitter of a particle effect: its settings read from one block of an effect file, and the simulation that
// turns them into up to 100 live particles, each shown by a sprite under the emitter's container layer. A
// prototype is read from text and never runs; instances are copies of it that the effect pools drive.
#pragma once

#include "Particle/ParticleValues.h"

#include "engine/base/Types.h"

#include <array>
#include <string>

namespace engine {
class Layer;
class Node;
}

class Particle;
class ParticleStream;

inline constexpr int kMaxParticles = 100;

class ParticleEmitter {
public:
    // Bits of updateFlags: which per-particle values change over a particle's life.
    enum UpdateFlag : int {
        UpdateScale = 0x01,
        UpdateAngle = 0x02,
        UpdateRotation = 0x04,
        UpdateVelocity = 0x08,
        UpdateWind = 0x10,
        UpdateGravity = 0x20,
        UpdateTint = 0x40,
    };

    // Reads one emitter block (everything up to its image path header) from the stream.
    ParticleEmitter(engine::Node* parent, ParticleStream& stream, const std::string& atlas, int z);
    // An instance of a prototype, with a container layer of its own.
    ParticleEmitter(const ParticleEmitter& prototype);
    ParticleEmitter& operator=(const ParticleEmitter&) = delete;
    ~ParticleEmitter();

    void initialize();
    void load(ParticleStream& stream);
    void setMinParticleCount(int count);
    void setMaxParticleCount(int count);

    // Advances the emitter by dt seconds.
    void update(float dt);
    void start();
    void reset();
    void restart();
    void addParticle();
    void addParticles(int count);
    // Gives slot i a newly born particle; false when no sprite could be made for it.
    bool activateParticle(int index);
    // Advances one particle by dt seconds, which are ms milliseconds; false when it died.
    bool updateParticle(Particle* particle, float dt, int ms);
    Particle* GetRenderElement(const std::string& name);
    void ReleaseRenderElement(Particle* particle);

    void setPosition(float x, float y);
    void SetParent(engine::Node* node);
    void SetZOrder(int z) { zOrder = z; }
    bool isAdditive() const { return additive; }
    void setContinuous(bool flag) { continuous = flag; }
    bool isContinuous() const { return continuous; }
    // The continuous option as the effect file gave it.
    bool isContinuousAsRead() const { return continuousAsRead; }
    bool isComplete() const;
    std::string getName() const { return name; }
    void setImagePath(const std::string& path);

    // Flip flags for the sprites in the slots now and for every sprite the emitter makes later.
    void setFlip(bool flipX, bool flipY);
    // Mirrors the emitter top to bottom: directions, drifts, spins and the vertical offset change sign.
    void FlipY();
    // The box around the live particles' sprites, in the parent's space; empty when none is live.
    engine::Rect getBoundingBox() const;

    // Hides the live particles' sprites and keeps them for reuse.
    void release();
    // Gives every sprite, live or kept, back to the store; sprites are taken from it again on demand.
    void releaseRenderInfo();

    // Read settings and run-time state, for the effect, the pools and tests.
    const RangedNumericValue& getDelay() const { return delay; }
    const ScaledNumericValue& getLifeOffset() const { return lifeOffset; }
    const RangedNumericValue& getDuration() const { return duration; }
    const ScaledNumericValue& getLife() const { return life; }
    const ScaledNumericValue& getEmission() const { return emission; }
    const ScaledNumericValue& getScale() const { return scale; }
    const ScaledNumericValue& getRotation() const { return rotation; }
    const ScaledNumericValue& getVelocity() const { return velocity; }
    const ScaledNumericValue& getAngle() const { return angle; }
    const ScaledNumericValue& getWind() const { return wind; }
    const ScaledNumericValue& getGravity() const { return gravity; }
    const ScaledNumericValue& getTransparency() const { return transparency; }
    const GradientColorValue& getTint() const { return tint; }
    const ScaledNumericValue& getXOffset() const { return xOffset; }
    const ScaledNumericValue& getYOffset() const { return yOffset; }
    const ScaledNumericValue& getSpawnWidth() const { return spawnWidth; }
    const ScaledNumericValue& getSpawnHeight() const { return spawnHeight; }
    const SpawnShapeValue& getSpawnShape() const { return spawnShape; }
    int getMinParticleCount() const { return minParticleCount; }
    int getMaxParticleCount() const { return maxParticleCount; }
    const std::string& getImagePath() const { return imagePath; }
    const std::string& getFrameName() const { return frameName; }
    bool isAttached() const { return attached; }
    bool isAligned() const { return aligned; }
    bool isBehind() const { return behind; }
    bool isVersioned() const { return versioned; }
    engine::Node* getParent() const { return parent; }
    engine::Layer* getContainer() const { return container; }
    int getZOrder() const { return zOrder; }
    float getX() const { return x; }
    float getY() const { return y; }
    int getActiveCount() const { return activeCount; }
    bool isSlotActive(int index) const { return activeFlags[index]; }
    Particle* getParticle(int index) const { return particles[index]; }
    int getFreeSpriteCount() const { return freeCount; }
    Particle* getFreeSprite(int position) const { return freeSprites[(freeHead + position) % kMaxParticles]; }
    int getEmissionDelta() const { return emissionDelta; }
    float getDurationTimer() const { return durationTimer; }
    float getCurrentDuration() const { return currentDuration; }
    float getDelayTimer() const { return delayTimer; }
    float getCurrentDelay() const { return currentDelay; }
    float getAccumulator() const { return accumulator; }
    int getUpdateFlags() const { return updateFlags; }

private:
    void clearSlots();
    void detachSprite(Particle* particle);
    // Gives the kept sprites back to the store of spare sprites, for any effect to take.
    void giveBackSprites();
    void spawnOnShape(Particle* particle, float percent, float& px, float& py);

    // Hidden sprites kept for reuse, oldest first: a ring, since an emitter never makes more sprites than slots.
    std::array<Particle*, kMaxParticles> freeSprites{};
    int freeHead = 0;
    int freeCount = 0;

    RangedNumericValue delay;
    ScaledNumericValue lifeOffset;
    RangedNumericValue duration;
    ScaledNumericValue life;
    ScaledNumericValue emission;
    ScaledNumericValue scale;
    ScaledNumericValue rotation;
    ScaledNumericValue velocity;
    ScaledNumericValue angle;
    ScaledNumericValue wind;
    ScaledNumericValue gravity;
    ScaledNumericValue transparency;
    GradientColorValue tint;
    ScaledNumericValue xOffset;
    ScaledNumericValue yOffset;
    ScaledNumericValue spawnWidth;
    ScaledNumericValue spawnHeight;
    SpawnShapeValue spawnShape;

    engine::Node* parent = nullptr;
    engine::Layer* container = nullptr;
    int zOrder = 0;
    std::string atlas;
    float accumulator = 0.f;
    std::array<Particle*, kMaxParticles> particles{};
    std::array<bool, kMaxParticles> activeFlags{};
    int minParticleCount = 0;
    int maxParticleCount = 0;
    float x = 0.f;
    float y = 0.f;
    std::string name;
    std::string imagePath;
    std::string frameName;
    int activeCount = 0;
    bool firstUpdate = true;
    bool flipX = false;
    bool flipY = false;
    int updateFlags = 0;
    int emissionBase = 0, emissionDiff = 0;
    int emissionDelta = 0;
    int lifeOffsetBase = 0, lifeOffsetDiff = 0;
    int lifeBase = 0, lifeDiff = 0;
    float spawnWidthBase = 0.f, spawnWidthDiff = 0.f;
    float spawnHeightBase = 0.f, spawnHeightDiff = 0.f;
    float currentDuration = 0.f, durationTimer = 0.f;
    float currentDelay = 0.f, delayTimer = 0.f;
    bool attached = false;
    bool continuous = false;
    bool aligned = false;
    bool behind = false;
    bool additive = false;
    bool versioned = false;
    bool continuousAsRead = false;
    // Set once the frame was found missing, so the emitter logs it once and stops asking.
    bool frameMissing = false;
};
