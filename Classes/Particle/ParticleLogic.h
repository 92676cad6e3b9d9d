// The pool of one effect key: a fixed number of copies of the key's prototype, made once, that are issued to
// callers, ticked while issued, and taken back when they complete or are deleted.
#pragma once

#include <array>
#include <string>

namespace engine {
class Node;
}

class ParticleEffect;
class QVEffectManager;

inline constexpr int kMaxPoolSize = 100;

class ParticleLogic {
public:
    ParticleLogic() = default;
    // The manager's pools live as long as the process; a pool that does end takes its instances with it.
    ~ParticleLogic();
    ParticleLogic(const ParticleLogic&) = delete;
    ParticleLogic& operator=(const ParticleLogic&) = delete;

    // Fills the first count slots with copies of the key's prototype from the effect manager.
    void InitEffectObject(const std::string& key, int count);
    void InitEffectObject(const std::string& key, int count, QVEffectManager& manager);
    // The lowest idle instance, started at (x, y) under parent; null when every instance is issued.
    ParticleEffect* CreateEffect(engine::Node* parent, float x, float y, int z);
    // Takes an issued instance back; null, foreign or idle instances change nothing.
    void DeleteEffect(ParticleEffect* effect);
    // Takes back every issued instance shown under parent.
    void DeleteEffectsUnder(const engine::Node* parent);
    // Destroys the sprites of every instance cleaned with the battle and makes them idle.
    void CleanEffect();
    void Tick(float dt);
    void SetEffectContinues();
    int GetActiveNum() const { return activeNum; }

    const std::string& GetKey() const { return key; }
    int GetPoolSize() const { return poolSize; }
    ParticleEffect* GetEffect(int slot) const { return effects[slot]; }
    // True the first time the pool is found exhausted since it last issued an instance while none was issued.
    bool ReportExhausted();

private:
    std::array<ParticleEffect*, kMaxPoolSize> effects{};
    std::string key;
    int poolSize = 1;
    int activeNum = 0;
    bool exhaustionReported = false;
};
