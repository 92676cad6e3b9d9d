// Drawing one frame's elements: where each pooled sprite lands, its pivot, opacity, rotation and flips by the
// element's transMode and the player's flip, the name suffix, and nested animations in their containers.
#include "AnimationBuilder.h"

#include "Animation/QVAnimationLogic.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using animation_test::ElementSpec;
using animation_test::MakeOneFrame;

// Draws single frames and checks the resulting sprites through the player's pool. A player draws
// its first frame while it is constructed, so most tests build one and look at once, without any
// Tick. Where a test needs a flip mode that the player's yes-or-no flip cannot give, or must
// prepare the sprite first, it makes a player without an animation and calls InitElementsInfo
// itself. Nested animations are looked up by key, so those tests put their files in the global
// registry, each under its own path.
class ElementRender : public ::testing::Test {
protected:
    // The sprite of the player's first pooled record.
    engine::Sprite* Drawn(const QVAnimationLogic& player, int index = 0)
    {
        return player.GetPooled(index).sprite.get();
    }
    // Autoreleased objects are dropped as the end of a frame would drop them.
    void TearDown() override { engine::AutoreleasePool::getInstance().clear(); }
    // Held by a RefPtr because the players and sprites are given it as a raw pointer, also while
    // the autorelease pool is cleared.
    engine::RefPtr<engine::Node> parent = engine::Node::create();
};

TEST_F(ElementRender, PositionByFlipMode)
{
    // The y axis points up in the scene and down in the file, hence the negative values: mode 0
    // gives 10 + 5 and -(20 + 5). Mode 1 mirrors x in the animation's width, 100 - 10 - 5 = 85.
    // Mode 3 is not simply modes 1 and 2 together: its x is 95, not 85.
    struct Case {
        int flipMode;
        int transMode;
        engine::Vec2 position;
    } cases[] = {
        {0, 0, {15, -25}},
        {1, 0, {85, -25}},
        {2, 0, {15, -35}},
        {3, 0, {95, -35}},
        // transMode changes the rotation and flips, not the position.
        {0, 1, {15, -25}},
    };
    for (const Case& c : cases) {
        ElementSpec spec;
        spec.x = 10, spec.y = 20, spec.originX = 5, spec.originY = 5, spec.transMode = c.transMode;
        auto animation = MakeOneFrame({spec}, 100.f, 50.f);
        // Without an animation the constructor draws nothing, so the one sprite counted below
        // comes from the explicit call.
        QVAnimationLogic player(parent.get(), nullptr, "", false);
        // The 1 is the frame, counted from 1, and the last argument is the flip mode under test.
        animation->InitElementsInfo(&player, parent.get(), 1, "", c.flipMode);
        ASSERT_EQ(player.GetPoolCount(), 1);
        EXPECT_EQ(Drawn(player)->getPosition(), c.position) << c.flipMode << " " << c.transMode;
        EXPECT_EQ(Drawn(player)->getParent(), parent.get());
        EXPECT_TRUE(Drawn(player)->isVisible());
    }
    // The player hands its flip to the renderer as mode 1.
    ElementSpec spec;
    spec.x = 10, spec.y = 20, spec.originX = 5, spec.originY = 5;
    auto animation = MakeOneFrame({spec}, 100.f, 50.f);
    QVAnimationLogic flipped(parent.get(), animation.get(), "", true);
    EXPECT_EQ(Drawn(flipped)->getPosition(), engine::Vec2(85, -25));
}

TEST_F(ElementRender, PivotIsAFractionOfTheElementAndNeverNaN)
{
    // The pivot is measured from the top in the file and from the bottom in the anchor: 10 / 40 =
    // 0.25 across, but 1 - 5 / 20 = 0.75 up. A side of length 0 gives 0 on that axis instead of a
    // division by zero, and the other axis is not affected.
    struct Case {
        float w, h, originX, originY;
        engine::Vec2 anchor;
    } cases[] = {
        {40, 20, 10, 5, {0.25f, 0.75f}},
        {0, 20, 10, 5, {0.f, 0.75f}},
        {40, 0, 10, 5, {0.25f, 0.f}},
    };
    for (const Case& c : cases) {
        ElementSpec spec;
        spec.w = c.w, spec.h = c.h, spec.originX = c.originX, spec.originY = c.originY;
        auto animation = MakeOneFrame({spec});
        QVAnimationLogic player(parent.get(), animation.get(), "", false);
        EXPECT_EQ(Drawn(player)->getAnchorPoint(), c.anchor) << c.w << "x" << c.h;
    }
}

TEST_F(ElementRender, OpacityFromTheTopByteOfTheColourWord)
{
    // The colour word -1 means no change: its top byte is 255, yet the sprite keeps its 77. Any
    // other word sets the opacity, 0x80 to 128 and 0 to fully transparent.
    struct Case {
        int argb;
        uint8_t before, after;
    } cases[] = {
        {int(0x80FFFFFFu), 255, 128},
        {-1, 77, 77},
        {0, 255, 0},
        {int(0xFF000000u), 0, 255},
    };
    for (const Case& c : cases) {
        ElementSpec spec;
        spec.argb = c.argb;
        auto animation = MakeOneFrame({spec});
        QVAnimationLogic player(parent.get(), nullptr, "", false);
        // Takes the sprite in advance under the key the element will ask for, sheet and image name
        // joined, so that its opacity can be set before drawing.
        engine::Sprite* sprite = player.GetRenderElement("sheet", "sheet_img");
        sprite->setOpacity(c.before);
        // Gives the record back. Without this it would count as taken, and drawing would use a
        // second sprite that the checks below do not look at.
        player.resetFrameInfo();
        // Set again so that the starting value holds whatever the reset does to the sprite.
        sprite->setOpacity(c.before);
        animation->InitElementsInfo(&player, parent.get(), 1, "", 0);
        EXPECT_EQ(sprite->getOpacity(), c.after) << std::hex << c.argb;
    }
}

TEST_F(ElementRender, RotationAndFlipsByTransModeAndFlipMode)
{
    // transMode 1 mirrors sideways and negates the angle, 2 mirrors upside down and gives 180 - 30
    // = 150, 3 does both and gives 180 + 30 = 210. The player's flip toggles the sideways part: 1
    // becomes 0 and 2 becomes 3. An angle of 0 stays 0 in every mode, without the 180, and
    // fractions are cut off, 45.9 to 45.
    struct Case {
        float rotation;
        int transMode;
        bool flip;
        float degrees;
        bool flippedX, flippedY;
    } cases[] = {
        {30, 1, false, -30, true, false},
        {30, 1, true, 30, false, false},
        {30, 2, false, 150, false, true},
        {30, 3, false, 210, true, true},
        {30, 2, true, 210, true, true},
        {0, 2, false, 0, false, true},
        {0, 3, false, 0, true, true},
        {0, 1, true, 0, false, false},
        {0, 0, true, 0, true, false},
        {45.9f, 0, false, 45, false, false},
    };
    for (const Case& c : cases) {
        ElementSpec spec;
        spec.rotation = c.rotation, spec.transMode = c.transMode;
        auto animation = MakeOneFrame({spec});
        QVAnimationLogic player(parent.get(), animation.get(), "", c.flip);
        // Three checks follow for each case; the trace adds the case to the message of whichever
        // one fails.
        SCOPED_TRACE(testing::Message() << "rotation " << c.rotation << " transMode " << c.transMode << " flip "
                                        << c.flip);
        EXPECT_EQ(Drawn(player)->getRotation(), c.degrees);
        EXPECT_EQ(Drawn(player)->isFlippedX(), c.flippedX);
        EXPECT_EQ(Drawn(player)->isFlippedY(), c.flippedY);
    }
}

TEST_F(ElementRender, TheNameSuffixPicksAnotherFrameOfTheSheet)
{
    auto animation = MakeOneFrame({ElementSpec{}});
    engine::LogCapture log;
    QVAnimationLogic player(parent.get(), animation.get(), "_red", false);
    ASSERT_EQ(player.GetPoolCount(), 1);
    // The suffix goes at the end of the full key, so sprites of different suffixes are separate
    // records in the pool.
    EXPECT_EQ(player.GetPooled(0).key, "sheet_img_red");
    // The sheet has no such frame here; the sprite asked for it by its full name.
    EXPECT_TRUE(log.contains("sheet_img_red.png"));
}

TEST_F(ElementRender, AnEmptyResourceNameDrawsNothing)
{
    ElementSpec spec;
    spec.resName = "";
    auto animation = MakeOneFrame({spec});
    QVAnimationLogic player(parent.get(), animation.get(), "", false);
    EXPECT_EQ(player.GetPoolCount(), 0);
}

// An outer animation whose one element shows frame 2 of the nested animation "inner" of the same file.
const char* kNestedFile = R"([
  {"name":"outer","w":100,"h":80,"frames":[{"delay":1,"elements":[
    {"res_dir":"x","res_name":"inner","name":"n","res_type":2,"curFrame":1,"x":10,"y":20,"w":40,"h":30,
     "originX":4,"originY":6,"scaleX":1,"scaleY":0.5,"rotation":90,"transMode":1}]}]},
  {"name":"inner","w":40,"h":30,"frames":[
    {"delay":1,"elements":[{"res_dir":"sheet","res_name":"a","name":"e","x":1,"y":2,"w":4,"h":4,"scaleX":1,"scaleY":1}]},
    {"delay":1,"elements":[{"res_dir":"sheet","res_name":"b","name":"e","x":1,"y":2,"w":4,"h":4,"scaleX":1,"scaleY":1}]}]}
])";

TEST_F(ElementRender, ANestedAnimationShowsOneFrameInsideItsContainer)
{
    animation_test::RegisterGlobal("render_nested", kNestedFile);
    QVAnimation* outer = AnimationManager()->GetAnimation("render_nested@outer");
    ASSERT_NE(outer, nullptr);
    QVAnimationLogic player(parent.get(), outer, "", false);
    // One record for the container and one for the image inside, in that order, since the
    // container must exist before anything can be put in it.
    ASSERT_EQ(player.GetPoolCount(), 2);
    EXPECT_EQ(player.GetPooled(0).key, kNestedContainerKey);
    engine::Sprite* container = Drawn(player, 0);
    EXPECT_EQ(container->getParent(), parent.get());
    EXPECT_EQ(container->getContentSize(), engine::Size(40, 30));
    // transMode 1 mirrored the pivot to 40 - 4 while loading.
    EXPECT_EQ(container->getAnchorPoint(), engine::Vec2(36.f / 40.f, 24.f / 30.f));
    // A container has its mirrored angle brought into the full circle, 360 - 90 = 270, where a
    // plain sprite would be given -90.
    EXPECT_EQ(container->getRotation(), 270.f);
    EXPECT_EQ(container->getScaleY(), 0.5f);
    // The x uses the mirrored pivot, 10 + 36 = 46. The y allows for the height after scaling: -20
    // + 6 - 15 = -29.
    EXPECT_EQ(container->getPosition(), engine::Vec2(10 + 36, -20 + 6 - 0.5f * 30));

    // curFrame counts from 0, unlike GetFrame: 1 picks the second frame, which holds image "b".
    EXPECT_EQ(player.GetPooled(1).key, "sheet_b");
    engine::Sprite* inner = Drawn(player, 1);
    EXPECT_EQ(inner->getParent(), container);
    // Drawn with flip mode transMode ^ 0 = 1 inside the 40-wide nested animation.
    EXPECT_EQ(inner->getPosition(), engine::Vec2(40 - 1 - 0, -2 - 0));
    EXPECT_TRUE(inner->isFlippedX());
}

TEST_F(ElementRender, AMissingNestedAnimationIsLookedUpAgainUntilItExists)
{
    // With res_type 1 the element names another file by its path, and that file is registered only
    // further down.
    animation_test::RegisterGlobal("render_late", R"([{"name":"outer","w":10,"h":10,"frames":[{"delay":1,"elements":[
        {"res_dir":"render_late_second","res_name":"inner","name":"n","res_type":1,"w":10,"h":10,"scaleX":1,"scaleY":1}]}]}])");
    QVAnimation* outer = AnimationManager()->GetAnimation("render_late@outer");
    ASSERT_NE(outer, nullptr);
    engine::LogCapture log;
    QVAnimationLogic player(parent.get(), outer, "", false);
    // Not even a container is taken for a nested animation that cannot be found.
    EXPECT_EQ(player.GetPoolCount(), 0);
    EXPECT_TRUE(log.contains("render_late_second@inner"));

    animation_test::RegisterGlobal("render_late_second", R"([{"name":"inner","w":10,"h":10,"frames":[{"delay":1,"elements":[
        {"res_dir":"sheet","res_name":"late","name":"e","w":2,"h":2,"scaleX":1,"scaleY":1}]}]}])");
    // Draws the same player again without time passing. The failed lookup must not have been
    // remembered, or the animation registered since would never appear.
    player.initAnimationInfo();
    ASSERT_EQ(player.GetPoolCount(), 2);
    EXPECT_EQ(player.GetPooled(1).key, "sheet_late");
}

TEST_F(ElementRender, AnAnimationNestedInsideItselfIsRefused)
{
    // The first file nests "a" directly in itself, the second by way of "b", so comparing an
    // animation with its direct parent would not be enough. The plain image in "a" is there to
    // count how often "a" gets drawn.
    struct Case {
        const char* path;
        const char* json;
    } cases[] = {
        {"render_self", R"([{"name":"a","w":10,"h":10,"frames":[{"delay":1,"elements":[
            {"res_dir":"sheet","res_name":"img","name":"s","w":2,"h":2,"scaleX":1,"scaleY":1},
            {"res_dir":"","res_name":"a","name":"n","res_type":2,"w":10,"h":10,"scaleX":1,"scaleY":1}]}]}])"},
        {"render_cycle", R"([{"name":"a","w":10,"h":10,"frames":[{"delay":1,"elements":[
            {"res_dir":"sheet","res_name":"img","name":"s","w":2,"h":2,"scaleX":1,"scaleY":1},
            {"res_dir":"","res_name":"b","name":"n","res_type":2,"w":10,"h":10,"scaleX":1,"scaleY":1}]}]},
          {"name":"b","w":10,"h":10,"frames":[{"delay":1,"elements":[
            {"res_dir":"","res_name":"a","name":"n","res_type":2,"w":10,"h":10,"scaleX":1,"scaleY":1}]}]}])"},
    };
    for (const Case& c : cases) {
        animation_test::RegisterGlobal(c.path, c.json);
        QVAnimation* a = AnimationManager()->GetAnimation(std::string(c.path) + "@a");
        ASSERT_NE(a, nullptr) << c.path;
        engine::LogCapture log;
        QVAnimationLogic player(parent.get(), a, "", false);
        EXPECT_TRUE(log.contains("nested inside itself")) << c.path;
        int images = 0;
        for (int i = 0; i < player.GetPoolCount(); ++i)
            images += player.GetPooled(i).key == "sheet_img" ? 1 : 0;
        // Exactly one: the outer "a" is drawn normally and only the inner one is refused, before
        // it can draw its image a second time.
        EXPECT_EQ(images, 1) << c.path;
        // Empties the log so that the check after the redraw sees only new lines.
        log.clear();
        player.initAnimationInfo();
        EXPECT_FALSE(log.contains("nested inside itself")) << "logged once: " << c.path;
    }
}

} // namespace
