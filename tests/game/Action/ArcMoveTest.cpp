// Arc moves: the circle through the start, the via point and the end; the sweep that passes the via point; moving
// by increments (arcMoveBy) or placing outright (arcMoveTo); and triples that have no circle.
#include "ScriptTestSupport.h"

#include "Action/ArcMove.h"

#include "engine/actions/MoveActions.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

namespace {

using script_test::ScriptTest;

// Drives arc actions by hand with chosen progress values, and in two tests through the action
// runner, then compares where the node ends up. Arcs are given in a working frame whose y axis
// points down, while node positions have y up, so expected screen offsets carry the opposite y
// sign. Start, via point and end fix the circle, and the via point also picks which way round it
// the node travels.
class ArcMove : public ScriptTest {};

// Screen offsets of the node after an arcMoveBy has run through the given progress values.
engine::Vec2 RunArcBy(engine::Node* node, arcMoveBy* arc, std::initializer_list<float> progress)
{
    const engine::Vec2 start = node->getPosition();
    // Starting solves the circle from the node's current position, so it has to come before the
    // first update.
    arc->startWithTarget(node);
    for (float t : progress)
        arc->update(t);
    return node->getPosition() - start;
}

TEST_F(ArcMove, ArcsOfKnownCircles)
{
    // Offsets are in the working frame (y down); the node's screen y moves the other way.
    struct Case {
        // In the first case the centre is (100, 0): the start lies at 180 degrees, the via point
        // at 135 and the end at 90, giving a sweep of -90. The fourth has the same circle and end,
        // but its via point lies at 0 degrees, so the node goes the other way, 180 to 450, a sweep
        // of 270.
        const char* what;
        float endX, endY, viaX, viaY;
        float radius, sweep;
        engine::Vec2 halfway, end;
    } cases[] = {
        {"quarter circle, clockwise on screen", 100, 100, 29.289322f, 70.710678f, 100, -90, {29.289322f, -70.710678f},
         {100, -100}},
        {"half circle through the via point below", 200, 0, 100, 100, 100, -180, {100, -100}, {200, 0}},
        {"half circle through the via point above", 200, 0, 100, -100, 100, 180, {100, 100}, {200, 0}},
        {"via point level with the start", 100, 100, 200, 0, 100, 270, {170.710678f, 70.710678f}, {100, -100}},
        // The end angle above the start's and the via point outside the two: the long way round, backwards.
        {"half circle back through the via point above", -200, 0, -100, -100, 100, -180, {-100, 100}, {-200, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::RefPtr<engine::Node> node = engine::Node::create();
        // A start away from the origin shows that end and via are taken as offsets from the node.
        node->setPosition(140, 300);
        engine::RefPtr<arcMoveBy> arc = arcMoveBy::create(1.f, c.endX, c.endY, c.viaX, c.viaY);
        engine::Vec2 halfway = RunArcBy(node.get(), arc.get(), {0.f, 0.25f, 0.5f});
        EXPECT_TRUE(arc->HasCircle());
        EXPECT_NEAR(arc->GetRadius(), c.radius, 1e-3);
        EXPECT_NEAR(arc->GetSweep(), c.sweep, 1e-3);
        EXPECT_NEAR(halfway.x, c.halfway.x, 0.05);
        EXPECT_NEAR(halfway.y, c.halfway.y, 0.05);
        arc->update(0.75f);
        arc->update(1.f);
        engine::Vec2 end = node->getPosition() - engine::Vec2(140, 300);
        EXPECT_NEAR(end.x, c.end.x, 0.05);
        EXPECT_NEAR(end.y, c.end.y, 0.05);
    }
}

TEST_F(ArcMove, TheTurnUpPassesLeftOfTheLineAndItsReverseEndsBelow)
{
    engine::RefPtr<engine::Node> node = engine::Node::create();
    engine::RefPtr<arcMoveBy> arc = arcMoveBy::create(1.f, 0, -280, -140, -35);
    engine::Vec2 halfway = RunArcBy(node.get(), arc.get(), {0.f, 0.5f});
    // The circle's centre is near (-39, -140) with a radius of about 145, so halfway the node is
    // some 185 points left of the straight line.
    EXPECT_LT(halfway.x, -1.f);
    arc->update(1.f);
    EXPECT_NEAR(node->getPositionX(), 0.f, 0.05);
    EXPECT_NEAR(node->getPositionY(), 280.f, 0.05);

    engine::RefPtr<engine::Node> other = engine::Node::create();
    // The reverse runs on a fresh node at the origin, so its end offset must be the exact opposite
    // of the first arc's, 280 down instead of up.
    engine::RefPtr<arcMoveBy> back = arc->reverse();
    engine::Vec2 end = RunArcBy(other.get(), back.get(), {0.f, 0.5f, 1.f});
    EXPECT_NEAR(end.x, 0.f, 0.05);
    EXPECT_NEAR(end.y, -280.f, 0.05);
}

TEST_F(ArcMove, OnlyGrowingProgressMovesTheNode)
{
    engine::RefPtr<engine::Node> node = engine::Node::create();
    engine::RefPtr<arcMoveBy> arc = arcMoveBy::create(1.f, 200, 0, 100, 100);
    // Progress of 1.2 turns the sweep of 180 degrees into 216, which carries the node 36 degrees
    // past the end, about 59 points above it. The later 1.0 is smaller than the progress already
    // reached and must not pull the node back.
    RunArcBy(node.get(), arc.get(), {0.f, 0.5f, 1.2f});
    const engine::Vec2 overshoot = node->getPosition();
    arc->update(1.f);
    EXPECT_EQ(node->getPosition(), overshoot);
    // Past the end point: the node went round further than the half circle, back up the screen.
    EXPECT_GT(overshoot.y, 1.f);
}

TEST_F(ArcMove, ArcMoveToPlacesTheNodeOnAbsolutePointsShiftedBy100)
{
    engine::RefPtr<engine::Node> node = engine::Node::create();
    node->setPosition(0, 400);
    // Working frame: start (100, 400), via (220, 280), end (340, 400) on the circle around (220, 400).
    engine::RefPtr<arcMoveTo> arc = arcMoveTo::create(1.f, 340, 400, 220, 280);
    // The node's screen position (x, y) becomes (x + 100, 800 - y) in the working frame, so (0,
    // 400) starts at (100, 400). Halfway, the via point (220, 280) maps back to (120, 520) on
    // screen.
    arc->startWithTarget(node.get());
    EXPECT_NEAR(arc->GetRadius(), 120.f, 1e-3);
    arc->update(0.5f);
    EXPECT_NEAR(node->getPositionX(), 120.f, 0.05);
    EXPECT_NEAR(node->getPositionY(), 800.f - 280.f, 0.05);
    arc->update(1.f);
    EXPECT_NEAR(node->getPositionX(), 240.f, 0.05);
    EXPECT_NEAR(node->getPositionY(), 400.f, 0.05);
    engine::RefPtr<arcMoveTo> copy = arc->clone();
    EXPECT_EQ(copy->getDuration(), 1.f);
}

TEST_F(ArcMove, TriplesWithoutACircleLeaveTheNodeWhereItIs)
{
    struct Case {
        const char* what;
        float endX, endY, viaX, viaY;
    } cases[] = {
        {"on one line", 100, 100, 50, 50},
        {"via on the start", 100, 100, 0, 0},
        {"end on the start", 0, 0, 50, 20},
        {"all on the start", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::RefPtr<engine::Node> node = engine::Node::create();
        node->setPosition(30, 40);
        engine::LogCapture log;
        engine::RefPtr<arcMoveBy> by = arcMoveBy::create(1.f, c.endX, c.endY, c.viaX, c.viaY);
        RunArcBy(node.get(), by.get(), {0.f, 0.5f, 1.f});
        EXPECT_FALSE(by->HasCircle());
        EXPECT_EQ(node->getPosition(), engine::Vec2(30, 40));
        // arcMoveTo takes absolute points, so the same triple is rebuilt around the node's working
        // position: 30 + 100 = 130 and 800 - 40 = 760.
        engine::RefPtr<arcMoveTo> to = arcMoveTo::create(1.f, 130 + c.endX, 760 + c.endY, 130 + c.viaX, 760 + c.viaY);
        to->startWithTarget(node.get());
        to->update(0.5f);
        EXPECT_EQ(node->getPosition(), engine::Vec2(30, 40));
        EXPECT_TRUE(log.contains("has no circle"));
    }
}

TEST_F(ArcMove, InASpawnWithAMoveBothMovementsAdd)
{
    engine::RefPtr<engine::Node> node = engine::Node::create();
    // arcMoveBy adds increments to the position instead of setting it, so the parallel move
    // survives: the arc brings (200, 0) and the move (0, 50).
    Run(node.get(), engine::Spawn::create(arcMoveBy::create(1.f, 200, 0, 100, 100),
                                          engine::MoveBy::create(1.f, engine::Vec2(0, 50))),
        70);
    EXPECT_NEAR(node->getPositionX(), 200.f, 0.1);
    EXPECT_NEAR(node->getPositionY(), 50.f, 0.1);
}

TEST_F(ArcMove, EachRunSolvesItsCircleFromWhereTheNodeIs)
{
    engine::RefPtr<engine::Node> node = engine::Node::create();
    // The second round starts at (200, 0) and solves a new circle from there, so the two half
    // circles add up to 400.
    Run(node.get(), engine::Repeat::create(arcMoveBy::create(0.5f, 200, 0, 100, 100), 2), 70);
    EXPECT_NEAR(node->getPositionX(), 400.f, 0.1);
    EXPECT_NEAR(node->getPositionY(), 0.f, 0.1);
}

} // namespace
