// The separating-axis test between two oriented boxes: touching counts, a turned square's corner counts only where
// the square itself reaches, the answer does not depend on which box asks, and a box shrunk to a point is a
// point-in-box test.
#include "Common/OBB.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

namespace {

struct Corners {
    VECTOR2 v[4];
};

// Bottom-left, bottom-right, top-right, top-left of an axis-aligned box.
Corners Box(float x, float y, float width, float height)
{
    return {{{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}}};
}

// A square of the given half diagonal centred at (cx, cy), turned by 45 degrees: its corners point along the axes.
Corners Diamond(float cx, float cy, float halfDiagonal)
{
    return {{{cx, cy - halfDiagonal}, {cx + halfDiagonal, cy}, {cx, cy + halfDiagonal}, {cx - halfDiagonal, cy}}};
}

// A w by h box centred at (cx, cy), turned by degrees.
Corners Turned(float cx, float cy, float w, float h, float degrees)
{
    const float c = std::cos(degrees * 0.017453292f), s = std::sin(degrees * 0.017453292f);
    const float local[4][2] = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
    Corners out;
    for (int i = 0; i < 4; ++i)
        out.v[i] = {cx + local[i][0] * c - local[i][1] * s, cy + local[i][0] * s + local[i][1] * c};
    return out;
}

Corners Point(float x, float y)
{
    return {{{x, y}, {x, y}, {x, y}, {x, y}}};
}

OBB Make(const Corners& corners)
{
    OBB box;
    for (int i = 0; i < 4; ++i)
        box.setVertex(i, corners.v[i]);
    return box;
}

struct PairCase {
    std::string name;
    Corners a;
    Corners b;
    bool collide;
};

TEST(OrientedBox, PairsCollideExactlyWhereTheyOverlapOrTouch)
{
    const PairCase cases[] = {
        {"overlapping", Box(0, 0, 10, 10), Box(5, 5, 10, 10), true},
        {"shared edge", Box(0, 0, 10, 10), Box(10, 0, 10, 10), true},
        {"shared corner", Box(0, 0, 10, 10), Box(10, 10, 10, 10), true},
        {"0.01 apart on x", Box(0, 0, 10, 10), Box(10.01f, 0, 10, 10), false},
        {"apart on y", Box(0, 0, 10, 10), Box(0, 11, 10, 10), false},
        {"contained", Box(0, 0, 100, 100), Box(40, 40, 5, 5), true},
        // The diamond's right corner (x 12) reaches 2 points into the square's left side (x 10).
        {"45 degree corner in", Box(10, -5, 10, 10), Diamond(7, 0, 5), true},
        // Moved up and left, only the diamond's bounding square reaches the other square's corner.
        {"45 degree corner out", Box(10, 5, 10, 10), Diamond(6, 1, 5), false},
        {"point inside", Box(0, 0, 10, 10), Point(5, 5), true},
        {"point on the edge", Box(0, 0, 10, 10), Point(10, 5), true},
        {"point outside", Box(0, 0, 10, 10), Point(10.5f, 5), false},
        {"two equal points", Point(3, 3), Point(3, 3), true},
    };
    for (const PairCase& c : cases) {
        OBB a = Make(c.a), b = Make(c.b);
        EXPECT_EQ(a.isCollidWithOBB(&b), c.collide) << c.name << " (a against b)";
        EXPECT_EQ(b.isCollidWithOBB(&a), c.collide) << c.name << " (b against a)";
    }
}

TEST(OrientedBox, ANewBoxIsOnePointAtTheOrigin)
{
    OBB box;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(box.getVertex(i).x, 0.f);
        EXPECT_EQ(box.getVertex(i).y, 0.f);
    }
    OBB around = Make(Box(-1, -1, 2, 2));
    OBB cornered = Make(Box(0, 0, 2, 2));
    OBB away = Make(Box(1, 1, 2, 2));
    EXPECT_TRUE(box.isCollidWithOBB(&around));
    EXPECT_TRUE(box.isCollidWithOBB(&cornered));
    EXPECT_FALSE(box.isCollidWithOBB(&away));
}

TEST(OrientedBox, AxesAreTheUnitLeftNormalsOfTheEdges)
{
    OBB box = Make(Box(0, 0, 4, 2));
    VECTOR2 axes[4];
    box.getAxies(axes);
    // Edge 0 runs from (0, 0) to (4, 0): vertex 0 - vertex 1 is (-4, 0), normalised (-1, 0), normal (0, -1).
    const float expected[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(axes[i].x + 0.f, expected[i][0]) << i;
        EXPECT_FLOAT_EQ(axes[i].y + 0.f, expected[i][1]) << i;
    }
    const Projection onX = box.getProjection({1, 0});
    EXPECT_EQ(onX.getMin(), 0.f);
    EXPECT_EQ(onX.getMax(), 4.f);
}

TEST(OrientedBox, TouchingIntervalsOverlapAndNaNNeverSeparates)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float aMin, aMax, bMin, bMax;
        bool overlap;
    } cases[] = {
        {0, 1, 1, 2, true}, {0, 1, 1.001f, 2, false}, {2, 3, 0, 2, true}, {nan, nan, 0, 1, true}, {0, 1, nan, nan, true},
    };
    for (const auto& c : cases) {
        const Projection a(c.aMin, c.aMax), b(c.bMin, c.bMax);
        EXPECT_EQ(a.overlap(&b), c.overlap) << c.aMin << ".." << c.aMax << " with " << c.bMin << ".." << c.bMax;
    }
}

TEST(OrientedBox, VectorFunctionsWriteAndReturnTheirFirstArgument)
{
    VECTOR2 out;
    EXPECT_EQ(&Vec2Sub(out, {5, 7}, {2, 3}), &out);
    EXPECT_EQ(out.x, 3.f);
    EXPECT_EQ(out.y, 4.f);
    float length = 0.f;
    EXPECT_EQ(Vec2Length(length, out), 5.f);
    Vec2Normalize(out, out);
    EXPECT_FLOAT_EQ(out.x, 0.6f);
    EXPECT_FLOAT_EQ(out.y, 0.8f);
    float dot = 0.f;
    EXPECT_EQ(Vec2Dot(dot, {1, 2}, {3, 4}), 11.f);
    Vec2Div(out, {6, 3}, 3);
    EXPECT_EQ(out.x, 2.f);
    EXPECT_EQ(out.y, 1.f);
    Vec2Normalize(out, {0, 0});
    EXPECT_TRUE(std::isnan(out.x));
}

// The rectangle skip gives the separating-axis answer for every pair: a table of shapes (boxes, turned boxes,
// lines, points, boxes with corners that are not finite) against a table of targets, each moved by offsets that
// put it inside, touching, a hair apart, just past the skip's margin and far away.
TEST(OrientedBox, TheRectangleSkipKeepsEveryAnswer)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<Corners> shapes = {
        Box(0, 0, 8, 16),         Box(-3, -3, 6, 6),          Turned(0, 0, 8, 16, 30.f), Turned(0, 0, 4, 20, 45.f),
        Turned(0, 0, 10, 2, 89.f), Turned(0, 0, 6, 6, 180.f), Diamond(0, 0, 5),          Box(0, 0, 0, 10),
        Box(0, 0, 10, 0),         Point(0, 0),                Box(nan, 0, 4, 4),         Box(0, 0, inf, 4),
        Box(1e6f, 1e6f, 10, 10),
    };
    const std::vector<Corners> targets = {Box(20, 20, 40, 30), Box(-50, 100, 100, 10), Turned(40, 40, 30, 12, 20.f),
                                          Point(25, 25), Box(20, 20, 0, 30)};
    const float offsets[] = {0.f,   1e-6f, 1e-3f, 1.f / 64.f, 0.02f, 0.5f,  1.f,  10.f,  19.99f, 20.f,
                             20.01f, 24.f, 25.f,  30.f,       40.f,  55.f, 60.f, 60.02f, 100.f, -20.f};
    int pairs = 0, skippable = 0;
    for (const Corners& shape : shapes) {
        for (const Corners& target : targets) {
            for (float dx : offsets) {
                for (float dy : offsets) {
                    Corners moved = shape;
                    for (VECTOR2& v : moved.v)
                        v = {v.x + dx, v.y + dy};
                    OBB a = Make(moved), b = Make(target);
                    const bool exact = a.isCollidWithOBB(&b);
                    OBB a2 = Make(moved), b2 = Make(target);
                    EXPECT_EQ(a2.collides(&b2), exact) << "shape " << &shape - shapes.data() << " target "
                                                       << &target - targets.data() << " at " << dx << ", " << dy;
                    EXPECT_EQ(b2.collides(&a2), exact) << "target against shape";
                    ++pairs;
                    skippable += exact ? 0 : 1;
                }
            }
        }
    }
    EXPECT_GT(skippable, pairs / 4) << "the table has pairs apart";
    EXPECT_LT(skippable, pairs) << "the table has pairs that meet";
}

} // namespace
