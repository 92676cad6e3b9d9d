// Playing a frame animation: the tick table, the tick picked per play type, the end test, the owner's end callback,
// switching animations, and the pooled sprites that make steady playback allocation-free.
#include "AnimationBuilder.h"

#include "Animation/QVAnimationLogic.h"
#include "ObjectEx/QVObject.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using animation_test::MakeAnimation;

// Drives QVAnimationLogic with fixed time steps and checks which tick it picks, which frame it
// shows and when it reports the end. calcFrame alone tests the choice of a tick, while Tick also
// draws and calls the owner back. A call chooses its tick from the time gathered before it, so the
// tests need one call more than the elapsed time suggests. Animations are either built in code and
// passed as raw pointers, outliving their player, or registered in the global registry under a
// path that no other test here uses.
constexpr float kTick = 1.f / 30.f;

// Counts the end callbacks and still passes each one on, so the object reacts to the end of an
// animation as a plain QVObject does.
class EndCounter : public QVObject {
public:
    // The tests keep the result in a RefPtr, which holds the object for as long as the player has
    // a pointer to it.
    static EndCounter* create() { return engine::createAndInit<EndCounter>(); }
    void OnAnnimationEnd() override
    {
        ++ends;
        QVObject::OnAnnimationEnd();
    }
    int ends = 0;
};

class AnimationPlayback : public ::testing::Test {
protected:
    // Autoreleased objects are dropped as the end of a frame would drop them.
    void TearDown() override { engine::AutoreleasePool::getInstance().clear(); }
    // The players get this node as a raw pointer. The RefPtr keeps it alive even when the
    // autorelease pool is cleared.
    engine::RefPtr<engine::Node> parent = engine::Node::create();
};

TEST_F(AnimationPlayback, FrameDelaysFillTheTickTable)
{
    // A frame takes as many ticks as its delay: 2 + 1 + 0 + 3 = 6. Frame 3 has delay 0, so it
    // takes no place and the table jumps from frame 2 to frame 4.
    auto animation = MakeAnimation({2, 1, 0, 3});
    QVAnimationLogic player(parent.get(), animation.get(), "", false);
    ASSERT_EQ(player.GetTickCount(), 6);
    const int expected[] = {1, 1, 2, 4, 4, 4};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(player.GetTick(i), expected[i]) << i;
}

TEST_F(AnimationPlayback, TicksBeyondTheTableAreDroppedWithALogLine)
{
    // 120 ticks are asked for and the table holds 100. Frame 1 fills ticks 0 to 59, frame 2 the
    // remaining 40, and its last 20 are dropped with a single line in the log.
    auto animation = MakeAnimation({60, 60});
    engine::LogCapture log;
    QVAnimationLogic player(parent.get(), animation.get(), "", false);
    EXPECT_EQ(player.GetTickCount(), QVAnimationLogic::kMaxTicks);
    EXPECT_EQ(player.GetTick(99), 2);
    EXPECT_EQ(log.count("runs longer than 100 ticks"), 1u);
}

// The tick index chosen at raw index r: the elapsed time before the call sits in the middle of tick r.
int TickIndexAt(QVAnimation* animation, engine::Node* parent, int type, int raw)
{
    QVAnimationLogic player(parent, animation, "", false);
    player.SetType(type);
    // The half tick keeps the time away from the border between two ticks, where float rounding
    // could pick either one: raw 2 gives 2.5 ticks, which is clearly tick 2.
    player.calcFrame((float(raw) + 0.5f) * kTick);
    // The first call only added the time; its own choice was still made at time 0. A second call
    // that adds nothing makes the choice at the wanted time.
    player.calcFrame(0.f);
    return player.GetTickIndex();
}

TEST_F(AnimationPlayback, TickIndexByPlayType)
{
    // Once stops at the last tick (raw 10 of 4 gives 3), and so does the type given as plain 9.
    // Once reverse counts down, 5 - 2 = 3, and stops at 0. Loop takes the remainder, 5 % 4 = 1,
    // and loop reverse counts that down, 5 - 8 % 6 = 3. Ping-pong over 4 ticks repeats after 6, as
    // the two turning points are not shown twice: 0 1 2 3 2 1, then 0 again.
    struct Case {
        int ticks, type, raw, index;
    } cases[] = {
        {4, ANIM_PLAY_ONCE, 2, 2},         {4, ANIM_PLAY_ONCE, 10, 3},       {4, 9, 10, 3},
        {6, ANIM_PLAY_ONCE_REVERSE, 2, 3}, {6, ANIM_PLAY_ONCE_REVERSE, 9, 0}, {4, ANIM_PLAY_LOOP, 5, 1},
        {6, ANIM_PLAY_LOOP_REVERSE, 8, 3}, {6, ANIM_PLAY_LOOP_REVERSE, 0, 5}, {4, ANIM_PLAY_PINGPONG, 0, 0},
        {4, ANIM_PLAY_PINGPONG, 1, 1},     {4, ANIM_PLAY_PINGPONG, 2, 2},     {4, ANIM_PLAY_PINGPONG, 3, 3},
        {4, ANIM_PLAY_PINGPONG, 4, 2},     {4, ANIM_PLAY_PINGPONG, 5, 1},     {4, ANIM_PLAY_PINGPONG, 6, 0},
        {4, ANIM_PLAY_PINGPONG, 7, 1},     {1, ANIM_PLAY_LOOP, 5, 0},
    };
    for (const Case& c : cases) {
        // With a delay of 1 for each frame, the number of frames is also the number of ticks.
        auto animation = MakeAnimation(std::vector<int>(std::size_t(c.ticks), 1));
        EXPECT_EQ(TickIndexAt(animation.get(), parent.get(), c.type, c.raw), c.index)
            << "ticks " << c.ticks << " type " << c.type << " raw " << c.raw;
    }
}

TEST_F(AnimationPlayback, RandomPlayNeverPicksTheLastTick)
{
    // A fixed seed for the drand48 family makes a failure repeatable.
    srand48(7);
    // With 2 ticks the only index allowed is 0, the tightest case of the rule; with 5 it is 0 to
    // 3.
    for (int ticks : {2, 5}) {
        auto animation = MakeAnimation(std::vector<int>(std::size_t(ticks), 1));
        for (int raw = 0; raw < 50; ++raw) {
            int index = TickIndexAt(animation.get(), parent.get(), ANIM_PLAY_RANDOM, raw);
            EXPECT_GE(index, 0);
            EXPECT_LT(index, ticks - 1) << ticks;
        }
    }
}

TEST_F(AnimationPlayback, EndOfAnimationByPlayType)
{
    // The end depends on the tick stood on, here out of 4. Forward play ends on tick 3, so loop
    // reports it at raw 7 (7 % 4 = 3) and no longer at raw 8. Reverse play ends on tick 0, reached
    // at raw 3. Ping-pong ends on tick 1, not 0, and so reports it twice a round, going up at raw
    // 1 and coming down at raw 5.
    struct Case {
        int type, raw;
        bool end;
    } cases[] = {
        {ANIM_PLAY_ONCE, 3, true},         {ANIM_PLAY_ONCE, 2, false},         {ANIM_PLAY_ONCE_REVERSE, 3, true},
        {ANIM_PLAY_ONCE_REVERSE, 0, false}, {ANIM_PLAY_LOOP, 7, true},         {ANIM_PLAY_LOOP, 8, false},
        {ANIM_PLAY_LOOP_REVERSE, 3, true}, {ANIM_PLAY_LOOP_REVERSE, 4, false}, {ANIM_PLAY_PINGPONG, 1, true},
        {ANIM_PLAY_PINGPONG, 5, true},     {ANIM_PLAY_PINGPONG, 3, false},     {ANIM_PLAY_RANDOM, 3, false},
    };
    auto animation = MakeAnimation({1, 1, 1, 1});
    for (const Case& c : cases) {
        QVAnimationLogic player(parent.get(), animation.get(), "", false);
        player.SetType(c.type);
        player.calcFrame((float(c.raw) + 0.5f) * kTick);
        player.calcFrame(0.f);
        EXPECT_EQ(player.isAnimationEnd(), c.end) << "type " << c.type << " raw " << c.raw;
    }
}

TEST_F(AnimationPlayback, AtSixtyFramesASecondTheFrameChangesEverySecondTick)
{
    // Each step is half a tick, so twelve calls cover the six frames exactly once and the loop
    // does not wrap within the test.
    auto animation = MakeAnimation({1, 1, 1, 1, 1, 1});
    QVAnimationLogic player(parent.get(), animation.get(), "", false);
    player.SetType(ANIM_PLAY_LOOP);
    std::vector<int> shown;
    for (int i = 0; i < 12; ++i) {
        player.Tick(1.f / 60.f);
        shown.push_back(player.GetShownFrame());
    }
    // The tick chosen in a call belongs to the time before that call, so frame 2 shows on the third call.
    EXPECT_EQ(shown, (std::vector<int>{1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6}));
}

TEST_F(AnimationPlayback, AOnceAnimationCallsItsOwnerBackOnEveryTickAtItsEnd)
{
    // No type is set, and the player behaves as play once: it stays on its last tick and reports
    // the end again with every call. An owner that wants to react only once must see to that
    // itself.
    auto animation = MakeAnimation({1, 1});
    engine::RefPtr<EndCounter> owner = EndCounter::create();
    QVAnimationLogic player(parent.get(), animation.get(), "", false);
    player.SetObject(owner.get());
    player.SetCallBack(true);
    for (int i = 0; i < 6; ++i)
        player.Tick(kTick);
    // The end is judged on the previous call's tick: calls 3 to 6 follow a call that stood on the last tick.
    EXPECT_EQ(owner->ends, 4);
    // The player still stands on its last tick, so the unchanged count is due to the switch alone.
    player.SetCallBack(false);
    player.Tick(kTick);
    EXPECT_EQ(owner->ends, 4);
}

TEST_F(AnimationPlayback, AOneTickAnimationNeverChangesOrEnds)
{
    // The only tick is also the last, which would be an end for longer animations. With a single
    // tick no end is reported, so an owner waiting for the callback would wait forever.
    auto animation = MakeAnimation({1});
    engine::RefPtr<EndCounter> owner = EndCounter::create();
    QVAnimationLogic player(parent.get(), animation.get(), "", false);
    player.SetObject(owner.get());
    player.SetCallBack(true);
    for (int i = 0; i < 10; ++i)
        player.Tick(kTick);
    EXPECT_EQ(owner->ends, 0);
    EXPECT_EQ(player.GetShownFrame(), 0);
}

TEST_F(AnimationPlayback, APlayerWithoutAnAnimationShowsAndChangesNothing)
{
    // A null animation is a normal state: players start this way before PlayAnimation, and a
    // failed switch leads back to it. Even a whole second of time must then draw nothing, and the
    // size and anchor read as zero.
    QVAnimationLogic player(parent.get(), nullptr, "", false);
    player.Tick(1.f);
    EXPECT_EQ(player.GetPoolCount(), 0);
    EXPECT_EQ(player.GetShownFrame(), 1);
    EXPECT_EQ(player.GetAnchorPoint(), engine::Vec2());
    EXPECT_EQ(player.GetAnimationSize(), engine::Size());
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(AnimationPlayback, OnceReverseEndsAtOnceOnlyWhenItsTypeIsSetAfterCreation)
{
    // The type is set when the player already stands on tick 0, which for reverse play is the end,
    // so the end is reported before any time has passed.
    auto animation = MakeAnimation({1, 1, 1});
    QVAnimationLogic created(parent.get(), animation.get(), "", false);
    created.SetType(ANIM_PLAY_ONCE_REVERSE);
    EXPECT_TRUE(created.isAnimationEnd());

    // A single frame with delay 3 gives three ticks, numbered 0 to 2.
    animation_test::RegisterGlobal("playback_reverse",
                                   R"([{"name":"a","frames":[{"delay":3,"elements":[]}]},)"
                                   R"({"name":"b","frames":[{"delay":3,"elements":[]}]}])");
    QVAnimationLogic switched(parent.get(), nullptr, "", false);
    // The order matters: with the type known before the switch, PlayAnimation starts on the last
    // tick, 2, and the end is still ahead.
    switched.SetType(ANIM_PLAY_ONCE_REVERSE);
    ASSERT_TRUE(switched.PlayAnimation("playback_reverse", "b", ""));
    EXPECT_EQ(switched.GetTickIndex(), 2);
    EXPECT_FALSE(switched.isAnimationEnd());
}

TEST_F(AnimationPlayback, PlayingThePlayingAnimationAgainChangesNothing)
{
    animation_test::RegisterGlobal(
        "playback_same", R"([{"name":"a","frames":[{"delay":1,"elements":[{"res_dir":"s","res_name":"x","name":"e"}]},
                                                    {"delay":1,"elements":[{"res_dir":"s","res_name":"y","name":"e"}]}]}])");
    QVAnimationLogic player(parent.get(), nullptr, "", false);
    ASSERT_TRUE(player.PlayAnimation("playback_same", "a", "_1"));
    player.SetType(ANIM_PLAY_LOOP);
    // The first step stands on tick 0 and the second shows frame 2. Leaving the first frame
    // matters, as a restart would otherwise go unnoticed.
    player.Tick(kTick);
    player.Tick(kTick);
    ASSERT_EQ(player.GetShownFrame(), 2);
    // The call succeeds because the same path and name are already playing, but it neither
    // restarts nor takes over the new suffix.
    EXPECT_TRUE(player.PlayAnimation("playback_same", "a", "_2"));
    EXPECT_EQ(player.GetShownFrame(), 2);
    // Draws once more, so that a suffix taken over by mistake would show up as a key in the pool.
    player.Tick(kTick);
    // The suffix is still the first one: the pool has no sprite with "_2".
    for (int i = 0; i < player.GetPoolCount(); ++i)
        EXPECT_EQ(player.GetPooled(i).key.find("_2"), std::string::npos) << player.GetPooled(i).key;
}

TEST_F(AnimationPlayback, SwitchingToAMissingAnimationFailsAndLeavesThePlayerEmpty)
{
    // The player starts with a working animation, so the null below can only come from the failed
    // switch: the old animation is not kept as a fallback.
    auto animation = MakeAnimation({1, 1});
    QVAnimationLogic player(parent.get(), animation.get(), "", false);
    engine::LogCapture log;
    EXPECT_FALSE(player.PlayAnimation("playback_missing", "nothing", ""));
    EXPECT_EQ(player.GetAnimation(), nullptr);
    EXPECT_TRUE(log.contains("playback_missing@nothing"));
}

TEST_F(AnimationPlayback, AQueuedAnimationLoopsOnceTheCurrentOneEnds)
{
    animation_test::RegisterGlobal("playback_next", R"([{"name":"intro","frames":[{"delay":1,"elements":[]},{"delay":1,"elements":[]}]},
                                                       {"name":"cruise","frames":[{"delay":2,"elements":[]},{"delay":2,"elements":[]}]}])");
    engine::RefPtr<EndCounter> object = EndCounter::create();
    object->PlayAnimaton("playback_next", "intro", "", ANIM_PLAY_ONCE, false);
    // Only the name is given; the animation comes from the same file as the one playing.
    object->SetNextAnimation("cruise");
    QVAnimationLogic* player = object->GetAnimationLogic();
    ASSERT_NE(player, nullptr);
    // The third step finds that the second one stood on the last tick of the intro, reports the
    // end and switches.
    for (int i = 0; i < 3; ++i)
        object->Tick(kTick);
    EXPECT_EQ(object->ends, 1);
    EXPECT_EQ(player->GetAnimation()->GetName(), "cruise");
    EXPECT_EQ(player->GetType(), ANIM_PLAY_LOOP);
    EXPECT_TRUE(object->GetNextAnimation().empty());
    // Twenty ticks are five rounds of the four-tick cruise. The callback count stays at 1, so the
    // looping animation does not report the end of its rounds to the object.
    for (int i = 0; i < 20; ++i)
        object->Tick(kTick);
    EXPECT_EQ(object->ends, 1);
}

TEST_F(AnimationPlayback, SteadyPlaybackReusesItsPooledSprites)
{
    auto animation = MakeAnimation({1, 1, 1});
    QVAnimationLogic player(parent.get(), animation.get(), "", false);
    player.SetType(ANIM_PLAY_LOOP);
    // Four steps show ticks 0, 1, 2 and 0 again, so each of the three frames has been drawn and
    // has its sprite before the pool is recorded.
    for (int i = 0; i < 4; ++i)
        player.Tick(kTick);
    const int pooled = player.GetPoolCount();
    // Plain pointers, kept only to compare addresses; the pool goes on owning the sprites.
    std::vector<engine::Sprite*> sprites;
    for (int i = 0; i < pooled; ++i)
        sprites.push_back(player.GetPooled(i).sprite.get());
    for (int i = 0; i < 60; ++i)
        player.Tick(kTick);
    EXPECT_EQ(pooled, 3);
    ASSERT_EQ(player.GetPoolCount(), pooled);
    for (int i = 0; i < pooled; ++i)
        EXPECT_EQ(player.GetPooled(i).sprite.get(), sprites[std::size_t(i)]);
    int visible = 0;
    for (int i = 0; i < pooled; ++i)
        visible += player.GetPooled(i).sprite->isVisible() ? 1 : 0;
    // The sprites of the other two frames stay in the pool hidden instead of being removed.
    EXPECT_EQ(visible, 1);
}

TEST_F(AnimationPlayback, ThePoolStopsAtItsCapacityWithALogLine)
{
    QVAnimationLogic player(parent.get(), nullptr, "", false);
    engine::LogCapture log;
    // Asking for the same key again does not give the same sprite: a record handed out is taken
    // until the next reset, so each request needs a new one.
    for (int i = 0; i < QVAnimationLogic::kMaxPooledSprites; ++i)
        ASSERT_NE(player.GetRenderElement("", kNestedContainerKey), nullptr);
    EXPECT_EQ(player.GetRenderElement("", kNestedContainerKey), nullptr);
    // The second refusal shows that the log line is written once for the player, not for each
    // request.
    EXPECT_EQ(player.GetRenderElement("", kNestedContainerKey), nullptr);
    EXPECT_EQ(log.count("more than 100 sprites"), 1u);
}

// The battle's object pools keep thousands of players: room for a hundred sprites each took megabytes.
TEST_F(AnimationPlayback, APlayerTakesRoomOnlyForTheSpritesItMade)
{
    // A built-in array of a hundred records, each with a key string and a sprite pointer, could
    // not fit in this size, so the pool has to grow as sprites are made.
    EXPECT_LT(sizeof(QVAnimationLogic), 1024u);
    QVAnimationLogic player(parent.get(), nullptr, "", false);
    ASSERT_NE(player.GetRenderElement("", kNestedContainerKey), nullptr);
    EXPECT_EQ(player.GetPoolCount(), 1);
}

TEST_F(AnimationPlayback, TheTintColoursTheDrawnSprites)
{
    auto animation = MakeAnimation({1});
    QVAnimationLogic player(parent.get(), animation.get(), "", false);
    // There is no Tick between this and the check: the constructor has already drawn the first
    // frame, and the colour must reach the sprites that exist.
    player.SetColor(engine::Color3B(10, 20, 30));
    EXPECT_EQ(player.GetColor(), engine::Color3B(10, 20, 30));
    bool tinted = false;
    for (int i = 0; i < player.GetPoolCount(); ++i)
        tinted = tinted || player.GetPooled(i).sprite->getColor() == engine::Color3B(10, 20, 30);
    EXPECT_TRUE(tinted);
}

} // namespace
