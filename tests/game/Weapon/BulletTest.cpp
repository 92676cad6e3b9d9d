// Bullets: their rows, the screen area they live in, their sprite rotation, the speed and homing kinds, and the
// hit steps of both sides with the player's firing, protect and invincibility windows.
#include "game/Shooter/BattleFixture.h"

#include "ObjectEx/Weapon/BulletKinds.h"

#include "engine/base/Log.h"

#include <cmath>

namespace {

using battle_test::BattleFixture;

// Puts single bullets into a battle scene and moves them by hand, one Tick or motion step at a
// time, so each result can be worked out from a known position, degree and time step. Bullets come
// from the object manager through make, as they do when pooled, and targets go into its enemy
// registry through addEnemy, where homing motions find them. Bounds and hits are tested through
// the bullet's own Tick. The speed and homing tests look at the motion object, which either the
// bullet sets up in InitAction or the test creates and starts on the bullet itself.
class Bullets : public BattleFixture {
protected:
    // A bullet of the type code and bullet line, made by the object manager in the bullet layer.
    QVWeapon* make(int type, int line, bool isPlayer, engine::Vec2 at = {240.f, 400.f})
    {
        // The manager hands back a general object. The cast gives null for a type code that does
        // not make a weapon, and the check below reports it.
        auto* bullet = dynamic_cast<QVWeapon*>(
            ObjectManager()->CreateObject(line, scene->GetNodeByZOrder(2), type, isPlayer));
        // A fatal gtest check can only stand in a function returning void, so this one records the
        // failure and the null is returned by hand.
        EXPECT_NE(bullet, nullptr);
        if (!bullet)
            return nullptr;
        bullet->Init(line);
        bullet->setPosition(at);
        return bullet;
    }
    // An enemy in the enemy registry, which holds its own reference to it.
    QVObject* addEnemy(engine::Vec2 at, int hp = 100)
    {
        QVObject* enemy = QVObject::create();
        enemy->SetObjectType(OBJECT_ENEMY_PLANE);
        // The rectangle is relative to the enemy's position: at (240, 400) it covers 220 to 260
        // across and 380 to 420 up.
        enemy->SetCollideInfo(engine::Rect(-20.f, -20.f, 40.f, 40.f));
        enemy->SetHP(hp);
        enemy->setPosition(at);
        scene->GetNodeByZOrder(1)->addChild(enemy);
        EXPECT_TRUE(ObjectManager()->addPlane(enemy));
        return enemy;
    }
};

TEST_F(Bullets, InitTakesTheRowOfItsLine)
{
    QVWeapon* bullet = make(OBJECT_COMMON_WEAPON, 2, false);
    ASSERT_NE(bullet->GetBulletRow(), nullptr);
    EXPECT_EQ(bullet->GetCollideRect(), engine::Rect(-4.f, -7.f, 7.f, 14.f));
    EXPECT_EQ(bullet->GetAttackFactor(), 100);
    EXPECT_TRUE(bullet->GetRotateFlag());
    const unsigned serial = bullet->GetUseSerial();
    // Marking the bullet and ticking the manager ends its use and returns it to the pool. The time
    // step of 0 does this without any time passing.
    bullet->SetCleanUp(true);
    ObjectManager()->Tick(0.f);
    // The same line again: the row is kept, and the serial has moved on with the end of the last use.
    ASSERT_EQ(make(OBJECT_COMMON_WEAPON, 2, false), bullet);
    // The pointer is the same in both uses, so only the serial can tell whoever kept it that the
    // bullet now serves another shot.
    EXPECT_EQ(bullet->GetUseSerial(), serial + 1);
    EXPECT_NE(bullet->GetBulletRow(), nullptr);
}

TEST_F(Bullets, AMissingRowLeavesDefaultsAndALogLine)
{
    engine::LogCapture log;
    QVWeapon* bullet = make(OBJECT_COMMON_WEAPON, 40, false);
    EXPECT_EQ(bullet->GetBulletRow(), nullptr);
    // With no row to name a resource, the line number itself stands in as the resource id.
    EXPECT_EQ(bullet->GetResID(), 40);
    EXPECT_EQ(bullet->GetAttackFactor(), 100);
    EXPECT_EQ(bullet->GetCollideRect(), engine::Rect());
    EXPECT_TRUE(log.contains("db/bullet.txt has no row at line 40"));
}

TEST_F(Bullets, BoundsTable)
{
    struct Case {
        engine::Vec2 at;
        int type;
        bool cleaned;
    };
    // The limits at x -100 and 580 and at y -100 still belong to the area, while y 900 is already
    // outside. Only OBJECT_LASER_WEAPON may stay at the top; OBJECT_LASER_WEAPON_2 may not. NaN
    // fails every ordered comparison, so a check that only asked whether x is beyond a limit would
    // keep such a bullet for good.
    const Case cases[] = {
        {{580.f, 400.f}, OBJECT_COMMON_WEAPON, false}, {{580.5f, 400.f}, OBJECT_COMMON_WEAPON, true},
        {{-100.f, -100.f}, OBJECT_COMMON_WEAPON, false}, {{-100.5f, 400.f}, OBJECT_COMMON_WEAPON, true},
        {{240.f, 899.9f}, OBJECT_COMMON_WEAPON, false}, {{240.f, 900.f}, OBJECT_COMMON_WEAPON, true},
        {{240.f, 900.f}, OBJECT_LASER_WEAPON, false},   {{240.f, 900.f}, OBJECT_LASER_WEAPON_2, true},
        {{NAN, 400.f}, OBJECT_COMMON_WEAPON, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y << " type " << c.type);
        QVWeapon* bullet = make(OBJECT_COMMON_WEAPON, 3, false, c.at);
        // The type code is changed after the bullet is made, so the cases differ in nothing but
        // the code the bounds check reads.
        bullet->SetObjectType(c.type);
        bullet->Tick(1.f / 60.f);
        EXPECT_EQ(bullet->NeedClean(), c.cleaned);
        clearBullets();
    }
}

TEST_F(Bullets, WhileThePlayerIsPausedNothingLeavesOrHits)
{
    // At y 950 the bullet is past the limit of 900, so the pause alone keeps it from being
    // cleaned. The second tick, from the same place, proves that.
    QVWeapon* bullet = make(OBJECT_COMMON_WEAPON, 3, false, {240.f, 950.f});
    player->SetPause(true);
    bullet->Tick(1.f / 60.f);
    EXPECT_FALSE(bullet->NeedClean());
    player->SetPause(false);
    bullet->Tick(1.f / 60.f);
    EXPECT_TRUE(bullet->NeedClean());
}

TEST_F(Bullets, SpriteRotationTable)
{
    struct Case {
        int line;
        bool isPlayer;
        float degree;
        float rotation;
    };
    const Case cases[] = {{0, true, 270.f, 0.f}, {0, true, 300.f, 30.f}, {0, false, 90.f, 0.f},
                          {0, false, 150.f, 60.f}, {3, false, 150.f, 0.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degree);
        QVWeapon* bullet = make(OBJECT_COMMON_WEAPON, c.line, c.isPlayer);
        // A pooled bullet may come back with the rotation of its last use, which would spoil the
        // case that expects no change.
        bullet->setRotation(0.f);
        bullet->SetBulletDegree(c.degree);
        bullet->CalcBulletDegree();
        EXPECT_FLOAT_EQ(bullet->getRotation(), c.rotation);
        clearBullets();
    }
}

TEST_F(Bullets, ACommonBulletWithoutAPatternStaysWhereItIs)
{
    QVWeapon* bullet = make(OBJECT_COMMON_WEAPON, 0, false);
    // InitAction has to cope with a bullet that has no shooter logic and start no motion for it.
    bullet->SetShooterLogic(nullptr);
    bullet->InitAction();
    EXPECT_EQ(bullet->getNumberOfRunningActions(), 0u);
}

TEST_F(Bullets, ASpeedBulletTakesItsLimitsFromThePattern)
{
    // The last two arguments are the speed and its change, which come back from the bullet as 320
    // and -260. The limits are set on the same pattern before the logic is built from it and
    // fired.
    QVShooter& s = pattern(2, 3, 270.f, 1, 1, 0.f, 0.f, 0.f, 320.f, -260.f);
    s.SetMinSpeed(50.f);
    s.SetMaxSpeed(320.f);
    s.SetDeltaSpeedChange(true);
    std::vector<QVShooterLogic*> logics;
    group_.InitShooterLogic(owner.get(), logics);
    logics[0]->Fire(90.f, 320.f);
    QVWeapon* bullet = logics[0]->GetCurrentWeapon();
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->GetObjectType(), OBJECT_SPEED_WEAPON);
    EXPECT_FLOAT_EQ(bullet->GetBulletDeltaSpeed(), -260.f);
    EXPECT_FLOAT_EQ(bullet->GetBulletMinSpeed(), 50.f);
    EXPECT_FLOAT_EQ(bullet->GetBulletMaxSpeed(), 320.f);
    EXPECT_TRUE(bullet->GetBulletSpeedChange());
    EXPECT_EQ(bullet->getNumberOfRunningActions(), 1u);
    // The vector holds plain pointers, so the logic made for the test has to be deleted by hand.
    delete logics[0];
}

// A pooled bullet is fired again and again: it flies by the motion it had, set up anew, unless another holds it.
TEST_F(Bullets, ABulletFiredAgainReusesItsMotionSetUpAnew)
{
    QVShooter& s = pattern(2, 3, 270.f, 1, 1, 0.f, 0.f, 0.f, 320.f, -260.f);
    s.SetMinSpeed(50.f);
    s.SetMaxSpeed(320.f);
    std::vector<QVShooterLogic*> logics;
    group_.InitShooterLogic(owner.get(), logics);
    logics[0]->Fire(90.f, 320.f);
    auto* bullet = dynamic_cast<QVSpeedWeapon*>(logics[0]->GetCurrentWeapon());
    ASSERT_NE(bullet, nullptr);
    QVMoveBy* flight = bullet->GetFlightAction();
    ASSERT_NE(flight, nullptr);
    const float start = flight->GetSpeed();
    // Ten steps slow the motion down, so finding the starting speed again later proves that it was
    // set up anew and not just continued.
    for (int i = 0; i < 10; ++i)
        flight->step(1.f / 60.f);
    EXPECT_LT(flight->GetSpeed(), start);

    // A motion is reused only when the bullet alone holds it. Stopping the actions drops the
    // runner's reference and clearing the pool drops those still waiting for release; with either
    // left, InitAction would make a new motion.
    bullet->stopAllActions();
    engine::AutoreleasePool::getInstance().clear();
    bullet->InitAction();
    EXPECT_EQ(bullet->GetFlightAction(), flight);
    EXPECT_FLOAT_EQ(flight->GetSpeed(), start);
    EXPECT_EQ(bullet->getNumberOfRunningActions(), 1u);

    // This reference stands for another holder. Resetting the motion would change it under that
    // holder, so InitAction must make a fresh one.
    engine::RefPtr<QVMoveBy> heldElsewhere(flight);
    bullet->stopAllActions();
    bullet->InitAction();
    EXPECT_NE(bullet->GetFlightAction(), flight);
    EXPECT_EQ(bullet->getNumberOfRunningActions(), 1u);
    delete logics[0];
}

TEST_F(Bullets, PlayerBulletsPassThroughEnemiesWhileThePlayerIsNotFiring)
{
    QVObject* enemy = addEnemy({240.f, 400.f});
    QVWeapon* bullet = make(OBJECT_COMMON_WEAPON, 0, true);
    // The attack of 30 takes the enemy from 100 to 70, so a second hit would show as 40.
    bullet->SetAttack(30);
    player->SetFireState(false);
    bullet->Tick(1.f / 60.f);
    EXPECT_EQ(enemy->GetHP(), 100);
    EXPECT_FALSE(bullet->IsHitDone());
    player->SetFireState(true);
    bullet->Tick(1.f / 60.f);
    EXPECT_EQ(enemy->GetHP(), 70);
    EXPECT_TRUE(bullet->IsHitDone());
    EXPECT_TRUE(bullet->NeedClean());
    // Once it has hit it tests no more, though it still overlaps.
    bullet->Tick(1.f / 60.f);
    EXPECT_EQ(enemy->GetHP(), 70);
}

TEST_F(Bullets, EnemyBulletWindowsTable)
{
    struct Case {
        float invincible, protect;
        bool alive;
        bool hits;
    };
    // Invincibility turns bullets away only from 1.0 up, so 0.5 and 0.99 still let them hit, while
    // a protect time of 0.1 is enough to block. A plane with no HP is not hit at all. NaN counts
    // as no invincibility, since it is not at least 1.
    const Case cases[] = {{0.f, 0.f, true, true},   {0.5f, 0.f, true, true},  {0.99f, 0.f, true, true},
                          {1.0f, 0.f, true, false}, {0.f, 0.1f, true, false}, {0.f, 0.f, false, false},
                          {NAN, 0.f, true, true},   {1e30f, 0.f, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.invincible << " " << c.protect << " " << c.alive);
        // A plane of its own for each case: a hit runs the player-hit sequence, which changes the plane.
        engine::RefPtr<QVPlayerPlane> target = QVPlayerPlane::create();
        target->SetObjectType(OBJECT_PLAYER_PLANE);
        target->setPosition(240.f, 100.f);
        scene->GetNodeByZOrder(4)->addChild(target.get());
        // Enemy bullets test against the registered player, so the plane of the case takes that
        // place until the fixture's own is registered again, before the plane leaves the scene.
        ObjectManager()->RigisterPlayer(target.get());
        target->SetHP(c.alive ? 100 : 0);
        target->SetInvincibleTime(c.invincible);
        target->SetProtectTime(c.protect);
        target->SetCollideInfo(engine::Rect(-9.f, -12.f, 18.f, 24.f));
        QVWeapon* bullet = make(OBJECT_COMMON_WEAPON, 3, false, target->getPosition());
        bullet->SetAttack(10);
        // Only the bullet is ticked, so the plane's times are still the case's values when the hit
        // is tested.
        bullet->Tick(1.f / 60.f);
        EXPECT_EQ(bullet->IsHitDone(), c.hits);
        clearBullets();
        ObjectManager()->RigisterPlayer(player.get());
        target->removeFromParent();
    }
}

TEST_F(Bullets, AHomingBulletTurnsAtItsLimitAndNormalisesOnTheNextStep)
{
    QVWeapon* bullet = make(OBJECT_COMMON_WEAPON, 3, true, {0.f, 0.f});
    QVObject* enemy = addEnemy({0.f, 300.f});
    // The fourth argument is the starting degree, the tenth the turn limit in degrees a second,
    // then come the target and the x and y of a point to steer at. Degrees run so that 270 points
    // up the screen, toward larger y. In 0.1 s the turn is at most 9.
    engine::RefPtr<QVMoveTrack> track(
        QVMoveTrack::create(0.f, 0.f, 0.f, 0.f, 0.f, 0.f, false, false, 1.f, 90.f, enemy, 0, 0));
    track->startWithTarget(bullet);
    EXPECT_FALSE(track->MayAcquire());
    // The straight step first brings 0 to 360, so the turn of -9 toward 270 lands on 351.
    track->step(0.1f);
    EXPECT_FLOAT_EQ(track->GetDegree(), 351.f);
    EXPECT_FLOAT_EQ(bullet->GetBulletDegree(), 351.f);
    track->step(0.1f);
    EXPECT_FLOAT_EQ(track->GetDegree(), 342.f);
}

TEST_F(Bullets, HomingTurnTable)
{
    // The bearing of (100, 100) is 315. From 300 that is a turn of 15, within the 90 allowed. From
    // 10 the short way is -55, giving 10 - 55 = -45, which is 315 not yet normalised. From 90 to a
    // target at 270 the turn is 180, so it stops at 180.
    struct Case {
        const char* name;
        float degree;
        engine::Vec2 target;
        float expected;
    };
    // From (0, 0) with a turn limit of 90 degrees a second and a step of 1 s.
    const Case cases[] = {
        {"within the limit it turns all the way", 300.f, {100.f, 100.f}, 315.f},
        {"the short way round through 0, left for the next step to normalise", 10.f, {100.f, 100.f}, -45.f},
        {"limited when far off", 90.f, {0.f, 100.f}, 180.f},
        {"straight ahead stays", 90.f, {0.f, -100.f}, 90.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QVWeapon* bullet = make(OBJECT_COMMON_WEAPON, 3, true, {0.f, 0.f});
        QVObject* enemy = addEnemy(c.target);
        engine::RefPtr<QVMoveTrack> track(
            QVMoveTrack::create(0.f, 0.f, 0.f, c.degree, 0.f, 0.f, false, false, 1.f, 90.f, enemy, 0, 0));
        track->startWithTarget(bullet);
        track->step(1.f);
        // The bearing is computed in floating point, so the check allows a small difference.
        EXPECT_NEAR(track->GetDegree(), c.expected, 1e-3f);
        clearBullets();
    }
}

TEST_F(Bullets, AHomingBulletWhoseTargetDiesFliesStraightOnThoughOthersRemain)
{
    QVWeapon* bullet = make(OBJECT_COMMON_WEAPON, 3, true, {0.f, 0.f});
    QVObject* first = addEnemy({100.f, 100.f});
    addEnemy({-100.f, 100.f});
    engine::RefPtr<QVMoveTrack> track(
        QVMoveTrack::create(0.f, 0.f, 0.f, 300.f, 0.f, 0.f, false, false, 1.f, 90.f, first, 0, 0));
    track->startWithTarget(bullet);
    // Half a second allows a turn of 45, more than the 15 needed, so the bullet already points at
    // its target when that dies.
    track->step(0.5f);
    EXPECT_FLOAT_EQ(track->GetDegree(), 315.f);
    first->SetHP(0);
    track->step(0.5f);
    EXPECT_EQ(track->GetTrackTarget(), nullptr);
    // The other enemy lies at 225. A motion that looked for a new target would turn toward it, so
    // the unchanged 315 shows that it does not.
    track->step(0.5f);
    EXPECT_FLOAT_EQ(track->GetDegree(), 315.f);
}

TEST_F(Bullets, HomingLetsGoWhenThePlayerStopsFiring)
{
    QVWeapon* bullet = make(OBJECT_COMMON_WEAPON, 3, false, {0.f, 0.f});
    engine::RefPtr<QVMoveTrack> track(
        QVMoveTrack::create(0.f, 0.f, 0.f, 90.f, 0.f, 0.f, false, false, 1.f, 90.f, player.get(), 0, 0));
    track->startWithTarget(bullet);
    // The target is alive and in place, so the fire state is the only thing that can make the
    // motion let go.
    player->SetFireState(false);
    track->step(0.1f);
    EXPECT_EQ(track->GetTrackTarget(), nullptr);
}

TEST_F(Bullets, WithoutATargetABulletWithAPointKeepsTryingAndSteersAtThePoint)
{
    QVWeapon* bullet = make(OBJECT_COMMON_WEAPON, 3, true, {0.f, 0.f});
    // With no target but a point at (0, 900), the motion may still acquire one. Until then it
    // turns toward the point at 270, by 9 in the first step: 300 - 9 = 291.
    engine::RefPtr<QVMoveTrack> track(
        QVMoveTrack::create(0.f, 0.f, 0.f, 300.f, 0.f, 0.f, false, false, 1.f, 90.f, nullptr, 0, 900));
    track->startWithTarget(bullet);
    EXPECT_TRUE(track->MayAcquire());
    track->step(0.1f);
    EXPECT_EQ(track->GetTrackTarget(), nullptr);
    EXPECT_FLOAT_EQ(track->GetDegree(), 291.f);  // toward the point straight above
    QVObject* enemy = addEnemy({100.f, 0.f});
    track->step(0.1f);
    EXPECT_EQ(track->GetTrackTarget(), enemy);

    // With the point at (0, 0) as well as no target, the motion looks for nothing. The enemy added
    // above is still registered, yet it is not taken and the degree stays at 300.
    engine::RefPtr<QVMoveTrack> blind(
        QVMoveTrack::create(0.f, 0.f, 0.f, 300.f, 0.f, 0.f, false, false, 1.f, 90.f, nullptr, 0, 0));
    blind->startWithTarget(bullet);
    blind->step(0.1f);
    EXPECT_EQ(blind->GetTrackTarget(), nullptr);
    EXPECT_FLOAT_EQ(blind->GetDegree(), 300.f);
}

TEST_F(Bullets, AHomingShotFromPlaneOneAimsAtAnEnemyAndTrailShotsAtTheTop)
{
    QVObject* enemy = addEnemy({300.f, 500.f});
    QVWeapon* homing = make(OBJECT_TRACK_WEAPON, 3, true);
    // No target is passed in here: InitAction itself finds the registered enemy, and since the
    // motion then has a target from the start it may not acquire another.
    homing->InitAction();
    auto* track = static_cast<QVTrackWeapon*>(homing)->GetTrackAction();
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->GetTrackTarget(), enemy);
    EXPECT_FALSE(track->MayAcquire());
}

// Homing shots are fired as often as any: one fired again reuses its homing motion, set up anew.
TEST_F(Bullets, AHomingShotFiredAgainReusesItsMotionSetUpAnew)
{
    QVObject* enemy = addEnemy({300.f, 500.f});
    QVWeapon* homing = make(OBJECT_TRACK_WEAPON, 3, true);
    homing->SetBulletDegree(90.f);
    homing->InitAction();
    QVMoveTrack* track = static_cast<QVTrackWeapon*>(homing)->GetTrackAction();
    ASSERT_NE(track, nullptr);
    ASSERT_EQ(track->GetTrackTarget(), enemy);

    // As with the speed bullet, both the runner's and the pool's references must go before the
    // motion can be reused.
    homing->stopAllActions();
    engine::AutoreleasePool::getInstance().clear();
    // A degree other than the first 90 shows that the reused motion takes the bullet's new
    // direction.
    homing->SetBulletDegree(200.f);
    homing->InitAction();
    EXPECT_EQ(static_cast<QVTrackWeapon*>(homing)->GetTrackAction(), track);
    EXPECT_FLOAT_EQ(track->GetDegree(), 200.f);
    EXPECT_EQ(track->GetTrackTarget(), enemy);
    EXPECT_EQ(homing->getNumberOfRunningActions(), 1u);
}

} // namespace
