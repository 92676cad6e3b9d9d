/*
 * Drives the pause panel and the result panel by hand and reads their widgets back. The fixture
 * makes a battle, hang() puts a panel on it, and a test then calls Init, presses buttons and moves
 * time on. Time moves in two ways: the pause panel follows frames(), while the result panel is fed
 * seconds straight through Tick. Records, the tutorial step and recorded sounds are shared state
 * that the tests set first and check afterwards. The last test restarts the screen for each
 * height, so there the battle is made anew.
 */
#include "../ScreenFixture.h"

#include "ObjectEx/QVObjectManager.h"
#include "Scene/GameScene.h"
#include "UI/MyAnimation/NiceGirl.h"
#include "UI/PassCountLayer.h"
#include "UI/SuspendLayer.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"

#include <array>
#include <cmath>
#include <map>
#include <string>

namespace {

// Panels hung on the dialog layer of a battle scene that runs no mission.
class BattlePanelsTest : public game_test::ScreenFixture {
protected:
    // The base SetUp has to come first, because the battle is added to the fixture's scene.
    void SetUp() override
    {
        ScreenFixture::SetUp();
        battle = GameScene::create();
        ASSERT_NE(battle, nullptr);
        scene->addChild(battle);
    }
    void TearDown() override
    {
        // The tutorial step is static and outlives the fixture, so a value left by one test would
        // reach the next one.
        NiceGirl::SetFreshManCurrStep(0);
        ScreenFixture::TearDown();
    }
    // Hands the panel back with its own type, so that a test can create, hang and keep it in one
    // line. The check is an EXPECT because ASSERT_NE returns without a value and cannot stand in a
    // function that returns one.
    template <class Panel>
    Panel* hang(Panel* panel)
    {
        EXPECT_NE(panel, nullptr);
        battle->GetNodeByZOrder(9)->addChild(panel);
        return panel;
    }

    // hang() goes through this pointer, so a test that calls start() again must set it to a new
    // battle before it hangs anything.
    GameScene* battle = nullptr;
};

// The pause test keeps its rest positions in an array of six that runs parallel to this list, so
// both must change together.
const char* const kSliders[] = {"leftPic", "rightPic", "Image_5", "Image_6", "fangqi", "jixu"};

TEST_F(BattlePanelsTest, PauseSlidesEveryWidgetBackToItsRestPosition)
{
    SuspendLayer* panel = hang(SuspendLayer::create());
    // Taken before the first Init, which moves the widgets off screen; read later, these would no
    // longer be the rest positions.
    std::array<engine::Vec2, 6> rest;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        rest[i] = panel->GetWidget(kSliders[i])->getPosition();
    }
    // The second round begins with the widgets where the countdown left them. An Init that took
    // their current place as the rest position would pass round one and fail here.
    for (int round = 0; round < 2; ++round) {
        panel->Init();
        EXPECT_TRUE(panel->isVisible());
        EXPECT_LT(panel->GetWidget("leftPic")->getPositionX(), 0.f);
        EXPECT_GT(panel->GetWidget("jixu")->getPositionX(), 480.f);
        EXPECT_FALSE(panel->GetWidget("zanting")->isVisible());
        frames(40);
        for (std::size_t i = 0; i < rest.size(); ++i) {
            EXPECT_NEAR(panel->GetWidget(kSliders[i])->getPositionX(), rest[i].x, 0.01f) << kSliders[i];
            EXPECT_NEAR(panel->GetWidget(kSliders[i])->getPositionY(), rest[i].y, 0.01f) << kSliders[i];
        }
        EXPECT_TRUE(panel->GetWidget("zanting")->isVisible());
        // A countdown leaves the widgets off screen; the next pause puts them back.
        panel->GoOnTouchEvent(nullptr, ui_layout::TouchEventType::ENDED);
        // At 60 frames a second this is about 3.3 s, longer than the three-second countdown, so
        // the next Init meets a finished one.
        frames(200);
    }
}

TEST_F(BattlePanelsTest, ContinueCountsDownAndResumesAfterThreeSeconds)
{
    SuspendLayer* panel = hang(SuspendLayer::create());
    // Pauses the battle first, so that the checks below can follow IsPause() from true just before
    // the end to false just after it.
    battle->GamePauseAndNoSuspendLayer();
    panel->Init();
    frames(40);
    tap(static_cast<engine::ui::Widget*>(panel->GetWidget("jixu")));
    EXPECT_TRUE(panel->IsCountingDown());
    EXPECT_EQ(soundCalls("playEffect sound/countdown.wav"), 1u);
    frames(1);
    EXPECT_TRUE(panel->GetWidget("x3")->isVisible());
    // A second press while the count runs must not start it again: the sound count stays at one,
    // and the times below still hold when measured from the first press.
    panel->GoOnTouchEvent(nullptr, ui_layout::TouchEventType::ENDED);
    EXPECT_EQ(soundCalls("playEffect sound/countdown.wav"), 1u);
    frames(59); // 1.0 s: the second image and digit
    EXPECT_FALSE(panel->GetWidget("x3")->isVisible());
    EXPECT_TRUE(panel->GetWidget("x2")->isVisible());
    EXPECT_TRUE(panel->GetWidget("2")->isVisible());
    // 1 + 59 + 119 = 179 frames, just short of the 180 that make three seconds. The four frames
    // after it bring 183, so the end is caught between the two without resting on one exact frame.
    frames(119); // 2.98 s
    EXPECT_TRUE(battle->IsPause());
    EXPECT_TRUE(panel->isVisible());
    frames(4); // 3.05 s
    EXPECT_FALSE(battle->IsPause());
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(BattlePanelsTest, GiveUpWorksDuringTheCountdown)
{
    SuspendLayer* panel = hang(SuspendLayer::create());
    battle->GamePauseAndNoSuspendLayer();
    panel->Init();
    frames(40);
    panel->GoOnTouchEvent(nullptr, ui_layout::TouchEventType::ENDED);
    tap(panel->GetWidget("fangqi"));
    // One button sound in all means that the tap on fangqi was answered, and that the continue
    // press before it added none.
    EXPECT_EQ(soundCalls("playEffect sound/button.wav"), 1u);
}

TEST_F(BattlePanelsTest, ResultCountsUpInOneAndAHalfSeconds)
{
    PassCountLayer* panel = hang(PassCountLayer::create());
    EXPECT_EQ(panel->GetScoreAtlas()->getString(), "0");
    panel->Init(100, 7, 1000);
    EXPECT_TRUE(panel->isVisible());
    panel->Tick(0);
    EXPECT_EQ(panel->GetDiamondAtlas()->getString(), "0");
    // Each value is the total times the elapsed part of 1.5 s, cut down and not rounded: after 1.0
    // s, 7 * 2 / 3 = 4.67 shows as 4 and 1000 * 2 / 3 = 666.67 as 666.
    const std::array<std::array<const char*, 3>, 3> steps = {
        {{"33", "2", "333"}, {"66", "4", "666"}, {"100", "7", "1000"}}};
    for (const auto& step : steps) {
        panel->Tick(0.5f);
        EXPECT_EQ(panel->GetDiamondAtlas()->getString(), step[0]);
        EXPECT_EQ(panel->GetKillAtlas()->getString(), step[1]);
        EXPECT_EQ(panel->GetScoreAtlas()->getString(), step[2]);
    }
    // A second Init starts the count over on the same panel. The tick of 2.0 s overshoots the 1.5
    // s, and the counters must stop at their totals: 5 * 2.0 / 1.5 would give 6.
    panel->Init(5, 6, 7);
    panel->Tick(2.0f);
    EXPECT_EQ(panel->GetDiamondAtlas()->getString(), "5");
    EXPECT_EQ(panel->GetScoreAtlas()->getString(), "7");
}

// Each counter of the result panel stands beside the name of what it shows once a won mission opens it: the
// diamonds the player holds, and the kills and score of all missions together.
TEST_F(BattlePanelsTest, ResultCountersAreLabelledAsWhatTheyCount)
{
    // Three different numbers, so that a counter standing beside the wrong label shows up in the
    // comparison.
    DBManager()->SetData(PDS_DIAMOND, 4321);
    DBManager()->SetData(PDS_KILLS, 1234);
    DBManager()->SetData(PDS_SCORE, 56789);
    battle->InitGame(0, false, 1, 0);
    PassCountLayer* panel = battle->GetPassCountLayer();
    ASSERT_NE(panel, nullptr);
    battle->ShowPassCountInfo();
    // The whole count in one step, so the counters hold their final values when they are read.
    panel->Tick(PassCountLayer::kCountSeconds);
    const std::map<std::string, std::string> shown = {
        {"DIAMONDS", "4321"}, {"TOTAL KILLS", "1234"}, {"TOTAL SCORE", "56789"}};
    std::map<std::string, std::string> seen;
    for (const engine::ui::TextAtlas* counter :
         {panel->GetDiamondAtlas(), panel->GetKillAtlas(), panel->GetScoreAtlas()}) {
        // Label and counter are paired by place: they share a parent and their heights differ by
        // less than one unit. A counter without a label leaves an entry out of the map and a
        // second text in its row adds one, so either fails the comparison.
        for (const engine::Node* sibling : counter->getParent()->getChildren()) {
            const auto* label = dynamic_cast<const engine::ui::Text*>(sibling);
            if (label != nullptr && std::abs(label->getPositionY() - counter->getPositionY()) < 1.f) {
                seen[label->getString()] = counter->getString();
            }
        }
    }
    EXPECT_EQ(seen, shown);
    // The battle's planes go before this screen's Director and its textures.
    ObjectManager()->ReleaseAllObjects();
}

TEST_F(BattlePanelsTest, ResultButtonsAnswerDuringTheCountUp)
{
    // Every button gets a new panel, so that what one press does to its panel cannot touch the
    // next case. The tick of 0.2 s leaves the count of 1.5 s still running when the tap comes.
    for (const char* button : {"Button_Jixu", "Button_qianghua", "Button_gb"}) {
        PassCountLayer* panel = hang(PassCountLayer::create());
        panel->Init(100, 7, 1000);
        panel->Tick(0.2f);
        tap(engine::ui::seekWidgetByName(panel->GetRoot(), button));
        panel->removeFromParent();
    }
    EXPECT_EQ(soundCalls("playEffect sound/button.wav"), 3u);
}

TEST_F(BattlePanelsTest, ResultMovesTheTutorialOnlyAtStepFourteen)
{
    PassCountLayer* panel = hang(PassCountLayer::create());
    DBManager()->SetData(PDS_TUTORIAL_DONE, 0);
    // The steps on both sides of 14 must stay as they are; only 14 moves on, to 15.
    for (const auto& [before, after] : {std::pair{13, 13}, std::pair{14, 15}, std::pair{15, 15}}) {
        NiceGirl::SetFreshManCurrStep(before);
        panel->Init(1, 1, 1);
        EXPECT_EQ(NiceGirl::GetFreshManCurrStep(), after) << before;
    }
    // Once the tutorial is recorded as done, even step 14 stays put.
    DBManager()->SetData(PDS_TUTORIAL_DONE, 1);
    NiceGirl::SetFreshManCurrStep(14);
    panel->Init(1, 1, 1);
    EXPECT_EQ(NiceGirl::GetFreshManCurrStep(), 14);
}

} // namespace

namespace {

// Adds nothing to its base, but gives the pictures a suite name of their own, by which a test
// filter can pick them or leave them out.
class BattlePanelPictures : public BattlePanelsTest {};

// Pictures of the panels, for a person to look at (build/screenshots/): the result panel at the largest counts of
// play and the pause panel's countdown at each of its digits.
TEST_F(BattlePanelPictures, ResultAndCountdownAtBothDesignHeights)
{
    for (float height : {800.f, 854.f}) {
        start(480, height, true);
        battle = GameScene::create();
        ASSERT_NE(battle, nullptr);
        scene->addChild(battle);
        const std::string size = "480x" + std::to_string(int(height));
        PassCountLayer* result = hang(PassCountLayer::create());
        result->Init(9999999, 9999999, 9999999);
        result->Tick(PassCountLayer::kCountSeconds);
        // The first picture tells whether there is a renderer at all. GTEST_SKIP leaves the test
        // here, so the later calls need no check of their own.
        if (!saveScreenshot("result_" + size)) {
            GTEST_SKIP() << "no offscreen renderer";
        }
        result->removeFromParent();
        SuspendLayer* pause = hang(SuspendLayer::create());
        pause->Init();
        frames(40);
        saveScreenshot("pause_" + size);
        pause->GoOnTouchEvent(nullptr, ui_layout::TouchEventType::ENDED);
        for (const char* digit : {"3", "2", "1"}) {
            frames(6);
            saveScreenshot(std::string("pause_countdown_") + digit + "_" + size);
            frames(42);
        }
        pause->removeFromParent();
    }
}

} // namespace
