// Drop items: the drift that starts once the delay has passed, the magnet that switches on within range, the
// flight that reaches the player in the time fixed at its start, the pick-up a tick later, the freeze while the
// player is paused, and the animation of every id.
#include "ObjectTestSupport.h"

#include "ObjectEx/Plane/QVPlayerPlane.h"
#include "ObjectEx/QVDropItem.h"

#include "engine/base/Log.h"
#include "engine/scene/Layer.h"

#include <string>

namespace {

using object_test::ObjectTest;
using object_test::Probe;

class DropItemTest : public ObjectTest {
protected:
    void SetUp() override
    {
        ObjectTest::SetUp();
        player = QVPlayerPlane::create();
        player->setPosition(240, 100);
        ObjectManager()->RigisterPlayer(player.get());
    }
    void TearDown() override
    {
        ObjectManager()->RigisterPlayer(nullptr);
        ObjectTest::TearDown();
    }
    // An item at (x, y) with the creators' usual drift: speed 0 here, so that only the flight moves it. It is made
    // running, as in a battle, so that its drift is not paused.
    engine::RefPtr<QVDropItem> MakeItem(float x, float y, bool magnet, float range, float wait, float delay = 0.f)
    {
        engine::RefPtr<QVDropItem> item = QVDropItem::create();
        item->onEnter();
        // A crystal worth nothing: its pick-up leaves the saved record alone.
        item->Init(9);
        item->setPosition(x, y);
        item->SetTarget(magnet);
        item->SetTargetRange(range);
        item->SetTargetMoveSpeed(1000);
        item->SetTargetDelayTime(wait);
        item->InitAction(delay, 0, 0, 0, 90, 0, 0, false, false, 0, 0, 480, 800);
        return item;
    }
    engine::RefPtr<QVPlayerPlane> player;
};

TEST_F(DropItemTest, TheDriftStartsOnTheFirstTickAfterTheDelay)
{
    const struct {
        float delay;
        int ticksBeforeDrift;
    } cases[] = {{0.f, 1}, {0.25f, 3}, {-1.f, 1}};
    for (const auto& c : cases) {
        engine::RefPtr<QVDropItem> item = MakeItem(0, 700, false, 150, 0, c.delay);
        int ticks = 0;
        while (!item->IsDrifting() && ticks < 10) {
            item->Tick(0.125f);
            ++ticks;
        }
        EXPECT_EQ(ticks, c.ticksBeforeDrift) << c.delay;
        EXPECT_EQ(item->getNumberOfRunningActions(), 1u) << c.delay;
    }
}

TEST_F(DropItemTest, TheMagnetSwitchesOnJustInsideItsRange)
{
    const struct {
        float distance;
        float range;
        bool on;
    } cases[] = {{151, 150, false}, {150, 150, false}, {149, 150, true}, {0, -1, true}, {1, -1, false}};
    for (const auto& c : cases) {
        engine::RefPtr<QVDropItem> item = MakeItem(240, 100 + c.distance, false, c.range, 0);
        item->Tick(1.f / 60.f);
        EXPECT_EQ(item->IsTargetOn(), c.on) << c.distance << " at range " << c.range;
        EXPECT_EQ(item->getPositionY(), 100 + c.distance) << "the flight starts on a later tick";
        item->Tick(1.f / 60.f);
        EXPECT_EQ(item->getPositionY() < 100 + c.distance, c.on && c.distance > 0) << c.distance;
    }
}

TEST_F(DropItemTest, TheFlightReachesThePlayerInItsFixedTimeAndIsPickedATickLater)
{
    engine::RefPtr<QVDropItem> item = MakeItem(240, 600, true, 150, 1.f);
    int ticks = 0;
    while (item->GetFlightTime() == 0.f && ticks < 20) {
        item->Tick(0.125f);
        ++ticks;
    }
    EXPECT_EQ(ticks, 8) << "the wait of 1 s runs out on the eighth tick of 1/8 s";
    EXPECT_FLOAT_EQ(item->GetFlightTime(), 0.5f);
    EXPECT_FLOAT_EQ(item->getPositionY(), 475.f);
    // The player moves during the flight; the item still arrives on time.
    player->setPosition(300, 150);
    for (int i = 0; i < 3; ++i)
        item->Tick(0.125f);
    EXPECT_FALSE(item->HasArrived());
    item->Tick(0.125f);
    EXPECT_TRUE(item->HasArrived());
    EXPECT_EQ(item->getPosition(), player->getPosition());
    EXPECT_FALSE(item->NeedClean());
    item->Tick(0.125f);
    EXPECT_TRUE(item->NeedClean());
}

TEST_F(DropItemTest, AnItemOnThePlayerArrivesAtOnce)
{
    engine::RefPtr<QVDropItem> item = MakeItem(240, 100, true, 150, 0);
    item->Tick(1.f / 60.f);
    EXPECT_TRUE(item->HasArrived());
}

TEST_F(DropItemTest, APausedPlayerFreezesEveryTimer)
{
    engine::RefPtr<QVDropItem> item = MakeItem(240, 600, true, 150, 0.1f, 0.1f);
    player->SetPause(true);
    for (int i = 0; i < 60; ++i)
        item->Tick(1.f / 60.f);
    EXPECT_FALSE(item->IsDrifting());
    EXPECT_EQ(item->GetFlightTime(), 0.f);
    EXPECT_EQ(item->getPositionY(), 600.f);
    player->SetPause(false);
    for (int i = 0; i < 7; ++i)
        item->Tick(1.f / 60.f);
    EXPECT_TRUE(item->IsDrifting());
    EXPECT_GT(item->GetFlightTime(), 0.f);
}

TEST_F(DropItemTest, WithoutALivePlayerTheItemOnlyDrifts)
{
    engine::RefPtr<QVDropItem> item = MakeItem(240, 100, true, 150, 0);
    player->SetHP(0);
    item->Tick(1.f / 60.f);
    EXPECT_TRUE(item->IsDrifting());
    EXPECT_FALSE(item->HasArrived());
    ObjectManager()->RigisterPlayer(nullptr);
    item->Tick(1.f / 60.f);
    EXPECT_FALSE(item->HasArrived());
    // A registered player that is not a player plane draws nothing either.
    engine::RefPtr<Probe> stranger = Probe::create(OBJECT_WING_PLANE, true, 240, 100);
    ObjectManager()->RigisterPlayer(stranger.get());
    item->Tick(1.f / 60.f);
    EXPECT_FALSE(item->HasArrived());
}

TEST_F(DropItemTest, EveryIdPlaysItsAnimationFileAndUnknownIdsPlayTheFirst)
{
    const struct {
        int id;
        const char* path;
        bool logged;
    } cases[] = {{0, "jinbi06", false}, {6, "jinbi06", false}, {1, "huoli02", false}, {5, "baoxian01", false},
                 {12, "zuanshi", false}, {13, "jinbi06", true},   {-1, "jinbi06", true}};
    for (const auto& c : cases) {
        engine::LogCapture log;
        engine::RefPtr<QVDropItem> item = QVDropItem::create();
        item->Init(c.id);
        EXPECT_EQ(item->GetPath(), c.path) << c.id;
        EXPECT_EQ(item->GetResID(), c.id);
        EXPECT_EQ(log.count("has no animation"), c.logged ? 1u : 0u) << c.id;
    }
}

TEST_F(DropItemTest, DestroyStopsTheDriftAndForgetsTheMagnet)
{
    engine::RefPtr<QVDropItem> item = MakeItem(240, 600, true, 300, 0);
    item->Tick(0.1f);
    item->Tick(0.1f);
    ASSERT_TRUE(item->IsDrifting());
    item->Destroy();
    EXPECT_EQ(item->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(item->IsDrifting());
    EXPECT_FALSE(item->IsTargetOn());
    EXPECT_EQ(item->GetFlightTime(), 0.f);
    EXPECT_FALSE(item->HasArrived());
}

// Crystals drop from every kill: a pooled item that drifts again reuses its drift, set up anew, unless another
// holds it.
TEST_F(DropItemTest, AnItemDriftingAgainReusesItsDriftSetUpAnew)
{
    engine::RefPtr<QVDropItem> item = MakeItem(240, 600, false, 150, 0);
    item->Tick(0.1f);
    QVMoveByRect* drift = item->GetDriftAction();
    ASSERT_NE(drift, nullptr);
    item->Destroy();
    engine::AutoreleasePool::getInstance().clear();
    item->InitAction(0, 0, 0, 0, 45, 0, 0, false, false, 0, 0, 480, 800);
    item->Tick(0.1f);
    EXPECT_EQ(item->GetDriftAction(), drift);
    EXPECT_FLOAT_EQ(drift->GetDegree(), 45.f);
    EXPECT_EQ(item->getNumberOfRunningActions(), 1u);

    engine::RefPtr<QVMoveByRect> heldElsewhere(drift);
    item->Destroy();
    item->InitAction(0, 0, 0, 0, 90, 0, 0, false, false, 0, 0, 480, 800);
    item->Tick(0.1f);
    EXPECT_NE(item->GetDriftAction(), drift);
    EXPECT_EQ(item->getNumberOfRunningActions(), 1u);
}

} // namespace
