// The object manager: tags, pools first in first out, registration into the lowest free slot, recycling on the
// next tick, the full registry, the screen sway, random enemies, and the cleanup when a battle is left, with the
// references the manager and its pools hold.
#include "ObjectTestSupport.h"

#include "Action/ActionManager.h"
#include "ObjectEx/QVDropItem.h"

#include "engine/base/Log.h"
#include "engine/scene/Layer.h"

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

using object_test::ObjectTest;
using object_test::Probe;

constexpr float kFrame = 1.f / 60.f;

// Each test has a manager of its own, so registries and pools start empty. Members are destroyed
// in reverse order: the layers' references go first and the manager last.
class ManagerTest : public ObjectTest {
protected:
    QVObjectManager manager;
    // Held by reference because some tests clear the autorelease pool, which would otherwise
    // delete a layer that nothing else owns.
    engine::RefPtr<engine::Layer> layer = engine::Layer::create();
    engine::RefPtr<engine::Layer> otherLayer = engine::Layer::create();

    // A probe registered with the manager, as the planes and bullets of the battle will be.
    Probe* Register(int type, bool isPlayer, float x = 0.f, float y = 0.f)
    {
        // Goes round CreateObject: the probe is attached by hand and then handed to the registry
        // for its type, so no pool is searched. Its side comes from isPlayer, which must be set
        // before registration because it selects the registry.
        Probe* probe = Probe::create(type, isPlayer, x, y);
        layer->addChild(probe);
        if (IsWeaponType(type))
            EXPECT_TRUE(manager.addWeapon(probe));
        else
            EXPECT_TRUE(manager.addPlane(probe));
        return probe;
    }
};

// The counter is class-wide and never reset, so its start is checked in a process of its own.
void CountTagsFromTheStart()
{
    // The && operators fix the order of the calls, so the first call has to give 1 and the second
    // 2.
    bool right = QVObjectManager::GetTag() == 1 && QVObjectManager::GetTag() == 2;
    int tag = 2;
    while (tag < SCRIPT_TAG_AI - 1)
        tag = QVObjectManager::GetTag();
    // The loop stops at 9997 and the next value has to be 10000, which leaves out 9998 and 9999.
    // Counting then continues by one.
    right = right && tag == 9997 && QVObjectManager::GetTag() == 10000 && QVObjectManager::GetTag() == 10001;
    std::exit(right ? 0 : 1);
}

TEST(ObjectManagerTags, CountFromOneAndSkipTheTwoScriptTags)
{
    // The threadsafe style starts the test program anew for the child process, so the counter
    // begins at 1. A plain fork would inherit whatever earlier tests had already counted.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(CountTagsFromTheStart(), ::testing::ExitedWithCode(0), "");
}

TEST_F(ManagerTest, CreateObjectAttachesTagsAndRegistersADropItem)
{
    // Reading the tag uses one up, so the item gets the next value.
    const int before = QVObjectManager::GetTag();
    // The first argument is both the z-order under the parent and, for a drop item, the resource
    // id, which is why 6 is expected twice below.
    QVObject* item = manager.CreateObject(6, layer.get(), OBJECT_DROP_ITEM, false);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getParent(), layer.get());
    EXPECT_EQ(item->getLocalZOrder(), 6);
    EXPECT_EQ(item->getTag(), before + 1);
    EXPECT_EQ(item->GetObjectType(), OBJECT_DROP_ITEM);
    EXPECT_EQ(item->GetResID(), 6) << "a drop item is initialised by the manager";
    EXPECT_EQ(item->GetCollideRect(), engine::Rect(-20, -20, 40, 40));
    EXPECT_EQ(manager.GetDrops().count, 1);
    EXPECT_EQ(manager.GetDrops().slots[0], item);
    EXPECT_TRUE(item->isVisible());
}

TEST_F(ManagerTest, TypeCodesWithoutAClassOrAParentMakeNothing)
{
    EXPECT_EQ(manager.CreateObject(1, layer.get(), 0x3000, true), nullptr);
    EXPECT_EQ(manager.CreateObject(1, layer.get(), 0, false), nullptr);
    // The request for three objects of a type code without a class is ignored as a whole, and the
    // pool count stays 0.
    manager.PreCreateObject(1, layer.get(), 0x2007, false, 3);
    EXPECT_EQ(manager.GetFreeCount(0x2007, 1), 0);
    engine::LogCapture log;
    // This type does have a class, so here it is only the missing parent that makes the call fail.
    // The capture starts just before it and sees this call's line alone.
    EXPECT_EQ(manager.CreateObject(6, nullptr, OBJECT_DROP_ITEM, false), nullptr);
    EXPECT_EQ(log.count("no parent node"), 1u);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

TEST_F(ManagerTest, PreCreatedObjectsWaitHiddenAndDetachedInTheirPool)
{
    manager.PreCreateObject(7, layer.get(), OBJECT_DROP_ITEM, false, 3);
    // A negative amount adds nothing and removes nothing, so the pool still holds three.
    manager.PreCreateObject(7, layer.get(), OBJECT_DROP_ITEM, false, -2);
    EXPECT_EQ(manager.GetFreeCount(OBJECT_DROP_ITEM, 7), 3);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    // Taking an object directly from the pool makes it visible but does not attach it; only
    // CreateObject gives it a parent.
    QVObject* item = manager.getFreeObject(OBJECT_DROP_ITEM, 7);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isVisible());
    EXPECT_EQ(item->GetResID(), 7);
    EXPECT_EQ(item->getParent(), nullptr);
    EXPECT_EQ(manager.GetFreeCount(OBJECT_DROP_ITEM, 7), 2);
    // Pools are separate for each type and id: two objects with id 7 are waiting, yet a request
    // for id 8 finds nothing.
    EXPECT_EQ(manager.getFreeObject(OBJECT_DROP_ITEM, 8), nullptr);
    // getFreeObject hands over the pool's reference.
    item->release();
}

// A pool that runs dry in a battle makes the object asked for, then grows by a step of objects over the next
// ticks, a few a tick, so that no frame builds many; pools run dry at once grow one after the other.
TEST_F(ManagerTest, ADryPoolInABattleGrowsByAStepSpreadOverTicks)
{
    // The scene node is what tells the manager that a battle is running. Without it a dry pool
    // does not grow.
    manager.SetGameSceneNode(layer.get());
    ASSERT_NE(manager.CreateObject(6, layer.get(), OBJECT_DROP_ITEM, false), nullptr);
    ASSERT_NE(manager.CreateObject(6, layer.get(), OBJECT_DROP_ITEM, false), nullptr);
    ASSERT_NE(manager.CreateObject(8, layer.get(), OBJECT_DROP_ITEM, false), nullptr);
    EXPECT_EQ(manager.GetFreeCount(OBJECT_DROP_ITEM, 6), 0);
    // Three requests found a dry pool but only two steps are pending: id 6 ran dry twice, and the
    // second time its growth was already waiting.
    EXPECT_EQ(manager.GetPendingGrowth(), 2 * QVObjectManager::kGrowthStep);
    const int ticks = QVObjectManager::kGrowthStep / QVObjectManager::kGrowthPerFrame;
    // Both pools need the same number of ticks, one after the other, and one extra tick checks
    // that growth then stops. At the end of the first half id 6 has its full step while id 8 still
    // has nothing.
    for (int tick = 1; tick <= 2 * ticks + 1; ++tick) {
        const int before = manager.GetFreeCount(OBJECT_DROP_ITEM, 6) + manager.GetFreeCount(OBJECT_DROP_ITEM, 8);
        manager.Tick(kFrame);
        const int made = manager.GetFreeCount(OBJECT_DROP_ITEM, 6) + manager.GetFreeCount(OBJECT_DROP_ITEM, 8) - before;
        EXPECT_EQ(made, tick <= 2 * ticks ? QVObjectManager::kGrowthPerFrame : 0) << tick;
        if (tick == ticks) {
            EXPECT_EQ(manager.GetFreeCount(OBJECT_DROP_ITEM, 6), QVObjectManager::kGrowthStep);
            EXPECT_EQ(manager.GetFreeCount(OBJECT_DROP_ITEM, 8), 0);
        }
    }
    EXPECT_EQ(manager.GetFreeCount(OBJECT_DROP_ITEM, 8), QVObjectManager::kGrowthStep);
    EXPECT_EQ(manager.GetPendingGrowth(), 0);
    EXPECT_EQ(layer->getChildrenCount(), 3u) << "the grown objects wait detached";
}

// Outside a battle, for a kind a battle makes one at a time, and after the battle is left, nothing grows.
TEST_F(ManagerTest, OnlyABattlesBulkKindsGrowAndLeavingTheBattleStopsTheGrowth)
{
    ASSERT_NE(manager.CreateObject(6, layer.get(), OBJECT_DROP_ITEM, false), nullptr);
    EXPECT_EQ(manager.GetPendingGrowth(), 0);
    manager.SetGameSceneNode(layer.get());
    // A boss is a kind made one at a time, so its empty pool asks for no growth even inside a
    // battle.
    ASSERT_NE(manager.CreateObject(0, layer.get(), OBJECT_BOSS_PLANE, false), nullptr);
    EXPECT_EQ(manager.GetPendingGrowth(), 0);
    ASSERT_NE(manager.CreateObject(7, layer.get(), OBJECT_DROP_ITEM, false), nullptr);
    manager.Tick(kFrame);
    EXPECT_EQ(manager.GetPendingGrowth(), QVObjectManager::kGrowthStep - QVObjectManager::kGrowthPerFrame);
    manager.CleanAllObject();
    EXPECT_EQ(manager.GetPendingGrowth(), 0);
    manager.Tick(kFrame);
    // The first tick after the request made kGrowthPerFrame objects. The one more is the item
    // itself, which CleanAllObject marked and this tick recycled; the cancelled rest of the step
    // is not made.
    EXPECT_EQ(manager.GetFreeCount(OBJECT_DROP_ITEM, 7), QVObjectManager::kGrowthPerFrame + 1);
}

TEST_F(ManagerTest, PoolsGiveBackTheirObjectsInTheOrderTheyCameIn)
{
    QVObject* first = manager.CreateObject(6, layer.get(), OBJECT_DROP_ITEM, false);
    QVObject* second = manager.CreateObject(6, layer.get(), OBJECT_DROP_ITEM, false);
    // The two are recycled on different ticks so that the later one enters the pool first. The
    // order of creation and the order in the pool are then opposite, and only the pool's order can
    // explain the result.
    second->SetCleanUp(true);
    manager.Tick(kFrame);
    first->SetCleanUp(true);
    manager.Tick(kFrame);
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(manager.GetFreeCount(OBJECT_DROP_ITEM, 6), 2);
    EXPECT_EQ(manager.CreateObject(6, layer.get(), OBJECT_DROP_ITEM, false), second);
    EXPECT_EQ(manager.CreateObject(6, layer.get(), OBJECT_DROP_ITEM, false), first);
    EXPECT_TRUE(first->isVisible());
    // Reuse has to clear the mark, or the next tick would recycle the object straight away.
    EXPECT_FALSE(first->NeedClean());
}

TEST_F(ManagerTest, AReusedObjectKeepsItsTagUnderTheSameParentAndGetsANewOneElsewhere)
{
    QVObject* item = manager.CreateObject(6, layer.get(), OBJECT_DROP_ITEM, false);
    const int tag = item->getTag();
    // The changed z-order reveals whether the object is attached again. Under the same parent it
    // stays attached and keeps 42 and its tag; under another parent it is moved, gets a newer tag
    // and takes the requested 6.
    item->setLocalZOrder(42);
    item->SetCleanUp(true);
    manager.Tick(kFrame);
    ASSERT_EQ(manager.CreateObject(6, layer.get(), OBJECT_DROP_ITEM, false), item);
    EXPECT_EQ(item->getTag(), tag);
    EXPECT_EQ(item->getLocalZOrder(), 42);
    item->SetCleanUp(true);
    manager.Tick(kFrame);
    ASSERT_EQ(manager.CreateObject(6, otherLayer.get(), OBJECT_DROP_ITEM, true), item);
    EXPECT_EQ(item->getParent(), otherLayer.get());
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    EXPECT_GT(item->getTag(), tag);
    EXPECT_EQ(item->getLocalZOrder(), 6);
}

TEST_F(ManagerTest, ObjectsGoToTheRegistryOfTheirKindAndSide)
{
    const struct {
        int type;
        bool isPlayer;
        int z;
    } cases[] = {{OBJECT_PLAYER_PLANE, true, 4}, {OBJECT_BOMB_PLANE, true, 4}, {OBJECT_ENEMY_PLANE, false, 1},
                 {OBJECT_COMMON_WEAPON, true, 2}, {OBJECT_TRACK_WEAPON, false, 5}};
    for (const auto& c : cases)
        Register(c.type, c.isPlayer);
    EXPECT_EQ(manager.GetPlayerPlanes().count, 2);
    EXPECT_EQ(manager.GetEnemies().count, 1);
    EXPECT_EQ(manager.GetPlayerBullets().count, 1);
    EXPECT_EQ(manager.GetEnemyBullets().count, 1);
    // A bullet already among the player bullets is not registered again, whatever its flag says now.
    QVObject* bullet = manager.GetPlayerBullets().slots[0];
    // The side flag is read only when a bullet enters a registry. The repeated call still reports
    // success, but the bullet stays in its old registry and the enemy count does not change.
    bullet->SetIsPlayer(false);
    EXPECT_TRUE(manager.addWeapon(bullet));
    EXPECT_EQ(manager.GetEnemyBullets().count, 1);
    EXPECT_FALSE(manager.addPlane(nullptr));
    EXPECT_FALSE(manager.addWeapon(nullptr));
    EXPECT_FALSE(manager.addDropItem(nullptr));
}

TEST_F(ManagerTest, RegistriesTickInTheirOrderWhateverOrderTheObjectsCameIn)
{
    std::vector<std::string> order;
    // Notes its name before the normal tick, so the list shows the order in which the manager
    // visits the registries.
    struct Recorder : Probe {
        std::vector<std::string>* order = nullptr;
        std::string name;
        void Tick(float dt) override
        {
            order->push_back(name);
            Probe::Tick(dt);
        }
    };
    const struct {
        const char* name;
        int type;
        bool isPlayer;
    } objects[] = {{"enemy bullet", OBJECT_COMMON_WEAPON, false}, {"enemy", OBJECT_ENEMY_PLANE, false},
                   {"player bullet", OBJECT_SPEED_WEAPON, true}, {"bomber", OBJECT_BOMB_PLANE, true}};
    // Registered in an order that differs from the expected one, so the result cannot come from
    // the order of arrival. The drop item added below is ticked too but records nothing.
    for (const auto& o : objects) {
        auto* recorder = engine::createAndInit<Recorder>();
        recorder->SetObjectType(o.type);
        recorder->SetIsPlayer(o.isPlayer);
        recorder->order = &order;
        recorder->name = o.name;
        layer->addChild(recorder);
        if (IsWeaponType(o.type))
            manager.addWeapon(recorder);
        else
            manager.addPlane(recorder);
    }
    manager.CreateObject(6, layer.get(), OBJECT_DROP_ITEM, false);
    manager.Tick(kFrame);
    EXPECT_EQ(order, (std::vector<std::string>{"bomber", "enemy", "player bullet", "enemy bullet"}));
}

TEST_F(ManagerTest, AMarkedObjectIsRecycledOnTheNextTickAndItsSlotIsReusedFirst)
{
    Probe* a = Register(OBJECT_ENEMY_PLANE, false);
    Probe* b = Register(OBJECT_ENEMY_PLANE, false);
    Probe* c = Register(OBJECT_ENEMY_PLANE, false);
    manager.Tick(kFrame);
    EXPECT_EQ(a->ticks, 1);
    a->SetCleanUp(true);
    b->SetCleanUp(true);
    manager.Tick(kFrame);
    EXPECT_EQ(a->ticks, 1) << "not ticked in the frame that recycles it";
    EXPECT_EQ(a->destroys, 1);
    EXPECT_FALSE(a->isVisible());
    EXPECT_EQ(a->getParent(), layer.get()) << "a pooled object keeps its parent";
    EXPECT_EQ(c->ticks, 2);
    EXPECT_EQ(manager.GetEnemies().slots[0], nullptr);
    EXPECT_EQ(manager.GetEnemyNum(), 1);
    // The recycling left slots 0 and 1 empty, and the new plane takes the lower of them instead of
    // opening slot 3.
    Probe* d = Register(OBJECT_ENEMY_PLANE, false);
    EXPECT_EQ(manager.GetEnemies().slots[0], d);
    // The count is the highest number of slots used so far. Code that walks a registry has to skip
    // null slots below it, as slot 1 is here.
    EXPECT_EQ(manager.GetEnemies().count, 3) << "counts never go down";
    // The probes are pooled under resource id -1.
    EXPECT_EQ(manager.GetFreeCount(OBJECT_ENEMY_PLANE, -1), 2);
    // The run statistics count the objects held, not the slots a registry has used.
    EXPECT_EQ(manager.GetLiveCount(), 2);
    EXPECT_EQ(manager.GetPooledCount(), 2);
}

TEST_F(ManagerTest, AFullRegistryRefusesTheObjectIntoItsPoolWithALogLine)
{
    // Fills the registry to its capacity, so the next request meets no free slot.
    for (int i = 0; i < QVObjectManager::kDropCapacity; ++i)
        ASSERT_NE(manager.CreateObject(6, layer.get(), OBJECT_DROP_ITEM, false), nullptr) << i;
    engine::LogCapture log;
    EXPECT_EQ(manager.CreateObject(6, layer.get(), OBJECT_DROP_ITEM, false), nullptr);
    EXPECT_EQ(log.count("drop registry is full"), 1u);
    EXPECT_EQ(manager.GetDrops().count, QVObjectManager::kDropCapacity);
    EXPECT_EQ(manager.GetFreeCount(OBJECT_DROP_ITEM, 6), 1);
    // Includes the refused object, which was created and attached before the registry turned it
    // down. It stays attached but hidden.
    const std::size_t attached = layer->getChildrenCount();
    std::size_t hidden = 0;
    for (engine::Node* child : layer->getChildren())
        hidden += !child->isVisible();
    EXPECT_EQ(hidden, 1u) << "the refused object waits hidden in its pool";
    // Freeing slots lets the pooled object in on the next try, into the lowest freed slot, and once the freed slots
    // are filled again the registry is full again.
    QVObject* tenth = manager.GetDrops().slots[10];
    // Slot 700 is marked before slot 10, yet slot 10 is filled first: neither the order of marking
    // nor that of recycling counts, only the lowest free index.
    manager.GetDrops().slots[700]->SetCleanUp(true);
    tenth->SetCleanUp(true);
    manager.Tick(kFrame);
    QVObject* taken = manager.CreateObject(6, layer.get(), OBJECT_DROP_ITEM, false);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(manager.GetDrops().slots[10], taken);
    // The number of children has not changed, so the request was met from the pool and no further
    // object was made.
    EXPECT_EQ(layer->getChildrenCount(), attached);
    ASSERT_NE(manager.CreateObject(6, layer.get(), OBJECT_DROP_ITEM, false), nullptr);
    EXPECT_NE(manager.GetDrops().slots[700], nullptr);
    EXPECT_EQ(manager.CreateObject(6, layer.get(), OBJECT_DROP_ITEM, false), nullptr);
    EXPECT_EQ(manager.GetDrops().count, QVObjectManager::kDropCapacity);
}

// Shots refused by a full registry were never initialised: each waits where the next request for its bullet finds
// it, so a pattern that keeps outrunning the registry makes one spare object, not one a shot, and writes one line a
// battle with the count at its end.
TEST_F(ManagerTest, RefusedShotsAreTakenAgainAndCountedInOneLineABattle)
{
    // The second round shows that the refusal count and the single log line start afresh, since
    // each round expects the same numbers.
    for (int battle = 0; battle < 2; ++battle) {
        SCOPED_TRACE(battle);
        for (int i = 0; i < QVObjectManager::kEnemyBulletCapacity; ++i)
            ASSERT_NE(manager.CreateObject(5, layer.get(), OBJECT_SPEED_WEAPON, false), nullptr) << i;
        // In a battle, where a pool that runs dry grows: the first refusal finds the pool dry, but a full registry
        // would only refuse what the growth made.
        manager.SetGameSceneNode(layer.get());
        const std::size_t attached = layer->getChildrenCount();
        engine::LogCapture log;
        // The first of the 200 requests makes one object and puts it into the pool; the other 199
        // take that object out and put it back. One additional child and one pooled object are the
        // result.
        for (int i = 0; i < 200; ++i)
            EXPECT_EQ(manager.CreateObject(5, layer.get(), OBJECT_SPEED_WEAPON, false), nullptr);
        EXPECT_EQ(layer->getChildrenCount(), attached + 1);
        EXPECT_EQ(manager.GetFreeCount(OBJECT_SPEED_WEAPON, 5), 1);
        EXPECT_EQ(manager.GetPendingGrowth(), 0) << "a full registry grows no pool";
        EXPECT_EQ(log.count("enemy bullet registry is full"), 1u);
        manager.CleanAllObject();
        manager.SetGameSceneNode(nullptr);
        EXPECT_EQ(log.count("refused 200 objects this battle"), 1u);
        // CleanAllObject only marks the registered bullets. This tick recycles them, so that the
        // next round finds free slots.
        manager.Tick(kFrame);
    }
}

TEST_F(ManagerTest, AnObjectRegisteredDuringATickIsTickedWhenItsSlotComesLater)
{
    struct Spawner : Probe {
        QVObjectManager* manager = nullptr;
        engine::Node* layer = nullptr;
        Probe* spawned = nullptr;
        void Tick(float dt) override
        {
            Probe::Tick(dt);
            // Spawns once, so the tick count checked at the end belongs to one known bullet.
            if (!spawned) {
                spawned = Probe::create(OBJECT_COMMON_WEAPON, false);
                layer->addChild(spawned);
                manager->addWeapon(spawned);
            }
        }
    };
    auto* spawner = engine::createAndInit<Spawner>();
    spawner->SetObjectType(OBJECT_ENEMY_PLANE);
    spawner->manager = &manager;
    spawner->layer = layer.get();
    layer->addChild(spawner);
    manager.addPlane(spawner);
    manager.Tick(kFrame);
    ASSERT_NE(spawner->spawned, nullptr);
    // Enemy planes are ticked before enemy bullets, so a bullet fired by an enemy is reached later
    // in the same pass and already has one tick.
    EXPECT_EQ(spawner->spawned->ticks, 1);
}

TEST_F(ManagerTest, TheSwayShakesEveryObjectAndPutsItBack)
{
    Probe* player = Register(OBJECT_PLAYER_PLANE, true, 100, 100);
    Probe* display = Register(OBJECT_WING_PLANE, true, 50, 50);
    display->SetUIObject(true);
    Probe* enemy = Register(OBJECT_ENEMY_PLANE, false, 200, 300);
    Probe* bullet = Register(OBJECT_COMMON_WEAPON, false, 10, 20);
    // A fixed seed makes the random offsets the same on each run, so the check for more than one
    // offset cannot fail by chance.
    srand48(7);
    manager.InitSwayScreen(0.5f);
    int ticks = 0;
    std::set<int> offsets;
    // The limit keeps the test from hanging if the sway does not end.
    while (manager.IsSwaying() && ticks < 100) {
        manager.Tick(kFrame);
        ++ticks;
        // The tick that ends the sway also puts the objects back, so offsets are checked only
        // while it is still running.
        if (manager.IsSwaying()) {
            const float dx = player->getPositionX() - 100, dy = player->getPositionY() - 100;
            EXPECT_EQ(dx, std::round(dx));
            // An offset is one of the six whole numbers from -3 to 2 on each axis, and it is
            // shared: the enemy's x and the bullet's y must show the same shift as the player's.
            EXPECT_TRUE(dx >= -3 && dx <= 2 && dy >= -3 && dy <= 2) << dx << ", " << dy;
            EXPECT_EQ(enemy->getPositionX() - 200, dx);
            EXPECT_EQ(bullet->getPositionY() - 20, dy);
            offsets.insert(int(dx));
        }
    }
    // Thirty frames of 1/60 s add up to a hair above 0.5 s in single precision, so the 31st tick ends the sway.
    EXPECT_EQ(ticks, 31);
    EXPECT_GT(offsets.size(), 1u);
    EXPECT_EQ(player->getPosition(), engine::Vec2(100, 100));
    EXPECT_EQ(enemy->getPosition(), engine::Vec2(200, 300));
    EXPECT_EQ(bullet->getPosition(), engine::Vec2(10, 20));
    EXPECT_EQ(display->getPosition(), engine::Vec2(50, 50)) << "menu display planes never sway";
}

TEST_F(ManagerTest, RandomEnemiesComeOnlyFromTheRegisteredOnes)
{
    EXPECT_EQ(manager.GetRandomObject(false), nullptr);
    Probe* player = Register(OBJECT_PLAYER_PLANE, true);
    manager.RigisterPlayer(player);
    EXPECT_EQ(manager.GetRandomObject(true), player);
    EXPECT_EQ(manager.GetRandomObject(false), nullptr);
    Probe* only = Register(OBJECT_ENEMY_PLANE, false);
    EXPECT_EQ(manager.GetRandomObject(false), only);
    Probe* second = Register(OBJECT_BOSS_PLANE, false);
    Probe* third = Register(OBJECT_ENEMY_PLANE, false);
    // Recycling the plane in the middle leaves a null slot between the other two. A random pick
    // has to pass over it and return neither null nor the recycled plane.
    second->SetCleanUp(true);
    manager.Tick(kFrame);
    std::set<QVObject*> seen;
    // With 200 draws between two planes, missing one of them by chance is practically impossible
    // if both can be picked.
    for (int i = 0; i < 200; ++i) {
        QVObject* picked = manager.GetRandomObject(false);
        ASSERT_TRUE(picked == only || picked == third);
        seen.insert(picked);
    }
    EXPECT_EQ(seen.size(), 2u);
    third->SetHP(0);
    EXPECT_EQ(manager.GetEnemyNum(), 2) << "dead but not yet recycled enemies still count";
}

TEST_F(ManagerTest, CleanEnemyWeaponMarksOnlyEnemyBullets)
{
    Probe* mine = Register(OBJECT_COMMON_WEAPON, true);
    Probe* theirs = Register(OBJECT_SPEED_WEAPON, false);
    manager.CleanEnemyWeapon();
    EXPECT_FALSE(mine->NeedClean());
    EXPECT_TRUE(theirs->NeedClean());
    EXPECT_TRUE(theirs->GetDeadFlag());
}

TEST_F(ManagerTest, LeavingABattleRecyclesEverythingButTheMenuDisplayPlanes)
{
    Probe* display = Register(OBJECT_PLAYER_PLANE, true);
    display->SetUIObject(true);
    Probe* player = Register(OBJECT_PLAYER_PLANE, true);
    Probe* enemy = Register(OBJECT_ENEMY_PLANE, false);
    // A plane that is dead when the battle is left would pay its reward when recycled, so
    // CleanAllObject has to clear this flag as well as mark the plane.
    enemy->SetDeadFlag(true);
    Probe* bullet = Register(OBJECT_COMMON_WEAPON, false);
    QVObject* item = manager.CreateObject(6, layer.get(), OBJECT_DROP_ITEM, false);
    manager.CleanAllObject();
    EXPECT_FALSE(display->NeedClean());
    EXPECT_TRUE(player->NeedClean());
    EXPECT_TRUE(enemy->NeedClean());
    EXPECT_FALSE(enemy->GetDeadFlag()) << "its recycling pays no reward";
    EXPECT_TRUE(bullet->NeedClean());
    EXPECT_TRUE(item->NeedClean());
    // CleanAllObject marks, and this tick does the recycling. The marked enemy is destroyed
    // without being ticked, while the display plane is ticked as usual.
    manager.Tick(kFrame);
    EXPECT_EQ(display->ticks, 1) << "the hangar keeps running";
    EXPECT_EQ(enemy->ticks, 0);
    EXPECT_EQ(enemy->destroys, 1);
    int registered = 0;
    // Counts the occupied slots, because a registry's own count does not go down when its objects
    // are recycled. Only the display plane is left in the end.
    auto count = [&registered](const auto& registry) {
        for (int i = 0; i < registry.count; ++i)
            registered += registry.slots[std::size_t(i)] != nullptr;
    };
    count(manager.GetPlayerPlanes());
    count(manager.GetEnemies());
    count(manager.GetDrops());
    count(manager.GetPlayerBullets());
    count(manager.GetEnemyBullets());
    EXPECT_EQ(registered, 1);
}

TEST_F(ManagerTest, FreedPoolsReleaseTheirObjectsAndTheOthersKeepThem)
{
    int deleted = 0;
    Probe* pooledEnemy = Register(OBJECT_ENEMY_PLANE, false);
    pooledEnemy->deleted = &deleted;
    Probe* pooledBullet = Register(OBJECT_COMMON_WEAPON, false);
    pooledBullet->deleted = &deleted;
    Probe* pooledWing = Register(OBJECT_WING_PLANE, true);
    pooledWing->deleted = &deleted;
    pooledEnemy->SetCleanUp(true);
    pooledBullet->SetCleanUp(true);
    pooledWing->SetCleanUp(true);
    manager.Tick(kFrame);
    // Drops the references of the autorelease pool, so that only the layer, the manager and the
    // pointer held below keep the probes alive.
    engine::AutoreleasePool::getInstance().clear();
    // A homing bullet's hold on its target outlives the pool.
    engine::RefPtr<Probe> held(pooledEnemy);
    // The enemy and common bullet pools are emptied and their objects detached, while the wing
    // plane's pool keeps its object and its parent. The bullet is deleted at once; the enemy lives
    // on through the held reference alone.
    manager.CleanAllObject();
    EXPECT_EQ(pooledEnemy->getParent(), nullptr);
    EXPECT_EQ(deleted, 1) << "the unheld bullet is gone";
    EXPECT_EQ(manager.GetFreeCount(OBJECT_ENEMY_PLANE, -1), 0);
    EXPECT_EQ(manager.GetFreeCount(OBJECT_WING_PLANE, -1), 1);
    // Gives up the last reference to the enemy, which deletes it and brings the counter to 2.
    held = engine::RefPtr<Probe>();
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(pooledWing->getParent(), layer.get());
}

TEST_F(ManagerTest, PooledObjectsOutliveTheLayerTheyWereLastAttachedTo)
{
    int deleted = 0;
    {
        engine::RefPtr<engine::Layer> battleLayer = engine::Layer::create();
        QVObject* item = manager.CreateObject(6, battleLayer.get(), OBJECT_DROP_ITEM, false);
        item->SetCleanUp(true);
        manager.Tick(kFrame);
        // Clearing the autorelease pool here lets the end of the block delete the layer. The item
        // then lives only through the reference held by its pool.
        engine::AutoreleasePool::getInstance().clear();
    }
    // Reuses the pooled item, as the free count of 0 below confirms. Its former parent is gone, so
    // it has to be attached to the new layer without relying on the old one.
    QVObject* item = manager.CreateObject(6, layer.get(), OBJECT_DROP_ITEM, false);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getParent(), layer.get());
    EXPECT_EQ(manager.GetFreeCount(OBJECT_DROP_ITEM, 6), 0);
    {
        // This manager ends with the block. Its probe is still registered and attached, so
        // deletion requires both leaving the layer and giving up the manager's reference; the
        // child that remains is the drop item from above.
        QVObjectManager local;
        Probe* probe = Probe::create(OBJECT_ENEMY_PLANE, false);
        probe->deleted = &deleted;
        layer->addChild(probe);
        local.addPlane(probe);
        engine::AutoreleasePool::getInstance().clear();
    }
    EXPECT_EQ(deleted, 1) << "the manager's end detaches and releases what it holds";
    EXPECT_EQ(layer->getChildrenCount(), 1u);
}

} // namespace
