// Labels, character-map labels, progress timers and bars, nine-slice sprites and clipping, checked through the
// quads and clipping calls they hand to the renderer.
#include "RecordingRenderer.h"
#include "UiFixture.h"

#include "engine/actions/ProgressTo.h"
#include "engine/base/Log.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextRasterizer.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using Calls = std::vector<std::string>;

namespace {

// Builds single scene nodes and checks the geometry they produce. SetUp installs the recording
// renderer and loads the sprite sheet; a drawing test then adds its node to the scene, runs a
// frame and reads the recorded quads or calls. Quads come in drawing order, so the indexes in the
// tests depend on the order in which nodes are added and pieces are emitted. Tests of sizes,
// visible parts or percentages ask the node directly and need no frame.
class SceneNodesTest : public ui_test::UiFixture {
protected:
    void SetUp() override
    {
        // The base set-up goes first, because the lines below use the fixture's director and
        // sheet.
        UiFixture::SetUp();
        director->setRenderer(&recorder);
        loadSheet();
    }
    // The director is handed this member's address, so the recorder has to live as long as frames
    // are being run.
    ui_test::RecordingRenderer recorder;
};

// One label and its expected layout. A dimension of 0 leaves that axis to the text: Size(40, 0)
// wraps at 40 and lets the height follow, while Size(100, 30) fixes the box whatever the text
// needs.
struct LabelCase {
    const char* name;
    std::string text;
    float fontSize;
    Size dimensions;
    std::vector<std::string> lines;
    Size size;
};

class LabelLayout : public SceneNodesTest, public testing::WithParamInterface<LabelCase> {};

// The metrics-only rasteriser: 0.6 of the font size a character, 1.25 font sizes a line (rounded up).
TEST_P(LabelLayout, LinesAndSize)
{
    const LabelCase& c = GetParam();
    Label* label = Label::createWithTTF(c.text, "Consolas", c.fontSize, c.dimensions);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getLines(), c.lines);
    EXPECT_EQ(label->getContentSize(), c.size);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LabelLayout,
    testing::Values(LabelCase{"one_line", "Hello", 20.f, Size(), {"Hello"}, Size(60, 25)},
                    LabelCase{"empty", "", 20.f, Size(), {}, Size(0, 0)},
                    LabelCase{"newlines", "a\nbb", 20.f, Size(), {"a", "bb"}, Size(24, 50)},
                    LabelCase{"wraps_at_words", "one two three", 10.f, Size(40, 0), {"one", "two", "three"},
                              Size(40, 39)},
                    LabelCase{"breaks_long_words", "abcdefghij", 10.f, Size(30, 0), {"abcde", "fghij"}, Size(30, 26)},
                    LabelCase{"breaks_between_wide_characters", "名字玩家", 10.f, Size(12, 0), {"名字", "玩家"},
                              Size(12, 26)},
                    LabelCase{"fixed_box", "Hi", 20.f, Size(100, 30), {"Hi"}, Size(100, 30)}),
    [](const testing::TestParamInfo<LabelCase>& info) { return std::string(info.param.name); });

TEST_F(SceneNodesTest, EveryFontNameMapsToTheBundledFont)
{
    EXPECT_EQ(TextRasterizer::getFontFile(), "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    Label* arial = Label::createWithTTF("Score", "Arial", 18);
    Label* gbk = Label::createWithTTF("Score", "\xce\xa2\xc8\xed\xd1\xc5\xba\xda", 18);
    // Equal sizes for the same text and font size show that the font name, ASCII or not, does not
    // affect the measurement.
    EXPECT_EQ(arial->getContentSize(), gbk->getContentSize());
}

TEST_F(SceneNodesTest, TextTooLargeForATextureKeepsItsSizeButIsNotDrawn)
{
    LogCapture log;
    // Only the width is over the limit; the single letter itself would fit, so the requested box
    // decides.
    Label* label = Label::createWithTTF("W", "Arial", 20, Size(5000, 30));
    EXPECT_EQ(label->getContentSize(), Size(5000, 30));
    EXPECT_EQ(label->getTexture(), nullptr);
    EXPECT_TRUE(log.contains("5000 x 30 is larger than 4096 x 4096"));
}

TEST_F(SceneNodesTest, LabelAtlasDrawsOneCellPerKnownCharacter)
{
    LabelAtlas* atlas = LabelAtlas::create("1:2", "ui/digits.png", 10, 16, '0');
    ASSERT_NE(atlas, nullptr);
    // The unknown ':' still counts towards the width: three characters of 10 make 30.
    EXPECT_EQ(atlas->getContentSize(), Size(30, 16));
    scene->addChild(atlas);
    frames(1);
    // ':' comes after '9' and lies outside the ten cells: its place stays empty.
    ASSERT_EQ(recorder.quads.size(), 2u);
    const Quad& one = recorder.quads[0];
    EXPECT_EQ(one.bl.position, Vec2(0, 0));
    EXPECT_EQ(one.tr.position, Vec2(10, 16));
    // '1' is the second of ten cells, so it spans 0.1 to 0.2 of the image width.
    EXPECT_FLOAT_EQ(one.bl.texCoord.x, 0.1f);
    EXPECT_FLOAT_EQ(one.tr.texCoord.x, 0.2f);
    // '2' sits at 20 and not at 10, because the skipped character keeps its place.
    EXPECT_EQ(recorder.quads[1].bl.position, Vec2(20, 0));
    EXPECT_FLOAT_EQ(recorder.quads[1].bl.texCoord.x, 0.2f);
}

TEST_F(SceneNodesTest, LabelAtlasWithoutItsImageIsRefused)
{
    LogCapture log;
    EXPECT_EQ(LabelAtlas::create("1", "ui/none.png", 10, 16, '0'), nullptr);
    EXPECT_TRUE(log.contains("ui/none.png"));
    // This image loads in the test above, so the cell width of 0 is what gets refused.
    EXPECT_EQ(LabelAtlas::create("1", "ui/digits.png", 0, 16, '0'), nullptr);
}

// Midpoint is the fraction of the image from which the bar grows, rate says which axes shrink with
// the percentage, and visible is the expected part in the sprite's own points with y upwards.
struct BarCase {
    const char* name;
    Vec2 midpoint;
    Vec2 rate;
    float percent;
    Rect visible;
};

class BarProgress : public SceneNodesTest, public testing::WithParamInterface<BarCase> {};

TEST_P(BarProgress, ShowsThePartTheMidpointAndRateGive)
{
    const BarCase& c = GetParam();
    ProgressTimer* timer = ProgressTimer::create(Sprite::create("ui/logo.png"));  // 200 x 100
    timer->setMidpoint(c.midpoint);
    timer->setBarChangeRate(c.rate);
    timer->setPercentage(c.percent);
    EXPECT_EQ(timer->getVisibleRect(), c.visible);
}

// With rate 1 an axis shows size * percent, with rate 0 all of it; what is left over is split by
// the midpoint. From the right: 200 * 0.25 = 50 wide, starting at (200 - 50) * 1 = 150. From the
// centre: 100 x 50, starting at (200 - 100) * 0.5 = 50 and (100 - 50) * 0.5 = 25. A percentage of
// 150 counts as 100.
INSTANTIATE_TEST_SUITE_P(
    Bars, BarProgress,
    testing::Values(BarCase{"caption_wipe_half", Vec2(0, 1), Vec2(1, 0), 50.f, Rect(0, 0, 100, 100)},
                    BarCase{"caption_wipe_start", Vec2(0, 1), Vec2(1, 0), 0.f, Rect(0, 0, 0, 100)},
                    BarCase{"from_the_right", Vec2(1, 0.5f), Vec2(1, 0), 25.f, Rect(150, 0, 50, 100)},
                    BarCase{"upwards", Vec2(0.5f, 0), Vec2(0, 1), 40.f, Rect(0, 0, 200, 40)},
                    BarCase{"from_the_centre_both_ways", Vec2(0.5f, 0.5f), Vec2(1, 1), 50.f, Rect(50, 25, 100, 50)},
                    BarCase{"above_100_is_full", Vec2(0, 0), Vec2(1, 0), 150.f, Rect(0, 0, 200, 100)}),
    [](const testing::TestParamInfo<BarCase>& info) { return std::string(info.param.name); });

TEST_F(SceneNodesTest, ProgressTimerDrawsTheVisiblePartOfItsImage)
{
    ProgressTimer* timer = ProgressTimer::create(Sprite::create("ui/logo.png"));
    timer->setMidpoint(Vec2(0, 1));
    timer->setBarChangeRate(Vec2(1, 0));
    timer->setAnchorPoint(Vec2::ZERO);
    scene->addChild(timer);
    frames(1);
    // A new timer stands at 0 percent, and an empty part gives no quad at all instead of one
    // without area.
    EXPECT_TRUE(recorder.quads.empty());
    timer->setPercentage(25);
    frames(1);
    ASSERT_EQ(recorder.quads.size(), 1u);
    const Quad& quad = recorder.quads[0];
    // A quarter of the 200 wide image is 50 points, and the texture is cut at 0.25 to match, so
    // the image is cropped and not squeezed.
    EXPECT_EQ(quad.tr.position, Vec2(50, 100));
    EXPECT_FLOAT_EQ(quad.bl.texCoord.x, 0.f);
    EXPECT_FLOAT_EQ(quad.br.texCoord.x, 0.25f);
    // Texture y runs downwards, so the top edge has 0 and the bottom edge 1.
    EXPECT_FLOAT_EQ(quad.tl.texCoord.y, 0.f);
    EXPECT_FLOAT_EQ(quad.bl.texCoord.y, 1.f);
}

TEST_F(SceneNodesTest, ProgressToMovesThePercentageOverItsDuration)
{
    ProgressTimer* timer = ProgressTimer::create(Sprite::create("ui/logo.png"));
    timer->setPercentage(20);
    scene->addChild(timer);
    timer->runAction(ProgressTo::create(1.f, 100.f));
    // The way from 20 to 100 passes 60 at half time, about 30 frames at 60 a second. One frame
    // moves 80 / 60 = 1.33 percent, so the tolerance of 1.5 allows for being one frame off.
    frames(31);
    EXPECT_NEAR(timer->getPercentage(), 60.f, 1.5f);
    // Now 71 frames have run, more than the action lasts: the value must stop exactly at 100 and
    // the action must be gone.
    frames(40);
    EXPECT_EQ(timer->getPercentage(), 100.f);
    EXPECT_EQ(timer->getNumberOfRunningActions(), 0u);
}

TEST_F(SceneNodesTest, LoadingBarIgnoresPercentagesOutsideTheRange)
{
    ui::LoadingBar* bar = ui::LoadingBar::create("bar.png", ui::Widget::TextureResType::PLIST, 40);
    // The refused values come first, so the 40 from creation must survive them; clamping would
    // give 0 and 100 instead. The limits 0 and 100 themselves are accepted.
    const std::pair<float, float> steps[] = {{-1.f, 40.f}, {101.f, 40.f}, {0.f, 0.f}, {100.f, 100.f}, {55.5f, 55.5f}};
    for (auto [given, kept] : steps) {
        bar->setPercent(given);
        EXPECT_EQ(bar->getPercent(), kept) << given;
        // The bar and the timer that draws it hold the percentage separately, so both are checked.
        EXPECT_EQ(bar->getRenderer()->getPercentage(), kept) << given;
    }
}

TEST_F(SceneNodesTest, ScaleNineKeepsCornersAndStretchesTheRest)
{
    Scale9Sprite* frame = Scale9Sprite::create("ui/box.png");  // 30 x 30: caps of 10
    ASSERT_NE(frame, nullptr);
    frame->setPreferredSize(Size(90, 60));
    frame->setAnchorPoint(Vec2::ZERO);
    scene->addChild(frame);
    frames(1);
    // Three rows of three, from the top left: index 0 is the top left piece, 4 the centre and 8
    // the bottom right.
    ASSERT_EQ(recorder.quads.size(), 9u);
    const Quad& topLeft = recorder.quads[0];
    EXPECT_EQ(topLeft.bl.position, Vec2(0, 50));
    EXPECT_EQ(topLeft.tr.position, Vec2(10, 60));
    EXPECT_FLOAT_EQ(topLeft.tl.texCoord.x, 0.f);
    EXPECT_FLOAT_EQ(topLeft.tl.texCoord.y, 0.f);
    // The cap takes 10 of the 30 pixels of the image, hence a third.
    EXPECT_FLOAT_EQ(topLeft.br.texCoord.x, 1.f / 3.f);
    const Quad& centre = recorder.quads[4];
    // Between caps of 10 the centre gets the rest of 90 x 60, from 10 to 80 across and from 10 to
    // 50 up.
    EXPECT_EQ(centre.bl.position, Vec2(10, 10));
    EXPECT_EQ(centre.tr.position, Vec2(80, 50));
    const Quad& bottomRight = recorder.quads[8];
    EXPECT_EQ(bottomRight.bl.position, Vec2(80, 0));
    EXPECT_EQ(bottomRight.tr.position, Vec2(90, 10));
    EXPECT_FLOAT_EQ(bottomRight.br.texCoord.y, 1.f);
}

TEST_F(SceneNodesTest, PiecesOfARotatedFrameMatchTheSpriteOfThatFrame)
{
    Sprite* sprite = Sprite::createWithSpriteFrameName("turned.png");
    ASSERT_NE(sprite, nullptr);
    // The plain sprite's quad is the reference: it already accounts for the turned frame, so no
    // texture coordinates need to be written out here.
    const Quad whole = sprite->getLocalQuad();
    Scale9Sprite* nine = Scale9Sprite::createWithSpriteFrameName("turned.png");
    nine->setAnchorPoint(Vec2::ZERO);
    ProgressTimer* bar = ProgressTimer::create(sprite);
    bar->setAnchorPoint(Vec2::ZERO);
    // Only a full bar reaches all four corners of the frame.
    bar->setPercentage(100);
    bar->setPosition(Vec2(0, 100));
    scene->addChild(nine);
    scene->addChild(bar);
    frames(1);
    // Nine quads from the sliced sprite, then one from the bar, which was added after it.
    ASSERT_EQ(recorder.quads.size(), 10u);
    // Allows for rounding, since the pieces and the whole sprite may reach the same corner by
    // different sums.
    auto near = [](const Vec2& a, const Vec2& b) { return std::fabs(a.x - b.x) < 1e-5f && std::fabs(a.y - b.y) < 1e-5f; };
    // Nine slices in rows from the top: the outer corners show the sprite's corners.
    EXPECT_TRUE(near(recorder.quads[0].tl.texCoord, whole.tl.texCoord));
    EXPECT_TRUE(near(recorder.quads[2].tr.texCoord, whole.tr.texCoord));
    EXPECT_TRUE(near(recorder.quads[6].bl.texCoord, whole.bl.texCoord));
    EXPECT_TRUE(near(recorder.quads[8].br.texCoord, whole.br.texCoord));
    const Quad& full = recorder.quads[9];
    for (auto [drawn, expected] : {std::pair{full.bl, whole.bl}, {full.br, whole.br}, {full.tl, whole.tl}, {full.tr, whole.tr}}) {
        EXPECT_TRUE(near(drawn.texCoord, expected.texCoord));
    }
}

TEST_F(SceneNodesTest, ScaleNineSmallerThanItsCapsShrinksThem)
{
    Scale9Sprite* frame = Scale9Sprite::create("ui/box.png");
    frame->setPreferredSize(Size(10, 10));
    frame->setAnchorPoint(Vec2::ZERO);
    scene->addChild(frame);
    frames(1);
    // Two caps of 10 do not fit into 10, so each shrinks to 5. The middle row and column have no
    // extent left and are not drawn, which leaves the four corners; index 3 is the bottom right
    // one.
    ASSERT_EQ(recorder.quads.size(), 4u);
    EXPECT_EQ(recorder.quads[3].bl.position, Vec2(5, 0));
    EXPECT_EQ(recorder.quads[3].tr.position, Vec2(10, 5));
}

TEST_F(SceneNodesTest, ScaleNineOfAnUnknownFrameIsNull)
{
    LogCapture log;
    EXPECT_EQ(Scale9Sprite::createWithSpriteFrameName("xinshou_6.png"), nullptr);
    EXPECT_TRUE(log.contains("xinshou_6.png"));
}

TEST_F(SceneNodesTest, ClippingNodeMasksItsChildrenWithItsStencil)
{
    Sprite* stencil = Sprite::create("ui/box.png");
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setInverted(true);
    clip->setAlphaThreshold(0.f);
    clip->addChild(LayerColor::create(Color4B(0, 0, 0, 200)));
    scene->addChild(clip);
    frames(1);
    // The stencil image is drawn between "stencil" and "end stencil", the child after that, and
    // the clip ends last. A child drawn before "end stencil" would become part of the mask.
    EXPECT_EQ(recorder.calls, (Calls{"stencil inverted 0.000000", "quad", "end stencil", "colour", "pop clip"}));
    // Holds the stencil beyond the removal of its clipping node, so that its state can still be
    // read at the end.
    RefPtr<Node> keptStencil(stencil);
    EXPECT_TRUE(stencil->isRunning());
    clip->removeFromParent();
    // The stencil is given to create() and not added as a child, yet it has to stop running
    // together with its node.
    EXPECT_FALSE(stencil->isRunning());
}

TEST_F(SceneNodesTest, ClippingPanelsUseAScissorUnlessRotated)
{
    ui::Layout* panel = ui::Layout::create();
    panel->setContentSize(Size(100, 50));
    panel->setPosition(Vec2(20, 30));
    panel->setClippingEnabled(true);
    panel->addChild(Sprite::create("ui/box.png"));
    scene->addChild(panel);
    frames(1);
    EXPECT_EQ(recorder.calls, (Calls{"scissor", "quad", "pop scissor"}));
    // The scissor is in world points: the panel's position and content size.
    EXPECT_EQ(recorder.scissors[0], Rect(20, 30, 100, 50));
    panel->setRotation(30);
    frames(1);
    // A scissor is an axis-aligned rectangle and cannot follow a turned panel, so the panel's area
    // is drawn as a plain colour into the stencil instead.
    EXPECT_EQ(recorder.calls, (Calls{"stencil 0.000000", "colour", "end stencil", "quad", "pop clip"}));
}

} // namespace
