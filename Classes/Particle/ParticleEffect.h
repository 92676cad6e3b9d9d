// A particle effect: the emitters of one effect file, in file order, all shown under one parent node. The effect
// manager keeps one prototype per effect key, read from the file, and pools of copies that it issues.
#pragma once

#include "Particle/ParticleEmitter.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Node;
}

class ParticleStream;

class ParticleEffect {
public:
    ParticleEffect() = default;
    // A deep copy: every emitter becomes a new instance of the source's emitter.
    ParticleEffect(const ParticleEffect& prototype);
    ParticleEffect& operator=(const ParticleEffect&) = delete;

    // Reads the effect file "particle/" + key through the game's reading rule; a missing file gives no emitter.
    void load(const std::string& key, const std::string& atlas);
    // Reads emitter blocks from the text of an effect file. A block the text ends inside is dropped with a log line.
    void read(ParticleStream& stream, const std::string& atlas);

    void setPosition(float x, float y);
    void reset();
    void update(float dt);
    void SetZOrder(int z);
    engine::Node* GetParent() const { return parent; }
    void SetParent(engine::Node* node);
    bool IsActive() const { return active; }
    // Forgets the remembered parent too; the emitters' layers stay where they hang.
    void SetActive(bool flag);
    bool IsNeedClean() const { return needClean; }
    void SetNeedClean(bool flag) { needClean = flag; }
    bool IsLoop() const { return loop; }
    // Makes the instance loop: it restarts when complete and its emitters emit without end.
    void setContinuous();
    // Undoes setContinuous: the emitters get back the option their file gave them.
    void clearContinuous();
    bool isComplete() const;
    ParticleEmitter* findEmitter(const std::string& name) const;
    std::string GetName() const { return name; }
    // Gives every emitter's sprites, live or kept, back to the store of spare sprites.
    void ReleaseRenderInfo();

    const std::vector<std::unique_ptr<ParticleEmitter>>& getEmitters() const { return emitters; }
    int getZOrder() const { return zOrder; }

private:
    std::vector<std::unique_ptr<ParticleEmitter>> emitters;
    engine::Node* parent = nullptr;
    int zOrder = 0;
    std::string name;
    bool needClean = true;
    bool active = false;
    bool loop = false;
};
