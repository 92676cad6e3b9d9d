// Actions that change a node: stackable moves, scale, rotation, colour, opacity, visibility, calls and frame
// animation.
#include "ActionTestSupport.h"

#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

#include <functional>

namespace {

using namespace engine;
using actiontest::ActionTest;
using actiontest::FRAME;

// One row of the table in MovesStack, filled by position, so the order of the fields matters. The
// row's nodes never carry over: each row runs on a node of its own.
struct MoveCase {
    const char* name;
    Vec2 start;
    // A factory rather than ready actions: the actions are created when the loop reaches the row,
    // right before run() gets them, and not while the table is being built.
    std::function<std::vector<Action*>()> actions;
    // Moved by hand halfway through, as another piece of code would.
    Vec2 pushedHalfway;
    // The start plus the sum of all shares, the push included: with start (0, 0), a move by (60,
    // 0) and a push of (0, -30) it is (60, -30).
    Vec2 end;
};

// Checks that moves running together on one node each add their own share instead of writing an
// absolute position. If a move wrote start plus progress on each step, the last one to run would
// wipe out the others and the push made by hand.
TEST_F(ActionTest, MovesStack)
{
    const MoveCase cases[] = {
        {"one move by", Vec2(10.f, 20.f), [] { return std::vector<Action*>{MoveBy::create(1.f, Vec2(100.f, 0.f))}; },
         Vec2(), Vec2(110.f, 20.f)},
        {"two moves by add up", Vec2(),
         [] {
             return std::vector<Action*>{MoveBy::create(1.f, Vec2(100.f, 0.f)), MoveBy::create(0.5f, Vec2(0.f, 50.f))};
         },
         Vec2(), Vec2(100.f, 50.f)},
        {"a move made by others is kept", Vec2(), [] { return std::vector<Action*>{MoveBy::create(1.f, Vec2(60.f, 0.f))}; },
         Vec2(0.f, -30.f), Vec2(60.f, -30.f)},
        {"move to reaches its point", Vec2(5.f, 5.f), [] { return std::vector<Action*>{MoveTo::create(1.f, Vec2(100.f, 200.f))}; },
         Vec2(), Vec2(100.f, 200.f)},
        {"move to and move by add up", Vec2(),
         [] {
             // Both last one second and start at the origin, so the result (100, 40) needs the
             // absolute move to add its distance of (100, 0) step by step. Setting its own point
             // would lose the 40 in y.
             return std::vector<Action*>{MoveTo::create(1.f, Vec2(100.f, 0.f)), MoveBy::create(1.f, Vec2(0.f, 40.f))};
         },
         Vec2(), Vec2(100.f, 40.f)},
        {"a reversed move by goes back", Vec2(),
         [] {
             // The reverse is taken from the action before it has run. The two halves of 0.5 s
             // fill the same second as the other rows, and the offsets (30, 70) and (-30, -70)
             // cancel out.
             MoveBy* there = MoveBy::create(0.5f, Vec2(30.f, 70.f));
             return std::vector<Action*>{Sequence::create(there, there->reverse())};
         },
         Vec2(), Vec2()},
    };
    for (const MoveCase& c : cases) {
        Node* node = makeNode();
        node->setPosition(c.start);
        for (Action* action : c.actions()) {
            run(node, action);
        }
        // Brings a one-second action to its middle, so the push below falls while it is still
        // running. The half-second move of the second row is at its end by then.
        frames(31);
        node->setPosition(node->getPosition() + c.pushedHalfway);
        // Together with the 31 frames before, this goes past one second, so the longest action in
        // the table has finished and left the node before the checks.
        frames(40);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.name;
        // A tolerance is needed because the position is a sum of many small float steps, not one
        // assignment.
        EXPECT_NEAR(node->getPositionX(), c.end.x, 1e-3f) << c.name;
        EXPECT_NEAR(node->getPositionY(), c.end.y, 1e-3f) << c.name;
    }
}

TEST_F(ActionTest, MoveByIsHalfwayAtHalfTime)
{
    Node* node = makeNode();
    run(node, MoveBy::create(1.f, Vec2(60.f, -120.f)));
    // The first frame starts the action with no time elapsed, so 31 frames give 30/60 = 0.5 s of
    // progress: half of 60 is 30 and half of -120 is -60. With 30 frames the values would fall one
    // step short.
    frames(31, 1.f / 60.f);
    EXPECT_NEAR(node->getPositionX(), 30.f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), -60.f, 1e-3f);
}

// One row for an action that changes a single property. The checks are functions because the rows
// read different getters, and a row with nothing to see at the middle passes a function that does
// nothing.
struct PropertyCase {
    const char* name;
    std::function<void(Node*)> setUp;
    std::function<Action*()> action;
    std::function<void(Node*)> checkHalfway;
    std::function<void(Node*)> checkEnd;
};

// Each row goes through the same order: set up the node, run the action, check at 0.5 s, let it
// finish, check again. The set-up must come before run(), since the relative and the interpolated
// values start from what the node has then.
TEST_F(ActionTest, PropertyActionsReachTheirValues)
{
    const auto nothing = [](Node*) {};
    // Halfway values follow from linear interpolation: scale 1 to 3 gives 2, rotation -15 plus
    // half of 45 gives 7.5, and rotation 350 to 10 turns by +20 rather than -340, so it passes 360
    // and ends at 370, not wrapped back to 10. Colour and opacity are whole numbers, so the middle
    // of 0 and 255 is allowed to be off by one.
    const PropertyCase cases[] = {
        {"scale to", nothing, [] { return ScaleTo::create(1.f, 3.f); },
         [](Node* n) { EXPECT_NEAR(n->getScaleX(), 2.f, 1e-4f); },
         [](Node* n) {
             EXPECT_FLOAT_EQ(n->getScaleX(), 3.f);
             EXPECT_FLOAT_EQ(n->getScaleY(), 3.f);
         }},
        {"scale to x and y", nothing, [] { return ScaleTo::create(1.f, 2.f, 0.f); }, nothing,
         [](Node* n) {
             EXPECT_FLOAT_EQ(n->getScaleX(), 2.f);
             EXPECT_FLOAT_EQ(n->getScaleY(), 0.f);
         }},
        {"scale by multiplies", [](Node* n) { n->setScale(2.f); }, [] { return ScaleBy::create(1.f, 1.5f); }, nothing,
         [](Node* n) { EXPECT_FLOAT_EQ(n->getScaleX(), 3.f); }},
        {"scale by and back", nothing,
         [] {
             // Reversing a scale by has to use the inverse factor, 1.2 and then 1/1.2, not the
             // negative. Float rounding keeps the product from being exactly 1, hence the
             // tolerance in the check.
             ScaleBy* up = ScaleBy::create(0.5f, 1.2f);
             return Sequence::create(up, up->reverse());
         },
         nothing, [](Node* n) { EXPECT_NEAR(n->getScaleX(), 1.f, 1e-5f); }},
        {"rotate by", [](Node* n) { n->setRotation(-15.f); }, [] { return RotateBy::create(1.f, 45.f); },
         [](Node* n) { EXPECT_NEAR(n->getRotation(), 7.5f, 1e-3f); },
         [](Node* n) { EXPECT_FLOAT_EQ(n->getRotation(), 30.f); }},
        {"rotate to the short way", [](Node* n) { n->setRotation(350.f); }, [] { return RotateTo::create(1.f, 10.f); },
         [](Node* n) { EXPECT_NEAR(n->getRotation(), 360.f, 1e-3f); },
         [](Node* n) { EXPECT_FLOAT_EQ(n->getRotation(), 370.f); }},
        {"rotate to", nothing, [] { return RotateTo::create(1.f, 90.f); }, nothing,
         [](Node* n) { EXPECT_FLOAT_EQ(n->getRotation(), 90.f); }},
        {"tint to red", nothing, [] { return TintTo::create(1.f, 255, 0, 0); },
         [](Node* n) { EXPECT_NEAR(n->getColor().g, 127, 1); },
         [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(255, 0, 0)); }},
        {"tint back to white", [](Node* n) { n->setColor(Color3B(255, 0, 0)); },
         [] { return TintTo::create(1.f, Color3B::WHITE); }, nothing,
         [](Node* n) { EXPECT_EQ(n->getColor(), Color3B::WHITE); }},
        {"fade in", [](Node* n) { n->setOpacity(0); }, [] { return FadeIn::create(1.f); },
         [](Node* n) { EXPECT_NEAR(n->getOpacity(), 127, 1); },
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
        {"fade out", nothing, [] { return FadeOut::create(1.f); }, nothing,
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
        {"fade to", nothing, [] { return FadeTo::create(1.f, 100); }, nothing,
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 100); }},
        {"fade in, then out, twice", [](Node* n) { n->setOpacity(0); },
         [] { return Repeat::create(Sequence::create(FadeIn::create(0.25f), FadeOut::create(0.25f)), 2); },
         [](Node* n) { EXPECT_LT(n->getOpacity(), 10); }, [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
        {"hide", nothing, [] { return Hide::create(); }, nothing, [](Node* n) { EXPECT_FALSE(n->isVisible()); }},
        {"show", [](Node* n) { n->setVisible(false); }, [] { return Show::create(); }, nothing,
         [](Node* n) { EXPECT_TRUE(n->isVisible()); }},
        {"show after a wait", [](Node* n) { n->setVisible(false); },
         [] { return Sequence::create(DelayTime::create(0.8f), Show::create()); },
         [](Node* n) { EXPECT_FALSE(n->isVisible()); }, [](Node* n) { EXPECT_TRUE(n->isVisible()); }},
    };
    for (const PropertyCase& c : cases) {
        // The lambdas don't know which row they belong to, so the trace adds the row's name to a
        // failure inside them.
        SCOPED_TRACE(c.name);
        Node* node = makeNode();
        c.setUp(node);
        run(node, c.action());
        // Half a second for the one-second rows. The fade in and out pair takes 0.5 s, so its
        // first round is just over here and the opacity is near 0. The 0.8 s wait before the show
        // is still going on.
        frames(31);
        c.checkHalfway(node);
        // The total is about 1.17 s, enough for the 0.8 s wait and for the one-second actions. The
        // count below also proves that an action is removed once done.
        frames(40);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        c.checkEnd(node);
    }
}

// An action that only knows its target can't tell where it will start, so reverse() gives null and
// callers must check before putting the result in a sequence. Fade in and show do have a fixed
// opposite, and the casts check that its type is the right one.
TEST_F(ActionTest, AbsoluteActionsHaveNoReverse)
{
    EXPECT_EQ(MoveTo::create(1.f, Vec2())->reverse(), nullptr);
    EXPECT_EQ(ScaleTo::create(1.f, 2.f)->reverse(), nullptr);
    EXPECT_EQ(RotateTo::create(1.f, 2.f)->reverse(), nullptr);
    EXPECT_EQ(TintTo::create(1.f, Color3B::RED)->reverse(), nullptr);
    EXPECT_EQ(FadeTo::create(1.f, 3)->reverse(), nullptr);
    EXPECT_NE(dynamic_cast<FadeOut*>(FadeIn::create(1.f)->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<Hide*>(Show::create()->reverse()), nullptr);
}

TEST_F(ActionTest, CloneRunsLikeTheOriginal)
{
    Node* first = makeNode();
    Node* second = makeNode();
    Sequence* original = Sequence::create(MoveBy::create(0.5f, Vec2(10.f, 0.f)), RotateBy::create(0.5f, 90.f));
    run(first, original);
    // The clone is made after the original was handed to the first node, and must still run from
    // its beginning on the second, with its own target and progress.
    run(second, original->clone());
    frames(70);
    // Exact equality holds because both nodes take the same steps from the same start.
    EXPECT_EQ(first->getPosition(), second->getPosition());
    EXPECT_FLOAT_EQ(second->getRotation(), 90.f);
}

// Fixture with a sprite whose shown frame can be told apart by pointer, so no texture or drawing
// is needed.
class AnimateTest : public ActionTest {
protected:
    void SetUp() override
    {
        // Must come first, as the base fixture provides the root node that the sprite is added to
        // below.
        ActionTest::SetUp();
        for (int i = 0; i < 3; ++i) {
            _frames.push_back(SpriteFrame::create(nullptr, Rect(static_cast<float>(i) * 10.f, 0.f, 10.f, 10.f)));
        }
        _original = SpriteFrame::create(nullptr, Rect(0.f, 0.f, 5.f, 5.f));
        _sprite = Sprite::createWithSpriteFrame(_original);
        _root->addChild(_sprite);
    }
    // Gives the index of the shown animation frame, -1 for the frame the sprite was made with, and
    // -2 for anything else, so an unexpected frame can't pass as the original.
    int shownFrame() const
    {
        for (std::size_t i = 0; i < _frames.size(); ++i) {
            if (_sprite->getSpriteFrame() == _frames[i]) {
                return static_cast<int>(i);
            }
        }
        return _sprite->getSpriteFrame() == _original ? -1 : -2;
    }

    std::vector<SpriteFrame*> _frames;
    SpriteFrame* _original = nullptr;
    Sprite* _sprite = nullptr;
};

TEST_F(AnimateTest, ShowsEachFrameAtItsTimeLoopAfterLoop)
{
    Animation* animation = Animation::createWithSpriteFrames(_frames, 0.1f, 2);
    Animate* animate = Animate::create(animation);
    // Three frames of 0.1 s, played twice.
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.6f);
    run(_sprite, animate);
    std::vector<int> shown;
    for (int frame = 0; frame < 8; ++frame) {
        // The samples fall at 0, 0.12, 0.24, 0.36, 0.48 and 0.6 s, one in each 0.1 s slot with the
        // last at the end. The two extra frames let the action leave, and the last picture must
        // stay.
        frames(1, 0.12f);
        shown.push_back(shownFrame());
    }
    EXPECT_EQ(std::vector<int>(shown.begin(), shown.begin() + 6), (std::vector<int>{0, 1, 2, 0, 1, 2}));
    EXPECT_EQ(shown.back(), 2);
    EXPECT_EQ(_sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, RestoresTheOriginalFrameWhenAsked)
{
    Animation* animation = Animation::createWithSpriteFrames(_frames, 0.1f);
    animation->setRestoreOriginalFrame(true);
    run(_sprite, Animate::create(animation));
    // Elapsed time is 0.24 s here, inside the third slot of a 0.3 s animation. The next frame
    // reaches 0.36 s, which ends it and puts the original frame back.
    frames(3, 0.12f);
    EXPECT_EQ(shownFrame(), 2);
    frames(1, 0.12f);
    EXPECT_EQ(_sprite->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(shownFrame(), -1);
}

TEST_F(AnimateTest, ReverseShowsTheFramesBackwards)
{
    run(_sprite, Animate::create(Animation::createWithSpriteFrames(_frames, 0.1f))->reverse());
    std::vector<int> shown;
    for (int frame = 0; frame < 4; ++frame) {
        frames(1, 0.12f);
        shown.push_back(shownFrame());
    }
    // The fourth sample is at 0.36 s, after the end, so the first picture of the animation stays
    // on show.
    EXPECT_EQ(shown, (std::vector<int>{2, 1, 0, 0}));
}

TEST_F(AnimateTest, LeavesANodeThatIsNotASpriteAlone)
{
    Node* node = makeNode();
    run(node, Animate::create(Animation::createWithSpriteFrames(_frames, 0.1f)));
    // The action must run out its 0.3 s and be removed even though the node has no frame to
    // change.
    frames(10, 0.1f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

} // namespace
