/*
 * Reads effect prototypes from files, fills one fixed-size pool per key with copies of them, and
 * issues, ticks and takes back instances through those pools. Prototypes must be loaded before the
 * pools are built, because a pool copies its instances at that moment and stays empty without a
 * prototype. One map owns the pools while a list of plain pointers drives ticking and counting, so
 * both have to change together.
 */
#include "Particle/QVEffectManager.h"

#include "Particle/ParticleEffect.h"
#include "Particle/ParticleLogic.h"
#include "Particle/ParticleSpriteStore.h"

#include "Common/QVFileUtils.h"

#include "engine/base/Log.h"

QVEffectManager* EffectManager()
{
    static QVEffectManager* const manager = new QVEffectManager();
    return manager;
}

QVEffectManager::QVEffectManager()
{
    // Each number is a pool size, the most instances of that effect that can be issued at once. A
    // name becomes a key by prefix and suffix: "fireball" gives "p0/fireball.p" with 50 instances.
    static const std::pair<const char*, int> table[] = {
        {"baoxian", 8},          {"bombup", 1},          {"boom_m", 2},           {"boom_s", 10},
        {"boss_fire1", 50},      {"boss_fire2", 50},     {"bossdeath", 1},        {"dianqiu", 1},
        {"diaobao", 3},          {"diji06", 10},         {"fireball", 50},        {"fireball_boom", 30},
        {"gaonengball", 20},     {"getcrystal", 20},     {"goods", 3},            {"hited", 6},
        {"hurt", 5},             {"laser_fire", 12},     {"laser_hited", 10},     {"laser_hited_red", 10},
        {"laser_hited_red2", 10}, {"lifeup", 1},         {"lightball1", 20},      {"lightball1_jz", 20},
        {"lightball2", 20},      {"lightball2_jz", 20},  {"lock", 40},            {"mission", 1},
        {"powermax", 1},         {"powerup", 5},         {"shieldup", 3},         {"super", 1},
        {"super2", 1},           {"super3", 1},          {"tocrystal", 50},       {"transform", 1},
        {"ui_warning", 1},       {"user_fire", 5},       {"user_firedian", 5},    {"user_hited", 1},
        {"user3boom", 20},       {"useshield", 2},       {"victory", 1},          {"warning", 1},
        {"transforming5", 1},    {"transform5_end", 1},  {"transform5_open", 1},  {"gaonengball2", 10},
        {"boom_c", 10},          {"shield", 1},
    };
    effectsP0.reserve(std::size(table));
    for (const auto& [name, size] : table)
        effectsP0.emplace_back(name, size);
}

QVEffectManager::~QVEffectManager() = default;

void QVEffectManager::LoadEffect(const std::string& key, const std::string& atlas)
{
    auto effect = std::make_unique<ParticleEffect>();
    effect->load(key, atlas);
    // Loading a key again replaces its prototype; pools built earlier keep the instances they
    // have.
    prototypes[key] = std::move(effect);
}

void QVEffectManager::LoadAllEffect()
{
    nameToKey.clear();
    for (const EffectResInfo& row : effectsP0) {
        std::string key = "p0/" + row.name + ".p";
        LoadEffect(key, kParticleAtlas);
        nameToKey[row.name] = key;
    }
}

void QVEffectManager::PreLoad()
{
    QVFileUtils::AddSpriteFrameCache(std::string(kParticleAtlas) + ".plist", std::string(kParticleAtlas) + ".png");
    QVFileUtils::AddSpriteFrameCache("sucai.plist", "sucai.png");
    InitAllEffect();
}

void QVEffectManager::InitAllEffect()
{
    InitEffectGroup("p0/", effectsP0);
    InitEffectGroup("p0_2/", effectsP0_2);
    InitEffectGroup("p1/", effectsP1);
}

void QVEffectManager::InitEffectGroup(const std::string& prefix, const std::vector<EffectResInfo>& group)
{
    for (const EffectResInfo& row : group) {
        std::string key = prefix + row.name + ".p";
        auto pool = std::make_unique<ParticleLogic>();
        // A key without a prototype still gets a pool, of size 0. Asking it for an effect gives
        // null and logs the exhausted message once, with 0 instances issued.
        pool->InitEffectObject(key, row.poolSize, *this);
        // Building the pools again replaces them; the tick list must not keep the old one.
        if (auto old = pools.find(key); old != pools.end()) {
            // Must come before the assignment to the map below, which destroys the old pool and
            // would leave a dangling pointer here.
            poolList.remove(old->second.get());
        }
        poolList.push_back(pool.get());
        // Replacing a pool deletes its instances too, so effect pointers that callers still hold
        // from it become invalid.
        pools[key] = std::move(pool);
    }
}

void QVEffectManager::Tick(float dt)
{
    for (ParticleLogic* pool : poolList) {
        if (pool->GetActiveNum() > 0)
            pool->Tick(dt);
    }
}

void QVEffectManager::ReleaseAllEffects()
{
    // The list goes first as it only points at pools the map owns. The spare sprites go last, so
    // that any handed back while instances are destroyed are released as well. Prototypes stay, so
    // the pools can be built again without reading the files.
    poolList.clear();
    pools.clear();
    ParticleSprites().clear();
}

int QVEffectManager::GetLiveEffectCount() const
{
    int live = 0;
    for (const ParticleLogic* pool : poolList)
        live += pool->GetActiveNum();
    return live;
}

int QVEffectManager::GetPooledEffectCount() const
{
    int idle = 0;
    // A pool of 50 with 12 issued adds 38.
    for (const ParticleLogic* pool : poolList)
        idle += pool->GetPoolSize() - pool->GetActiveNum();
    return idle;
}

std::size_t QVEffectManager::GetEmitterCount() const
{
    std::size_t emitters = 0;
    for (const ParticleLogic* pool : poolList) {
        // Counts idle and issued instances alike, but not the emitters of the prototypes.
        for (int slot = 0; slot < pool->GetPoolSize(); ++slot)
            emitters += pool->GetEffect(slot)->getEmitters().size();
    }
    return emitters;
}

std::string QVEffectManager::GetFullPath(const std::string& name) const
{
    auto found = nameToKey.find(name);
    // An unknown name comes back unchanged, so a caller may pass a full key as well as a short
    // name.
    return found == nameToKey.end() ? name : found->second;
}

ParticleEffect* QVEffectManager::CreateEffect(const std::string& key)
{
    auto found = prototypes.find(key);
    if (found == prototypes.end())
        return nullptr;
    // The copy belongs to the caller; a pool deletes its copies when it is destroyed.
    return new ParticleEffect(*found->second);
}

ParticleEffect* QVEffectManager::CreateEffect(engine::Node* parent, const std::string& key, float x, float y, int z,
                                              bool continuous, bool needClean)
{
    auto found = pools.find(key);
    if (found == pools.end())
        return nullptr;
    ParticleLogic* pool = found->second.get();
    ParticleEffect* effect = pool->CreateEffect(parent, x, y, z);
    if (!effect) {
        // Logs once per shortage: the pool reports again only after all its instances came back
        // and one was issued anew.
        if (pool->ReportExhausted())
            engine::log("QVEffectManager::CreateEffect: the pool of %s is exhausted (%d instances issued)",
                        key.c_str(), pool->GetActiveNum());
        return nullptr;
    }
    // Set on every issue, since a reused instance would otherwise keep the choice of its previous
    // user.
    effect->SetNeedClean(needClean);
    // Looping only needs switching on here, because the pool clears it whenever it takes an
    // instance back.
    if (continuous)
        effect->setContinuous();
    return effect;
}

void QVEffectManager::DeleteEffect(ParticleEffect* effect)
{
    if (!effect)
        return;
    // The effect's name has to equal its pool's key; an effect whose name matches no pool is left
    // as it is.
    auto found = pools.find(effect->GetName());
    if (found != pools.end())
        found->second->DeleteEffect(effect);
}

void QVEffectManager::DeleteEffectsUnder(const engine::Node* parent)
{
    for (ParticleLogic* pool : poolList)
        pool->DeleteEffectsUnder(parent);
}

void QVEffectManager::CleanEffects()
{
    // Only instances marked as needing a clean are taken back; others stay issued and keep
    // ticking. This runs before the store is cleared, so sprites given back here are released with
    // the other spares.
    for (auto& [key, pool] : pools)
        pool->CleanEffect();
    // The spares go with the battle, as its sprites did, and with them their hold on the battle's textures; the
    // next battle's preparation makes its own.
    ParticleSprites().clear();
}

ParticleLogic* QVEffectManager::GetPool(const std::string& key) const
{
    // The pointer stays valid until this key's pool is rebuilt or all pools are released.
    auto found = pools.find(key);
    return found == pools.end() ? nullptr : found->second.get();
}

const ParticleEffect* QVEffectManager::GetPrototype(const std::string& key) const
{
    auto found = prototypes.find(key);
    return found == prototypes.end() ? nullptr : found->second.get();
}
