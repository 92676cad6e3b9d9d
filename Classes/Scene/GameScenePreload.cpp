// The mission's objects made ahead of need: its enemies, its bosses and its bullets go into the object pools
// before the first frame, so spawning and firing during play take ready objects.
#include "Scene/GameScene.h"

#include "Action/ActionManager.h"
#include "Action/QVAction.h"
#include "Common/GameTables.h"
#include "DataBase/DataBase.h"
#include "ObjectEx/Plane/PlaneRows.h"
#include "ObjectEx/Plane/QVBombPlane.h"
#include "ObjectEx/Plane/QVPlayerPlane.h"
#include "ObjectEx/Plane/QVWingPlane.h"
#include "ObjectEx/QVObjectManager.h"
#include "Particle/ParticleSpriteStore.h"
#include "Particle/QVEffectManager.h"
#include "Scene/MissionPeak.h"
#include "Shooter/QVShooterLogic.h"
#include "Shooter/QVShooterManager.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/Director.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// The boss of missions 1 to 11, by mission - 1; the last mission meets the bosses of its own list.
constexpr int kMissionBosses[11] = {22, 260, 115, 118, 116, 264, 504, 505, 506, 507, 508};
constexpr int kLastMissionBosses[6] = {22, 115, 116, 118, 260, 509};
constexpr int kPreloadedMissions = 12;

void PreCreateList(const PoolList& list, engine::Node* parent, int type)
{
    for (int i = 0; i < list.count; ++i) {
        int id = 0;
        int count = 0;
        if (ParsePoolEntry(list.entries[i], id, count))
            ObjectManager()->PreCreateObject(id, parent, type, false, count);
    }
}

// Objects of one type code and resource id the mission needs at once.
using PoolNeeds = std::map<std::pair<int, int>, long long>;

// The bullets of every pattern of group fired by count owners of that type code and resource id.
void AddBulletNeeds(PoolNeeds& needs, const QVShooterGroup* group, int ownerType, int ownerResId, int count)
{
    if (!group)
        return;
    for (const QVShooter* pattern : group->GetShooters()) {
        const int type = QVShooterLogic::WeaponTypeFor(pattern->GetType(), ownerType, ownerResId);
        if (type != 0)
            needs[{type, pattern->GetResId()}] += (long long)count * BulletsInFlight(*pattern);
    }
}

constexpr std::size_t kActionsPerObject = 3;
// Particle sprites a battle's effects hold at once: the default missions' busiest battles, normal and boss, held
// 395 to 630 (mission 6's boss battle), the hangar's effects included.
constexpr std::size_t kBattleParticleSprites = 768;

// Trees of the script for count runs at once, and one of each sub-script it starts (a boss runs one at a time),
// each script's sub-scripts looked at once however the scripts name one another.
void KeepScriptTrees(const std::string& id, int count, std::set<std::string>& seen)
{
    QVAction* script = QVActionManager()->FindAction(id);
    if (!script || script->GetLines().empty())
        return;
    script->KeepIdleTrees(count);
    if (!seen.insert(id).second)
        return;
    for (const std::string& sub : script->GetSubScripts())
        KeepScriptTrees(sub, 1, seen);
}

// The player fires the patterns of one weapon level at a time: each pool needs what the most demanding level
// keeps in flight.
void AddPlayerBulletNeeds(PoolNeeds& needs, const QVPlayerPlane& player)
{
    const QVShooterGroup* group = player.GetShooterGroup();
    if (!group)
        return;
    PoolNeeds most;
    for (int level = 0; level < QVPlayerPlane::kLevels; ++level) {
        PoolNeeds atLevel;
        for (int index : player.ShooterIndicesAt(level)) {
            if (index < 0 || std::size_t(index) >= group->GetShooters().size())
                continue;
            const QVShooter& pattern = *group->GetShooters()[std::size_t(index)];
            const int type =
                QVShooterLogic::WeaponTypeFor(pattern.GetType(), OBJECT_PLAYER_PLANE, player.GetResID());
            if (type != 0)
                atLevel[{type, pattern.GetResId()}] += BulletsInFlight(pattern);
        }
        for (const auto& [pool, count] : atLevel)
            most[pool] = std::max(most[pool], count);
    }
    for (const auto& [pool, count] : most)
        needs[pool] += count;
}

// No pool needs more objects than the registry its objects go into can hold.
int RegistryCapacity(int type)
{
    if (IsPlaneType(type))
        return QVObjectManager::kEnemyCapacity;
    return QVObjectManager::kEnemyBulletCapacity;
}

// The enemies and bosses share one registry, and so do their bullets: no more of them than it holds are alive at
// once, whatever each model's or pattern's own count. Pools whose counts add up past it share it, the smaller ones
// kept whole and the larger ones cut to an equal part of what is left.
void FitRegistry(PoolNeeds& pools, long long capacity)
{
    std::vector<long long*> counts;
    for (auto& [pool, need] : pools)
        counts.push_back(&need);
    std::sort(counts.begin(), counts.end(), [](const long long* a, const long long* b) { return *a < *b; });
    long long left = capacity;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        const long long part = left / (long long)(counts.size() - i);
        *counts[i] = std::min(*counts[i], part);
        left -= *counts[i];
    }
}

void AddNeeds(PoolNeeds& needs, const PoolNeeds& more)
{
    for (const auto& [pool, need] : more)
        needs[pool] += need;
}

} // namespace

void GameScene::InitGameObject()
{
    const int mission = m_nMission;
    if (mission < 1 || mission > kPreloadedMissions)
        return;
    PreCreateList(missionEnemyPool(mission), this, OBJECT_ENEMY_PLANE);
    if (mission < kPreloadedMissions) {
        ObjectManager()->PreCreateObject(kMissionBosses[mission - 1], this, OBJECT_BOSS_PLANE, false, 1);
    } else {
        for (int boss : kLastMissionBosses)
            ObjectManager()->PreCreateObject(boss, this, OBJECT_BOSS_PLANE, false, 1);
    }
    PreCreateList(missionBulletPool(mission), this, OBJECT_COMMON_WEAPON);
}

void GameScene::PreloadMissionPeak()
{
    PoolNeeds needs;
    PoolNeeds enemyPlanes;
    const CDataBase* enemies = RequireDataBase(DBC_ENEMY, __FILE__, __func__, "s_pEnemyDBC");
    for (const auto& [model, peak] : PeakEnemies(m_vecBatchInfo)) {
        const int kind = EnemyKind(enemies, model);
        if (kind == 0 || kind == 1)
            enemyPlanes[{kind == 1 ? OBJECT_BOSS_PLANE : OBJECT_ENEMY_PLANE, model}] += peak;
    }
    FitRegistry(enemyPlanes, QVObjectManager::kEnemyCapacity);
    PoolNeeds enemyBullets;
    for (const auto& [pool, count] : enemyPlanes) {
        const auto [type, model] = pool;
        if (const _DBC_ENEMY* row = FindRow<_DBC_ENEMY>(enemies, model))
            AddBulletNeeds(enemyBullets,
                           ShooterManager()->GetShooterByName(enemies->GetString(row->szShooterGroup)), type, model,
                           int(count));
    }
    FitRegistry(enemyBullets, QVObjectManager::kEnemyBulletCapacity);
    AddNeeds(needs, enemyPlanes);
    AddNeeds(needs, enemyBullets);
    if (m_pPlayerPlane) {
        AddPlayerBulletNeeds(needs, *m_pPlayerPlane);
        for (const QVObject* wing : m_pPlayerPlane->GetWingPlanes())
            AddBulletNeeds(needs, wing->GetShooterGroup(), OBJECT_WING_PLANE, wing->GetResID(), 1);
        // The bomb button sends the whole formation of bombers, each firing its pattern.
        const QVShooterGroup* bombers = ShooterManager()->GetShooterByName(QVBombPlane::kShooterGroup);
        for (int slot = 0; slot < QVPlayerPlane::kBomberCount; ++slot) {
            const int resId = QVPlayerPlane::BomberResId(slot);
            needs[{OBJECT_BOMB_PLANE, resId}] += 1;
            AddBulletNeeds(needs, bombers, OBJECT_BOMB_PLANE, resId, 1);
        }
    }
    std::set<std::string> seen;
    for (const auto& [script, peak] : PeakScripts(m_vecBatchInfo))
        KeepScriptTrees(script, peak, seen);
    std::size_t atOnce = std::size_t(ObjectManager()->GetLiveCount());
    for (const auto& [pool, need] : needs) {
        const auto [type, resId] = pool;
        const int wanted = int(std::min<long long>(need, RegistryCapacity(type)));
        atOnce += std::size_t(wanted);
        const int missing = wanted - ObjectManager()->GetFreeCount(type, resId);
        if (missing > 0)
            ObjectManager()->PreCreateObject(resId, this, type, false, missing);
    }
    // What the mission has alive at once may move at once, an enemy by its script and its patterns besides; the
    // fixed lists' other objects are never spawned by its waves.
    engine::Director::getInstance()->getActionManager()->reserve(atOnce, kActionsPerObject * atOnce);
    ParticleSprites().fill(kBattleParticleSprites);
    // A pooled object moves under its layer at its first use and stays there, as an effect's layers stay under
    // the effect layer: each layer takes all it may hold without growing in a battle frame.
    const std::size_t pooled = std::size_t(ObjectManager()->GetPooledCount());
    for (int z : {GAME_Z_ENEMY, GAME_Z_BULLET, GAME_Z_DROP})
        m_vecLayers[std::size_t(z)]->reserveChildren(m_vecLayers[std::size_t(z)]->getChildrenCount() + pooled);
    engine::Node* effects = m_vecLayers[GAME_Z_EFFECT];
    effects->reserveChildren(effects->getChildrenCount() + EffectManager()->GetEmitterCount());
    // The queue of spawns due never holds more than the waves' enemies (their total is bounded by the reader).
    std::size_t spawns = 0;
    for (const BatchInfo& batch : m_vecBatchInfo)
        spawns += std::size_t(std::max(batch.num, 0));
    m_vecEnemyInfo.reserve(spawns);
}
