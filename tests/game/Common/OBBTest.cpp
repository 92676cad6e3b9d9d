// The separating-axis test between two oriented boxes: touching counts, a turned square's corner counts only where
// the square itself reaches, the answer does not depend on which box asks, and a box shrunk to a point is a
// point-in-box test.
#include "Common/OBB.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>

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

} // namespace
