// The player plane: item pick-ups by level, the crazy time, the entry run's timeline and blinking, the firing loop,
// wings that follow late, the bomber call-in, and the script command that switches the player's firing.
#include "PlaneFixture.h"

#include "Action/ObjectActions.h"
#include "ObjectEx/Plane/QVBombPlane.h"
#include "ObjectEx/Plane/QVPlayerPlane.h"
#include "ObjectEx/Plane/QVWingPlane.h"

#include <cmath>

namespace {

using plane_test::kFrame;
using plane_test::PlaneTest;

// Shared set-up for the tests below: each gets a real plane or item from the fixture's factory,
// drives it with Step, which advances a number of frames, and then reads the plane, the mission
// counters or the recorded audio calls.
class PlayerPlaneTest : public PlaneTest {
protected:
    // The invincible time is cleared after Init, so a test starts without blinking whatever Init
    // left there. Registration comes last, so code that looks the player up through the object
    // manager finds a fully set-up plane. Protect time is deliberately not touched here; the
    // pooling test depends on that.
    QVPlayerPlane* Player(int id = 0)
    {
        auto* plane = Make<QVPlayerPlane>(OBJECT_PLAYER_PLANE, id, true, 4);
        plane->Init(id);
        plane->SetInvincibleTime(0.f);
        ObjectManager()->RigisterPlayer(plane);
        return plane;
    }
    QVDropItem* Item(int id)
    {
        auto* item = Make<QVDropItem>(OBJECT_DROP_ITEM, id, false, 6);
        return item;
    }
};

// One row of the pick-up table. The four counters are changes caused by the pick-up, not totals;
// sounds lists which of the five checked ids must play once; a null effect skips the effect check.
struct PickCase {
    int item;
    int level;
    int newLevel;
    bool crazy;
    std::vector<int> sounds;
    int shields, lives, bombs, diamonds;
    const char* effect;
};

// All rows share one plane, so each iteration resets the mission data and level first and undoes
// the crazy state last. Item 1 raises the level by one: at 3 it reaches 4 and starts the crazy
// time, while at 4 it changes nothing. Item 2 goes straight from 0 to 3, and from 3 to 4.
TEST_F(PlayerPlaneTest, ItemPickUpsByItemAndLevel)
{
    const PickCase cases[] = {
        {1, 0, 1, false, {30}, 0, 0, 0, 0, "powerup"},
        {1, 2, 3, false, {30}, 0, 0, 0, 0, "powerup"},
        {1, 3, 4, true, {38}, 0, 0, 0, 0, "powermax"},
        {1, 4, 4, false, {}, 0, 0, 0, 0, nullptr},
        {2, 0, 3, false, {}, 0, 0, 0, 0, nullptr},
        {2, 3, 4, true, {38, 30}, 0, 0, 0, 0, "powermax"},
        {3, 1, 1, false, {35}, 1, 0, 0, 0, "shieldup"},
        {4, 1, 1, false, {22}, 0, 1, 0, 0, "lifeup"},
        {5, 1, 1, false, {4}, 0, 0, 1, 0, "bombup"},
        {6, 1, 1, false, {}, 0, 0, 0, 1, "getcrystal"},
        {8, 1, 1, false, {}, 0, 0, 0, 3, "getcrystal"},
        {9, 1, 1, false, {}, 0, 0, 0, 0, "getcrystal"},
        {12, 1, 1, false, {}, 0, 0, 0, 10, "getcrystal"},
        {0, 1, 1, false, {}, 0, 0, 0, 0, "goods"},
    };
    // Level 2 of this part gives the 2 + 3 = 5 seconds expected below. It is set before the plane
    // is made and holds for the whole table.
    DBManager()->SetData(PDS_UPGRADE_CRAZY, 2);
    QVPlayerPlane* plane = Player();
    for (const PickCase& c : cases) {
        SCOPED_TRACE("item " + std::to_string(c.item) + " at level " + std::to_string(c.level));
        DBManager()->InitMissonData();
        plane->SetLevel(c.level);
        // Values before the pick-up are kept so that the checks compare differences and don't
        // depend on what InitMissonData leaves in the counters.
        const int diamonds = DBManager()->GetMissionDiamond();
        const int shields = DBManager()->GetMissionShield();
        const int lives = DBManager()->GetMissionLife();
        const int bombs = DBManager()->GetMissionBomb();
        const int effects = c.effect ? Active(c.effect) : 0;
        audio->clearCalls();
        QVDropItem* item = Item(c.item);
        plane->PickItem(item);
        EXPECT_EQ(plane->GetLevel(), c.newLevel);
        EXPECT_EQ(plane->IsCrazy(), c.crazy);
        if (c.crazy) {
            EXPECT_EQ(plane->GetCrazyTime(), 5.f) << "the crazy part's level + 3 s";
            // Either sound 20 or sound 21 may accompany the transformation, but only one of them,
            // once.
            EXPECT_EQ(Played(20) + Played(21), 1u);
        }
        // The loop covers all five ids, not just the expected ones, so an extra sound fails too.
        // For item 2 at level 3, ids 30 and 38 must each play once and 4, 22 and 35 not at all.
        for (int sound : {4, 22, 30, 35, 38}) {
            const bool expected = std::find(c.sounds.begin(), c.sounds.end(), sound) != c.sounds.end();
            EXPECT_EQ(Played(sound), expected ? 1u : 0u) << "sound " << sound;
        }
        EXPECT_EQ(DBManager()->GetMissionShield() - shields, c.shields);
        EXPECT_EQ(DBManager()->GetMissionLife() - lives, c.lives);
        EXPECT_EQ(DBManager()->GetMissionBomb() - bombs, c.bombs);
        EXPECT_EQ(DBManager()->GetMissionDiamond() - diamonds, c.diamonds);
        if (c.effect) {
            EXPECT_EQ(Active(c.effect), effects + 1);
        }
        // The next row reuses this plane. Without this, the row after a crazy one would still find
        // IsCrazy true although it expects false.
        if (c.crazy)
            plane->SetCrazyState(false);
        item->SetCleanUp(true);
        EffectManager()->CleanEffects();
    }
}

// Item 4 adds a life in the table above, so an unchanged life count shows that the pick was
// refused. Visibility is restored before the HP goes to zero, so the second pick is refused for
// death alone. The null item must be tolerated as well.
TEST_F(PlayerPlaneTest, AHiddenOrDeadPlanePicksNothing)
{
    QVPlayerPlane* plane = Player();
    const int lives = DBManager()->GetMissionLife();
    plane->setVisible(false);
    plane->PickItem(Item(4));
    plane->setVisible(true);
    plane->SetHP(0);
    plane->PickItem(Item(4));
    plane->PickItem(nullptr);
    EXPECT_EQ(DBManager()->GetMissionLife(), lives);
}

TEST_F(PlayerPlaneTest, TheCrazyTimeRunsOnlyWhileFiringAndEndsAtLevelThree)
{
    // Level 0 gives 0 + 3 = 3 seconds, which is 180 frames at 60 a second. The 300 idle frames
    // below exceed that, so a timer that ran without firing would already have ended the crazy
    // time.
    DBManager()->SetData(PDS_UPGRADE_CRAZY, 0);
    QVPlayerPlane* plane = Player();
    plane->SetLevel(3);
    plane->PickItem(Item(1));
    ASSERT_EQ(plane->GetLevel(), 4);
    plane->SetFireState(false);
    Step(300);
    EXPECT_EQ(plane->GetLevel(), 4) << "no time passes while the player does not fire";
    plane->SetFireState(true);
    Step(180);
    EXPECT_EQ(plane->GetLevel(), 4);
    // Two frames beyond the nominal 180 allow for rounding in the summed frame times.
    Step(2);
    EXPECT_EQ(plane->GetLevel(), 3);
    EXPECT_FALSE(plane->IsCrazy());
    EXPECT_EQ(plane->GetNextAnimation(), "g_3") << "the normal form follows the reversed transformation";
}

// The path counts planes from one, so id 2 gives "airplane3". The collision rectangle is centred
// on the plane: x runs from -9 to 9 and y from -12 to 12. The shooter indices are read after
// InitShootLogic at level 1.
TEST_F(PlayerPlaneTest, UserRowsScaleByPlaneAndLevel)
{
    QVPlayerPlane* plane = Player(2);
    plane->SetLevel(4);
    EXPECT_EQ(plane->calcUserDataID(), 14);
    plane->SetLevel(1);
    plane->InitShootLogic();
    EXPECT_EQ(plane->GetShooterIndices(), (std::vector<int>{0, 1}));
    EXPECT_EQ(plane->GetCollideRect(), engine::Rect(-9, -12, 18, 24));
    EXPECT_EQ(plane->GetPath(), "airplane3");
}

// An entry run: below the screen, still for a second, up to y = 200 in two more, locked and silent for four, and
// blinking for seven.
TEST_F(PlayerPlaneTest, TheEntryRunsTimeline)
{
    DBManager()->SetData(PDS_UPGRADE_FIRE, 3);
    QVPlayerPlane* plane = Player();
    audio->clearCalls();
    plane->RunIntoScreen();
    EXPECT_EQ(Played(18), 1u);
    EXPECT_EQ(plane->GetLevel(), 2);
    // The state expected at one frame counted from RunIntoScreen. Samples must be in ascending
    // order, because the loop steps by the difference between neighbours.
    struct Sample {
        int frame;
        float y;
        bool locked;
    };
    // The climb covers 300 points in 120 frames, or 2.5 a frame. Frame 120 is 60 frames into it,
    // giving -100 + 150 = 50. The tolerance of 3 allows about one frame of drift, and the pair 239
    // and 241 brackets the unlock at four seconds.
    const Sample samples[] = {{1, -100.f, true}, {59, -100.f, true}, {120, 50.f, true}, {180, 200.f, true},
                              {239, 200.f, true}, {241, 200.f, false}};
    int frame = 0;
    for (const Sample& s : samples) {
        Step(s.frame - frame);
        frame = s.frame;
        EXPECT_NEAR(plane->getPositionY(), s.y, 3.f) << "frame " << s.frame;
        EXPECT_EQ(plane->IsControlLocked(), s.locked) << "frame " << s.frame;
        // Move is tried at each sample: a locked plane must ignore it, an unlocked one must shift
        // by the full 10. The position is put back so the probe doesn't disturb later samples.
        const engine::Vec2 before = plane->getPosition();
        plane->Move(engine::Vec2(10.f, 0.f));
        EXPECT_EQ(plane->getPositionX() - before.x, s.locked ? 0.f : 10.f);
        plane->setPosition(before);
    }
    EXPECT_TRUE(plane->IsFiringSoundOn()) << "firing started after four seconds";
    // Frame 241 is about 4.02 seconds in, leaving some 2.98 of the seven. The 185 frames that
    // follow end at frame 426, or 7.1 seconds, when the blinking must be over and the plane opaque
    // again.
    EXPECT_GT(plane->GetInvincibleTime(), 2.9f);
    Step(185);
    EXPECT_EQ(plane->GetInvincibleTime(), 0.f);
    EXPECT_EQ(plane->getOpacity(), 255);
}

// Player() clears only the invincible time, so a zero protect time on the reused plane has to come
// from the plane's own recycling or Init. The pointer check comes first, since a newly built plane
// would prove nothing.
TEST_F(PlayerPlaneTest, APooledPlaneStartsTheNextBattleUnprotected)
{
    QVPlayerPlane* plane = Player();
    plane->SetProtectTime(5.f);
    ObjectManager()->CleanAllObject();
    Step();
    QVPlayerPlane* again = Player();
    ASSERT_EQ(again, plane) << "the pool hands the same plane out";
    EXPECT_EQ(again->GetProtectTime(), 0.f);
}

TEST_F(PlayerPlaneTest, InvincibilityBlinksEveryHalfSecond)
{
    QVPlayerPlane* plane = Player();
    // One frame is added because Step uses it up before the opacity is read. What remains is 2.01,
    // 2.26 and 0.51; within a half second that is 0.01, 0.26 and 0.01, so the early part shows 127
    // and the later part 0.
    const std::pair<float, int> cases[] = {{2.01f + kFrame, 127}, {2.26f + kFrame, 0}, {0.51f + kFrame, 127}};
    for (auto [time, opacity] : cases) {
        plane->SetInvincibleTime(time);
        Step();
        EXPECT_EQ(plane->getOpacity(), opacity) << time;
    }
}

// The firing loop is started once and stopped by its own handle; stopping the plane's shooting stops nothing else.
TEST_F(PlayerPlaneTest, TheFiringLoopIsStoppedByItsOwnHandle)
{
    QVPlayerPlane* plane = Player();
    // An unrelated effect with a handle of its own, started before the loop, so that a stop aimed
    // at the wrong handle shows up below.
    const unsigned other = SoundSystem()->playEffect(7);
    plane->InitShootLogic();
    // Starting twice must leave one loop playing; a second one would lose the first handle and
    // could not be stopped by it.
    plane->InitShootLogic();
    EXPECT_EQ(Played(12), 1u);
    plane->StopShootLogic();
    EXPECT_FALSE(plane->IsFiringSoundOn());
    std::size_t stops = 0;
    for (const std::string& call : audio->calls()) {
        // Finding the text at position 0 is a prefix test, so the call matches whatever handle
        // follows the name.
        if (call.rfind("stopEffect", 0) == 0) {
            ++stops;
            EXPECT_NE(call, "stopEffect " + std::to_string(other));
        }
    }
    EXPECT_EQ(stops, 1u);
    plane->InitShootLogic();
    EXPECT_EQ(Played(12), 2u) << "the loop plays again at the next start";
}

// The first two wings follow two frames late, the next two three frames late, the last two two frames late.
TEST_F(PlayerPlaneTest, WingsReplayThePlanesMovementLate)
{
    QVPlayerPlane* plane = Player();
    std::vector<QVWingPlane*> wings;
    for (int i = 0; i < 6; ++i) {
        auto* wing = Make<QVWingPlane>(OBJECT_WING_PLANE, i % 5, true, 4);
        wing->Init(i % 5, i % 2 == 0);
        wing->setPosition(100.f, 100.f);
        plane->AddWingPlane(wing);
        wings.push_back(wing);
    }
    plane->SetInvincibleTime(0.f);
    // Lag goes by the order in which the wings were added. The move on frame 5 reaches wings 0, 1,
    // 4 and 5 on frame 7 and wings 2 and 3 on frame 8; until then each stays at x = 100.
    const int lag[6] = {2, 2, 3, 3, 2, 2};
    // The plane moves by 1 point on frame 5 only.
    for (int frame = 1; frame <= 10; ++frame) {
        // The move is made before this frame's Step, so frame 5 itself already records the new
        // position and the lag counts from there.
        if (frame == 5)
            plane->Move(engine::Vec2(1.f, 0.f));
        Step();
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(wings[std::size_t(i)]->getPositionX(), frame >= 5 + lag[i] ? 101.f : 100.f)
                << "wing " << i << " at frame " << frame;
    }
}

TEST_F(PlayerPlaneTest, WingsTakeTheirLookAttackAndPatternBySide)
{
    const std::tuple<int, bool, const char*> cases[] = {
        {0, true, "liao1zuo"}, {0, false, "liao1you"}, {1, true, "liao2"}, {1, false, "liao2"},
        {4, true, "liao5zuo"}, {4, false, "liao5you"}};
    // Group names count from one, so id 0 gives "liao1" plus a side ending. Id 1 has the same
    // group on both sides.
    for (auto [id, left, group] : cases)
        EXPECT_EQ(QVWingPlane::ShooterGroupName(id, left), group);
    // The part level is stored before the wing is initialised. Four levels more add 100 attack,
    // from 150 to 250.
    for (auto [level, attack] : {std::pair{3, 150}, std::pair{7, 250}}) {
        DBManager()->SetData(PDS_UPGRADE_WING, level);
        auto* wing = Make<QVWingPlane>(OBJECT_WING_PLANE, 0, true, 4);
        wing->Init(0, true);
        EXPECT_EQ(wing->GetAttack(), attack);
        EXPECT_EQ(wing->GetPath(), "wing1");
        EXPECT_TRUE(wing->IsPlayer());
    }
}

TEST_F(PlayerPlaneTest, EightBombersClimbIntoTheirFormation)
{
    QVPlayerPlane* plane = Player();
    audio->clearCalls();
    plane->ActiveBombPlane();
    plane->ActiveBombPlane();
    EXPECT_EQ(Played(8), 1u) << "a second call-in while one runs does nothing";
    EXPECT_EQ(plane->GetInvincibleTime(), 3.f);
    std::map<int, QVBombPlane*> bombers;
    const auto& planes = ObjectManager()->GetPlayerPlanes();
    // The list also holds the player, so the cast picks out the bombers. Keying by resource id
    // means two bombers with the same id would collapse into one entry and fail the count of
    // eight.
    for (int i = 0; i < planes.count; ++i)
        if (auto* bomber = dynamic_cast<QVBombPlane*>(planes.slots[std::size_t(i)]))
            bombers[bomber->GetResID()] = bomber;
    ASSERT_EQ(bombers.size(), 8u);
    Step(121);
    // Rows of one, two, three and two planes at heights 300, 240, 180 and 120, mirrored about x =
    // 240 with offsets of 85 and 170. They are compared after 121 frames, just over two seconds.
    const std::map<int, engine::Vec2> slots = {{0, {240, 300}}, {1, {155, 240}}, {2, {325, 240}}, {3, {70, 180}},
                                               {4, {240, 180}}, {5, {410, 180}}, {6, {155, 120}}, {7, {325, 120}}};
    for (auto [id, at] : slots) {
        EXPECT_NEAR(bombers[id]->getPositionX(), at.x, 0.5f) << id;
        EXPECT_NEAR(bombers[id]->getPositionY(), at.y, 0.5f) << id;
        EXPECT_TRUE(bombers[id]->IsPlayer());
    }
}

// The first bomber among the player's planes, or null.
QVBombPlane* FirstBomber()
{
    const auto& planes = ObjectManager()->GetPlayerPlanes();
    for (int i = 0; i < planes.count; ++i) {
        if (auto* bomber = dynamic_cast<QVBombPlane*>(planes.slots[std::size_t(i)]))
            return bomber;
    }
    return nullptr;
}

// With the bomb part at level b a bomber fires for 4 + 0.7 b seconds of player firing, then leaves; the call-in
// itself lasts one second longer.
TEST_F(PlayerPlaneTest, BombersLeaveAfterTheirFiringTime)
{
    for (auto [level, seconds] : {std::pair{0, 4.f}, std::pair{5, 7.5f}}) {
        SCOPED_TRACE(level);
        DBManager()->SetData(PDS_UPGRADE_BOMB, level);
        QVPlayerPlane* plane = Player();
        plane->ActiveBombPlane();
        QVBombPlane* bomber = FirstBomber();
        ASSERT_NE(bomber, nullptr);
        plane->SetFireState(false);
        Step(60);
        EXPECT_EQ(bomber->GetFlightTime(), 0.f) << "no time counts while the player does not fire";
        plane->SetFireState(true);
        // Level 0 gives 240 frames and level 5 gives 450. Stepping two short and then three more
        // checks both sides of the limit, ending one frame past it; the 60 silent frames before
        // must not count.
        const int frames = int(std::ceil(seconds * 60.f));
        Step(frames - 2);
        EXPECT_FALSE(bomber->IsLeaving());
        Step(3);
        EXPECT_TRUE(bomber->IsLeaving());
        EXPECT_TRUE(plane->IsBombPlaneActive());
        Step(63);
        EXPECT_TRUE(bomber->NeedClean() || !bomber->isVisible()) << "recycled after its one-second flight";
        Step(60);
        EXPECT_FALSE(plane->IsBombPlaneActive());
        // Everything is recycled before the next level, otherwise FirstBomber could return a
        // bomber from this round.
        plane->SetCleanUp(true);
        ObjectManager()->CleanAllObject();
        Step();
    }
}

TEST_F(PlayerPlaneTest, ABomberUsedAgainFliesItsWholeWayOffAgain)
{
    DBManager()->SetData(PDS_UPGRADE_BOMB, 0);
    QVBombPlane* firstUse = nullptr;
    for (int use = 0; use < 2; ++use) {
        SCOPED_TRACE(use);
        QVPlayerPlane* plane = Player();
        plane->ActiveBombPlane();
        QVBombPlane* bomber = FirstBomber();
        ASSERT_NE(bomber, nullptr);
        if (use == 0)
            firstUse = bomber;
        else
            EXPECT_EQ(bomber, firstUse) << "the pool hands the same bomber out again";
        plane->SetFireState(true);
        // The cap of 600 frames makes a bomber that doesn't leave fail the assertion instead of
        // hanging the test. At level 0 it should leave after about 240.
        for (int frame = 0; frame < 600 && !bomber->IsLeaving(); ++frame)
            Step();
        ASSERT_TRUE(bomber->IsLeaving());
        const engine::Vec2 from = bomber->getPosition();
        Step(30);
        // Half of the one-second flight must cover half the distance on both uses, so flight state
        // left from the first use would show here.
        EXPECT_NEAR(from.distance(bomber->getPosition()), QVBombPlane::kLeaveDistance / 2.f, 20.f);
        Step(33);
        EXPECT_TRUE(bomber->NeedClean() || !bomber->isVisible()) << "recycled after its one-second flight";
        plane->SetCleanUp(true);
        ObjectManager()->CleanAllObject();
        Step();
    }
}

TEST_F(PlayerPlaneTest, BombersHeadDownTheirSlotsWayOrToTheirTarget)
{
    // Without a target the heading follows the slot: 90 degrees is straight down for the middle
    // slots 0 and 4, 120 down to the left for slots 1, 3 and 6, and 60 down to the right for 2, 5
    // and 7.
    const float headings[8] = {90, 120, 60, 120, 90, 60, 120, 60};
    for (int id = 0; id < 8; ++id) {
        auto* bomber = Make<QVBombPlane>(OBJECT_BOMB_PLANE, id, true, 4);
        bomber->Init(id);
        EXPECT_FLOAT_EQ(bomber->LeaveDegree(nullptr), headings[id]) << id;
    }
    auto* bomber = Make<QVBombPlane>(OBJECT_BOMB_PLANE, 0, true, 4);
    bomber->Init(0);
    bomber->setPosition(100.f, 100.f);
    auto* target = Make<QVObject>(OBJECT_DROP_ITEM, 6, false, 6);
    // Degrees turn clockwise from the right while y grows upward: a target above gives 270, below
    // 90, to the left 180. A target at the bomber's own position has no direction and must give 0.
    const std::pair<engine::Vec2, float> cases[] = {
        {{100, 300}, 270.f}, {{100, 0}, 90.f}, {{300, 100}, 0.f}, {{0, 100}, 180.f}, {{100, 100}, 0.f}};
    for (auto [at, degree] : cases) {
        target->setPosition(at);
        EXPECT_NEAR(bomber->LeaveDegree(target), degree, 0.01f) << at.x << "," << at.y;
    }
}

TEST_F(PlayerPlaneTest, TheUserBulletCommandSwitchesThePlayersFiring)
{
    QVPlayerPlane* plane = Player();
    auto* enemy = Make<QVObject>(OBJECT_ENEMY_PLANE, 2, false, 1);
    enemy->Init(2);
    plane->SetFireState(false);
    audio->clearCalls();
    // The command runs on the enemy yet must act on the registered player. Firing was switched off
    // beforehand, so the change can only come from the command.
    enemy->runAction(UserBullet::create(true));
    Step(2);
    EXPECT_TRUE(plane->GetFireState());
    EXPECT_TRUE(plane->IsFiringSoundOn()) << "its shooters started";
    enemy->runAction(UserBullet::create(false));
    Step(2);
    EXPECT_FALSE(plane->GetFireState());
    EXPECT_FALSE(plane->IsFiringSoundOn());
}

TEST_F(PlayerPlaneTest, FlyingOutAfterAWin)
{
    QVPlayerPlane* plane = Player();
    plane->FighterWin();
    EXPECT_TRUE(plane->IsControlLocked());
    // The flight ends within 92 frames, about a second and a half, and the plane must then be
    // hidden as well as far above the screen.
    Step(92);
    EXPECT_NEAR(plane->getPositionY(), 1300.f, 1.f);
    EXPECT_FALSE(plane->isVisible());
}

} // namespace
