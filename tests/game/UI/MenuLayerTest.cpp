/*
 * Tests the hangar screen: its four pages of planes, the firing demo, the diamonds, the task badge
 * and the arrows. The fixture parses the shooter data, then opens the menu through open(), which
 * tests call again when they need one built on changed records or a new screen. Demo and labels
 * are moved on by calling Tick on the menu, while page scrolling needs frames(). Planes live in
 * the shared object manager and have to be cleared apart from the menu.
 */
#include "../ScreenFixture.h"

#include "ObjectEx/Plane/QVPlayerPlane.h"
#include "ObjectEx/QVObjectManager.h"
#include "UI/MenuLayer.h"
#include "UI/MyAnimation/NiceGirl.h"
#include "UI/TaskTips.h"

#include "Action/ActionManager.h"
#include "Animation/AnimationManager.h"
#include "Shooter/QVShooterManager.h"

#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"

namespace {

class MenuLayerTest : public game_test::ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        ShooterManager()->ParseShootersData();
        open();
    }
    void TearDown() override
    {
        NiceGirl::SetFreshManCurrStep(0);
        ObjectManager()->CleanAllObject();
        ObjectManager()->ReleaseAllObjects();
        ScreenFixture::TearDown();
    }
    // Points menu at a new layer but does not remove the old one; a test that reopens on the same
    // scene does that first.
    void open()
    {
        menu = MenuLayer::create();
        ASSERT_NE(menu, nullptr);
        scene->addChild(menu);
        menu->Init();
    }
    int page() const { return menu->GetPageView()->getCurrentPageIndex(); }
    // Takes a page index from 0 to 3, which is not the plane's resource id: page 3 holds id 4.
    QVPlayerPlane* plane(int p) const { return menu->GetDemoPlanes()[static_cast<std::size_t>(p)]; }
    // Reads number images and plain texts alike. The name must belong to one of the two, as the
    // second cast is not checked.
    std::string text(const char* name) const
    {
        if (auto* atlas = dynamic_cast<engine::ui::TextAtlas*>(menu->GetWidget(name))) {
            return atlas->getString();
        }
        return dynamic_cast<engine::ui::Text*>(menu->GetWidget(name))->getString();
    }
    // Ticks the menu alone, in whole frames, so the time run is rounded up to the next frame.
    void tickFor(float seconds)
    {
        for (float t = 0; t < seconds; t += kFrame) {
            menu->Tick(kFrame);
        }
    }

    MenuLayer* menu = nullptr;
};

TEST_F(MenuLayerTest, FourPagesEachWithItsPlaneAndSixWings)
{
    ASSERT_EQ(menu->GetDemoPlanes().size(), 4u);
    EXPECT_EQ(menu->GetPageView()->getPageCount(), 4);
    const int ids[] = {0, 1, 2, 4};
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(plane(p)->GetResID(), ids[p]);
    }
    EXPECT_EQ(page(), 0);
    EXPECT_EQ(text("gongjili"), "40");
    EXPECT_EQ(text("zhuanhuanlv"), "50%");
}

TEST_F(MenuLayerTest, TheDemoClimbsTheLevelsAndStartsOver)
{
    // Times count from the start, and each turn of the loop ticks only the difference, such as
    // 0.85 - 0.75 = 0.1 s. The points keep clear of the moments the level changes, so rounding to
    // whole frames does not matter.
    const struct {
        float until;
        int level;
    } timeline[] = {{0.75f, 0}, {0.85f, 1}, {1.7f, 2}, {2.5f, 3}, {3.3f, 4}, {5.1f, 4}, {5.4f, 0}};
    float now = 0;
    for (const auto& point : timeline) {
        tickFor(point.until - now);
        now = point.until;
        EXPECT_EQ(plane(0)->GetLevel(), point.level) << point.until;
    }
}

TEST_F(MenuLayerTest, PausedDemoStaysStillAndCatchesUpAfter)
{
    // In two seconds a running demo would be at level 2. Here it must stay at 0, and the new
    // diamond count must not show until calcUIState() lets the menu go on.
    menu->StopAllPlaneShoot();
    DBManager()->SetData(PDS_DIAMOND, 77);
    tickFor(2);
    EXPECT_EQ(plane(0)->GetLevel(), 0);
    EXPECT_EQ(text("jinbi"), "0");
    menu->calcUIState();
    menu->Tick(kFrame);
    EXPECT_EQ(text("jinbi"), "77");
    menu->ShowMyCurrCoin(-5);
    EXPECT_EQ(text("jinbi"), "0");
}

TEST_F(MenuLayerTest, TheBadgeFollowsTheClaimableCount)
{
    TaskMgr()->CreatTaskOption();
    engine::ui::Widget* badge = menu->GetWidget("Image_RenWuTiShi");
    EXPECT_FALSE(badge->isVisible());
    TaskMgr()->DoneTaskOption(1);
    TaskMgr()->DoneTaskOption(2);
    menu->Tick(kFrame);
    EXPECT_TRUE(badge->isVisible());
    // One of two finished tasks is claimed, so one is left and the badge stays; it goes only when
    // the count reaches zero.
    TaskMgr()->Reward(1);
    menu->Tick(kFrame);
    EXPECT_TRUE(badge->isVisible());
    TaskMgr()->Reward(2);
    menu->Tick(kFrame);
    EXPECT_FALSE(badge->isVisible());
}

TEST_F(MenuLayerTest, PagesAndArrows)
{
    // Pages run from 0 to 3, so both calls lie just outside and must leave the page alone.
    menu->InitData(-1);
    menu->InitData(4);
    EXPECT_EQ(page(), 0);
    menu->InitData(0);
    EXPECT_TRUE(menu->IsPageSettled());
    tap(menu->GetLeftArea());
    frames(30);
    EXPECT_EQ(page(), 0);
    // A change of page scrolls, and it counts as settled only when the scroll is over; 30 frames
    // give it half a second.
    menu->InitData(2);
    EXPECT_FALSE(menu->IsPageSettled());
    frames(30);
    EXPECT_EQ(page(), 2);
    EXPECT_TRUE(menu->IsPageSettled());
    EXPECT_EQ(text("gongjili"), "80");
    tap(menu->GetRightArea());
    frames(30);
    EXPECT_EQ(page(), 3);
    EXPECT_EQ(text("gongjili"), "100");
    EXPECT_EQ(text("zhuanhuanlv"), "100%");
    tap(menu->GetRightArea());
    frames(30);
    EXPECT_EQ(page(), 3);
    // All three taps sound, also the two at the first and last page that turn nothing.
    EXPECT_EQ(soundCalls("playEffect sound/button.wav"), 3u);
}

TEST_F(MenuLayerTest, ALaterTutorialOpensOnTheLastPage)
{
    ObjectManager()->CleanAllObject();
    // The step has to be recorded before open(), as the page is chosen while the new menu is set
    // up.
    DBManager()->SetData(PDS_TUTORIAL_STEP, 15);
    menu->removeFromParent();
    open();
    frames(30);
    EXPECT_EQ(page(), 3);
}

TEST_F(MenuLayerTest, PicturesAtBothDesignHeights)
{
    for (const auto& [w, h] : {std::pair{480.f, 800.f}, std::pair{480.f, 854.f}}) {
        ObjectManager()->CleanAllObject();
        ObjectManager()->ReleaseAllObjects();
        start(w, h, true);
        ShooterManager()->ParseShootersData();
        open();
        DBManager()->SetData(PDS_DIAMOND, 2500);
        // One second in which menu, objects and screen are moved on together, so that the demo's
        // shots are in flight in the picture.
        for (int i = 0; i < 60; ++i) {
            menu->Tick(kFrame);
            ObjectManager()->Tick(kFrame);
            frames(1);
        }
        const std::string size = std::to_string(int(w)) + "x" + std::to_string(int(h));
        if (!saveScreenshot("hangar_" + size)) {
            GTEST_SKIP() << "no offscreen renderer";
        }
        // An achievement's toast at its lowest, over the hangar's top row.
        TaskTips* toast = TaskTips::create();
        ASSERT_NE(toast, nullptr);
        scene->addChild(toast);
        toast->setVisible(false);
        toast->Init("Mechanic");
        frames(50);
        saveScreenshot("hangar_toast_" + size);
        toast->removeFromParent();
    }
}

} // namespace
