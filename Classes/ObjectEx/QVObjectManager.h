// QVObjectManager: the owner of every battle object. It makes objects by type code and resource id, recycles them
// through free pools, keeps the live ones in five fixed registries, ticks them once per frame, sways them after
// the player is hit, and answers what objects ask about the battle: the registered player, a random enemy, the
// number of enemies, the battle root. The hit rules and the player-hit sequence work on its registries.
//
// The manager holds one reference to every object it has made, registered or pooled; a parent holds another
// while the object is attached. So a pooled object outlives the layer it was last attached to.
#pragma once

#include "ObjectEx/QVObject.h"

#include "engine/base/Ref.h"

#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace engine {
class Node;
}

class QVLaserWeapon;

class QVObjectManager {
public:
    static constexpr int kPlayerPlaneCapacity = 100;
    static constexpr int kEnemyCapacity = 500;
    static constexpr int kDropCapacity = 1000;
    static constexpr int kPlayerBulletCapacity = 500;
    static constexpr int kEnemyBulletCapacity = 1000;
    static constexpr int kPoolCount = 12;
    // The splash of the support bomber reaches enemies whose squared distance is at most this.
    static constexpr int kBombSplashSquared = 90000;

    // One live-object registry: fixed slots below a high-water count that never goes down, how many of those are
    // empty (so that a full registry refuses without a look at its slots), and the objects it refused for being
    // full since the battle began.
    template <int Capacity>
    struct Registry {
        static constexpr int kCapacity = Capacity;
        const char* name;
        std::array<QVObject*, Capacity> slots{};
        int count = 0;
        int vacant = 0;
        int refused = 0;
    };

    QVObjectManager() { m_growth.reserve(kPoolCount * 4); }
    ~QVObjectManager();
    QVObjectManager(const QVObjectManager&) = delete;
    QVObjectManager& operator=(const QVObjectManager&) = delete;

    // A pool of bullets, enemy planes or drops that runs dry in a battle grows by this many objects, this many a
    // frame, so that the frames after it find objects ready and none of them builds many at once.
    static constexpr int kGrowthStep = 8;
    static constexpr int kGrowthPerFrame = 2;

    // An object of the type code and resource id, from its pool or new, attached to parent, registered and
    // returned; its own Init has not run (but a drop item's has). Null for a type code without a class, and when
    // the object's registry is full: the object then waits in the pool of the asked-for resource id, where the
    // next request finds it, and the first refusal of a battle writes a log line. A new object also starts a
    // growth of its pool, spread over the next ticks.
    QVObject* CreateObject(int resId, engine::Node* parent, int type, bool isPlayer);
    // Fills the pool of the type code and resource id with count new objects, initialised while attached to parent
    // and then detached.
    void PreCreateObject(int resId, engine::Node* parent, int type, bool isPlayer, int count);
    // The front object of that pool, taken out and shown, or null.
    QVObject* getFreeObject(int type, int resId);
    // Register an object in the registry of its kind and player flag; the registry takes a reference of its own.
    // False when it is full (counted, with a log line for the first of a battle).
    bool addPlane(QVObject* object);
    bool addWeapon(QVObject* object);
    bool addDropItem(QVObject* object);
    // Hides the object and appends it to the pool of its type code and resource id.
    void addToFreePool(QVObject* object);

    // Recycles every registered object marked for cleanup and ticks the others, then advances the sway.
    void Tick(float dt);
    void InitSwayScreen(float duration);
    void swayAllObj(float dt);

    // The registered player for true; otherwise a random registered enemy, or null when there is none.
    QVObject* GetRandomObject(bool player);
    int GetEnemyNum() const;
    // Marks every enemy bullet dead and for cleanup.
    void CleanEnemyWeapon();
    // When a battle is left: marks every registered object but the menu display planes for cleanup (enemies
    // without their dead flag, so they pay nothing), frees the pools of bosses, enemy planes and common bullets,
    // and logs how many objects each full registry refused during the battle.
    void CleanAllObject();
    // When the application's root goes: lets go of every object, registered or pooled, while the engine that
    // holds their textures is still there.
    void ReleaseAllObjects();

    // Tags for attached objects and shooter actions: 1, 2, ..., never the two script tags.
    static int GetTag();

    void RigisterPlayer(QVObject* player) { m_player = player; }
    QVObject* GetPlayer() const { return m_player; }
    // The battle scene (a GameScene), null outside a battle.
    void SetGameSceneNode(engine::Node* node) { m_gameSceneNode = node; }
    engine::Node* GetGameSceneNode() const { return m_gameSceneNode; }
    void SetMainSceneNode(engine::Node* node) { m_mainSceneNode = node; }
    engine::Node* GetMainSceneNode() const { return m_mainSceneNode; }

    // Hit rules, called from the ticks of bullets, lasers and bombers.
    bool PlayerHitLogic(QVObject* bullet);
    bool EnemyHitLogic(QVObject* bullet);
    bool BombHitLogic(QVObject* bomber);
    // The enemy that stops the beam, or null; a piercing beam hits every enemy it touches and is never stopped.
    QVObject* PlayerLaserHitLogic(QVLaserWeapon* laser, float dt);
    // The player when the beam touches it, or null.
    QVObject* EnemyLaserHitLogic(QVLaserWeapon* laser, float dt);

    // The player-hit sequence and the protect-time conversion of enemy bullets, built with the player plane.
    void PlayerPlaneBeHit();
    void EnemyWeaponBecomeCrystal();

    // Read access for the battle's own checks and for tests.
    const Registry<kPlayerPlaneCapacity>& GetPlayerPlanes() const { return m_playerPlanes; }
    const Registry<kEnemyCapacity>& GetEnemies() const { return m_enemies; }
    const Registry<kDropCapacity>& GetDrops() const { return m_drops; }
    const Registry<kPlayerBulletCapacity>& GetPlayerBullets() const { return m_playerBullets; }
    const Registry<kEnemyBulletCapacity>& GetEnemyBullets() const { return m_enemyBullets; }
    // Objects waiting in the pool of the type code and resource id.
    int GetFreeCount(int type, int resId) const;
    // Objects held in the five registries, and waiting in every pool (the host's run statistics).
    int GetLiveCount() const;
    int GetPooledCount() const;
    bool IsSwaying() const { return m_swayActive; }
    // Objects still to be made for pools that ran dry.
    int GetPendingGrowth() const;

private:
    // A first-in first-out list that reuses its storage, so steady recycling allocates nothing.
    class FreeList {
    public:
        void push(QVObject* object);
        QVObject* pop();
        bool empty() const { return m_size == 0; }
        int size() const { return int(m_size); }
        template <class F>
        void forEach(F&& f) const
        {
            for (std::size_t i = 0; i < m_size; ++i)
                f(m_items[(m_head + i) % m_items.size()]);
        }
        void clear() { m_head = m_size = 0; }

    private:
        std::vector<QVObject*> m_items;
        std::size_t m_head = 0;
        std::size_t m_size = 0;
    };
    using Pool = std::map<int, FreeList>;
    // Objects still to be made for one pool, initialised under the parent that asked when it ran dry.
    struct Growth {
        int type = 0;
        int resId = 0;
        engine::RefPtr<engine::Node> parent;
        int left = 0;
    };
    // Owes a pool of (type, resId) that ran dry kGrowthStep more objects, made over the next ticks.
    void QueueGrowth(int type, int resId, engine::Node* parent);
    // Makes at most kGrowthPerFrame of the objects the growths still owe.
    void GrowPools();

    // The pool index of a type code, or -1 for a code without a class.
    static int PoolIndex(int type);
    static QVObject* MakeObject(int type);
    static int ZOrderFor(int type, bool isPlayer);
    // The kinds a battle uses by the hundred grow in steps; a player's plane or a boss is made alone.
    static bool GrowsInSteps(int type);
    // Detaches an attached object (with cleanup) and drops the manager's reference to it.
    static void ReleaseObject(QVObject* object);
    void FreePool(int type);
    template <class R, class F>
    static void ForEach(R& registry, F&& f)
    {
        for (int i = 0; i < registry.count; ++i) {
            if (QVObject* object = registry.slots[std::size_t(i)])
                f(object);
        }
    }
    template <class R>
    bool AddTo(R& registry, QVObject* object);
    void PoolUnder(QVObject* object, int resId);
    void ReportRefusals();
    template <class R>
    void TickRegistry(R& registry, float dt);
    void MoveAll(float dx, float dy);
    // A player-side object touches an enemy object: the loose box pre-test, then the oriented boxes (skipped for
    // boxes whose bounding rectangles lie apart).
    static bool Collide(QVObject* a, QVObject* b);

    // The enemies' boxes as a player bullet's walk would find them, taken at one box-source serial and good while
    // it stays. A bullet whose box lies apart from an enemy's leaves that enemy alone, but for building the
    // enemy's box, which the walk does for every live enemy past the loose pre-test whatever the answer. A bullet
    // apart from the span of all the boxes, whose loose box misses those of the enemies still unbuilt, skips the
    // walk.
    struct EnemyBox {
        OBB::Bounds bounds;  // decides nothing for a box that cannot be told without building it
        bool unbuilt = false;
    };
    // Where the loose boxes of some objects reach; it can tell a miss only when none of them holds a NaN.
    struct LooseSpan {
        engine::Vec2 min;
        engine::Vec2 max;
        bool any = false;
        bool comparable = true;
        void add(const engine::Rect& loose);
        bool misses(const engine::Rect& loose) const;
    };
    struct EnemyBoxes {
        bool taken = false;
        std::uint64_t serial = 0;
        OBB::Bounds span;  // decides only when every registered enemy's box does
        int unbuilt = 0;
        LooseSpan unbuiltReach;  // of the enemies unbuilt when taken; some may have been built since
        std::array<EnemyBox, kEnemyCapacity> boxes{};
    };
    void TakeEnemyBoxes();

    float m_swayDuration = 0.f;
    float m_swayElapsed = 0.f;
    int m_swayOffsetX = 0;
    int m_swayOffsetY = 0;
    bool m_swayActive = false;
    Registry<kPlayerPlaneCapacity> m_playerPlanes{"player-side plane"};
    Registry<kEnemyCapacity> m_enemies{"enemy"};
    Registry<kDropCapacity> m_drops{"drop"};
    Registry<kPlayerBulletCapacity> m_playerBullets{"player bullet"};
    Registry<kEnemyBulletCapacity> m_enemyBullets{"enemy bullet"};
    std::array<Pool, kPoolCount> m_pools;
    std::vector<Growth> m_growth;
    EnemyBoxes m_enemyBoxes;
    QVObject* m_player = nullptr;
    engine::Node* m_gameSceneNode = nullptr;
    engine::Node* m_mainSceneNode = nullptr;

    static int s_tag;
};

// The one object manager, made on the first call and destroyed at process exit.
QVObjectManager* ObjectManager();
