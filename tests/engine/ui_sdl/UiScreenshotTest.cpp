// The offscreen SDL renderer draws a clipping hole in a dark layer, a nine-slice frame and a TrueType label as they
// should look; the picture is also saved as ui_screenshot.png in the build folder.
#include "../render_sdl/OffscreenFrame.h"

#include "engine/base/Director.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/sdl/TtfTextRasterizer.h"

#include <gtest/gtest.h>

namespace {

using engine::Color4B;
using engine::Director;
using engine::Size;
using engine::Vec2;
using render_test::near;

constexpr int kWidth = 240;
constexpr int kHeight = 400;
constexpr Color4B kBlue(0, 0, 255, 255);
constexpr Color4B kDarkBlue(0, 0, 55, 255);  // blue under black at alpha 200
constexpr Color4B kRed(255, 0, 0, 255);
constexpr Color4B kGreen(0, 255, 0, 255);
constexpr Color4B kWhite(255, 255, 255, 255);
constexpr Color4B kClear(0, 0, 0, 0);

// A white disc of the given radius on a transparent square.
std::vector<Color4B> disc(int size)
{
    std::vector<Color4B> pixels(std::size_t(size * size), kClear);
    const float r = float(size) / 2.f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = float(x) + 0.5f - r;
            const float dy = float(y) + 0.5f - r;
            if (dx * dx + dy * dy <= r * r) {
                pixels[std::size_t(y * size + x)] = kWhite;
            }
        }
    }
    return pixels;
}

// 30 x 30: red corners, green edges, a white centre, each a 10 x 10 block.
std::vector<Color4B> nineSlice()
{
    std::vector<Color4B> pixels(30 * 30);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x) {
            const bool edgeX = x < 10 || x >= 20;
            const bool edgeY = y < 10 || y >= 20;
            pixels[std::size_t(y * 30 + x)] = edgeX && edgeY ? kRed : (edgeX || edgeY ? kGreen : kWhite);
        }
    }
    return pixels;
}

class UiScreenshot : public testing::Test {
protected:
    void SetUp() override
    {
        engine::TextRasterizer::setInstance(std::make_unique<engine::TtfTextRasterizer>());
        frame = std::make_unique<render_test::OffscreenFrame>(kWidth, kHeight);
        ASSERT_TRUE(frame->renderer);
        Director* director = Director::getInstance();
        director->setRenderer(frame->renderer.get());
        director->setFrameSize(Size(kWidth, kHeight));
        director->setDesignResolutionSize(kWidth, kHeight, engine::ResolutionPolicy::SHOW_ALL);
        scene = engine::Scene::create();
        director->runWithScene(scene);
    }

    void TearDown() override
    {
        textures.clear();
        Director::destroyInstance();
        frame.reset();
        engine::TextRasterizer::setInstance(nullptr);
    }

    engine::Texture2D* texture(const std::vector<Color4B>& pixels, int size)
    {
        textures.push_back(render_test::textureOf(*frame->renderer, pixels, size, size));
        return textures.back().get();
    }

    // A design point (y up) as drawn.
    Color4B at(int x, int designY) { return frame->pixel(x, kHeight - 1 - designY); }

    std::unique_ptr<render_test::OffscreenFrame> frame;
    engine::Scene* scene = nullptr;
    std::vector<render_test::TexturePtr> textures;
};

TEST_F(UiScreenshot, HoleNineSliceAndLabel)
{
    scene->addChild(engine::LayerColor::create(kBlue));

    // The tutorial's highlight: a dark layer everywhere but a disc around the point of interest.
    engine::Sprite* stencil = engine::Sprite::createWithTexture(texture(disc(80), 80));
    stencil->setPosition(Vec2(60, 300));
    engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
    clip->setInverted(true);
    clip->setAlphaThreshold(0.f);
    clip->addChild(engine::LayerColor::create(Color4B(0, 0, 0, 200)));
    scene->addChild(clip);

    engine::SpriteFrame* sliceFrame = engine::SpriteFrame::create(texture(nineSlice(), 30), engine::Rect(0, 0, 30, 30));
    engine::Scale9Sprite* panel = engine::Scale9Sprite::createWithSpriteFrame(sliceFrame);
    panel->setPreferredSize(Size(120, 60));
    panel->setPosition(Vec2(120, 150));  // covers 60..180 x 120..180
    scene->addChild(panel, 1);

    engine::Label* label = engine::Label::createWithTTF("Hello", "Arial", 32);
    label->setTextColor(Color4B(255, 255, 0, 255));
    label->setPosition(Vec2(120, 60));
    scene->addChild(label, 1);

    Director::getInstance()->mainLoop(1.f / 60.f);
    frame->renderer->saveScreenshot(std::string(QV_BINARY_DIR) + "/ui_screenshot.png");

    // The hole shows the blue below; its square's transparent corners and the rest of the screen are dark.
    EXPECT_TRUE(near(at(60, 300), kBlue)) << at(60, 300);
    EXPECT_TRUE(near(at(60, 265), kBlue)) << at(60, 265);
    EXPECT_TRUE(near(at(85, 325), kBlue)) << at(85, 325);
    EXPECT_TRUE(near(at(92, 332), kDarkBlue, 3)) << at(92, 332);
    EXPECT_TRUE(near(at(25, 265), kDarkBlue, 3)) << at(25, 265);
    EXPECT_TRUE(near(at(200, 380), kDarkBlue, 3)) << at(200, 380);
    EXPECT_TRUE(near(at(60, 220), kDarkBlue, 3)) << at(60, 220);

    // Corners keep their 10 points, edges and centre stretch.
    EXPECT_TRUE(near(at(64, 176), kRed)) << at(64, 176);
    EXPECT_TRUE(near(at(176, 124), kRed)) << at(176, 124);
    EXPECT_TRUE(near(at(120, 176), kGreen)) << at(120, 176);
    EXPECT_TRUE(near(at(64, 150), kGreen)) << at(64, 150);
    EXPECT_TRUE(near(at(120, 150), kWhite)) << at(120, 150);
    EXPECT_TRUE(near(at(80, 150), kWhite)) << at(80, 150);
    EXPECT_TRUE(near(at(56, 150), kDarkBlue, 3)) << at(56, 150);
    EXPECT_TRUE(near(at(120, 184), kDarkBlue, 3)) << at(120, 184);

    // The label: yellow glyph pixels inside its box, nothing of it outside.
    const Size size = label->getContentSize();
    EXPECT_GT(size.width, 60.f);
    EXPECT_GT(size.height, 30.f);
    const int left = int(120 - size.width / 2);
    const int right = int(120 + size.width / 2);
    const int bottom = int(60 - size.height / 2);
    const int top = int(60 + size.height / 2);
    int yellow = 0;
    for (int y = bottom; y < top; ++y) {
        for (int x = left; x < right; ++x) {
            const Color4B c = at(x, y);
            yellow += c.r > 200 && c.g > 200 && c.b < 80;
        }
    }
    EXPECT_GT(yellow, 100);
    for (int x = 0; x < kWidth; x += 7) {
        EXPECT_TRUE(near(at(x, top + 3), kDarkBlue, 3)) << x;
        EXPECT_TRUE(near(at(x, bottom - 3), kDarkBlue, 3)) << x;
    }
}

} // namespace
