// The mission's objects made ahead of need: its enemies, its bosses and its bullets go into the object pools
// before the first frame, so spawning and firing during play take ready objects.
#include "Scene/GameScene.h"

#include "Common/GameTables.h"
#include "ObjectEx/QVObjectManager.h"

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
