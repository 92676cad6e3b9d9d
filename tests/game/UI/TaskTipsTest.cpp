/*
 * Runs the task banner through its full cycle in 1/60 s frames: parked above the screen, sliding
 * in, staying, sliding out, hidden. Each test adds a hidden banner to the fixture's scene, starts
 * it with Init and reads position, text and visibility between frame steps. Frame counts add up
 * within a test, so changing one shifts every later check.
 */
#include "../ScreenFixture.h"

#include "UI/TaskTips.h"

#include "engine/scene/Label.h"

namespace {

class TaskTipsTest : public game_test::ScreenFixture {
protected:
    TaskTips* makeToast()
    {
        TaskTips* toast = TaskTips::create();
        EXPECT_NE(toast, nullptr);
        // Hidden first, so that a visible banner later proves Init showed it.
        toast->setVisible(false);
        scene->addChild(toast, 11);
        return toast;
    }
    static float restY(const TaskTips* toast, float height) { return height + toast->GetBannerHeight() / 2; }
};

TEST_F(TaskTipsTest, WaitsJustAboveTheTopEdge)
{
    for (const auto& [w, h] : {std::pair{480.f, 800.f}, std::pair{480.f, 854.f}}) {
        start(w, h);
        TaskTips* toast = makeToast();
        EXPECT_GT(toast->GetBannerHeight(), 0.f);
        EXPECT_EQ(toast->getPosition(), engine::Vec2(w / 2, restY(toast, h)));
    }
}

TEST_F(TaskTipsTest, SlidesInStaysAndSlidesOut)
{
    TaskTips* toast = makeToast();
    const float rest = restY(toast, 800);
    const float shown = rest - toast->GetBannerHeight();
    toast->Init("First Flight");
    EXPECT_TRUE(toast->isVisible());
    EXPECT_EQ(toast->GetBannerText()->getString(), "First Flight");
    frames(49); // 0.8 s and a frame: fully in
    EXPECT_NEAR(toast->getPositionY(), shown, 0.01f);
    frames(30); // within the 0.5 s stay
    EXPECT_NEAR(toast->getPositionY(), shown, 0.01f);
    frames(48); // 2.05 s and a little: out and hidden
    EXPECT_NEAR(toast->getPositionY(), rest, 0.01f);
    EXPECT_FALSE(toast->isVisible());
}

TEST_F(TaskTipsTest, ASecondNameOnlyReplacesTheText)
{
    TaskTips* toast = makeToast();
    toast->Init("one");
    frames(30);
    toast->Init("two");
    EXPECT_EQ(toast->GetBannerText()->getString(), "two");
    frames(95); // 125 frames in all: past 2.05 s from the first call
    EXPECT_FALSE(toast->isVisible());
    EXPECT_NEAR(toast->getPositionY(), restY(toast, 800), 0.01f);
    // Another second shows that the second name queued no run of its own.
    frames(60);
    EXPECT_FALSE(toast->isVisible());
}

} // namespace
