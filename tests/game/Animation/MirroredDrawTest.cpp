// A picture of a flipped animation: the frame drawn through the Director into a small software canvas, so that
// the mirrored sprite is seen on the mirrored side of the animation with its image turned round.
#include "AnimationBuilder.h"

#include "Animation/QVAnimationLogic.h"

#include "engine/base/Director.h"
#include "engine/base/ResolutionPolicy.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace {

constexpr int kWidth = 100;
constexpr int kHeight = 60;

// Draws axis-aligned quads with nearest sampling into a canvas of one pixel per design point (y up).
class CanvasRenderer : public engine::Renderer {
public:
    bool createTextureFromImage(engine::Texture2D&, const unsigned char*, std::size_t) override { return false; }
    bool createTextureFromRGBA(engine::Texture2D& texture, const unsigned char* pixels, int width, int height) override
    {
        auto* copy = new std::vector<unsigned char>(pixels, pixels + std::size_t(width * height * 4));
        fillTexture(texture, this, copy, width, height, false);
        return true;
    }
    void destroyTexture(engine::Texture2D& texture) override
    {
        delete static_cast<std::vector<unsigned char>*>(texture.getBackendHandle());
        clearTexture(texture);
    }
    void beginFrame(const engine::Color4B&) override { canvas.assign(std::size_t(kWidth * kHeight), 0); }
    void drawQuad(const engine::Texture2D* texture, const engine::Quad& quad, const engine::BlendFunc&) override
    {
        if (!texture)
            return;
        const auto& pixels = *static_cast<const std::vector<unsigned char>*>(texture->getBackendHandle());
        const float x0 = std::min(quad.bl.position.x, quad.tr.position.x);
        const float x1 = std::max(quad.bl.position.x, quad.tr.position.x);
        const float y0 = std::min(quad.bl.position.y, quad.tr.position.y);
        const float y1 = std::max(quad.bl.position.y, quad.tr.position.y);
        for (int y = std::max(0, int(y0)); y < std::min(kHeight, int(std::ceil(y1))); ++y) {
            for (int x = std::max(0, int(x0)); x < std::min(kWidth, int(std::ceil(x1))); ++x) {
                const float fx = (float(x) + 0.5f - quad.bl.position.x) / (quad.tr.position.x - quad.bl.position.x);
                const float fy = (float(y) + 0.5f - quad.bl.position.y) / (quad.tr.position.y - quad.bl.position.y);
                const float u = quad.bl.texCoord.x + fx * (quad.tr.texCoord.x - quad.bl.texCoord.x);
                const float v = quad.bl.texCoord.y + fy * (quad.tr.texCoord.y - quad.bl.texCoord.y);
                const int tx = std::clamp(int(u * float(texture->getPixelsWide())), 0, texture->getPixelsWide() - 1);
                const int ty = std::clamp(int(v * float(texture->getPixelsHigh())), 0, texture->getPixelsHigh() - 1);
                const std::size_t at = std::size_t((ty * texture->getPixelsWide() + tx) * 4);
                canvas[std::size_t(y * kWidth + x)] = uint32_t(pixels[at]) << 16 | uint32_t(pixels[at + 2]);
            }
        }
    }
    void beginStencil(float, bool) override {}
    void endStencil() override {}
    void popClip() override {}
    void pushScissor(const engine::Rect&) override {}
    void popScissor() override {}
    void endFrame() override {}

    // Red and blue of the pixel at design point (x, y): 'R', 'B' or '.' for nothing.
    char At(int x, int y) const
    {
        const uint32_t pixel = canvas[std::size_t(y * kWidth + x)];
        return pixel == 0xFF0000u ? 'R' : pixel == 0x0000FFu ? 'B' : '.';
    }
    std::vector<uint32_t> canvas;
};

class MirroredDraw : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Director* director = engine::Director::getInstance();
        director->setRenderer(&renderer);
        director->setFrameSize(engine::Size(kWidth, kHeight));
        director->setDesignResolutionSize(kWidth, kHeight, engine::ResolutionPolicy::SHOW_ALL);
        // A 20 x 10 arrow image: red tail on the left, blue head on the right.
        std::vector<unsigned char> pixels(20 * 10 * 4, 255);
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 20; ++x) {
                unsigned char* p = &pixels[std::size_t((y * 20 + x) * 4)];
                p[0] = x < 10 ? 255 : 0;
                p[1] = 0;
                p[2] = x < 10 ? 0 : 255;
            }
        }
        texture = new engine::Texture2D();
        texture->initWithRGBA(renderer, pixels.data(), 20, 10, "mirror-arrow");
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::create(texture.get(), engine::Rect(0, 0, 20, 10)), "mirror_arrow.png");
        texture->release();
    }
    void TearDown() override
    {
        engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName("mirror_arrow.png");
        texture = nullptr;
        engine::Director::destroyInstance();
    }

    // Draws the arrow animation, flipped or not, and returns the rows of the canvas that hold it.
    void Draw(bool flip)
    {
        animation_test::ElementSpec spec;
        spec.resName = "arrow";
        spec.x = 10, spec.y = 10, spec.w = 20, spec.h = 10, spec.originX = 10, spec.originY = 5;
        auto animation = animation_test::MakeOneFrame({spec}, float(kWidth), float(kHeight));
        animation->GetFrame(1)->GetElement(0)->SetResDir("mirror");
        engine::Scene* scene = engine::Scene::create();
        engine::Node* holder = engine::Node::create();
        // The animation's top-left corner at the top-left of the screen.
        holder->setPosition(0, float(kHeight));
        scene->addChild(holder);
        QVAnimationLogic player(holder, animation.get(), "", flip);
        engine::Director::getInstance()->runWithScene(scene);
        engine::Director::getInstance()->mainLoop(1.f / 60.f);
    }

    CanvasRenderer renderer;
    engine::RefPtr<engine::Texture2D> texture;
};

TEST_F(MirroredDraw, AnUnflippedArrowPointsRightFromItsPlace)
{
    Draw(false);
    // Rows 40 to 49 (10 to 20 points below the top), columns 10 to 29.
    EXPECT_EQ(renderer.At(12, 45), 'R');
    EXPECT_EQ(renderer.At(27, 45), 'B');
    EXPECT_EQ(renderer.At(75, 45), '.');
    EXPECT_EQ(renderer.At(12, 52), '.');
}

TEST_F(MirroredDraw, AFlippedArrowSitsMirroredAndPointsLeft)
{
    Draw(true);
    // Mirrored into columns 70 to 89, its head now on the left.
    EXPECT_EQ(renderer.At(72, 45), 'B');
    EXPECT_EQ(renderer.At(87, 45), 'R');
    EXPECT_EQ(renderer.At(12, 45), '.');
    EXPECT_EQ(renderer.At(27, 45), '.');
}

} // namespace
