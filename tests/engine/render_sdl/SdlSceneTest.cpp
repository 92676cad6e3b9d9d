// Scenes drawn by the Director through the offscreen SDL renderer: what only a picture shows (z order, flips, the
// letterbox of the design resolution).
#include "OffscreenFrame.h"

#include "engine/base/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

using engine::Color4B;
using engine::Director;
using render_test::OffscreenFrame;

constexpr Color4B kRed(255, 0, 0, 255);
constexpr Color4B kGreen(0, 255, 0, 255);
constexpr Color4B kBlue(0, 0, 255, 255);
constexpr Color4B kWhite(255, 255, 255, 255);
constexpr Color4B kBlack(0, 0, 0, 255);

// Tests that loop over cases call start and finish themselves for each case, and TearDown then
// calls finish once more. So every step of finish has to cope with nothing being left to release:
// an empty list, no director, a null frame.
class SdlScene : public testing::Test {
protected:
    void start(int frameWidth, int frameHeight, float designWidth, float designHeight)
    {
        frame = std::make_unique<OffscreenFrame>(frameWidth, frameHeight);
        ASSERT_TRUE(frame->renderer);
        Director* director = Director::getInstance();
        director->setRenderer(frame->renderer.get());
        director->setFrameSize(engine::Size(float(frameWidth), float(frameHeight)));
        director->setDesignResolutionSize(designWidth, designHeight, engine::ResolutionPolicy::SHOW_ALL);
        // The scene takes its size from the design area, so it is created after the design
        // resolution is set.
        scene = engine::Scene::create();
        director->runWithScene(scene);
    }
    void TearDown() override { finish(); }
    void finish()
    {
        // Textures go before the renderer that made them.
        textures.clear();
        // The director was given a bare pointer to the renderer that frame owns, so it goes before
        // frame does.
        Director::destroyInstance();
        frame.reset();
    }

    void drawFrame()
    {
        // One step of a sixtieth of a second draws the scene. The pixels are forgotten after it,
        // so that the pixel() calls that follow concern this picture.
        Director::getInstance()->mainLoop(1.f / 60.f);
        frame->forgetPixels();
    }

    // A sprite of one colour filling the design area.
    engine::Sprite* fullSprite(const Color4B& color)
    {
        // The list keeps the texture alive until finish; the sprite is made from the bare pointer.
        textures.push_back(render_test::solidTexture(*frame->renderer, color));
        return spriteOf(textures.back().get());
    }
    // Stretches a texture of any size over the design area. With the anchor at the origin the
    // sprite's lower-left corner stays at (0, 0), so a 2x2 texture in a 40x40 design gets scale 20
    // and covers it exactly.
    engine::Sprite* spriteOf(engine::Texture2D* texture)
    {
        engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
        const engine::Size& win = Director::getInstance()->getWinSize();
        sprite->setAnchorPoint(engine::Vec2(0, 0));
        sprite->setScale(win.width / float(texture->getPixelsWide()), win.height / float(texture->getPixelsHigh()));
        return sprite;
    }

    std::unique_ptr<OffscreenFrame> frame;
    // Usable from start until finish destroys the director that runs it.
    engine::Scene* scene = nullptr;
    std::vector<render_test::TexturePtr> textures;
};

struct ZCase {
    int firstZ;
    int secondZ;
    Color4B expectedOnTop;
};

TEST_F(SdlScene, HigherZIsDrawnOnTopAndInsertionOrderBreaksTies)
{
    // Red is added first and green second, both covering the whole frame, so the centre pixel
    // shows whichever is drawn last. At z 0 and 0 the later green wins; at 1 and 0 red wins
    // although it was added first.
    for (const ZCase& c : {ZCase{0, 0, kGreen}, ZCase{1, 0, kRed}, ZCase{0, 1, kGreen}, ZCase{-1, 0, kGreen},
                           ZCase{0, -1, kRed}}) {
        start(20, 20, 20, 20);
        scene->addChild(fullSprite(kRed), c.firstZ);
        scene->addChild(fullSprite(kGreen), c.secondZ);
        drawFrame();
        EXPECT_EQ(frame->pixel(10, 10), c.expectedOnTop) << "z " << c.firstZ << " then " << c.secondZ;
        finish();
    }
}

struct FlipCase {
    bool flipX;
    bool flipY;
    // The image's quadrants as they land: top-left and bottom-right of the frame.
    Color4B topLeft;
    Color4B bottomRight;
};

// Flipping x turns the rows into green, red and white, blue, so the top left is green and the
// bottom right blue. Flipping both axes swaps opposite corners: white at the top left, red at the
// bottom right.
TEST_F(SdlScene, FlipsMirrorTheImageAboutItsOwnAxes)
{
    // Top row red, green; bottom row blue, white.
    for (const FlipCase& c : {FlipCase{false, false, kRed, kWhite}, FlipCase{true, false, kGreen, kBlue},
                              FlipCase{false, true, kBlue, kGreen}, FlipCase{true, true, kWhite, kRed}}) {
        start(40, 40, 40, 40);
        textures.push_back(render_test::textureOf(*frame->renderer, {kRed, kGreen, kBlue, kWhite}, 2, 2));
        engine::Sprite* sprite = spriteOf(textures.back().get());
        sprite->setFlippedX(c.flipX);
        sprite->setFlippedY(c.flipY);
        scene->addChild(sprite);
        drawFrame();
        // Each texel covers 20 pixels, with its centre at 10 or 30. Pixels 4 and 35 lie outside
        // those centres, so smoothing between texels cannot tint them.
        EXPECT_EQ(frame->pixel(4, 4), c.topLeft) << "flip x " << c.flipX << " y " << c.flipY;
        EXPECT_EQ(frame->pixel(35, 35), c.bottomRight) << "flip x " << c.flipX << " y " << c.flipY;
        finish();
    }
}

// The scale is the smaller of 540/480 = 1.125 and 960/800 = 1.2. The design is then 900 pixels
// high, and the 60 left over are split into two borders of 30.
TEST_F(SdlScene, DesignAreaIsLetterboxedWithBlackBorders)
{
    // 540x960 against the 480x800 design: 1.125 pixels a point, 30 pixels of border above and below.
    start(540, 960, 480, 800);
    scene->addChild(engine::LayerColor::create(Color4B(0, 0, 255, 255)));
    engine::LayerColor* corner = engine::LayerColor::create(kRed, 40, 40);
    corner->setPosition(440, 760);
    scene->addChild(corner);
    drawFrame();

    EXPECT_EQ(frame->pixel(270, 0), kBlack);
    EXPECT_EQ(frame->pixel(270, 29), kBlack);
    EXPECT_EQ(frame->pixel(270, 930), kBlack);
    EXPECT_EQ(frame->pixel(270, 959), kBlack);
    // Pixel rows count from the top, so the design covers rows 30 to 929 and the full width. These
    // two samples are its outermost corners, where a border one pixel too large would show.
    EXPECT_EQ(frame->pixel(0, 30), kBlue);
    EXPECT_EQ(frame->pixel(539, 929), kBlue);
    // The design's top-right corner square: 45 pixels wide, ending at the top border.
    EXPECT_EQ(frame->pixel(539, 30), kRed);
    // The square covers columns 495 to 539 and rows 30 to 74, so this is its inner corner. The
    // next sample stays one pixel clear of the edge.
    EXPECT_EQ(frame->pixel(495, 74), kRed);
    EXPECT_EQ(frame->pixel(493, 76), kBlue);
}

// The glows cover x 0 to 20 and 10 to 30 over a background of 20. In the overlap red is 20 + 200 +
// 0 = 220 and green 20 + 60 + 60 = 140; outside it a single glow is added.
TEST_F(SdlScene, AdditiveGlowsAddUpWhereTheyOverlap)
{
    start(30, 10, 30, 10);
    scene->addChild(engine::LayerColor::create(Color4B(20, 20, 20, 255)));
    // White leaves each tint as it is, and sharing one texture and blend function lets both glows
    // go into one batch.
    textures.push_back(render_test::solidTexture(*frame->renderer, Color4B(255, 255, 255, 255)));
    for (auto [x, tint] : {std::pair{0.f, engine::Color3B(200, 60, 0)}, {10.f, engine::Color3B(0, 60, 200)}}) {
        engine::Sprite* glow = engine::Sprite::createWithTexture(textures.back().get());
        glow->setAnchorPoint(engine::Vec2(0, 0));
        glow->setPosition(x, 0);
        glow->setScale(5.f, 2.5f);  // 20x10 points from a 4x4 texture
        glow->setColor(tint);
        glow->setBlendFunc(engine::BlendFunc::ADDITIVE);
        scene->addChild(glow);
    }
    drawFrame();
    EXPECT_PRED3(render_test::near, frame->pixel(5, 5), Color4B(220, 80, 20, 255), 2);
    EXPECT_PRED3(render_test::near, frame->pixel(15, 5), Color4B(220, 140, 220, 255), 2);
    EXPECT_PRED3(render_test::near, frame->pixel(25, 5), Color4B(20, 80, 220, 255), 2);
    EXPECT_EQ(frame->renderer->lastFrameStats().batches, 2u);  // the background, then both glows
}

} // namespace

