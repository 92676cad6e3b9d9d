/*
 * Checks the geometry, colour, blending and lifetime of sprites against a sheet of two frames, one
 * trimmed and one stored turned. The fixture loads that sheet into the shared SpriteFrameCache
 * before each test, so the bodies can create sprites by frame name alone. Most tests read the
 * sprite directly, some through getLocalQuad, which needs no drawing. The last two instead install
 * their own null renderer, run one frame of a scene and look at what reached the renderer.
 */
#include "engine/scene/Sprite.h"

#include "../base/DirectorFixture.h"
#include "SheetFixture.h"
#include "support/TempDir.h"
#include "engine/base/Log.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

#include <gtest/gtest.h>

using engine::Quad;
using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::SpriteFrame;
using engine::Vec2;

namespace {

class SpriteTest : public engine_test::DirectorFixture {
protected:
    void SetUp() override
    {
        // The order matters: the base set-up comes first, then the image and the list are written,
        // and only then is the sheet loaded, since loading opens both files.
        DirectorFixture::SetUp();
        dir.write("sheet.png", engine_test::pngHeader(64, 32));
        using namespace engine_test;
        dir.write("sheet.plist", plist(format2Frame("trim.png", "{{2,4},{10,20}}", "{1,-2}", false, "{14,26}") +
                                           format2Frame("turned.png", "{{20,0},{8,6}}", "{0,0}", true, "{8,6}"),
                                       metadata(2, "textureFileName", "sheet.png")));
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(dir.str() + "sheet.plist");
    }

    testing_support::TempDir dir;
};

// Compares with a small tolerance because the corners come from float arithmetic; the label tells
// which corner failed.
void expectVec(const Vec2& actual, const Vec2& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
}

// One frame with one pair of flips. Two opposite corners are enough for the position, since the
// quad is an upright rectangle here. All four texture corners are listed because turning and
// flipping reorder them.
struct QuadCase {
    const char* name;
    const char* frame;
    bool flipX, flipY;
    // Expected corners: positions in node space, texture coordinates in 0..1 (v down).
    Vec2 blPos, trPos;
    Vec2 blTex, brTex, tlTex, trTex;
};

class SpriteQuad : public SpriteTest, public ::testing::WithParamInterface<QuadCase> {};

// Edges of the rect {{2,4},{10,20}} in the 64 x 32 texture: the right edge is 2 + 10 = 12 and the
// bottom edge is 4 + 20 = 24, counted down from the top.
constexpr float L = 2.f / 64, R = 12.f / 64, T = 4.f / 32, B = 24.f / 32;          // trim.png
// The frame is 8 x 6 when upright but takes up 6 x 8 in the texture, so from (20, 0) it reaches 20
// + 6 = 26 across and 8 down.
constexpr float RL = 20.f / 64, RR = 26.f / 64, RT = 0.f, RB = 8.f / 32;           // turned.png

TEST_P(SpriteQuad, PlacesTrimmedRotatedAndFlippedFramesInTheirContentSize)
{
    const QuadCase& c = GetParam();
    Sprite* sprite = Sprite::createWithSpriteFrameName(c.frame);
    ASSERT_NE(sprite, nullptr);
    sprite->setFlippedX(c.flipX);
    sprite->setFlippedY(c.flipY);
    Quad quad = sprite->getLocalQuad();
    expectVec(quad.bl.position, c.blPos, "bl position");
    expectVec(quad.tr.position, c.trPos, "tr position");
    expectVec(quad.bl.texCoord, c.blTex, "bl tex");
    expectVec(quad.br.texCoord, c.brTex, "br tex");
    expectVec(quad.tl.texCoord, c.tlTex, "tl tex");
    expectVec(quad.tr.texCoord, c.trTex, "tr tex");
}

// Positions are half the trimmed-off space plus the offset. For "trimmed", x is (14 - 10) / 2 + 1
// = 3 and y is (26 - 20) / 2 - 2 = 1. A flip mirrors the offset as well as the image: flipped in x
// it starts at 2 - 1 = 1, flipped in y at 3 + 2 = 5. For the turned frame a flip in x swaps RT and
// RB, because the width of the image runs down the texture.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteQuad,
    ::testing::Values(
        // 10 x 20 trimmed out of 14 x 26, its centre 1 right and 2 down of the untrimmed centre.
        QuadCase{"trimmed", "trim.png", false, false, {3, 1}, {13, 21}, {L, B}, {R, B}, {L, T}, {R, T}},
        QuadCase{"trimmedFlipX", "trim.png", true, false, {1, 1}, {11, 21}, {R, B}, {L, B}, {R, T}, {L, T}},
        QuadCase{"trimmedFlipY", "trim.png", false, true, {3, 5}, {13, 25}, {L, T}, {R, T}, {L, B}, {R, B}},
        // Stored turned clockwise: the image's top-left lies at the region's top-right.
        QuadCase{"rotated", "turned.png", false, false, {0, 0}, {8, 6}, {RL, RT}, {RL, RB}, {RR, RT}, {RR, RB}},
        QuadCase{"rotatedFlipX", "turned.png", true, false, {0, 0}, {8, 6}, {RL, RB}, {RL, RT}, {RR, RB}, {RR, RT}}),
    [](const ::testing::TestParamInfo<QuadCase>& info) { return std::string(info.param.name); });

TEST_F(SpriteTest, FramesGiveTheUntrimmedContentSizeAndCentredAnchor)
{
    Sprite* sprite = Sprite::createWithSpriteFrameName("trim.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(14, 26));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(sprite->getTextureRect(), Rect(2, 4, 10, 20));
    // Changing the frame also resizes the sprite. The size is that of the upright image, 8 x 6,
    // and not the 6 x 8 region it takes up in the texture.
    sprite->setSpriteFrame("turned.png");
    EXPECT_EQ(sprite->getContentSize(), Size(8, 6));
    EXPECT_TRUE(sprite->isTextureRectRotated());
    EXPECT_EQ(sprite->getSpriteFrame(), engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("turned.png"));
}

TEST_F(SpriteTest, UnknownFrameNamesGiveNullOrKeepTheFrameWithALogLine)
{
    engine::LogCapture capture;
    EXPECT_EQ(Sprite::createWithSpriteFrameName("ghost.png"), nullptr);
    EXPECT_TRUE(capture.contains("ghost.png"));
    Sprite* sprite = Sprite::createWithSpriteFrameName("trim.png");
    // A failed change leaves the sprite as it was, so it still has the 14 x 26 size of trim.png.
    sprite->setSpriteFrame("phantom.png");
    EXPECT_TRUE(capture.contains("phantom.png"));
    EXPECT_EQ(sprite->getContentSize(), Size(14, 26));
}

TEST_F(SpriteTest, FileSpritesShowTheWholeTextureAndMissingFilesGiveNull)
{
    Sprite* sprite = Sprite::create(dir.str() + "sheet.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(64, 32));
    // Without a frame the rect covers the full image, and the content size equals it.
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 64, 32));
    engine::LogCapture capture;
    EXPECT_EQ(Sprite::create(dir.str() + "nothing.png"), nullptr);
    EXPECT_TRUE(capture.contains("nothing.png"));
}

TEST_F(SpriteTest, SpriteKeepsItsFrameAndTextureAliveAfterTheCachesLetGo)
{
    Sprite* sprite = Sprite::createWithSpriteFrameName("trim.png");
    // Keeps the sprite alive through the steps below; the release at the end balances it.
    sprite->retain();
    // Both caches drop their references, so the frame and the texture live on only through what
    // the sprite holds.
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    director->getTextureCache()->removeAllTextures();
    ASSERT_NE(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getTexture()->getPixelsWide(), 64);
    EXPECT_EQ(sprite->getSpriteFrame()->getRect(), Rect(2, 4, 10, 20));
    sprite->release();
}

// A texture has several possible holders, and the test takes them away one at a time: first the
// frames in the frame cache, then the sprite. removeUnusedTextures may drop a texture only once
// nothing but the cache refers to it.
TEST_F(SpriteTest, TheCacheLetsGoOfTexturesNothingElseHolds)
{
    engine::TextureCache* cache = director->getTextureCache();
    dir.write("loose.png", engine_test::pngHeader(8, 8));
    ASSERT_NE(cache->addImage(dir.str() + "loose.png"), nullptr);
    Sprite* sprite = Sprite::createWithSpriteFrameName("trim.png");
    sprite->retain();
    ASSERT_EQ(cache->getTextureCount(), 2u);
    // loose.png goes at once, as no frame or sprite uses it. sheet.png stays.
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureCount(), 1u);
    EXPECT_EQ(cache->getTextureForKey(dir.str() + "loose.png"), nullptr);
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureForKey(dir.str() + "sheet.png"), sprite->getTexture()) << "the sprite still shows it";
    sprite->release();
    // Objects waiting in the autorelease pool still count as held, so the pool is emptied before
    // the last check that the texture goes.
    engine::AutoreleasePool::getInstance().clear();
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureCount(), 0u);
}

TEST_F(SpriteTest, TintAndOpacityAreTheVertexColours)
{
    Sprite* sprite = Sprite::createWithSpriteFrameName("trim.png");
    sprite->setColor({10, 20, 30});
    sprite->setOpacity(128);
    Quad quad = sprite->getLocalQuad();
    // The opacity goes into alpha alone. The colour channels stay 10, 20 and 30 and are not scaled
    // by 128 / 255, even though this texture blends as premultiplied.
    EXPECT_EQ(quad.tl.color, engine::Color4B(10, 20, 30, 128));
    EXPECT_EQ(quad.br.color, engine::Color4B(10, 20, 30, 128));
}

TEST_F(SpriteTest, BlendFollowsTheTextureUntilSetAndAdditiveStays)
{
    Sprite* sprite = Sprite::createWithSpriteFrameName("trim.png");
    EXPECT_EQ(sprite->getBlendFunc(), engine::BlendFunc::ALPHA_PREMULTIPLIED);
    // A blend set by hand has to survive the frame change that follows; a default taken again from
    // the texture would overwrite it.
    sprite->setBlendFunc(engine::BlendFunc::ADDITIVE);
    sprite->setSpriteFrame("turned.png");
    EXPECT_EQ(sprite->getBlendFunc(), engine::BlendFunc::ADDITIVE);

    // A texture made from raw RGBA bytes gets the non-premultiplied blend, unlike the one loaded
    // from the sheet image.
    auto* raw = new engine::Texture2D();
    const unsigned char pixel[4] = {255, 255, 255, 255};
    ASSERT_TRUE(raw->initWithRGBA(*director->getRenderer(), pixel, 1, 1, "raw"));
    Sprite* plain = Sprite::createWithTexture(raw);
    // Gives up the reference that came with new; the sprite holds its own.
    raw->release();
    EXPECT_EQ(plain->getBlendFunc(), engine::BlendFunc::ALPHA_NON_PREMULTIPLIED);
}

// A batch ends when the texture or the blend changes between neighbours in drawing order. Both
// frames come from sheet.png, so switching between them does not start a new batch.
TEST_F(SpriteTest, BatchesCountRunsOfTheSameTextureAndBlend)
{
    engine::NullRenderer renderer;
    director->setRenderer(&renderer);
    engine::Scene* scene = runScene();
    for (int i = 0; i < 3; ++i) {
        scene->addChild(Sprite::createWithSpriteFrameName("trim.png"));
    }
    // Same texture as its neighbours but a different blend, so it splits the run in two: one batch
    // before it, its own, and one after.
    Sprite* glow = Sprite::createWithSpriteFrameName("turned.png");
    glow->setBlendFunc(engine::BlendFunc::ADDITIVE);
    scene->addChild(glow);
    scene->addChild(Sprite::createWithSpriteFrameName("turned.png"));
    scene->addChild(engine::LayerColor::create({0, 0, 0, 128}, 10, 10));
    Sprite* hidden = Sprite::createWithSpriteFrameName("trim.png");
    hidden->setVisible(false);
    scene->addChild(hidden);
    frames(1);
    // 3 + 1 + 1 sprites and the colour layer make 6; the hidden sprite sends no quad.
    EXPECT_EQ(renderer.lastFrameStats().quads, 6u);
    // three sheet sprites | additive | back to normal | colour layer
    EXPECT_EQ(renderer.lastFrameStats().batches, 4u);
}

TEST_F(SpriteTest, DrawnCornersAreWorldPositions)
{
    // Keeps the latest quad handed to the renderer and then passes it on, so the base class still
    // does its own work.
    struct Capture : engine::NullRenderer {
        void drawQuad(const engine::Texture2D* texture, const Quad& quad, const engine::BlendFunc& blend) override
        {
            last = quad;
            NullRenderer::drawQuad(texture, quad, blend);
        }
        Quad last;
    } renderer;
    director->setRenderer(&renderer);
    Sprite* sprite = Sprite::createWithSpriteFrameName("turned.png");  // 8 x 6, anchor centre
    sprite->setPosition(100, 200);
    sprite->setRotation(90);
    runScene()->addChild(sprite);
    frames(1);
    // The bottom-left corner (-4, -3) from the anchor turns clockwise to (-3, 4).
    expectVec(renderer.last.bl.position, {97, 204}, "bl");
    // The opposite corner (4, 3) turns to (3, -4), which added to (100, 200) gives (103, 196).
    expectVec(renderer.last.tr.position, {103, 196}, "tr");
}

} // namespace
