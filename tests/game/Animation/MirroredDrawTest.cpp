// A picture of a flipped animation: the frame drawn through the Director by the offscreen SDL renderer, so that the
// mirrored sprite is seen on the mirrored side of the animation with its image turned round. It needs the desktop
// backend; in a build without it the file holds no test.
#if defined(QV_HAS_SDL)
#include "AnimationBuilder.h"

#include "Animation/QVAnimationLogic.h"

#include "engine/base/Director.h"
#include "engine/base/ResolutionPolicy.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 100;
constexpr int kHeight = 60;

// Red and blue of the pixel at design point (x, y) of an offscreen frame (rows top first): 'R', 'B' or '.'.
char colourAt(const std::vector<engine::Color4B>& pixels, int x, int y)
{
    const engine::Color4B& pixel = pixels[std::size_t((kHeight - 1 - y) * kWidth + x)];
    if (pixel.r > 200 && pixel.g < 50 && pixel.b < 50)
        return 'R';
    if (pixel.b > 200 && pixel.g < 50 && pixel.r < 50)
        return 'B';
    return '.';
}

class MirroredDraw : public ::testing::Test {
protected:
    void SetUp() override
    {
        renderer = engine::SdlRenderer::createOffscreen(kWidth, kHeight);
        ASSERT_NE(renderer, nullptr);
        engine::Director* director = engine::Director::getInstance();
        director->setRenderer(renderer.get());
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
        texture->initWithRGBA(*renderer, pixels.data(), 20, 10, "mirror-arrow");
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::create(texture.get(), engine::Rect(0, 0, 20, 10)), "mirror_arrow.png");
        texture->release();
    }
    void TearDown() override
    {
        engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName("mirror_arrow.png");
        texture = nullptr;
        engine::Director::destroyInstance();
        renderer.reset();
    }

    // Draws the arrow animation, flipped or not, keeps the frame's pixels and saves it as a picture.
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
        ASSERT_TRUE(renderer->readPixels(pixels));
        renderer->saveScreenshot(std::string(QV_BINARY_DIR) + (flip ? "/animation_mirrored.png" : "/animation_plain.png"));
    }
    char At(int x, int y) const { return colourAt(pixels, x, y); }

    std::unique_ptr<engine::SdlRenderer> renderer;
    std::vector<engine::Color4B> pixels;
    engine::RefPtr<engine::Texture2D> texture;
};

TEST_F(MirroredDraw, AnUnflippedArrowPointsRightFromItsPlace)
{
    Draw(false);
    // Rows 40 to 49 (10 to 20 points below the top), columns 10 to 29.
    EXPECT_EQ(At(12, 45), 'R');
    EXPECT_EQ(At(27, 45), 'B');
    EXPECT_EQ(At(75, 45), '.');
    EXPECT_EQ(At(12, 52), '.');
}

TEST_F(MirroredDraw, AFlippedArrowSitsMirroredAndPointsLeft)
{
    Draw(true);
    // Mirrored into columns 70 to 89, its head now on the left.
    EXPECT_EQ(At(72, 45), 'B');
    EXPECT_EQ(At(87, 45), 'R');
    EXPECT_EQ(At(12, 45), '.');
    EXPECT_EQ(At(27, 45), '.');
}

} // namespace

#endif // QV_HAS_SDL
