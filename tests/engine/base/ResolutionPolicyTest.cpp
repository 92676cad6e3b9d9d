/*
 * Checks how a 480 x 800 design area is fitted into windows of other shapes, and how window pixels
 * map back into it. One table goes through the director and compares scale, offset and visible
 * area; the other tests call the viewport functions directly, without a director.
 */
#include "engine/base/ResolutionPolicy.h"

#include "DirectorFixture.h"

#include <gtest/gtest.h>

using engine::ResolutionPolicy;
using engine::Size;
using engine::Vec2;

namespace {

// frame and policy are the input, the rest is expected output. offset is in window pixels;
// visibleOrigin and visibleSize are in design units.
struct ViewportCase {
    const char* name;
    Size frame;
    ResolutionPolicy policy;
    float scale;
    Vec2 offset;
    Vec2 visibleOrigin;
    Size visibleSize;
};

class DesignResolution : public engine_test::DirectorFixture, public ::testing::WithParamInterface<ViewportCase> {};

TEST_P(DesignResolution, ScaleBordersAndVisibleArea)
{
    const ViewportCase& c = GetParam();
    director->setFrameSize(c.frame);
    director->setDesignResolutionSize(480.f, 800.f, c.policy);
    const engine::Viewport& viewport = director->getViewport();
    EXPECT_FLOAT_EQ(viewport.scale, c.scale);
    EXPECT_NEAR(viewport.offset.x, c.offset.x, 1e-3f);
    EXPECT_NEAR(viewport.offset.y, c.offset.y, 1e-3f);
    EXPECT_EQ(director->getWinSize(), Size(480.f, 800.f));
    EXPECT_NEAR(director->getVisibleOrigin().x, c.visibleOrigin.x, 1e-3f);
    EXPECT_NEAR(director->getVisibleOrigin().y, c.visibleOrigin.y, 1e-3f);
    EXPECT_NEAR(director->getVisibleSize().width, c.visibleSize.width, 1e-3f);
    EXPECT_NEAR(director->getVisibleSize().height, c.visibleSize.height, 1e-3f);
    // The centre of the window is the centre of the design area under every policy.
    Vec2 centre = director->convertToDesign(Vec2(c.frame.width / 2, c.frame.height / 2));
    // With noBorderCutsSides, for example, window x 270 becomes (270 + 18) / 1.2 = 240.
    EXPECT_NEAR(centre.x, 240.f, 1e-3f);
    EXPECT_NEAR(centre.y, 400.f, 1e-3f);
    // The renderer draws with the same viewport.
    EXPECT_FLOAT_EQ(director->getRenderer()->getViewport().scale, c.scale);
}

// SHOW_ALL takes the smaller of the two ratios and NO_BORDER the larger. A 540 x 960 window has
// ratios 1.125 and 1.2. At 1.125 the design is 900 pixels high, leaving bars of 30. At 1.2 it is
// 576 wide, 36 too many, so the offset is -18 and 18 / 1.2 = 15 design units are hidden on each
// side, leaving 450 visible.
INSTANTIATE_TEST_SUITE_P(
    Frames, DesignResolution,
    ::testing::Values(
        ViewportCase{"same", {480, 800}, ResolutionPolicy::SHOW_ALL, 1.f, {0, 0}, {0, 0}, {480, 800}},
        ViewportCase{"double", {960, 1600}, ResolutionPolicy::SHOW_ALL, 2.f, {0, 0}, {0, 0}, {480, 800}},
        ViewportCase{"barsAboveAndBelow", {540, 960}, ResolutionPolicy::SHOW_ALL, 1.125f, {0, 30}, {0, 0}, {480, 800}},
        ViewportCase{"barsLeftAndRight", {800, 800}, ResolutionPolicy::SHOW_ALL, 1.f, {160, 0}, {0, 0}, {480, 800}},
        ViewportCase{"hd", {720, 1280}, ResolutionPolicy::SHOW_ALL, 1.5f, {0, 40}, {0, 0}, {480, 800}},
        ViewportCase{"landscape", {1600, 900}, ResolutionPolicy::SHOW_ALL, 1.125f, {530, 0}, {0, 0}, {480, 800}},
        ViewportCase{"noBorderCutsSides", {540, 960}, ResolutionPolicy::NO_BORDER, 1.2f, {-18, 0}, {15, 0},
                     {450, 800}}),
    [](const ::testing::TestParamInfo<ViewportCase>& info) { return std::string(info.param.name); });

struct PixelCase {
    Vec2 pixel;
    Vec2 design;
};

TEST(ResolutionPolicy, WindowPixelsMapToDesignCoordinatesWithYUp)
{
    // 540 x 960 window, 480 x 800 design: scale 1.125, 30-pixel bars above and below.
    engine::Viewport viewport = engine::computeViewport({540, 960}, {480, 800}, ResolutionPolicy::SHOW_ALL);
    // Pixel y grows downwards and design y upwards, so the design's zero line is at pixel 960 - 30
    // = 930. Pixel y 30 gives (930 - 30) / 1.125 = 800, and pixel y 960 lies 30 pixels below the
    // line, hence the negative result.
    const PixelCase cases[] = {
        {{270, 480}, {240, 400}},   // centre
        {{0, 930}, {0, 0}},         // bottom-left of the design area
        {{540, 30}, {480, 800}},    // top-right of the design area
        {{0, 960}, {0, -30.f / 1.125f}},  // in the lower bar: below the design area
    };
    for (const PixelCase& c : cases) {
        Vec2 design = engine::framePixelToDesign(viewport, c.pixel);
        EXPECT_NEAR(design.x, c.design.x, 1e-3f) << c.pixel.x << "," << c.pixel.y;
        EXPECT_NEAR(design.y, c.design.y, 1e-3f) << c.pixel.x << "," << c.pixel.y;
    }
}

TEST(ResolutionPolicy, DegenerateSizesLeaveAUnitScale)
{
    // The plain ratio would be 0 here, and mapping pixels back divides by the scale; a scale of 1
    // with no offset keeps that defined.
    engine::Viewport viewport = engine::computeViewport({0, 0}, {480, 800}, ResolutionPolicy::SHOW_ALL);
    EXPECT_FLOAT_EQ(viewport.scale, 1.f);
    EXPECT_EQ(viewport.offset, Vec2::ZERO);
}

} // namespace
