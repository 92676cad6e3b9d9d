// The offscreen SDL renderer drawn into directly and read back pixel by pixel.
#include "OffscreenFrame.h"

#include "engine/base/Log.h"
#include "support/TempDir.h"

#include <SDL_image.h>

#include <fstream>
#include <iterator>

using engine::BlendFunc;
using engine::Color4B;
using engine::Rect;
using render_test::OffscreenFrame;
using render_test::near;
using render_test::quadFor;

namespace {

// Opaque colours at full or zero strength, so most tests can compare pixels exactly. As a tint,
// white leaves a texture's own colours unchanged.
constexpr Color4B kRed(255, 0, 0, 255);
constexpr Color4B kGreen(0, 255, 0, 255);
constexpr Color4B kBlue(0, 0, 255, 255);
constexpr Color4B kWhite(255, 255, 255, 255);
constexpr Color4B kBlack(0, 0, 0, 255);

// A design rectangle with y up and the frame pixels it must cover with y down. The offset is in
// frame pixels, while the quad is in design units.
struct PlacementCase {
    const char* name;
    int frameWidth, frameHeight;
    float designWidth, designHeight;
    float scale;
    engine::Vec2 offset;
    Rect quad;
    SDL_Rect expectedPixels;
};

class QuadPlacement : public testing::TestWithParam<PlacementCase> {};

TEST_P(QuadPlacement, LandsWhereTheViewportSays)
{
    const PlacementCase& c = GetParam();
    OffscreenFrame frame(c.frameWidth, c.frameHeight);
    ASSERT_TRUE(frame.renderer);
    engine::Viewport viewport;
    viewport.frameSize = engine::Size(float(c.frameWidth), float(c.frameHeight));
    viewport.designSize = engine::Size(c.designWidth, c.designHeight);
    viewport.scale = c.scale;
    viewport.offset = c.offset;
    // Replaces the one to one viewport that OffscreenFrame set when it was built.
    frame.renderer->setViewport(viewport);

    frame.renderer->beginFrame(kBlack);
    frame.renderer->drawQuad(nullptr, quadFor(c.quad, kRed), BlendFunc::ALPHA_NON_PREMULTIPLIED);
    frame.renderer->endFrame();

    const SDL_Rect& e = c.expectedPixels;
    // Last pixel inside, hence the minus one: x 20 with width 40 ends at 59.
    int right = e.x + e.w - 1;
    int bottom = e.y + e.h - 1;
    // The four corner pixels must be red and a neighbour beyond each edge must not, which catches
    // a shift or a size wrong by a single pixel.
    for (auto [x, y] : {std::pair{e.x, e.y}, {right, e.y}, {e.x, bottom}, {right, bottom}}) {
        EXPECT_EQ(frame.pixel(x, y), kRed) << "inside at " << x << "," << y;
    }
    for (auto [x, y] : {std::pair{e.x - 1, e.y}, {right + 1, e.y}, {e.x, e.y - 1}, {e.x, bottom + 1}}) {
        // Where the quad touches the frame's edge there is no neighbour to read; in
        // TopRightCorner, right + 1 is 200 in a frame 200 wide.
        if (x >= 0 && y >= 0 && x < c.frameWidth && y < c.frameHeight) {
            EXPECT_NE(frame.pixel(x, y), kRed) << "outside at " << x << "," << y;
        }
    }
}

// Left is offset.x + x * scale, and top is frame height - offset.y - (y + height) * scale. For
// TopRightCorner that gives 0 + 90 * 2 = 180 and 300 - 50 - 100 * 2 = 50.
INSTANTIATE_TEST_SUITE_P(
    Viewports, QuadPlacement,
    testing::Values(
        PlacementCase{"OneToOne", 100, 100, 100, 100, 1.f, {0, 0}, Rect(10, 10, 20, 20), {10, 70, 20, 20}},
        PlacementCase{"Doubled", 200, 200, 100, 100, 2.f, {0, 0}, Rect(10, 10, 20, 20), {20, 140, 40, 40}},
        PlacementCase{"BordersLeftAndRight", 300, 200, 100, 100, 2.f, {50, 0}, Rect(0, 0, 10, 10), {50, 180, 20, 20}},
        PlacementCase{"BordersTopAndBottom", 200, 300, 100, 100, 2.f, {0, 50}, Rect(0, 0, 10, 10), {0, 230, 20, 20}},
        PlacementCase{"TopRightCorner", 200, 300, 100, 100, 2.f, {0, 50}, Rect(90, 90, 10, 10), {180, 50, 20, 20}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SdlRendererLetterbox, BordersStayBlackWhateverIsDrawnOverThem)
{
    // 540x960 is narrower than the 480x800 design: scale 1.125, 30 pixels of border above and below.
    OffscreenFrame frame(540, 960);
    ASSERT_TRUE(frame.renderer);
    engine::Viewport viewport;
    viewport.frameSize = engine::Size(540, 960);
    viewport.designSize = engine::Size(480, 800);
    viewport.scale = 1.125f;
    viewport.offset = engine::Vec2(0, 30);
    frame.renderer->setViewport(viewport);

    // Cleared to blue, not black, so that black borders cannot be explained by the clear colour.
    frame.renderer->beginFrame(kBlue);
    // The quad overshoots the design area on the left, top and bottom. It ends at design x 150,
    // about frame x 169, which leaves the right side showing the clear colour.
    frame.renderer->drawQuad(nullptr, quadFor(Rect(-50, -50, 200, 900), kRed), BlendFunc::ALPHA_NON_PREMULTIPLIED);
    frame.renderer->endFrame();

    // Columns 0 and 100 lie under the quad and 539 does not; rows 29 and 930 are the border rows
    // nearest the picture.
    for (int x : {0, 100, 539}) {
        for (int y : {0, 29, 930, 959}) {
            EXPECT_EQ(frame.pixel(x, y), kBlack) << x << "," << y;
        }
    }
    // The first and last picture rows, 30 and 929, prove that the border takes no row too many:
    // 800 * 1.125 = 900 rows.
    EXPECT_EQ(frame.pixel(0, 30), kRed);
    EXPECT_EQ(frame.pixel(0, 929), kRed);
    EXPECT_EQ(frame.pixel(539, 30), kBlue);
    EXPECT_EQ(frame.pixel(539, 929), kBlue);
}

TEST(SdlRendererTexture, TopRowOfTheImageIsDrawnAtTheTop)
{
    OffscreenFrame frame(40, 40);
    ASSERT_TRUE(frame.renderer);
    // Rows run top first: red and green above, blue and white below.
    auto texture = render_test::textureOf(*frame.renderer, {kRed, kGreen, kBlue, kWhite}, 2, 2);

    frame.renderer->beginFrame(kBlack);
    frame.renderer->drawQuad(texture.get(), quadFor(Rect(0, 0, 40, 40), kWhite), BlendFunc::ALPHA_PREMULTIPLIED);
    frame.renderer->endFrame();

    // The sample points are near the frame's corners, well away from the middle where neighbouring
    // texels could mix if the texture is filtered.
    EXPECT_EQ(frame.pixel(4, 4), kRed);
    EXPECT_EQ(frame.pixel(35, 4), kGreen);
    EXPECT_EQ(frame.pixel(4, 35), kBlue);
    EXPECT_EQ(frame.pixel(35, 35), kWhite);
    EXPECT_TRUE(texture->hasPremultipliedAlpha());
    EXPECT_EQ(texture->getPixelsWide(), 2);
}

// A white texture of the given alpha, tinted and blended once over grey; the result is compared
// with a tolerance of 3 for rounding.
struct BlendCase {
    const char* name;
    BlendFunc blend;
    uint8_t textureAlpha;
    Color4B tint;
    Color4B expected;  // over a grey of 100
};

class Blending : public testing::TestWithParam<BlendCase> {};

TEST_P(Blending, WeightsColourByAlphaInEveryMode)
{
    const BlendCase& c = GetParam();
    OffscreenFrame frame(10, 10);
    ASSERT_TRUE(frame.renderer);
    // The colour is passed straight, not multiplied by its alpha, even for the premultiplied mode.
    auto texture = render_test::solidTexture(*frame.renderer, Color4B(255, 255, 255, c.textureAlpha));

    frame.renderer->beginFrame(Color4B(100, 100, 100, 255));
    frame.renderer->drawQuad(texture.get(), quadFor(Rect(0, 0, 10, 10), c.tint), c.blend);
    frame.renderer->endFrame();

    EXPECT_PRED3(near, frame.pixel(5, 5), c.expected, 3) << frame.pixel(5, 5);
}

// Additive blending spelled out with an explicit source alpha factor; at full alpha it must match
// the plain additive case.
constexpr BlendFunc kAddByAlpha{engine::blend::SRC_ALPHA, engine::blend::ONE};

// Normal at half opacity: 200 * 128 / 255 + 100 * 127 / 255 is about 150 in red, and 50 in the
// other channels. Additive at half opacity keeps the full grey: 100 + 100 * 128 / 255 is about
// 150. AdditiveSaturates would reach 300 and stops at 255.
INSTANTIATE_TEST_SUITE_P(
    Modes, Blending,
    testing::Values(
        BlendCase{"NormalOpaque", BlendFunc::ALPHA_PREMULTIPLIED, 255, {200, 0, 0, 255}, {200, 0, 0, 255}},
        BlendCase{"NormalHalfOpacity", BlendFunc::ALPHA_PREMULTIPLIED, 255, {200, 0, 0, 128}, {150, 50, 50, 255}},
        BlendCase{"NormalHalfTexture", BlendFunc::ALPHA_PREMULTIPLIED, 128, {200, 0, 0, 255}, {150, 50, 50, 255}},
        BlendCase{"StraightHalfOpacity", BlendFunc::ALPHA_NON_PREMULTIPLIED, 255, {200, 0, 0, 128}, {150, 50, 50, 255}},
        BlendCase{"AdditiveOpaque", BlendFunc::ADDITIVE, 255, {100, 50, 0, 255}, {200, 150, 100, 255}},
        BlendCase{"AdditiveHalfOpacity", BlendFunc::ADDITIVE, 255, {100, 0, 0, 128}, {150, 100, 100, 255}},
        BlendCase{"AdditiveTransparentTexture", BlendFunc::ADDITIVE, 0, {255, 255, 255, 255}, {100, 100, 100, 255}},
        BlendCase{"AdditiveSaturates", BlendFunc::ADDITIVE, 255, {200, 200, 200, 255}, {255, 255, 255, 255}},
        BlendCase{"AdditiveByAlpha", kAddByAlpha, 255, {100, 50, 0, 255}, {200, 150, 100, 255}}),
    [](const auto& info) { return std::string(info.param.name); });

// The sprite's colour weighted by alpha 160 is about 160, 125, 63. Added to the background it sums
// to about 558; drawn normally, the background keeps 95 / 255 of its strength and the sum is about
// 426. The gap of some 132 clears the margin of 100.
TEST(SdlRendererBlending, AdditiveGlowIsBrighterThanTheSameSpriteDrawnNormally)
{
    // Each call draws in a frame of its own, so neither result builds on the other, and returns
    // the sum of the three colour channels.
    auto drawnWith = [](const BlendFunc& blend) {
        OffscreenFrame frame(10, 10);
        auto texture = render_test::solidTexture(*frame.renderer, Color4B(255, 200, 100, 160));
        frame.renderer->beginFrame(Color4B(60, 60, 90, 255));
        frame.renderer->drawQuad(texture.get(), quadFor(Rect(0, 0, 10, 10), kWhite), blend);
        frame.renderer->endFrame();
        Color4B p = frame.pixel(5, 5);
        return int(p.r) + p.g + p.b;
    };
    EXPECT_GT(drawnWith(BlendFunc::ADDITIVE), drawnWith(BlendFunc::ALPHA_PREMULTIPLIED) + 100);
}

// A sequence of quads and the number of batches it must be sent in.
struct BatchCase {
    const char* name;
    // Per quad: which texture (0: none, 1 or 2) and whether it is additive.
    std::vector<std::pair<int, bool>> quads;
    std::size_t expectedBatches;
};

class Batching : public testing::TestWithParam<BatchCase> {};

TEST_P(Batching, RunsOfOneTextureAndBlendModeGoOutTogether)
{
    const BatchCase& c = GetParam();
    OffscreenFrame frame(64, 64);
    ASSERT_TRUE(frame.renderer);
    auto first = render_test::solidTexture(*frame.renderer, kRed);
    auto second = render_test::solidTexture(*frame.renderer, kGreen);
    // Indexed by the first number of each pair, so 0 selects a quad without a texture.
    const engine::Texture2D* textures[] = {nullptr, first.get(), second.get()};

    frame.renderer->beginFrame(kBlack);
    for (std::size_t i = 0; i < c.quads.size(); ++i) {
        auto [texture, additive] = c.quads[i];
        // Wrapping at 60 keeps the 4 pixel quads inside the 64 pixel frame, however many there
        // are.
        float x = float(i % 60);
        frame.renderer->drawQuad(textures[texture], quadFor(Rect(x, x, 4, 4), kWhite),
                                 additive ? BlendFunc::ADDITIVE : BlendFunc::ALPHA_PREMULTIPLIED);
    }
    frame.renderer->endFrame();

    // The quad count must match the input, so a low batch count cannot come from quads being
    // dropped.
    EXPECT_EQ(frame.renderer->lastFrameStats().quads, c.quads.size());
    EXPECT_EQ(frame.renderer->lastFrameStats().batches, c.expectedBatches);
}

// The pattern laid end to end: two quads repeated 50 times give 100, and zero times gives an empty
// list.
std::vector<std::pair<int, bool>> repeated(std::vector<std::pair<int, bool>> pattern, std::size_t times)
{
    std::vector<std::pair<int, bool>> quads;
    for (std::size_t i = 0; i < times; ++i) {
        quads.insert(quads.end(), pattern.begin(), pattern.end());
    }
    return quads;
}

// Five thousand quads in one batch shows that no size limit splits a run below that. In the last
// pattern, texture and mode change together before the fifth quad, which counts as one break: 2 +
// 2 + 1 quads in 3 batches.
INSTANTIATE_TEST_SUITE_P(
    Patterns, Batching,
    testing::Values(BatchCase{"FiveThousandOfOneTexture", repeated({{1, false}}, 5000), 1},
                    BatchCase{"AlternatingBlend", repeated({{1, false}, {1, true}}, 50), 100},
                    BatchCase{"AlternatingTexture", repeated({{1, false}, {2, false}}, 50), 100},
                    BatchCase{"ColourQuadsThenTextured", {{0, false}, {0, false}, {1, false}, {1, false}}, 2},
                    BatchCase{"SplitsWhereTextureOrModeChanges", {{1, false}, {1, false}, {2, false}, {2, false}, {1, true}}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// The two normal modes alternate, yet the run stays whole: this renderer must treat them as one
// mode, in line with the equal results the blending cases expect of them.
TEST(SdlRendererBatching, NormalBlendFunctionsShareABatch)
{
    OffscreenFrame frame(16, 16);
    auto texture = render_test::solidTexture(*frame.renderer, kRed);
    frame.renderer->beginFrame(kBlack);
    for (int i = 0; i < 10; ++i) {
        frame.renderer->drawQuad(texture.get(), quadFor(Rect(0, 0, 4, 4), kWhite),
                                 i % 2 ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ALPHA_NON_PREMULTIPLIED);
    }
    frame.renderer->endFrame();
    EXPECT_EQ(frame.renderer->lastFrameStats().batches, 1u);
}

// The scissors cover 0 to 60 and 40 to 100 on both axes, so the red quad may show only from 40 to
// 60.
TEST(SdlRendererScissor, NestedScissorsIntersectAndPopBack)
{
    OffscreenFrame frame(100, 100);
    ASSERT_TRUE(frame.renderer);
    frame.renderer->beginFrame(kBlack);
    frame.renderer->pushScissor(Rect(0, 0, 60, 60));
    frame.renderer->pushScissor(Rect(40, 40, 60, 60));
    frame.renderer->drawQuad(nullptr, quadFor(Rect(0, 0, 100, 100), kRed), BlendFunc::ALPHA_NON_PREMULTIPLIED);
    frame.renderer->popScissor();
    // Drawn after one pop, so the first scissor applies again; this square lies outside the second
    // one and would vanish if that were still active.
    frame.renderer->drawQuad(nullptr, quadFor(Rect(0, 0, 20, 20), kGreen), BlendFunc::ALPHA_NON_PREMULTIPLIED);
    frame.renderer->popScissor();
    // With both popped, a square outside the first scissor must appear.
    frame.renderer->drawQuad(nullptr, quadFor(Rect(80, 80, 20, 20), kBlue), BlendFunc::ALPHA_NON_PREMULTIPLIED);
    frame.renderer->endFrame();

    // Frame rows run down: design y 50 is row 49.
    EXPECT_EQ(frame.pixel(50, 49), kRed);
    EXPECT_EQ(frame.pixel(30, 69), kBlack);  // inside the first, outside the second
    EXPECT_EQ(frame.pixel(70, 29), kBlack);  // inside the second, outside the first
    EXPECT_EQ(frame.pixel(10, 89), kGreen);
    EXPECT_EQ(frame.pixel(90, 10), kBlue);
}

// An empty intersection has to hide everything; treating it as no clip would paint the whole frame
// red.
TEST(SdlRendererScissor, DisjointScissorsDrawNothing)
{
    OffscreenFrame frame(100, 100);
    frame.renderer->beginFrame(kBlack);
    frame.renderer->pushScissor(Rect(0, 0, 20, 20));
    frame.renderer->pushScissor(Rect(50, 50, 20, 20));
    frame.renderer->drawQuad(nullptr, quadFor(Rect(0, 0, 100, 100), kRed), BlendFunc::ALPHA_NON_PREMULTIPLIED);
    frame.renderer->popScissor();
    frame.renderer->popScissor();
    frame.renderer->endFrame();
    // Called for its side effect: it reads the frame into frame.pixels, which the loop then walks.
    frame.pixel(0, 0);
    for (const Color4B& p : frame.pixels) {
        // An assertion that ends the test, so a bad frame reports one pixel instead of up to ten
        // thousand.
        ASSERT_EQ(p, kBlack);
    }
}

// How opaque the stencil is, the threshold it is drawn with, and the grey expected inside and
// outside its square.
struct StencilCase {
    const char* name;
    uint8_t stencilAlpha;
    float alphaThreshold;
    bool inverted;
    uint8_t expectedInside;   // grey level inside the stencil's shape
    uint8_t expectedOutside;  // and elsewhere
};

class StencilClip : public testing::TestWithParam<StencilCase> {};

// A white frame; the stencil is a red square; the clipped content is a black layer of alpha 200 over everything.
TEST_P(StencilClip, ShowsTheContentOnlyWhereTheMaskSays)
{
    const StencilCase& c = GetParam();
    OffscreenFrame frame(100, 100);
    ASSERT_TRUE(frame.renderer);
    // The stencil is red so that a mask that leaks into the picture would show: the expected
    // results are pure greys.
    auto stencil = render_test::solidTexture(*frame.renderer, Color4B(255, 0, 0, c.stencilAlpha));

    frame.renderer->beginFrame(kWhite);
    // The order matters: the square becomes the mask, endStencil closes it, the dark layer is
    // clipped by it, and popClip ends the clipping.
    frame.renderer->beginStencil(c.alphaThreshold, c.inverted);
    frame.renderer->drawQuad(stencil.get(), quadFor(Rect(30, 30, 40, 40), kWhite), BlendFunc::ALPHA_PREMULTIPLIED);
    frame.renderer->endStencil();
    frame.renderer->drawQuad(nullptr, quadFor(Rect(0, 0, 100, 100), Color4B(0, 0, 0, 200)),
                             BlendFunc::ALPHA_NON_PREMULTIPLIED);
    frame.renderer->popClip();
    frame.renderer->endFrame();

    auto grey = [](uint8_t v) { return Color4B(v, v, v, 255); };
    // The centre lies inside the square, which spans 30 to 70; the two other points lie outside it
    // at opposite corners.
    EXPECT_PRED3(near, frame.pixel(50, 50), grey(c.expectedInside), 2) << frame.pixel(50, 50);
    EXPECT_PRED3(near, frame.pixel(10, 10), grey(c.expectedOutside), 2) << frame.pixel(10, 10);
    EXPECT_PRED3(near, frame.pixel(90, 90), grey(c.expectedOutside), 2) << frame.pixel(90, 90);
}

// White stays 255; under the dark layer 255 * 55 / 255 = 55.
INSTANTIATE_TEST_SUITE_P(
    Masks, StencilClip,
    testing::Values(StencilCase{"InvertedHoleShowsThrough", 255, 0.05f, true, 255, 55},
                    StencilCase{"PlainShowsOnlyInside", 255, 0.05f, false, 55, 255},
                    StencilCase{"FaintStencilBelowThreshold", 100, 0.5f, true, 55, 55},
                    StencilCase{"FaintStencilAboveThreshold", 100, 0.3f, true, 255, 55},
                    StencilCase{"ThresholdOneCountsTheWholeShape", 0, 1.f, true, 255, 55}),
    [](const auto& info) { return std::string(info.param.name); });

// The clip covers a 10 by 10 corner. The sampled centre lies outside it and would stay white if
// popClip left the clip active.
TEST(SdlRendererStencil, DrawingContinuesUnclippedAfterTheClip)
{
    OffscreenFrame frame(100, 100);
    frame.renderer->beginFrame(kWhite);
    frame.renderer->beginStencil(0.05f, false);
    // A quad without a texture can form a mask too; its own alpha is what meets the threshold.
    frame.renderer->drawQuad(nullptr, quadFor(Rect(0, 0, 10, 10), kWhite), BlendFunc::ALPHA_NON_PREMULTIPLIED);
    frame.renderer->endStencil();
    frame.renderer->popClip();
    frame.renderer->drawQuad(nullptr, quadFor(Rect(0, 0, 100, 100), kGreen), BlendFunc::ALPHA_NON_PREMULTIPLIED);
    frame.renderer->endFrame();
    EXPECT_EQ(frame.pixel(50, 50), kGreen);
}

// The masks cover x 0 to 60 and 40 to 100 at full height, so the red layer may show only from 40
// to 60. The points at 20 and 80 each lie in just one mask, which tells an intersection from a
// union or from the last mask winning.
TEST(SdlRendererStencil, NestedClipsIntersect)
{
    OffscreenFrame frame(100, 100);
    frame.renderer->beginFrame(kWhite);
    frame.renderer->beginStencil(0.05f, false);
    frame.renderer->drawQuad(nullptr, quadFor(Rect(0, 0, 60, 100), kWhite), BlendFunc::ALPHA_NON_PREMULTIPLIED);
    frame.renderer->endStencil();
    frame.renderer->beginStencil(0.05f, false);
    frame.renderer->drawQuad(nullptr, quadFor(Rect(40, 0, 60, 100), kWhite), BlendFunc::ALPHA_NON_PREMULTIPLIED);
    frame.renderer->endStencil();
    frame.renderer->drawQuad(nullptr, quadFor(Rect(0, 0, 100, 100), kRed), BlendFunc::ALPHA_NON_PREMULTIPLIED);
    // Each beginStencil needs its own popClip, so nesting two takes two pops.
    frame.renderer->popClip();
    frame.renderer->popClip();
    frame.renderer->endFrame();
    EXPECT_EQ(frame.pixel(50, 50), kRed);
    EXPECT_EQ(frame.pixel(20, 50), kWhite);
    EXPECT_EQ(frame.pixel(80, 50), kWhite);
}

// Reads in binary mode so that no line ending is altered. A file that cannot be opened gives an
// empty string, which then fails at decoding.
std::string fileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A round trip: draw, save, decode, draw the decoded picture and compare. Orientation and colour
// are both tested, as the red square sits in one corner only.
TEST(SdlRendererScreenshot, SavesTheFrameAsAPngThatDecodesBack)
{
    testing_support::TempDir dir;
    OffscreenFrame frame(30, 20);
    frame.renderer->beginFrame(kBlue);
    // Design y 10 to 20 is the upper half of a frame 20 high, so the square fills pixel rows 0 to
    // 9 on the left.
    frame.renderer->drawQuad(nullptr, quadFor(Rect(0, 10, 10, 10), kRed), BlendFunc::ALPHA_NON_PREMULTIPLIED);
    frame.renderer->endFrame();

    auto path = dir.path() / "shot.png";
    ASSERT_TRUE(frame.renderer->saveScreenshot(path.string()));

    std::string png = fileBytes(path);
    engine::Texture2D* decoded = new engine::Texture2D();
    // Takes over the reference from new and releases it at the end of the test. Declared after the
    // frame, it is destroyed before the renderer it was made with.
    render_test::TexturePtr texture(decoded);
    ASSERT_TRUE(texture->initWithData(*frame.renderer, reinterpret_cast<const unsigned char*>(png.data()),
                                      png.size(), "shot.png"));
    EXPECT_EQ(texture->getPixelsWide(), 30);
    EXPECT_EQ(texture->getPixelsHigh(), 20);

    // Cleared to black, so red and blue can come only from the decoded picture.
    frame.renderer->beginFrame(kBlack);
    frame.renderer->drawQuad(texture.get(), quadFor(Rect(0, 0, 30, 20), kWhite), BlendFunc::ALPHA_PREMULTIPLIED);
    frame.renderer->endFrame();
    // pixel() keeps the first frame it reads, so the copy has to be dropped once a new frame is
    // drawn.
    frame.forgetPixels();
    EXPECT_EQ(frame.pixel(2, 2), kRed);
    EXPECT_EQ(frame.pixel(20, 15), kBlue);
}

// A frame is completed first, so the path is what makes saving fail. The call must return false
// and name the path in the log.
TEST(SdlRendererScreenshot, UnwritablePathIsReportedAndLogged)
{
    testing_support::TempDir dir;
    OffscreenFrame frame(8, 8);
    frame.renderer->beginFrame(kBlack);
    frame.renderer->endFrame();
    engine::LogCapture capture;
    // The test does not create the directory "missing", so there is nowhere to put the file.
    std::string path = (dir.path() / "missing" / "shot.png").string();
    EXPECT_FALSE(frame.renderer->saveScreenshot(path));
    EXPECT_TRUE(capture.contains(path));
}

TEST(SdlRendererTexture, BytesThatAreNoImageAreRefusedWithALogLine)
{
    OffscreenFrame frame(8, 8);
    engine::LogCapture capture;
    render_test::TexturePtr texture(new engine::Texture2D());
    // Starts with the first four bytes of a PNG signature and then departs from it, so a match on
    // the opening bytes alone is not enough to accept it.
    const std::string garbage = "\x89PNG but not really";
    EXPECT_FALSE(texture->initWithData(*frame.renderer, reinterpret_cast<const unsigned char*>(garbage.data()),
                                       garbage.size(), "broken.png"));
    EXPECT_TRUE(capture.contains("broken.png"));
    // A refused picture must leave no backend texture attached to the object.
    EXPECT_EQ(texture->getBackendHandle(), nullptr);
}

} // namespace

