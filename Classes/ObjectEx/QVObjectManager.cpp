/*
 * Hands out, registers, recycles and frees the battle's objects, and runs them each frame.
 * CreateObject takes an object from the free list of its type and resource id, or makes one, and
 * enters it in one of five registries; Tick then ticks it or, once it is marked for cleanup,
 * returns it to its free list. A pool that ran dry leaves a growth behind, which GrowPools works
 * off through PreCreateObject. Pool and registry each own a reference to what they hold, so a
 * hand-over retains for the new holder before the old reference is released.
 */
#include "ObjectEx/QVObjectManager.h"

#include "Action/ActionManager.h"
#include "ObjectEx/Plane/QVBombPlane.h"
#include "ObjectEx/Plane/QVBossPlane.h"
#include "ObjectEx/Plane/QVPlayerPlane.h"
#include "ObjectEx/Plane/QVWingPlane.h"
#include "ObjectEx/QVDropItem.h"
#include "ObjectEx/Weapon/QVLaserWeapon.h"
#include "ObjectEx/Weapon/BulletKinds.h"
#include "Particle/QVEffectManager.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

// The next tag to hand out, shared by objects and shooter actions.
int QVObjectManager::s_tag = 1;

QVObjectManager* ObjectManager()
{
    static QVObjectManager manager;
    return &manager;
}

// Takes over a reference the caller already holds; the list itself neither retains nor releases.
// Items lie in a ring of m_items.size() slots starting at m_head.
void QVObjectManager::FreeList::push(QVObject* object)
{
    // A full ring doubles, and the first push on an empty list makes 8 slots. The copy straightens
    // the ring: with 8 items and head 3, slots 3 to 7 and then 0 to 2 land in 0 to 7, so head
    // becomes 0 and the new item goes to slot 8. Copying the slots as they lie would break the
    // first-in first-out order.
    if (m_size == m_items.size()) {
        std::vector<QVObject*> grown(m_items.empty() ? 8 : m_items.size() * 2, nullptr);
        for (std::size_t i = 0; i < m_size; ++i)
            grown[i] = m_items[(m_head + i) % m_items.size()];
        m_items.swap(grown);
        m_head = 0;
    }
    m_items[(m_head + m_size) % m_items.size()] = object;
    ++m_size;
}

// Gives the oldest object together with the list's reference to it. The slot keeps its old
// pointer, but lies outside the m_size items from head until a push overwrites it.
QVObject* QVObjectManager::FreeList::pop()
{
    if (m_size == 0)
        return nullptr;
    QVObject* object = m_items[m_head];
    m_head = (m_head + 1) % m_items.size();
    --m_size;
    return object;
}

// Maps the type codes onto 0 to 11 without gaps: drops 0, the five plane codes 1 to 5, the six
// weapon codes 6 to 11. For example 0x2004 gives 6 + 3 = 9. A new code must keep this range within
// kPoolCount.
int QVObjectManager::PoolIndex(int type)
{
    if (type == OBJECT_DROP_ITEM)
        return 0;
    if (IsPlaneType(type))
        return 1 + (type - OBJECT_BOMB_PLANE);
    if (IsWeaponType(type))
        return 6 + (type - OBJECT_BOMB_WEAPON);
    return -1;
}

QVObject* QVObjectManager::MakeObject(int type)
{
    QVObject* object = nullptr;
    switch (type) {
    case OBJECT_DROP_ITEM: object = QVDropItem::create(); break;
    case OBJECT_BOMB_PLANE: object = QVBombPlane::create(); break;
    case OBJECT_BOSS_PLANE: object = QVBossPlane::create(); break;
    case OBJECT_ENEMY_PLANE: object = QVEnemyPlane::create(); break;
    case OBJECT_PLAYER_PLANE: object = QVPlayerPlane::create(); break;
    case OBJECT_WING_PLANE: object = QVWingPlane::create(); break;
    case OBJECT_BOMB_WEAPON: object = QVBombWeapon::create(); break;
    case OBJECT_COMMON_WEAPON: object = QVCommonWeapon::create(); break;
    // Both laser codes build the same class, yet have separate pools, because pooling goes by
    // code.
    case OBJECT_LASER_WEAPON:
    case OBJECT_LASER_WEAPON_2: object = QVLaserWeapon::create(); break;
    case OBJECT_SPEED_WEAPON: object = QVSpeedWeapon::create(); break;
    case OBJECT_TRACK_WEAPON: object = QVTrackWeapon::create(); break;
    default: break;
    }
    // The manager keeps the reference that creation hands out.
    if (object)
        object->retain();
    return object;
}

bool QVObjectManager::GrowsInSteps(int type)
{
    return IsWeaponType(type) || type == OBJECT_ENEMY_PLANE || type == OBJECT_DROP_ITEM;
}

// Under one parent this orders, from low to high: enemy planes, player bullets, player planes,
// enemy bullets, drop items.
int QVObjectManager::ZOrderFor(int type, bool isPlayer)
{
    if (IsWeaponType(type))
        return isPlayer ? 2 : 5;
    if (IsPlaneType(type))
        return isPlayer ? 4 : 1;
    return 6;
}

int QVObjectManager::GetTag()
{
    // The check below is made on the next value, so a reserved tag is stepped over before a later
    // call could return it.
    const int tag = s_tag++;
    // The event scripts run under these two tags; an object or shooter action must never be mistaken for them.
    if (s_tag == SCRIPT_TAG_AI)
        s_tag = SCRIPT_TAG_MAIN + 1;
    return tag;
}

// The pool's reference passes to the caller, who must release it or hand it on. The lookup uses
// find, so asking for an unknown resource id adds no empty list.
QVObject* QVObjectManager::getFreeObject(int type, int resId)
{
    const int index = PoolIndex(type);
    if (index < 0)
        return nullptr;
    auto it = m_pools[std::size_t(index)].find(resId);
    if (it == m_pools[std::size_t(index)].end() || it->second.empty())
        return nullptr;
    QVObject* object = it->second.pop();
    object->setVisible(true);
    return object;
}

QVObject* QVObjectManager::CreateObject(int resId, engine::Node* parent, int type, bool isPlayer)
{
    if (PoolIndex(type) < 0)
        return nullptr;
    if (!parent) {
        engine::log("QVObjectManager: no parent node for an object of type 0x%x, resource %d", type, resId);
        return nullptr;
    }
    QVObject* object = getFreeObject(type, resId);
    bool ranDry = false;
    if (!object) {
        object = MakeObject(type);
        ranDry = object != nullptr;
    }
    if (!object)
        return nullptr;
    // The flag and the type code must be set before registration: addWeapon and addPlane choose
    // the registry by the flag, and a refused object is pooled by its code. The cleanup mark is
    // still set on an object that was recycled, and would send it straight back to the pool at the
    // next tick.
    object->SetIsPlayer(isPlayer);
    object->SetObjectType(type);
    object->SetCleanUp(false);
    // Recycling does not itself detach an object, so one asked for again under the same parent can
    // stay attached with its z-order and tag. Under another parent it is detached first; the
    // reference held here keeps it alive in between.
    if (object->getParent() != parent) {
        if (object->getParent())
            object->removeFromParentAndCleanup(true);
        parent->addChild(object, ZOrderFor(type, isPlayer), GetTag());
    }
    if (type == OBJECT_DROP_ITEM)
        object->Init(resId);
    bool registered = false;
    if (IsWeaponType(type))
        registered = addWeapon(object);
    else if (IsPlaneType(type))
        registered = addPlane(object);
    else
        registered = addDropItem(object);
    // A refused object is never initialised for this use: it waits under the resource id it was asked for, so the
    // next request takes it again instead of making another.
    if (!registered)
        PoolUnder(object, resId);
    // A pool that ran dry grows over the next ticks; one whose registry is full would only pile up refusals.
    if (ranDry && registered)
        QueueGrowth(type, resId, parent);
    // The reference taken from the pool or from creation now belongs to the registry or the pool again.
    object->release();
    return registered ? object : nullptr;
}

// At most one growth is owed for each type and resource id, and none outside a battle. The RefPtr
// keeps the parent alive until the last object has been initialised under it.
void QVObjectManager::QueueGrowth(int type, int resId, engine::Node* parent)
{
    const bool growing = std::any_of(m_growth.begin(), m_growth.end(), [&](const Growth& growth) {
        return growth.type == type && growth.resId == resId;
    });
    if (!growing && m_gameSceneNode && GrowsInSteps(type))
        m_growth.push_back({type, resId, engine::RefPtr<engine::Node>(parent), kGrowthStep});
}

void QVObjectManager::PreCreateObject(int resId, engine::Node* parent, int type, bool isPlayer, int count)
{
    if (PoolIndex(type) < 0 || count <= 0)
        return;
    if (!parent) {
        engine::log("QVObjectManager: no parent node to make objects of type 0x%x, resource %d", type, resId);
        return;
    }
    // A std::map reference stays valid when other keys are inserted, so list holds through the
    // loop even if new resource ids get pools meanwhile.
    FreeList& list = m_pools[std::size_t(PoolIndex(type))][resId];
    for (int i = 0; i < count; ++i) {
        QVObject* object = MakeObject(type);
        if (!object)
            return;
        // The reference taken in MakeObject becomes the pool's, so there is no further retain. It
        // also keeps the object alive when it is detached at the end of the step.
        list.push(object);
        object->setVisible(false);
        parent->addChild(object, ZOrderFor(type, isPlayer), GetTag());
        object->Init(resId);
        // A pooled object shows and holds nothing: what its Init started for a use (its own effect or trail, a
        // bomber's blast) goes back now, and starts again when the object is taken for its use.
        object->Destroy();
        EffectManager()->DeleteEffectsUnder(object);
        object->removeFromParentAndCleanup(true);
    }
}

template <class R>
bool QVObjectManager::AddTo(R& registry, QVObject* object)
{
    // Full means that the count has reached capacity and no slot below it is empty; both are plain
    // counters, so refusing costs no search.
    if (registry.vacant == 0 && registry.count >= R::kCapacity) {
        // A pattern that outruns a registry is refused every frame: one line a battle says so, the rest are counted.
        if (registry.refused == 0)
            engine::log("QVObjectManager: the %s registry is full (%d); object of type 0x%x refused, and further "
                        "refusals this battle are counted", registry.name, R::kCapacity, object->GetObjectType());
        if (registry.refused < INT_MAX)
            ++registry.refused;
        return false;
    }
    // A slot filled anew holds a box the summary has not seen.
    m_enemyBoxes.taken = false;
    object->retain();
    object->m_registered = true;
    if (registry.vacant == 0) {
        registry.slots[std::size_t(registry.count++)] = object;
        return true;
    }
    // Holes are filled before the count rises, lowest first. With count 5 and slots 1 and 3 empty,
    // the object goes to slot 1, vacant drops to 1 and count stays 5. The search must find a null
    // because vacant equals the number of empty slots below count; a slot changed without
    // adjusting vacant would break this.
    --registry.vacant;
    *std::find(registry.slots.begin(), registry.slots.begin() + registry.count, nullptr) = object;
    return true;
}

bool QVObjectManager::addPlane(QVObject* object)
{
    if (!object)
        return false;
    if (object->IsPlayer())
        return AddTo(m_playerPlanes, object);
    return AddTo(m_enemies, object);
}

// A bullet already in the player's registry counts as registered: the answer is true, with no
// second slot or reference.
bool QVObjectManager::addWeapon(QVObject* object)
{
    if (!object)
        return false;
    // Only an object some registry holds can be among the player's bullets already.
    if (object->m_registered &&
        std::find(m_playerBullets.slots.begin(), m_playerBullets.slots.begin() + m_playerBullets.count, object) !=
            m_playerBullets.slots.begin() + m_playerBullets.count)
        return true;
    if (object->IsPlayer())
        return AddTo(m_playerBullets, object);
    return AddTo(m_enemyBullets, object);
}

bool QVObjectManager::addDropItem(QVObject* object)
{
    if (!object)
        return false;
    return AddTo(m_drops, object);
}

void QVObjectManager::addToFreePool(QVObject* object)
{
    if (object)
        PoolUnder(object, object->GetResID());
}

// Takes the resource id as an argument because a refused new object may not have run Init: its own
// id is then still -1, and it would be filed where no request for resId looks. The type code must
// already be set, since it chooses the pool. EndUse tells holders of an older reference that this
// use is over.
void QVObjectManager::PoolUnder(QVObject* object, int resId)
{
    const int index = PoolIndex(object->GetObjectType());
    if (index < 0)
        return;
    object->setVisible(false);
    object->EndUse();
    object->retain();
    m_pools[std::size_t(index)][resId].push(object);
}

int QVObjectManager::GetFreeCount(int type, int resId) const
{
    const int index = PoolIndex(type);
    if (index < 0)
        return 0;
    auto it = m_pools[std::size_t(index)].find(resId);
    return it == m_pools[std::size_t(index)].end() ? 0 : it->second.size();
}

int QVObjectManager::GetLiveCount() const
{
    // Counts filled slots, including objects that are marked for cleanup but not yet recycled.
    int live = 0;
    auto count = [&live](const QVObject*) { ++live; };
    ForEach(m_playerPlanes, count);
    ForEach(m_enemies, count);
    ForEach(m_drops, count);
    ForEach(m_playerBullets, count);
    ForEach(m_enemyBullets, count);
    return live;
}

int QVObjectManager::GetPooledCount() const
{
    int pooled = 0;
    for (const Pool& pool : m_pools) {
        for (const auto& [resId, list] : pool)
            pooled += list.size();
    }
    return pooled;
}

template <class R>
void QVObjectManager::TickRegistry(R& registry, float dt)
{
    // The count is read again for every slot: a tick may register new objects.
    for (int i = 0; i < registry.count; ++i) {
        QVObject* object = registry.slots[std::size_t(i)];
        if (!object)
            continue;
        // Marks are acted on here, so an object marked during its own tick is recycled on the next
        // pass. The pool retains before the registry releases, which keeps the object alive across
        // the move. The slot becomes a hole and count stays, so the other objects keep their
        // indices while the loop runs.
        if (object->NeedClean()) {
            object->Destroy();
            addToFreePool(object);
            registry.slots[std::size_t(i)] = nullptr;
            ++registry.vacant;
            object->m_registered = false;
            object->release();
        } else {
            // An object registered by this tick is reached in the same pass if it is appended, but
            // waits for the next frame if it fills a hole at a lower index.
            object->Tick(dt);
        }
    }
}

// Works through the growths in the order they were queued. A growth of 8 at 2 a frame takes four
// ticks.
void QVObjectManager::GrowPools()
{
    int made = 0;
    while (!m_growth.empty() && made < kGrowthPerFrame) {
        Growth& growth = m_growth.front();
        const int now = std::min(growth.left, kGrowthPerFrame - made);
        // The false player flag affects just the z-order during initialisation; CreateObject sets
        // the real flag and attaches the object anew when it is used.
        PreCreateObject(growth.resId, growth.parent.get(), growth.type, false, now);
        // Counts what was asked for rather than what was made, so a growth runs out and the loop
        // ends in any case.
        made += now;
        growth.left -= now;
        if (growth.left <= 0)
            m_growth.erase(m_growth.begin());
    }
}

int QVObjectManager::GetPendingGrowth() const
{
    int pending = 0;
    for (const Growth& growth : m_growth)
        pending += growth.left;
    return pending;
}

void QVObjectManager::Tick(float dt)
{
    // Planes go before bullets, so bullets test hits against planes that have already moved this
    // frame, and a shot fired from a plane's tick can itself be ticked in the same call. The sway
    // comes after all ticks and shifts the positions they left.
    TickRegistry(m_playerPlanes, dt);
    TickRegistry(m_enemies, dt);
    TickRegistry(m_drops, dt);
    TickRegistry(m_playerBullets, dt);
    TickRegistry(m_enemyBullets, dt);
    if (m_swayActive)
        swayAllObj(dt);
    GrowPools();
}

// Only arms the sway; the first shift comes with the next Tick.
void QVObjectManager::InitSwayScreen(float duration)
{
    m_swayDuration = duration;
    m_swayActive = true;
    m_swayElapsed = 0.f;
    m_swayOffsetX = 0;
    m_swayOffsetY = 0;
}

void QVObjectManager::MoveAll(float dx, float dy)
{
    auto move = [dx, dy](QVObject* object) {
        object->setPosition(object->getPositionX() + dx, object->getPositionY() + dy);
    };
    // Planes flagged as UI objects stay in place while the battle shakes.
    ForEach(m_playerPlanes, [&move](QVObject* object) {
        if (!object->IsUIObject())
            move(object);
    });
    ForEach(m_enemies, move);
    ForEach(m_drops, move);
    ForEach(m_playerBullets, move);
    ForEach(m_enemyBullets, move);
}

void QVObjectManager::swayAllObj(float dt)
{
    // The time is tested before it is advanced: with a duration of 0.5 and steps of 0.25, the
    // frames at 0, 0.25 and 0.5 sway and the fourth moves everything back.
    if (m_swayElapsed <= m_swayDuration) {
        m_swayElapsed += dt;
        // Each axis gets a whole offset from -3 to 2. Objects move by the difference from the last
        // offset, so shifts do not add up: going from 2 to -3 moves them by -5. The closing move
        // by the negated offset undoes the last one.
        const int x = int(lrand48() % 6) - 3;
        const int y = int(lrand48() % 6) - 3;
        MoveAll(float(x - m_swayOffsetX), float(y - m_swayOffsetY));
        m_swayOffsetX = x;
        m_swayOffsetY = y;
        return;
    }
    m_swayActive = false;
    MoveAll(float(-m_swayOffsetX), float(-m_swayOffsetY));
}

QVObject* QVObjectManager::GetRandomObject(bool player)
{
    if (player)
        return m_player;
    const int n = GetEnemyNum();
    if (n == 0)
        return nullptr;
    // The pick counts down over filled slots only; a null slot does not use up a step. With slots
    // A, null, B, C and pick 2, A and B are passed and C is returned. A lone enemy is returned
    // without drawing a random number.
    int pick = n == 1 ? 0 : int(lrand48() % n);
    for (int i = 0; i < m_enemies.count; ++i) {
        QVObject* enemy = m_enemies.slots[std::size_t(i)];
        if (enemy && pick-- == 0)
            return enemy;
    }
    return nullptr;
}

int QVObjectManager::GetEnemyNum() const
{
    // Includes enemies marked for cleanup until a Tick recycles them.
    return m_enemies.count - m_enemies.vacant;
}

// Only marks the bullets; Tick recycles them. As enemy bullets are ticked last, a call from a
// plane's tick takes effect within the same frame.
void QVObjectManager::CleanEnemyWeapon()
{
    ForEach(m_enemyBullets, [](QVObject* bullet) {
        bullet->SetCleanUp(true);
        bullet->SetDeadFlag(true);
    });
}

// Detaches first, while the manager's reference still holds the object. The object may be gone on
// return, so callers must not touch it afterwards.
void QVObjectManager::ReleaseObject(QVObject* object)
{
    if (object->getParent())
        object->removeFromParentAndCleanup(true);
    object->release();
}

// Frees the waiting objects of one type under every resource id. The type must have a pool,
// because the index is used without a check for -1.
void QVObjectManager::FreePool(int type)
{
    Pool& pool = m_pools[std::size_t(PoolIndex(type))];
    for (auto& entry : pool)
        entry.second.forEach(ReleaseObject);
    pool.clear();
}

void QVObjectManager::CleanAllObject()
{
    ForEach(m_playerPlanes, [](QVObject* plane) {
        if (!plane->IsUIObject())
            plane->SetCleanUp(true);
    });
    ForEach(m_enemies, [](QVObject* enemy) {
        enemy->SetCleanUp(true);
        enemy->SetDeadFlag(false);
    });
    auto clean = [](QVObject* object) { object->SetCleanUp(true); };
    ForEach(m_drops, clean);
    ForEach(m_playerBullets, clean);
    ForEach(m_enemyBullets, clean);
    // This reaches only objects waiting in the pools. The live ones marked above stay registered
    // until a later Tick, which then files them in the emptied pools.
    FreePool(OBJECT_BOSS_PLANE);
    FreePool(OBJECT_ENEMY_PLANE);
    FreePool(OBJECT_COMMON_WEAPON);
    // The battle's layers go with it: nothing more is made under them.
    m_growth.clear();
    ReportRefusals();
}

void QVObjectManager::ReportRefusals()
{
    // A generic lambda, since each capacity makes the registry a different type. Zeroing the count
    // lets the first refusal of the next battle write its line again.
    auto report = [](auto& registry) {
        if (registry.refused > 0)
            engine::log("QVObjectManager: the full %s registry refused %d objects this battle", registry.name,
                        registry.refused);
        registry.refused = 0;
    };
    report(m_playerPlanes);
    report(m_enemies);
    report(m_drops);
    report(m_playerBullets);
    report(m_enemyBullets);
}

// Finds nothing left to free if ReleaseAllObjects has already run.
QVObjectManager::~QVObjectManager()
{
    ReleaseAllObjects();
}

void QVObjectManager::ReleaseAllObjects()
{
    auto drop = [](auto& registry) {
        for (int i = 0; i < registry.count; ++i) {
            if (QVObject* object = registry.slots[std::size_t(i)]) {
                // The flag is cleared before the release, which may destroy the object.
                object->m_registered = false;
                ReleaseObject(object);
            }
            registry.slots[std::size_t(i)] = nullptr;
        }
        // Here the high-water count does return to zero, together with vacant, as every slot below
        // it has just been emptied.
        registry.count = 0;
        registry.vacant = 0;
        registry.refused = 0;
    };
    drop(m_playerPlanes);
    drop(m_enemies);
    drop(m_drops);
    drop(m_playerBullets);
    drop(m_enemyBullets);
    for (Pool& pool : m_pools) {
        for (auto& entry : pool)
            entry.second.forEach(ReleaseObject);
        pool.clear();
    }
    m_growth.clear();
    // These three are plain pointers without a reference, so they are cleared rather than
    // released.
    m_player = nullptr;
    m_gameSceneNode = nullptr;
    m_mainSceneNode = nullptr;
}
