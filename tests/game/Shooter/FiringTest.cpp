// The firing engine's timelines: when each shot leaves, in which direction and at which speed, across volleys,
// the aimed-shot boundary, the frame cap, patterns whose timer cannot advance, and the bullet kinds and attack
// each shot gets.
#include "game/Shooter/BattleFixture.h"

#include "engine/base/Log.h"

#include <cmath>

namespace {

using battle_test::BattleFixture;
using battle_test::Shot;

// Waits of 0.1, 0.5 and 1.0 s are whole multiples of this step, so the step in which a shot falls
// due can be counted: a shot due at 0.1 s belongs to step 1, which ends at 2 x 0.05 s.
constexpr float kFrame = 0.05f;

class Firing : public BattleFixture {};

// A plain direction is mirrored: 360 - 270 = 90, and 360 - 639 = -279, which wraps to 81. Exactly
// 640 is just wrapped, to 280. Above 640 an enemy adds the excess over 640 to its aim: 700 gives
// 90 + 60 = 150, and 1000 gives 90 + 360, which wraps back to 90. The player's side keeps
// mirroring at such values: 360 - 700 = -340, which wraps to 20.
TEST_F(Firing, DirectionTable)
{
    struct Case {
        const char* name;
        float degree;
        bool fromPlayer;
        float expected;
    };
    // The player sits straight below the enemy's muzzle, so the aim is 90.
    const Case cases[] = {
        {"straight down from an enemy", 270.f, false, 90.f},
        {"straight up from an enemy", 90.f, false, 270.f},
        {"just below the aimed boundary is a plain direction", 639.f, false, 81.f},
        {"exactly 640 neither aims nor flips", 640.f, false, 280.f},
        {"just above 640 aims", 640.5f, false, 90.5f},
        {"641 aims one degree off", 641.f, false, 91.f},
        {"700 aims sixty degrees off", 700.f, false, 150.f},
        {"1000 aims straight at the player", 1000.f, false, 90.f},
        {"the player's side never aims", 700.f, true, 20.f},
        {"the player's side at 90 fires straight up", 90.f, true, 270.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pattern(0, 3, c.degree, 1, 1, 0.f, 0.f);
        bool done = false;
        // The cast gives both branches of the conditional a common pointer type. Three steps are
        // run for a pattern of one shot, so the size check also shows that nothing follows the
        // first shot.
        std::vector<Shot> shots = fire(c.fromPlayer ? static_cast<QVObject*>(player.get()) : owner.get(), 3, kFrame,
                                       &done);
        ASSERT_EQ(shots.size(), 1u);
        EXPECT_EQ(shots[0].step, 0);
        EXPECT_NEAR(shots[0].degree, c.expected, 1e-3f);
        EXPECT_TRUE(done);
    }
}

// The aim falls back to 0 while the offset still counts: 0 + (700 - 640) = 60.
TEST_F(Firing, WithoutAPlayerTheAimCountsAsZero)
{
    ObjectManager()->RigisterPlayer(nullptr);
    pattern(0, 3, 700.f, 1, 1, 0.f, 0.f);
    std::vector<Shot> shots = fire(owner.get(), 1, kFrame);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_NEAR(shots[0].degree, 60.f, 1e-3f);
}

// Within a volley the pattern's angle grows by 10 and its speed by 20 per shot. After mirroring,
// 270, 280 and 290 come out as 90, 80 and 70. The wait between shots also runs after a volley's
// last shot, which puts the second volley at 0.2 + 0.1 + 1.0 = 1.3 s.
TEST_F(Firing, VolleysRestartFromTheBaseDirectionAndSpeed)
{
    // num 3, group 2, wait 0.1, group wait 1.0: shots at 0, 0.1, 0.2, then 1.3, 1.4, 1.5 s.
    pattern(0, 3, 270.f, 2, 3, 0.1f, 1.0f, 10.f, 100.f, 20.f);
    bool done = false;
    std::vector<Shot> shots = fire(owner.get(), 200, kFrame, &done);
    // This has to be an ASSERT, because the loop below uses the shot's index on three arrays of
    // six entries.
    ASSERT_EQ(shots.size(), 6u);
    // Step k ends at (k + 1) x 0.05 s.
    const int steps[] = {0, 1, 3, 25, 27, 29};
    const float degrees[] = {90.f, 80.f, 70.f, 90.f, 80.f, 70.f};
    const float speeds[] = {100.f, 120.f, 140.f, 100.f, 120.f, 140.f};
    for (std::size_t i = 0; i < shots.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shots[i].step, steps[i]);
        EXPECT_NEAR(shots[i].degree, degrees[i], 1e-3f);
        EXPECT_FLOAT_EQ(shots[i].speed, speeds[i]);
    }
    EXPECT_TRUE(done);
}

// The action is created and stepped by hand instead of through fire(), because the player has to
// move between the two volleys.
TEST_F(Firing, EachVolleyIsAimedAnew)
{
    clearBullets();
    pattern(0, 3, 1000.f, 2, 1, 0.f, 1.0f);
    std::vector<QVShooterLogic*> logics;
    group_.InitShooterLogic(owner.get(), logics);
    engine::RefPtr<QVShoot> action(QVShoot::create(logics[0], 2, 1.0f, 0.f, 1, 0.f, 0.f, 0.f, 0.f));
    action->startWithTarget(owner.get());
    action->step(kFrame);
    player->setPosition(340.f, 500.f);  // now down and to the right at 45 degrees
    // These steps add 1.25 s, which carries the timer past the second volley, due at 1.0 s. With a
    // group of 2 there is no third volley to come.
    for (int i = 0; i < 25; ++i)
        action->step(kFrame);
    std::vector<Shot> shots;
    std::vector<QVObject*> seen;
    // Collecting once at the end is enough, since a bullet keeps the direction it left with: the
    // first still reads 90 although the player has moved since.
    collect(0, seen, shots);
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_NEAR(shots[0].degree, 90.f, 1e-3f);
    EXPECT_NEAR(shots[1].degree, 45.f, 1e-3f);
    // The logics arrive as raw pointers in the test's own vector, so the test deletes them.
    delete logics[0];
}

TEST_F(Firing, CountsTable)
{
    struct Case {
        const char* name;
        int group, num;
        float wait, groupWait, delay;
        int steps;
        std::size_t shots;
        bool done;
    };
    const Case cases[] = {
        {"group 0 is one volley", 0, 2, 0.1f, 0.f, 0.f, 20, 2, true},
        {"group 1 is one volley", 1, 2, 0.1f, 0.f, 0.f, 20, 2, true},
        {"num 0 with group 0 fires nothing", 0, 0, 0.1f, 0.f, 0.f, 20, 0, true},
        {"num 0 is a volley without end", 1, 0, 0.1f, 0.f, 0.f, 20, 11, false},
        {"a negative group never runs out", -1, 1, 0.f, 0.1f, 0.f, 20, 11, false},
        {"the delay holds the first shot back", 1, 1, 0.f, 0.f, 0.5f, 9, 0, false},
        {"the shot due at the delay", 1, 1, 0.f, 0.f, 0.5f, 11, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pattern(0, 3, 270.f, c.group, c.num, c.wait, c.groupWait, 0.f, 100.f, 0.f, c.delay);
        bool done = false;
        EXPECT_EQ(fire(owner.get(), c.steps, kFrame, &done).size(), c.shots);
        EXPECT_EQ(done, c.done);
    }
}

// A single 2 s step would otherwise owe 2.0 / 0.125 + 1 = 17 shots. Limited to half a second it
// owes 0.5 / 0.125 + 1 = 5, both ends included. The wait of 0.125 is exact in binary, so no
// rounding can add or lose a shot at the ends.
TEST_F(Firing, ALongFrameFiresOnlyTheShotsDueInHalfASecond)
{
    pattern(0, 3, 270.f, 1, 0, 0.125f, 0.f);
    std::vector<Shot> shots = fire(owner.get(), 1, 2.0f);
    EXPECT_EQ(shots.size(), 5u);  // at -0.5, -0.375, -0.25, -0.125 and 0
}

// With no positive wait the due time never moves on, and a group of -1 never runs out, so catching
// up with the clock would loop without end. One volley per frame breaks that loop. A volley with
// num 0 has no end of its own and is cut to one shot.
TEST_F(Firing, APatternThatCannotAdvanceFiresOneVolleyAFrameAndSaysSoOnce)
{
    struct Case {
        const char* name;
        int num;
        float wait, groupWait;
        std::size_t perFrame;
    };
    const Case cases[] = {
        {"both waits 0", 3, 0.f, 0.f, 3},
        {"both waits negative", 4, -1.f, -2.f, 4},
        {"an endless volley without waits", 0, 0.f, 0.f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case makes the count below cover that case's four frames alone,
        // so it shows that the message is not repeated every frame.
        engine::LogCapture log;
        pattern(0, 3, 270.f, -1, c.num, c.wait, c.groupWait);
        std::vector<Shot> shots = fire(owner.get(), 4, kFrame);
        ASSERT_EQ(shots.size(), 4 * c.perFrame);
        for (std::size_t i = 0; i < shots.size(); ++i)
            EXPECT_EQ(shots[i].step, int(i / c.perFrame));
        EXPECT_EQ(log.count("shooters/test.bp"), 1u);
    }
}

// The 20000 shots are all due at once, and at 1000 shots a step they need 20 steps.
TEST_F(Firing, AVolleyLargerThanTheCapIsFiredOverSeveralFrames)
{
    engine::LogCapture log;
    pattern(0, 3, 270.f, 1, 20000, 0.f, 0.f);
    // Starting from true means that the expected false has to come from fire().
    bool done = true;
    EXPECT_EQ(fire(owner.get(), 1, kFrame, &done).size(), std::size_t(QVShoot::kMaxShotsPerStep));
    EXPECT_FALSE(done) << "the rest of the volley waits for the next frames";
    fire(owner.get(), 20, kFrame, &done);
    EXPECT_TRUE(done) << "20 frames of 1000 shots end it";
    EXPECT_EQ(log.count("at most 1000 shots"), 1u);
}

// The interval here is positive, so this differs from a pattern that cannot advance, yet 0.05 s /
// 1e-9 s would still make 50 million shots due. The step has to be bounded by a count as well,
// because in float arithmetic adding 1e-9 to 0.05 gives 0.05 again.
TEST_F(Firing, NoStepFiresMoreThanTheCapWhateverTheInterval)
{
    engine::LogCapture log;
    pattern(0, 3, 270.f, 1, 0, 1e-9f, 0.f);
    bool done = true;
    std::vector<Shot> shots = fire(owner.get(), 1, kFrame, &done);
    EXPECT_EQ(shots.size(), std::size_t(QVShoot::kMaxShotsPerStep));
    EXPECT_FALSE(done);
    EXPECT_EQ(log.count("shooters/test.bp"), 1u);
}

// There are no expectations on the shots: the test passes when each fire() call returns. 1e38 is
// finite, but four times that value is beyond the float range, so it covers numbers that turn
// infinite while they are added up.
TEST_F(Firing, NonFiniteValuesEndTheStep)
{
    const float bad[] = {NAN, INFINITY, -INFINITY, 1e38f};
    for (float v : bad) {
        SCOPED_TRACE(v);
        pattern(0, 3, v, -1, 0, v, v, v, v, v, v);
        fire(owner.get(), 3, kFrame);
        // Here the waits are sound and the timer runs normally, so the bad values reach the angle
        // step, the speed and the speed step of shots that really fall due.
        pattern(0, 3, 270.f, -1, 3, 0.1f, 0.1f, v, v, v);
        fire(owner.get(), 3, kFrame);
    }
}

// Type 1 is the one kind that depends on who fires: it needs the player's side and resource id 1.
// Types outside the known range, negative ones included, end up as bombs and are not rejected.
TEST_F(Firing, BulletKindTable)
{
    struct Case {
        const char* name;
        int bulletType;
        bool fromPlayer;
        int playerResId;
        int expectedType;  // 0: nothing is fired
    };
    const Case cases[] = {
        {"common", 0, false, 0, OBJECT_COMMON_WEAPON},
        {"speed", 2, false, 0, OBJECT_SPEED_WEAPON},
        {"bomb", 5, true, 0, OBJECT_BOMB_WEAPON},
        {"any higher type is a bomb", 99, false, 0, OBJECT_BOMB_WEAPON},
        {"a negative type is a bomb", -3, false, 0, OBJECT_BOMB_WEAPON},
        {"homing from an enemy fires nothing", 1, false, 0, 0},
        {"homing from another player plane fires nothing", 1, true, 2, 0},
        {"homing from player plane 1", 1, true, 1, OBJECT_TRACK_WEAPON},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The qualified name calls the base class's Init itself, without going through an override
        // in the plane's class.
        player->QVObject::Init(c.playerResId);
        pattern(c.bulletType, 3, 270.f, 1, 1, 0.f, 0.f);
        std::vector<Shot> shots = fire(c.fromPlayer ? static_cast<QVObject*>(player.get()) : owner.get(), 1, kFrame);
        if (c.expectedType == 0) {
            EXPECT_TRUE(shots.empty());
        } else {
            ASSERT_EQ(shots.size(), 1u);
            EXPECT_EQ(shots[0].type, c.expectedType);
        }
    }
}

// The share depends on the shooter's model: model 0 turns 120 into 180, one and a half times the
// attack. The same share of 2147483647 does not fit into an int, and the expected result is that
// largest int, not a wrapped negative number.
TEST_F(Firing, ShotsLeaveTheMuzzleWithTheirShareOfTheAttack)
{
    struct Case {
        int attack, model, expected;
    };
    const Case cases[] = {{120, 0, 180}, {5, 1, 1}, {-7, 1, -2}, {2147483647, 0, 2147483647}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attack);
        owner->SetAttack(c.attack);
        QVShooter& s = pattern(0, c.model, 270.f, 1, 1, 0.f, 0.f);
        // The two offsets work in opposite directions from the owner's (240, 600): x is added, 240
        // + 12 = 252, and y is subtracted, 600 - 8 = 592.
        s.SetOffX(12.f);
        s.SetOffY(8.f);
        std::vector<Shot> shots = fire(owner.get(), 1, kFrame);
        ASSERT_EQ(shots.size(), 1u);
        EXPECT_EQ(shots[0].attack, c.expected);
        EXPECT_EQ(shots[0].position, engine::Vec2(252.f, 592.f));
    }
}

TEST_F(Firing, OutsideABattleNothingIsFired)
{
    ObjectManager()->SetGameSceneNode(nullptr);
    pattern(0, 3, 270.f, 1, 1, 0.f, 0.f);
    EXPECT_TRUE(fire(owner.get(), 1, kFrame).empty());
}

// A plane marked as a UI object needs no battle scene: its bullet joins the plane's own parent and
// takes over the UI mark. Fire() is called directly, so no action or timer is involved.
TEST_F(Firing, AMenuPlaneFiresIntoItsOwnParent)
{
    ObjectManager()->SetGameSceneNode(nullptr);
    engine::RefPtr<engine::Node> menu(engine::Node::create());
    owner->removeFromParent();
    menu->addChild(owner.get());
    owner->SetUIObject(true);
    pattern(0, 3, 270.f, 1, 1, 0.f, 0.f);
    std::vector<QVShooterLogic*> logics;
    group_.InitShooterLogic(owner.get(), logics);
    logics[0]->Fire(90.f, 100.f);
    QVWeapon* bullet = logics[0]->GetCurrentWeapon();
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->getParent(), menu.get());
    EXPECT_TRUE(bullet->IsUIObject());
    delete logics[0];
}

// The endless group keeps the action from finishing by itself, so its removal at the end is the
// work of StopAction(). A tag of -1 means that the logic has no action started.
TEST_F(Firing, StartingTwiceReplacesTheActionAndStoppingRemovesIt)
{
    pattern(0, 3, 270.f, -1, 1, 0.f, 0.5f);
    std::vector<QVShooterLogic*> logics;
    group_.InitShooterLogic(owner.get(), logics);
    QVShooterLogic& logic = *logics[0];
    logic.InitAction();
    const int tag = logic.GetActionTag();
    EXPECT_NE(tag, -1);
    EXPECT_NE(owner->getActionByTag(tag), nullptr);
    engine::Action* first = owner->getActionByTag(tag);
    // This extra reference makes the action count as held elsewhere. It also keeps the first
    // object alive, so its address cannot be reused and comparing the two pointers is meaningful.
    engine::RefPtr<engine::Action> heldElsewhere(first);
    logic.InitAction();
    EXPECT_EQ(logic.GetActionTag(), tag);
    EXPECT_NE(owner->getActionByTag(tag), first) << "an action still held elsewhere is replaced by a new one";
    logic.StopAction();
    EXPECT_EQ(logic.GetActionTag(), -1);
    EXPECT_EQ(owner->getActionByTag(tag), nullptr);
    delete logics[0];
}

// Pooled enemies start their patterns again with every spawn: the logic restarts the firing action it kept, which
// fires its volley again from the start.
TEST_F(Firing, AStartedAgainLogicRestartsItsKeptActionFromTheStart)
{
    pattern(0, 3, 270.f, 1, 2, 0.1f, 0.f);
    std::vector<QVShooterLogic*> logics;
    group_.InitShooterLogic(owner.get(), logics);
    QVShooterLogic& logic = *logics[0];
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        clearBullets();
        logic.InitAction();
        engine::Action* action = owner->getActionByTag(logic.GetActionTag());
        ASSERT_NE(action, nullptr);
        // Both lists start empty for each run, because the pool may hand the second run the same
        // bullet objects as the first.
        std::vector<Shot> shots;
        std::vector<QVObject*> seen;
        // The second shot is due at 0.1 s, so a few steps are enough. The limit of 20 stops the
        // loop if the action never reports that it is done.
        for (int step = 0; step < 20 && !action->isDone(); ++step) {
            action->step(kFrame);
            collect(step, seen, shots);
        }
        EXPECT_EQ(shots.size(), 2u);
        EXPECT_TRUE(action->isDone());
        logic.StopAction();
        // Clearing the pool drops references that still wait there, which could otherwise make the
        // kept action look as if it were held elsewhere and have it replaced.
        engine::AutoreleasePool::getInstance().clear();
    }
    delete logics[0];
}

TEST_F(Firing, TheHeldWeaponReadsAsNullOnceItsObjectIsFiredAgain)
{
    pattern(0, 3, 270.f, 1, 1, 0.f, 0.f);
    std::vector<QVShooterLogic*> logics;
    group_.InitShooterLogic(owner.get(), logics);
    // A second call appends to the vector, which gives two independent logics for the same
    // shooter.
    group_.InitShooterLogic(owner.get(), logics);
    logics[0]->Fire(90.f, 100.f);
    QVWeapon* bullet = logics[0]->GetCurrentWeapon();
    ASSERT_NE(bullet, nullptr);
    // The mark alone does not free the bullet: the tick collects it and returns it to the pool. A
    // tick of 0 s lets no time pass.
    bullet->SetCleanUp(true);
    ObjectManager()->Tick(0.f);
    logics[1]->Fire(90.f, 100.f);
    ASSERT_EQ(logics[1]->GetCurrentWeapon(), bullet);  // the pool handed the same object out again
    EXPECT_EQ(logics[0]->GetCurrentWeapon(), nullptr);
    for (QVShooterLogic* l : logics)
        delete l;
}

// Angles run clockwise from the right while y grows upwards, so a player 100 to the right and 100
// above is at 315, not 45. A player exactly on the muzzle has no direction and gives 0, the same
// value as having no player.
TEST_F(Firing, AimingTable)
{
    struct Case {
        engine::Vec2 player;
        float expected;
    };
    // The muzzle is at (240, 600) - (0, 0).
    const Case cases[] = {{{240.f, 100.f}, 90.f}, {{240.f, 900.f}, 270.f}, {{540.f, 600.f}, 0.f},
                          {{-60.f, 600.f}, 180.f}, {{340.f, 700.f}, 315.f}, {{240.f, 600.f}, 0.f}};
    pattern(0, 3, 270.f, 1, 1, 0.f, 0.f);
    std::vector<QVShooterLogic*> logics;
    group_.InitShooterLogic(owner.get(), logics);
    for (const Case& c : cases) {
        player->setPosition(c.player);
        EXPECT_NEAR(logics[0]->CalcDegree(), c.expected, 1e-3f);
    }
    ObjectManager()->RigisterPlayer(nullptr);
    EXPECT_EQ(logics[0]->CalcDegree(), 0.f);
    delete logics[0];
}

} // namespace

namespace {

using battle_test::BattleFixture;

class ObjectShooters : public BattleFixture {};

// Comparing the first logic's pointer shows that passing the same group again keeps the existing
// logics and does not rebuild them.
TEST_F(ObjectShooters, AGroupGivesOneLogicPerShooterAndTheSameGroupChangesNothing)
{
    pattern(0, 3, 270.f, -1, 1, 0.f, 0.5f).SetOffX(10.f);
    pattern(0, 3, 90.f, -1, 1, 0.f, 0.5f).SetOffY(4.f);
    owner->InitShooters(&group_);
    ASSERT_EQ(owner->GetShooterLogics().size(), 2u);
    const QVShooterLogic* first = owner->GetShooterLogics()[0];
    EXPECT_EQ(first->GetParent(), owner.get());
    EXPECT_FLOAT_EQ(first->GetAnchorPointX(), 10.f);
    EXPECT_FLOAT_EQ(owner->GetShooterLogics()[1]->GetAnchorPointY(), 4.f);
    owner->InitShooters(&group_);
    EXPECT_EQ(owner->GetShooterLogics()[0], first);
    owner->InitShootLogic();
    EXPECT_EQ(owner->getNumberOfRunningActions(), 2u);
    // A firing action works on the logic it was created with, so dropping the logics has to remove
    // their actions too, and the count goes from 2 to 0.
    owner->InitShooters(nullptr);
    EXPECT_TRUE(owner->GetShooterLogics().empty());
    EXPECT_EQ(owner->getNumberOfRunningActions(), 0u);
}

// A bullet reaches the logic that fired it only while that logic lives and its owner is in the same use.
TEST_F(ObjectShooters, ABulletsLogicReadsAsNullOnceItIsGoneOrItsOwnerIsHandedOutAgain)
{
    pattern(0, 3, 270.f, -1, 1, 0.f, 0.5f);
    owner->InitShooters(&group_);
    QVShooterLogic* logic = owner->GetShooterLogics()[0];
    logic->Fire(90.f, 100.f);
    QVWeapon* first = logic->GetCurrentWeapon();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetShooterLogic(), logic);
    owner->EndUse();
    EXPECT_EQ(first->GetShooterLogic(), nullptr) << "the owner's use has ended";
    // The logic itself outlives the end of the owner's use and can fire again. The new bullet is
    // tied to the current use, so it finds the logic where the first bullet no longer does.
    logic->Fire(90.f, 100.f);
    QVWeapon* second = logic->GetCurrentWeapon();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetShooterLogic(), logic);
    // An empty group is still a different group, so the old logic is deleted and no new one takes
    // its place.
    QVShooterGroup other;
    owner->InitShooters(&other);
    EXPECT_EQ(second->GetShooterLogic(), nullptr) << "the logic is gone with the owner's old shooters";
}

// All three logics are running before the list is applied. Afterwards logic 1 has stopped, so the
// call leaves just the listed ones running and does not add to those started earlier. The entries
// -1 and 7 lie outside 0 to 2 and have no effect.
TEST_F(ObjectShooters, ListedIndicesStartTheirLogicsAndOthersAreSkipped)
{
    for (int i = 0; i < 3; ++i)
        pattern(0, 3, 270.f, -1, 1, 0.f, 0.5f);
    owner->InitShooters(&group_);
    owner->InitShootLogic();
    std::vector<int> indices = {2, -1, 7, 0};
    owner->InitShootLogicByIndex(indices);
    const ShooterLogicList& logics = owner->GetShooterLogics();
    EXPECT_NE(logics[0]->GetActionTag(), -1);
    EXPECT_EQ(logics[1]->GetActionTag(), -1);
    EXPECT_NE(logics[2]->GetActionTag(), -1);
    EXPECT_EQ(owner->getNumberOfRunningActions(), 2u);
    owner->StopShootLogic();
    EXPECT_EQ(owner->getNumberOfRunningActions(), 0u);
}

// Of the four indices only 1 moves anything: 0 is the first shooter, which stays where it is, and
// 2 and -1 lie outside a list of two.
TEST_F(ObjectShooters, MovingAShooterSkipsTheFirstAndIndicesOutOfRange)
{
    for (int i = 0; i < 2; ++i)
        pattern(0, 3, 270.f, -1, 1, 0.f, 0.5f);
    owner->InitShooters(&group_);
    for (int index : {0, 1, 2, -1})
        owner->MoveShooter(index, 5.f, -3.f);
    EXPECT_FLOAT_EQ(owner->GetShooterLogics()[0]->GetAnchorPointX(), 0.f);
    EXPECT_FLOAT_EQ(owner->GetShooterLogics()[1]->GetAnchorPointX(), 5.f);
    EXPECT_FLOAT_EQ(owner->GetShooterLogics()[1]->GetAnchorPointY(), -3.f);
    owner->InitShooters(nullptr);
}

} // namespace
