// The particle runtime's single entry point: the table of the fifty effects with their pool sizes, the prototypes
// read from the effect files, the pools built from them, and the issuing, taking back and ticking of instances.
#pragma once

#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Node;
}

class ParticleEffect;
class ParticleLogic;

// One row of the effect table: an effect name and the number of its pooled instances.
struct EffectResInfo {
    EffectResInfo(std::string effectName, int size) : name(std::move(effectName)), poolSize(size) {}
    std::string name;
    int poolSize;
};

class QVEffectManager {
public:
    QVEffectManager();
    ~QVEffectManager();
    QVEffectManager(const QVEffectManager&) = delete;
    QVEffectManager& operator=(const QVEffectManager&) = delete;

    // Reads one effect file into the prototype of its key, replacing an earlier prototype of that key.
    void LoadEffect(const std::string& key, const std::string& atlas);
    // Loading thread: every effect of the table into its prototype. Makes no scene node and no texture.
    void LoadAllEffect();
    // Main thread, after LoadAllEffect: the effect sheets, then the pools.
    void PreLoad();
    void InitAllEffect();
    void Tick(float dt);
    // The effect key of a table name; any other name comes back unchanged.
    std::string GetFullPath(const std::string& name) const;
    // A new copy of the key's prototype, or null; only pools use it.
    ParticleEffect* CreateEffect(const std::string& key);
    // Starts the first idle instance of the key under parent at (x, y) and z order z. Null, silently, for a key
    // outside the table; null with one log line when the key's pool is exhausted.
    ParticleEffect* CreateEffect(engine::Node* parent, const std::string& key, float x, float y, int z,
                                 bool continuous, bool needClean);
    void DeleteEffect(ParticleEffect* effect);
    // Gives back every issued instance, of any key, shown under parent.
    void DeleteEffectsUnder(const engine::Node* parent);
    // When a battle is left: every instance cleaned with the battle loses its sprites and becomes idle, and the
    // spare sprites are destroyed.
    void CleanEffects();
    // When the application's root goes: lets go of every pool and its sprites while the engine that holds their
    // textures is still there (a start after it in the same process builds the pools again).
    void ReleaseAllEffects();

    const std::vector<EffectResInfo>& GetEffectTable() const { return effectsP0; }
    ParticleLogic* GetPool(const std::string& key) const;
    const ParticleEffect* GetPrototype(const std::string& key) const;
    std::size_t GetPoolCount() const { return poolList.size(); }
    // Instances issued, and idle in their pools, over every pool (the host's run statistics).
    int GetLiveEffectCount() const;
    int GetPooledEffectCount() const;
    // Emitters of every pooled instance: the most container layers the effects can hang under one node.
    std::size_t GetEmitterCount() const;

private:
    void InitEffectGroup(const std::string& prefix, const std::vector<EffectResInfo>& group);

    std::map<std::string, std::string> nameToKey;
    std::map<std::string, std::unique_ptr<ParticleLogic>> pools;
    std::list<ParticleLogic*> poolList;
    std::map<std::string, std::unique_ptr<ParticleEffect>> prototypes;
    std::vector<EffectResInfo> effectsP0;
    std::vector<EffectResInfo> effectsP0_2;
    std::vector<EffectResInfo> effectsP1;
};

// The one effect manager, made on the first call. It is never destroyed: pooled sprites must not outlive the
// engine objects they hang under, which end with the process.
QVEffectManager* EffectManager();

// The atlas name every effect is loaded with; frame names are this name, "_" and the effect file's image path.
inline constexpr const char* kParticleAtlas = "particleAtlas0";
