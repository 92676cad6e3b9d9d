/*
 * Checks the geometry types: rectangle intersection and negative sizes, then composing and
 * inverting affine transforms.
 */
#include "engine/base/Types.h"

#include <gtest/gtest.h>

using engine::Rect;

struct RectCase {
    Rect a, b;
    bool intersects;
};

class RectIntersection : public ::testing::TestWithParam<RectCase> {};

TEST_P(RectIntersection, TouchingEdgesCount)
{
    const RectCase& c = GetParam();
    EXPECT_EQ(c.a.intersectsRect(c.b), c.intersects);
    // Asked both ways round, because the answer must not depend on which rectangle is asked.
    EXPECT_EQ(c.b.intersectsRect(c.a), c.intersects);
}

// A shared edge at x = 10 or a shared corner counts as intersecting, while a gap of 0.01 does not.
// The rectangle starting at y = -6 ends at -1, below the first one.
INSTANTIATE_TEST_SUITE_P(Cases, RectIntersection,
                         ::testing::Values(RectCase{{0, 0, 10, 10}, {5, 5, 10, 10}, true},
                                           RectCase{{0, 0, 10, 10}, {10, 0, 5, 5}, true},
                                           RectCase{{0, 0, 10, 10}, {10, 10, 5, 5}, true},
                                           RectCase{{0, 0, 10, 10}, {10.01f, 0, 5, 5}, false},
                                           RectCase{{0, 0, 10, 10}, {0, -6, 5, 5}, false},
                                           RectCase{{0, 0, 10, 10}, {2, 2, 1, 1}, true}));

TEST(Rect, NegativeSizeIsKept)
{
    Rect r(10, 10, -4, -4);
    EXPECT_FLOAT_EQ(r.size.width, -4);
    // 10 + (-4) = 6, so the maximum lies left of the origin.
    EXPECT_FLOAT_EQ(r.getMaxX(), 6);
}

TEST(AffineTransform, ComposeAndInvert)
{
    engine::AffineTransform scale{2, 0, 0, 3, 0, 0};
    engine::AffineTransform move{1, 0, 0, 1, 5, -1};
    // The right-hand transform is applied first: (1, 1) is scaled to (2, 3), then moved to (7, 2).
    // The other order would give (12, 0).
    engine::AffineTransform both = move * scale;
    engine::Vec2 p = both.apply(engine::Vec2(1, 1));
    EXPECT_FLOAT_EQ(p.x, 7);
    EXPECT_FLOAT_EQ(p.y, 2);
    ASSERT_TRUE(both.inverted());
    engine::Vec2 back = both.inverted()->apply(p);
    EXPECT_NEAR(back.x, 1, 1e-5);
    EXPECT_NEAR(back.y, 1, 1e-5);
}

TEST(AffineTransform, AFlattenedPlaneHasNoInverse)
{
    // An inverse needs a nonzero determinant a * d - b * c. The fourth row has no zero entry but
    // gives 1 * 4 - 2 * 2 = 0. The last gives NaN, which a plain comparison with zero would let
    // through.
    const engine::AffineTransform flattened[] = {
        {0, 0, 0, 0, 240, 400}, {2, 0, 0, 0, 0, 0}, {0, 0, 0, 3, 0, 0}, {1, 2, 2, 4, 0, 0}, {NAN, 0, 0, 1, 0, 0}};
    for (const engine::AffineTransform& t : flattened) {
        EXPECT_FALSE(t.inverted()) << t.a << " " << t.b << " " << t.c << " " << t.d;
    }
}
