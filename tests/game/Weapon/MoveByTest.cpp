// The straight and bouncing motion actions step by step: displacement from the speed and direction before the
// step, speed limits, acceleration and its bounce, turning with degree normalisation, and the rectangle's
// reflections.
#include "ObjectEx/Weapon/QVMoveBy.h"

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A node together with the motion that moves it, started directly on the node and not through a
// running scene, so time passes only in step. Both are held by reference, which keeps them valid
// when the deferred-release pool is drained. step returns how far the node moved in that one call,
// so the tests can check displacement apart from the start position.
struct Mover {
    engine::RefPtr<engine::Node> node{engine::Node::create()};
    engine::RefPtr<QVMoveBy> action;

    explicit Mover(QVMoveBy* made, engine::Vec2 start = {})
        : action(made)
    {
        node->setPosition(start);
        action->startWithTarget(node.get());
    }
    engine::Vec2 step(float dt)
    {
        engine::Vec2 before = node->getPosition();
        action->step(dt);
        return node->getPosition() - before;
    }
};

// The actions are handed to the deferred-release pool; each test drains it, as a frame would.
class MoveBy : public ::testing::Test {
protected:
    void TearDown() override { engine::AutoreleasePool::getInstance().clear(); }
};
using MoveByRect = MoveBy;

TEST_F(MoveBy, DisplacementTable)
{
    struct Case {
        float degree;
        float dx, dy;
    };
    // Speed 100, half a second: 0 is +x, 90 straight down on screen, 270 straight up.
    const Case cases[] = {{0.f, 50.f, 0.f}, {90.f, 0.f, -50.f}, {180.f, -50.f, 0.f}, {270.f, 0.f, 50.f},
                          {45.f, 35.355f, -35.355f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degree);
        Mover m(QVMoveBy::create(100.f, 100.f, 100.f, c.degree, 0.f, 0.f, false, false));
        engine::Vec2 d = m.step(0.5f);
        // Screen y grows upward while degrees turn clockwise, so dx is distance times cosine and
        // dy is minus distance times sine. At 45 degrees, 100 * 0.5 = 50 gives 35.355 and -35.355.
        EXPECT_NEAR(d.x, c.dx, 1e-3f);
        EXPECT_NEAR(d.y, c.dy, 1e-3f);
        EXPECT_FLOAT_EQ(m.action->GetSpeed(), 100.f);
        // The motion has no end of its own; it goes on until it is stopped from outside.
        EXPECT_FALSE(m.action->isDone());
    }
}

TEST_F(MoveBy, TheStepMovesWithTheSpeedAndDirectionFromBeforeIt)
{
    // The node is moved first and the values change afterwards. The first half second covers 100 *
    // 0.5 = 50 along +x, then speed becomes 100 + 100 = 200 and degree 0 + 90 = 90. Only the
    // second step uses them and goes 100 straight down. Changing the values first would shift
    // every flight path.
    Mover m(QVMoveBy::create(100.f, 1000.f, 0.f, 0.f, 200.f, 180.f, true, false));
    engine::Vec2 d = m.step(0.5f);
    EXPECT_NEAR(d.x, 50.f, 1e-4f);
    EXPECT_NEAR(d.y, 0.f, 1e-4f);
    EXPECT_FLOAT_EQ(m.action->GetSpeed(), 200.f);
    EXPECT_FLOAT_EQ(m.action->GetDegree(), 90.f);
    d = m.step(0.5f);
    EXPECT_NEAR(d.x, 0.f, 1e-3f);
    EXPECT_NEAR(d.y, -100.f, 1e-3f);
}

TEST_F(MoveBy, SpeedLimitTimelines)
{
    struct Case {
        const char* name;
        float speed, upper, lower, deltaSpeed;
        bool stopAtUpper, bounce;
        std::vector<float> speeds;  // after each step of 1 s
    };
    // A step of 1 s adds the whole change and then applies the limits. With bounce, 500 + 200 is
    // cut to 600 and the change turns negative, giving 400 and 200, where it turns positive again.
    // Without stop at upper the upper limit is ignored, so 500 climbs to 550 and 600. The last
    // case goes 320 - 260 = 60 and is then held at 50.
    const Case cases[] = {
        {"accelerates to the upper limit and holds", 300.f, 600.f, 200.f, 100.f, true, false,
         {400.f, 500.f, 600.f, 600.f, 600.f}},
        {"with bounce slows to the lower limit and speeds up again", 300.f, 600.f, 200.f, 200.f, true, true,
         {500.f, 600.f, 400.f, 200.f, 400.f, 600.f, 400.f}},
        {"below the lower limit is raised on the first step", 100.f, 300.f, 200.f, 0.f, false, false, {200.f, 200.f}},
        {"above the upper limit without stop at upper is left alone", 500.f, 300.f, 100.f, 50.f, false, false,
         {550.f, 600.f}},
        {"decelerating shots stop at the lower limit", 320.f, 320.f, 50.f, -260.f, true, false, {60.f, 50.f, 50.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mover m(QVMoveBy::create(c.speed, c.upper, c.lower, 0.f, c.deltaSpeed, 0.f, c.stopAtUpper, c.bounce));
        for (float expected : c.speeds) {
            m.step(1.f);
            EXPECT_FLOAT_EQ(m.action->GetSpeed(), expected);
        }
    }
}

TEST_F(MoveBy, DegreeNormalisationTable)
{
    struct Case {
        float degree, deltaDegree, dt, expected;
    };
    // A step adds 360 and the change, then removes whole turns only when the sum is above 360: 350
    // + 20 + 360 = 730 becomes 10. In the last case floats near 3.6e9 lie 256 apart, so the added
    // 460 rounds to 512 and the remainder is 152, not 100. That is why the expected value is
    // computed with the same float arithmetic.
    const Case cases[] = {
        {350.f, 20.f, 1.f, 10.f},      // past 360 wraps
        {10.f, -20.f, 1.f, 350.f},     // below 0 comes back through the added 360
        {0.f, 0.f, 1.f, 360.f},        // 0 + 360 is not above 360: it stays 360
        {-9.f, 0.f, 0.1f, 351.f},      // a homing turn's -9 becomes 351 on the next step
        {100.f, 7200.f, 1.f, 100.f},   // many turns at once are taken off in one go
        {100.f, 3.6e9f, 1.f, std::fmod(100.f + 360.f + 3.6e9f, 360.f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degree);
        Mover m(QVMoveBy::create(0.f, 0.f, 0.f, c.degree, 0.f, c.deltaDegree, false, false));
        m.step(c.dt);
        EXPECT_NEAR(m.action->GetDegree(), c.expected, 1e-3f);
    }
}

TEST_F(MoveBy, NonFiniteValuesEndTheStep)
{
    // An infinite turn must come out as NaN, as fmod of infinity does; taking off 360 at a time
    // would never finish, because infinity minus 360 is still infinity.
    Mover m(QVMoveBy::create(100.f, 100.f, 100.f, 0.f, 0.f, INFINITY, false, false));
    m.step(1.f);
    EXPECT_TRUE(std::isnan(m.action->GetDegree()));
    // With NaN in every value there is no result to compare; the point is that the step returns.
    Mover n(QVMoveBy::create(NAN, NAN, NAN, NAN, NAN, NAN, true, true));
    n.step(1.f);
}

TEST_F(MoveBy, CloneCarriesTheValuesReachedAndReverseChangesNothing)
{
    Mover m(QVMoveBy::create(300.f, 600.f, 200.f, 10.f, 100.f, 90.f, true, true));
    // One step takes the speed from 300 to 400 and the degree from 10 to 100, so a copy built from
    // the starting values would be caught. The reverse has to carry the same values, without a
    // sign change.
    m.step(1.f);
    engine::RefPtr<QVMoveBy> copy(m.action->clone());
    engine::RefPtr<QVMoveBy> back(m.action->reverse());
    for (QVMoveBy* other : {copy.get(), back.get()}) {
        EXPECT_FLOAT_EQ(other->GetSpeed(), 400.f);
        EXPECT_FLOAT_EQ(other->GetDegree(), 100.f);
        EXPECT_FLOAT_EQ(other->GetDeltaSpeed(), 100.f);
    }
}

TEST_F(MoveByRect, ReflectionTable)
{
    struct Case {
        const char* name;
        engine::Vec2 start;
        float degree;
        float expected;
    };
    // The rectangle is x 0..100, y 0..200; a speed of 0 keeps the node where it starts.
    const Case cases[] = {
        {"left of the left edge moving left turns right", {-1.f, 50.f}, 120.f, 60.f},
        {"left of the left edge moving right is left alone", {-1.f, 50.f}, 60.f, 60.f},
        {"right of the right edge moving right turns left", {101.f, 50.f}, 330.f, 210.f},
        {"straight down is never turned at a side", {-1.f, 50.f}, 90.f, 90.f},
        {"straight up is never turned at a side", {101.f, 50.f}, 270.f, 270.f},
        {"below the bottom moving down turns up", {50.f, -1.f}, 90.f, 270.f},
        {"above the top moving up turns down", {50.f, 201.f}, 300.f, 60.f},
        {"sideways motion is never turned at the bottom", {50.f, -1.f}, 180.f, 180.f},
        {"on the edge itself nothing turns", {0.f, 0.f}, 120.f, 120.f},
        {"a fraction past the edge truncates back onto it", {-0.5f, 50.f}, 120.f, 120.f},
        {"a corner turns both ways", {-1.f, -1.f}, 135.f, 315.f},
    };
    // Sides turn a degree d into 180 - d, and top and bottom into 360 - d, with whole turns added
    // as needed: 330 becomes -150, that is 210. The corner does both, 135 to 45 to 315. A turn
    // happens only when the motion leads outward; otherwise a node still outside after a turn
    // would be turned back on its next step.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last four arguments are the left, bottom, right and top edges. They are whole
        // numbers, and the position is truncated to match, so -0.5 counts as 0 and lies on the
        // edge.
        Mover m(QVMoveByRect::create(0.f, 0.f, 0.f, c.degree, 0.f, 0.f, false, false, 0, 0, 100, 200), c.start);
        m.step(0.1f);
        EXPECT_FLOAT_EQ(m.action->GetDegree(), c.expected);
        EXPECT_EQ(m.node->getPosition(), c.start);
    }
}

TEST_F(MoveByRect, ADriftingItemTurnsAndComesBackOnItsOwn)
{
    // At 30 a second each step moves 0.5, so from x = 2 it takes about six steps to reach -1, the
    // first whole number past the edge. There 180 turns to 0, which normalising reports as 360,
    // and the item drifts back to the right.
    Mover m(QVMoveByRect::create(30.f, 30.f, 30.f, 180.f, 0.f, 0.f, false, false, 0, 0, 480, 800), {2.f, 400.f});
    for (int i = 0; i < 60; ++i)
        m.step(1.f / 60.f);
    EXPECT_FLOAT_EQ(m.action->GetDegree(), 360.f);
    EXPECT_GT(m.node->getPosition().x, -2.f);
    for (int i = 0; i < 60; ++i)
        m.step(1.f / 60.f);
    EXPECT_GT(m.node->getPosition().x, 2.f);
}

TEST_F(MoveByRect, HugePositionsAndBoundsDoNotOverflow)
{
    // The smallest int is written as a subtraction because 2147483648 does not fit an int.
    // Converting 1e30 or NaN straight to int is undefined in C++, so such positions need handling
    // before the conversion. The unchanged 10 shows that neither value was taken as lying past an
    // edge.
    Mover m(QVMoveByRect::create(0.f, 0.f, 0.f, 10.f, 0.f, 0.f, false, false, 2147483647, -2147483647 - 1,
                                 2147483647, 2147483647),
            {1e30f, NAN});
    m.step(0.1f);
    EXPECT_FLOAT_EQ(m.action->GetDegree(), 10.f);
}

} // namespace
