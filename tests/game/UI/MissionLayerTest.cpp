/*
 * Tests the mission choice screen in both its modes, normal missions and bosses. Progress is
 * written to the records, show() makes the screen read it for one mode, and the tests then look at
 * the page, the selection ring, the name plates and the boss previews. Most presses go straight to
 * the touch handlers instead of through taps. Indices count from 0 while missions and progress
 * count from 1, so progress 6 selects index 5.
 */
#include "../ScreenFixture.h"

#include "Animation/QVAnimationLogic.h"
#include "UI/MissionLayer.h"
#include "UI/MyAnimation/NiceGirl.h"

#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

class MissionLayerTest : public game_test::ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        open();
    }
    void TearDown() override
    {
        NiceGirl::SetFreshManCurrStep(0);
        // The mode flag and the tutorial step live outside the fixture and would otherwise carry
        // over into the next test.
        DBManager()->SetBossMission(false);
        ScreenFixture::TearDown();
    }
    void open()
    {
        screen = MissionLayer::create();
        ASSERT_NE(screen, nullptr);
        scene->addChild(screen);
        ASSERT_TRUE(screen->Init());
    }
    // The mode is set in the records as well as passed to InitData, so the two agree. Tick(0) then
    // refreshes the widgets without letting any time pass.
    void show(bool boss)
    {
        DBManager()->SetBossMission(boss);
        screen->InitData(boss);
        screen->Tick(0);
    }
    // Gives the index of the one visible ring, or -1 if none is. A second visible ring fails the
    // check inside the loop.
    int visibleRing() const
    {
        int visible = -1;
        for (std::size_t j = 0; j < screen->GetRingNodes().size(); ++j) {
            if (screen->GetRingNodes()[j]->isVisible()) {
                EXPECT_EQ(visible, -1);
                visible = static_cast<int>(j);
            }
        }
        return visible;
    }
    int unlockedPlates() const
    {
        int unlocked = 0;
        for (const auto* plate : screen->GetNamePlates()) {
            // The lock is told from the picture's name: a plate counts as unlocked, adding 1, when
            // its texture name has no "lock" in it.
            unlocked += plate->getTextureName().find("lock") == std::string::npos;
        }
        return unlocked;
    }
    MissionLayer* screen = nullptr;
};

TEST_F(MissionLayerTest, AFreshRecordOpensOnTheFirstMission)
{
    EXPECT_EQ(screen->GetMissionCount(), 12);
    EXPECT_EQ(screen->GetPageView()->getPageCount(), 4);
    show(false);
    EXPECT_EQ(screen->GetPageView()->getCurrentPageIndex(), 0);
    EXPECT_EQ(screen->GetSelectedIndex(), 0);
    EXPECT_EQ(visibleRing(), 0);
    EXPECT_EQ(unlockedPlates(), 1);
    EXPECT_TRUE(screen->GetPageDots()[0]->isVisible());
    EXPECT_FALSE(screen->GetPageDots()[1]->isVisible());
    // Index 4 is mission 5, still locked in a fresh record, so the go button must answer with the
    // hint instead of a start.
    screen->StarTouchEvent(nullptr, ui_layout::TouchEventType::ENDED, 4);
    screen->GoOnTouchEvent(nullptr, ui_layout::TouchEventType::ENDED);
    EXPECT_TRUE(screen->GetHint()->isVisible());
    // 1.19 s and then 1.21 s in all: the two ticks close in on the moment the hint goes, at about
    // 1.2 s.
    screen->Tick(1.19f);
    EXPECT_TRUE(screen->GetHint()->isVisible());
    screen->Tick(0.02f);
    EXPECT_FALSE(screen->GetHint()->isVisible());
}

TEST_F(MissionLayerTest, EachPageHasItsOwnDotAndOnlyItsDotIsLit)
{
    const int pages = screen->GetPageView()->getPageCount();
    ASSERT_EQ(static_cast<int>(screen->GetPageDots().size()), pages);
    for (int j = 1; j < pages; ++j) {
        EXPECT_GT(screen->GetPageDots()[j]->getPositionX(), screen->GetPageDots()[j - 1]->getPositionX())
            << "the dots stand in page order, " << j;
    }
    show(false);
    for (int page = 0; page < pages; ++page) {
        // No frames run between the press and this check, so the page index and the dots must
        // change with the press itself and not when a scroll ends.
        ASSERT_EQ(screen->GetPageView()->getCurrentPageIndex(), page);
        for (int j = 0; j < pages; ++j) {
            EXPECT_EQ(screen->GetPageDots()[j]->isVisible(), j == page) << "page " << page << ", dot " << j;
        }
        screen->ToRightTouchEvent(nullptr, ui_layout::TouchEventType::ENDED);
    }
}

TEST_F(MissionLayerTest, TheProgressPicksThePageAndTheMission)
{
    // With three missions to a page, index 5 is on page 5 / 3 = 1 and index 11 on page 3. The boss
    // row keeps normal progress at 6, so a screen that read the wrong record would land on page 1
    // instead of 0.
    const struct {
        bool boss;
        int normal, bossProgress;
        int page, selected, unlocked;
    } cases[] = {
        {false, 6, 1, 1, 5, 6},
        {true, 6, 2, 0, 1, 2},
        {false, 12, 1, 3, 11, 12},
    };
    for (const auto& c : cases) {
        DBManager()->SetData(PDS_MISSION_PROGRESS, c.normal);
        DBManager()->SetData(PDS_BOSS_PROGRESS, c.bossProgress);
        show(c.boss);
        EXPECT_EQ(screen->GetPageView()->getCurrentPageIndex(), c.page) << c.normal;
        EXPECT_EQ(screen->GetSelectedIndex(), c.selected) << c.normal;
        EXPECT_EQ(unlockedPlates(), c.unlocked) << c.normal;
    }
}

TEST_F(MissionLayerTest, ProgressOutsideTheMissionsNeverReadsPastTheLists)
{
    // Gives the indices -1, 12 and 999 against a list that runs from 0 to 11. The loop has no
    // checks of its own; it passes by getting through the calls.
    for (int progress : {0, 13, 1000}) {
        DBManager()->SetData(PDS_MISSION_PROGRESS, progress);
        show(false);
        screen->SetMissonInfo(progress - 1);
        screen->Tick(0.1f);
        screen->GoOnTouchEvent(nullptr, ui_layout::TouchEventType::ENDED);
    }
    DBManager()->SetData(PDS_MISSION_PROGRESS, 13);
    // Made visible first, so that the hidden state below can only come from show() with a progress
    // past the last mission.
    screen->setVisible(true);
    show(false);
    EXPECT_FALSE(screen->isVisible());
}

TEST_F(MissionLayerTest, LockedBossesAreDarkAndUnlockedOnesShowTheirStrength)
{
    DBManager()->SetData(PDS_MISSION_PROGRESS, 2);
    show(false);
    screen->StarTouchEvent(nullptr, ui_layout::TouchEventType::ENDED, 4);
    // Kept to compare with later: choosing the same boss again must find this same animation and
    // not a new one.
    QVAnimationLogic* locked = screen->GetBossAnimations()[4];
    ASSERT_NE(locked, nullptr);
    EXPECT_EQ(screen->GetBossInfoNode()->getChildrenCount(), 3u);
    EXPECT_TRUE(screen->GetBossNodes()[4]->isVisible());
    EXPECT_FALSE(screen->GetBossNodes()[1]->isVisible());
    screen->StarTouchEvent(nullptr, ui_layout::TouchEventType::ENDED, 0);
    const auto& info = screen->GetBossInfoNode()->getChildren();
    // Still three after another choice, so the old texts are replaced and not added to.
    ASSERT_EQ(info.size(), 3u);
    // The pip frame holds hp + attack + speed pips of mission 1 (2, 1, 2 in the default table).
    int pips = 0;
    // Counts only the images in the frame, which is the last child: 2 + 1 + 2 = 5 pips.
    for (const engine::Node* child : info.back()->getChildren()) {
        pips += dynamic_cast<const engine::ui::ImageView*>(child) != nullptr;
    }
    EXPECT_EQ(pips, 5);
    screen->StarTouchEvent(nullptr, ui_layout::TouchEventType::ENDED, 4);
    EXPECT_EQ(screen->GetBossAnimations()[4], locked);
    EXPECT_EQ(screen->GetBossInfoNode()->getChildrenCount(), 3u);
    EXPECT_EQ(soundCalls("playEffect sound/star_select.wav"), 3u);
}

// A boss's texts and lock plates lie over every boss picture, also over one first shown after them.
TEST_F(MissionLayerTest, TheBossTextsLieOverTheBossPictures)
{
    DBManager()->SetData(PDS_MISSION_PROGRESS, 1);
    show(false);
    screen->StarTouchEvent(nullptr, ui_layout::TouchEventType::ENDED, 2);
    engine::Node* info = screen->GetBossInfoNode();
    ASSERT_NE(info, nullptr);
    engine::Node* panel = info->getParent();
    // After sorting, the list is in drawing order, so a smaller position means lying further
    // below.
    panel->sortAllChildren();
    const auto& drawn = panel->getChildren();
    const auto infoAt = std::find(drawn.begin(), drawn.end(), info);
    // Mission 1 is the one chosen on opening, and mission 3 was first shown by the press above,
    // after the texts were there; both orders of arrival are covered.
    for (int mission : {0, 2}) {
        const auto previewAt = std::find(drawn.begin(), drawn.end(), screen->GetBossNodes()[std::size_t(mission)]);
        ASSERT_NE(previewAt, drawn.end()) << mission;
        EXPECT_LT(previewAt - drawn.begin(), infoAt - drawn.begin()) << "the picture of mission " << mission + 1;
    }
}

// The screen serves both modes; its title says which one the player opened.
TEST_F(MissionLayerTest, TheTitleNamesTheMode)
{
    // Walks the tree with a stack of its own and collects the texts that can be seen. A hidden
    // node is dropped with all below it, so a title that is there but hidden does not count.
    auto titles = [this] {
        std::set<std::string> shown;
        std::vector<const engine::Node*> pending(screen->getChildren().begin(), screen->getChildren().end());
        while (!pending.empty()) {
            const engine::Node* node = pending.back();
            pending.pop_back();
            if (!node->isVisible()) {
                continue;
            }
            if (const auto* text = dynamic_cast<const engine::ui::Text*>(node)) {
                shown.insert(text->getString());
            }
            pending.insert(pending.end(), node->getChildren().begin(), node->getChildren().end());
        }
        return shown;
    };
    show(false);
    const std::set<std::string> missions = titles();
    show(true);
    const std::set<std::string> bosses = titles();
    EXPECT_EQ(missions.count("SELECT MISSION"), 1u);
    EXPECT_EQ(bosses.count("SELECT MISSION"), 0u);
    EXPECT_EQ(bosses.count("BOSS RUSH"), 1u);
    EXPECT_EQ(missions.count("BOSS RUSH"), 0u);
}

TEST_F(MissionLayerTest, ArrowsStopAtTheEnds)
{
    show(false);
    screen->ToLeftTouchEvent(nullptr, ui_layout::TouchEventType::ENDED);
    EXPECT_EQ(screen->GetPageView()->getCurrentPageIndex(), 0);
    // Five presses for three possible moves from page 0 to 3. The two beyond the end still sound,
    // as does the one to the left: 1 + 5 = 6.
    for (int i = 0; i < 5; ++i) {
        screen->ToRightTouchEvent(nullptr, ui_layout::TouchEventType::ENDED);
        frames(20);
    }
    EXPECT_EQ(screen->GetPageView()->getCurrentPageIndex(), 3);
    EXPECT_EQ(soundCalls("playEffect sound/button.wav"), 6u);
}

TEST_F(MissionLayerTest, ARisingProgressUnlocksThePlateOnTheNextTick)
{
    show(false);
    // The screen is hidden on purpose: its Tick has to pick up the new progress even then.
    screen->setVisible(false);
    DBManager()->SetData(PDS_MISSION_PROGRESS, 2);
    // Writing the record alone changes no plate; that takes the next Tick.
    EXPECT_EQ(unlockedPlates(), 1);
    screen->Tick(0.016f);
    EXPECT_EQ(unlockedPlates(), 2);
}

TEST_F(MissionLayerTest, StartingMissionOneMovesTheTutorialOnlyInNormalMode)
{
    DBManager()->SetData(PDS_TUTORIAL_DONE, 0);
    // The step is set back to 3 in each round. Normal mode moves it to 4 and boss mode must leave
    // it at 3, though both start the first mission.
    for (const auto& [boss, after] : {std::pair{false, 4}, std::pair{true, 3}}) {
        NiceGirl::SetFreshManCurrStep(3);
        show(boss);
        screen->GoOnTouchEvent(nullptr, ui_layout::TouchEventType::ENDED);
        EXPECT_EQ(NiceGirl::GetFreshManCurrStep(), after) << boss;
        EXPECT_FALSE(screen->GetHint()->isVisible());
    }
}

TEST_F(MissionLayerTest, PicturesAtBothDesignHeights)
{
    for (const auto& [w, h] : {std::pair{480.f, 800.f}, std::pair{480.f, 854.f}}) {
        start(w, h, true);
        open();
        // start() and open() give a new screen for each height, and the progress goes in before
        // show(), which reads it.
        DBManager()->SetData(PDS_MISSION_PROGRESS, 2);
        show(false);
        frames(30);
        const std::string size = std::to_string(int(w)) + "x" + std::to_string(int(h));
        if (!saveScreenshot("missions_" + size)) {
            GTEST_SKIP() << "no offscreen renderer";
        }
        // With progress 2 only the indices 0 and 1 are open, so index 2 gives the locked view.
        screen->StarTouchEvent(nullptr, ui_layout::TouchEventType::ENDED, 2);
        frames(10);
        saveScreenshot("missions_locked_" + size);
        show(true);
        frames(10);
        saveScreenshot("missions_boss_" + size);
    }
}

} // namespace
