// A new player's way to the second plane, in process and headless: the game starts from an empty writable folder
// on the built default data at 480x800 (and at 480x854, where the guide marks its buttons by another table), its
// frames stepped at 1/60 s, and it is answered only by touches on what is shown. The tutorial takes the first plane
// through mission 1 and the upgrade lesson; then the hangar is swiped to the second plane, mission 1 is flown again
// with it by the pilot, the result panel is left by its button and one part level is bought. The saved record is
// read back after the game is gone. Every step checks the screen by the widgets a player can see, so a failure
// names the place where the path broke.
//
// With QV_PATH_SCREENSHOTS naming a folder, frames are drawn offscreen and each step leaves a picture there.
#include "game/Scene/SceneFixture.h"
#include "host/Pilot.h"
#include "support/Finger.h"

#include "ObjectEx/Plane/QVPlayerPlane.h"
#include "ObjectEx/QVObjectManager.h"
#include "Scene/GameScene.h"
#include "UI/Login.h"
#include "UI/MenuLayer.h"
#include "UI/MissionLayer.h"
#include "UI/MyAnimation/NiceGirl.h"
#include "UI/UpgradeLayer.h"

#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TextRasterizer.h"
#include "engine/scene/sdl/TtfTextRasterizer.h"
#include "engine/ui/ShownWidget.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/Widget.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace {

using engine::Vec2;

constexpr unsigned kPilotSeed = 7;
// Frames for the start-up (the loading thread runs beside them) and for one battle of mission 1 with its result.
constexpr int kStartUpFrames = 200000;
constexpr int kBattleFrames = 30000;
constexpr int kScreenFrames = 600;
// Its own finger id: the pilot drags with 1 and taps with 2.
constexpr int kFingerId = 5;

constexpr int kSecondPlane = 1;
constexpr int kFirstPlane = 0;

// The button each highlighting step of the tutorial marks; the player taps it through the hole.
const std::map<int, std::string> kHighlighted = {
    {1, "guanqiaBTN"},     {3, "GoOnBtn"},         {8, "Button_protect"}, {11, "Button_bomb"},
    {16, "Button_qianghua"}, {17, "CheckBox_wing"}, {18, "Button_upgrade"},
};

// Widgets that tell one screen from another, named in failure messages.
const char* const kLandmarks[] = {"Button_lingqu", "Button_queding", "guanqiaBTN", "qianghuaBTN", "GoOnBtn",
                                  "Button_protect", "setname_sure", "rankup_continue", "Button_gb",
                                  "Button_upgrade"};

class SecondPlanePath : public SceneFixture, public testing::WithParamInterface<int> {
protected:
    engine::Size frameSize() const override { return engine::Size(480, float(GetParam())); }

    void SetUp() override
    {
        if (const char* dir = std::getenv("QV_PATH_SCREENSHOTS"); dir != nullptr && *dir != '\0') {
            shotDir = (std::filesystem::path(dir) / std::to_string(GetParam())).string();
            std::filesystem::create_directories(shotDir);
            renderer = engine::SdlRenderer::createOffscreen(480, GetParam());
            ASSERT_NE(renderer, nullptr);
            engine::Director::getInstance()->setRenderer(renderer.get());
            engine::TextRasterizer::setInstance(std::make_unique<engine::TtfTextRasterizer>());
        }
        SceneFixture::SetUp();
    }

    void TearDown() override
    {
        SceneFixture::TearDown();
        if (renderer) {
            engine::TextRasterizer::setInstance(nullptr);
            renderer.reset();
        }
    }

    engine::Node* screen() const { return engine::Director::getInstance()->getRunningScene(); }
    bool shown(const std::string& name) const { return engine::ui::findShownWidget(screen(), name) != nullptr; }
    NiceGirl* guide() const { return main()->GetNiceGirl(); }
    bool guideAsks() const { return guide()->isVisible() && guide()->IsListening(); }
    bool guideHighlights() const
    {
        const engine::Node* frame = guide()->GetHighlightFrame();
        return guideAsks() && frame != nullptr && frame->isVisible();
    }

    // What a player sees, for failure messages.
    std::string where() const
    {
        std::string text = "shown:";
        for (const char* name : kLandmarks) {
            if (shown(name)) {
                text += std::string(" ") + name;
            }
        }
        text += main()->GetGameScene() != nullptr ? "; in battle" : "; no battle";
        if (guideAsks()) {
            text += "; the guide at step " + std::to_string(NiceGirl::GetFreshManCurrStep()) +
                    (guideHighlights() ? " marks a button" : " talks");
        }
        return text;
    }

    // Frames until the condition holds, as fast as they go.
    bool until(const std::function<bool()>& condition, int limit = kScreenFrames)
    {
        for (int i = 0; i < limit && !condition(); ++i) {
            frame();
        }
        return condition();
    }

    void shot(const std::string& name)
    {
        if (renderer) {
            frame();
            EXPECT_TRUE(renderer->saveScreenshot((std::filesystem::path(shotDir) / (name + ".png")).string()));
        }
    }

    // A talk goes on with a tap on it; a marked button is tapped where it shows through the highlight. Then the
    // frames until the guide has moved on, which a button may take a frame or two to ask for.
    void answerGuide()
    {
        const int step = NiceGirl::GetFreshManCurrStep();
        if (guideHighlights()) {
            const auto marked = kHighlighted.find(step);
            ASSERT_NE(marked, kHighlighted.end()) << "a highlight at step " << step << "; " << where();
            const engine::ui::Widget* button = engine::ui::findShownWidget(screen(), marked->second);
            ASSERT_NE(button, nullptr) << "step " << step << " marks " << marked->second << "; " << where();
            const engine::Rect box = guide()->GetHighlightFrame()->getBoundingBox();
            const engine::Rect hole(guide()->convertToWorldSpace(box.origin), box.size);
            EXPECT_TRUE(hole.containsPoint(engine::ui::centreOnScreen(button)))
                << "the highlight of step " << step << " misses " << marked->second;
            finger.tap(button);
        } else {
            const engine::Size size = engine::Director::getInstance()->getWinSize();
            finger.tap(Vec2(size.width / 2, size.height / 2));
        }
        ASSERT_TRUE(until([&] { return NiceGirl::GetFreshManCurrStep() != step || !guideAsks(); }))
            << "the guide stays at step " << step << "; " << where();
    }

    // Answers the guide until the tutorial has reached `step`.
    void answerGuideUntil(int step)
    {
        while (!HasFatalFailure() && NiceGirl::GetFreshManCurrStep() < step) {
            ASSERT_TRUE(until([this] { return guideAsks(); }))
                << "waiting for the guide's step " << step << "; " << where();
            answerGuide();
        }
        EXPECT_EQ(NiceGirl::GetFreshManCurrStep(), step) << where();
    }

    // The battle, flown by the pilot, until the result panel shows; the guide and the dialogs over the battle are
    // answered on the way, the name with the one the dialog offers.
    void flyToResult(host::Pilot& pilot)
    {
        for (int i = 0; i < kBattleFrames; ++i) {
            ASSERT_NE(main()->GetGameScene(), nullptr) << "the battle ended without its result panel; " << where();
            if (shown("Button_gb")) {
                return;
            }
            if (guideAsks()) {
                answerGuide();
                continue;
            }
            if (finger.tapShown("setname_sure") || finger.tapShown("rankup_continue")) {
                continue;
            }
            pilot.step(kFrame);
            frame();
        }
        FAIL() << "no result panel after " << kBattleFrames << " frames; " << where();
    }

    void swipeLeft(engine::ui::Widget* view)
    {
        const Vec2 centre = engine::ui::centreOnScreen(view);
        finger.drag(centre + Vec2(110, 0), centre - Vec2(110, 0), 12);
    }

    // A tap on each hangar button that the login panel's own widgets leave uncovered.
    void tapTheHangarBeneathTheLogin()
    {
        for (engine::ui::Widget* button : testing_support::pressableWidgets(main()->GetMenuLayer())) {
            const Vec2 at = engine::ui::centreOnScreen(button);
            if (!testing_support::panelButtonAt(main()->GetLogin(), at)) {
                finger.tap(at);
                until([] { return false; }, 30);
            }
        }
        EXPECT_FALSE(main()->GetMissionLayer()->isVisible()) << where();
    }

    static int atlasNumber(const engine::ui::TextAtlas* atlas) { return std::atoi(atlas->getString().c_str()); }

    testing_support::Finger finger{[this] { frame(); }, kFingerId};
    std::unique_ptr<engine::SdlRenderer> renderer;
    std::string shotDir;
};

TEST_P(SecondPlanePath, FreshInstallToTheSecondPlaneMissionOneAndAnUpgrade)
{
    // A new player: the prologue, skipped once its skip button shows.
    launch();
    ASSERT_TRUE(until([this] { return main()->IsStoryPlaying(); }, kStartUpFrames)) << "no prologue";
    const engine::Node* skip = nullptr;
    ASSERT_TRUE(until([&] {
        skip = main()->GetStoryNode(STORY_SKIP_MOVING);
        return skip != nullptr && skip->isVisible();
    })) << "the prologue shows no skip button";
    shot("01_prologue");
    const engine::Rect skipBox = skip->getBoundingBox();
    finger.tap(skip->getParent()->convertToWorldSpace(Vec2(skipBox.getMidX(), skipBox.getMidY())));
    ASSERT_TRUE(until([this] { return main()->GetStoryStep() == STORY_RUNNING; }, kStartUpFrames))
        << "start-up did not finish after the prologue";

    // The daily reward: claimed, then confirmed. Stray taps on the hangar beneath it, before and after the claim,
    // reach nothing there: the tutorial must still find the hangar as it left it.
    ASSERT_TRUE(until([this] { return shown("Button_lingqu"); })) << "no login reward; " << where();
    shot("02_login");
    tapTheHangarBeneathTheLogin();
    const int diamondsBefore = DBManager()->GetData(PDS_DIAMOND);
    ASSERT_TRUE(finger.tapShown("Button_lingqu"));
    ASSERT_TRUE(until([this] { return shown("Button_queding"); })) << "the reward is not confirmed; " << where();
    shot("03_login_reward");
    tapTheHangarBeneathTheLogin();
    ASSERT_TRUE(shown("Button_queding")) << where();
    ASSERT_TRUE(finger.tapShown("Button_queding"));
    EXPECT_GT(DBManager()->GetData(PDS_DIAMOND), diamondsBefore);

    // The guide greets the new player in the hangar and marks the normal mission button. The tutorial holds the
    // hangar on the first plane: the guide takes a swipe that does not start on the marked button.
    ASSERT_TRUE(until([this] { return guideAsks(); })) << "no guide after the reward; " << where();
    EXPECT_EQ(NiceGirl::GetFreshManCurrStep(), 0);
    shot("04_guide_greets");
    answerGuideUntil(1);
    ASSERT_TRUE(guideHighlights()) << where();
    MenuLayer* hangar = main()->GetMenuLayer();
    ASSERT_TRUE(hangar->isVisible() && shown("guanqiaBTN") && shown("qianghuaBTN")) << where();
    shot("05_guide_marks_missions");
    swipeLeft(hangar->GetPageView());
    until([hangar] { return !hangar->GetPageView()->isScrolling(); });
    EXPECT_EQ(hangar->GetPageView()->getCurrentPageIndex(), 0) << "the tutorial let the hangar turn its page";

    // Mission selection and the start of mission 1 with the first plane, as the guide asks.
    answerGuideUntil(2);
    MissionLayer* missions = main()->GetMissionLayer();
    ASSERT_TRUE(missions->isVisible() && shown("GoOnBtn") && shown("returnBtn")) << where();
    shot("06_tutorial_missions");
    answerGuideUntil(3);
    answerGuideUntil(4);
    ASSERT_NE(main()->GetGameScene(), nullptr) << "the start button did not start the battle; " << where();
    EXPECT_EQ(main()->GetMisson(), 1);
    EXPECT_EQ(main()->GetPlaneID(), kFirstPlane);

    // The tutorial's battle, its lessons (the shield, the bomb) answered on the way; the name dialog and the
    // ranking climb after the victory.
    {
        host::Pilot pilot(*app, kPilotSeed, false);
        // The countdown's end brings the guide's first battle lesson over the paused battle.
        ASSERT_TRUE(until([this] { return guideAsks(); })) << "no lesson at the start; " << where();
        EXPECT_EQ(NiceGirl::GetFreshManCurrStep(), 5);
        shot("07_tutorial_battle");
        flyToResult(pilot);
        if (HasFatalFailure()) {
            return;
        }
    }
    EXPECT_NE(DBManager()->GetPlayerName(), "");
    EXPECT_NE(DBManager()->GetPlayerName(), "Player");
    EXPECT_EQ(DBManager()->GetData(PDS_MISSION_PROGRESS), 2);
    shot("08_tutorial_result");

    // The result panel's lesson leads to the upgrades: the wing part, one level bought, and the tutorial ends.
    answerGuideUntil(17);
    UpgradeLayer* upgrades = main()->GetUpgradeLayer();
    ASSERT_TRUE(upgrades->isVisible() && shown("Button_upgrade")) << where();
    shot("09_tutorial_upgrades");
    answerGuideUntil(19);
    EXPECT_EQ(DBManager()->GetData(PDS_UPGRADE_WING), 1);
    answerGuideUntil(20);
    ASSERT_TRUE(until([&] { return !upgrades->isVisible() && hangar->isVisible(); })) << where();
    ASSERT_TRUE(until([this] { return !guide()->isVisible(); })) << where();
    EXPECT_EQ(DBManager()->GetData(PDS_TUTORIAL_DONE), 1);
    ASSERT_EQ(main()->GetGameScene(), nullptr) << where();
    EXPECT_FALSE(hangar->IsDemoPaused());

    // The hangar, swiped with a finger to the second plane.
    ASSERT_TRUE(shown("guanqiaBTN")) << where();
    engine::ui::PageView* pages = hangar->GetPageView();
    ASSERT_EQ(pages->getCurrentPageIndex(), 0);
    shot("10_hangar_first_plane");
    swipeLeft(pages);
    ASSERT_TRUE(until([pages] { return !pages->isScrolling(); }));
    frame();
    ASSERT_EQ(pages->getCurrentPageIndex(), 1) << "the swipe did not turn to the second plane; " << where();
    ASSERT_EQ(hangar->GetDemoPlanes().size(), std::size_t(MenuLayer::kPageCount));
    EXPECT_EQ(hangar->GetDemoPlanes()[1]->GetResID(), kSecondPlane);
    EXPECT_TRUE(hangar->GetWidget("yeshu2")->isVisible());
    EXPECT_FALSE(hangar->GetWidget("yeshu1")->isVisible());
    EXPECT_FALSE(hangar->IsDemoPaused());
    shot("11_hangar_second_plane");

    // Normal mission selection with the second plane: mission 2 is offered, mission 1 is chosen by its star.
    ASSERT_TRUE(finger.tapShown("guanqiaBTN"));
    ASSERT_TRUE(missions->isVisible() && shown("GoOnBtn")) << where();
    EXPECT_FALSE(main()->GetMissonType()) << "the mission button opened boss mode";
    EXPECT_FALSE(DBManager()->IsBossMission());
    EXPECT_EQ(main()->GetPlaneID(), kSecondPlane);
    EXPECT_EQ(missions->GetSelectedIndex(), 1);
    ASSERT_NE(missions->GetStar(0), nullptr);
    finger.tap(missions->GetStar(0));
    EXPECT_EQ(missions->GetSelectedIndex(), 0);
    shot("12_missions_second_plane");
    ASSERT_TRUE(finger.tapShown("GoOnBtn"));
    ASSERT_NE(main()->GetGameScene(), nullptr) << "the start button did not start the battle; " << where();
    EXPECT_EQ(main()->GetMisson(), 1);
    EXPECT_FALSE(main()->GetMissonType());

    // Mission 1 with the second plane, flown by the pilot to its result panel, left by its close button.
    {
        host::Pilot pilot(*app, kPilotSeed, false);
        ASSERT_TRUE(until([this] { return shown("Button_protect"); })) << "no battle HUD; " << where();
        ASSERT_NE(ObjectManager()->GetPlayer(), nullptr);
        EXPECT_EQ(ObjectManager()->GetPlayer()->GetResID(), kSecondPlane);
        const float started = main()->GetGameScene()->GetBattleTime();
        for (int i = 0; i < 120; ++i) {
            pilot.step(kFrame);
            frame();
        }
        EXPECT_GT(main()->GetGameScene()->GetBattleTime(), started) << "the battle does not run";
        shot("13_battle_second_plane");
        flyToResult(pilot);
        if (HasFatalFailure()) {
            return;
        }
    }
    shot("14_result_second_plane");
    ASSERT_TRUE(finger.tapShown("Button_gb"));
    ASSERT_TRUE(until([&] { return main()->GetGameScene() == nullptr && hangar->isVisible(); })) << where();
    ASSERT_TRUE(shown("qianghuaBTN")) << where();
    EXPECT_EQ(DBManager()->GetData(PDS_MISSION_PROGRESS), 2);
    // Back where the player left it: the second plane, its demo running again.
    EXPECT_EQ(pages->getCurrentPageIndex(), 1);
    EXPECT_FALSE(hangar->IsDemoPaused());

    // One level of the diamond part bought in the upgrades.
    ASSERT_TRUE(finger.tapShown("qianghuaBTN"));
    ASSERT_TRUE(upgrades->isVisible() && shown("Button_upgrade")) << where();
    ASSERT_TRUE(finger.tapShown("CheckBox_diamond"));
    const int cost = atlasNumber(upgrades->GetCostLabel());
    const int diamonds = DBManager()->GetData(PDS_DIAMOND);
    EXPECT_EQ(atlasNumber(upgrades->GetDiamondsLabel()), diamonds);
    ASSERT_GT(cost, 0);
    ASSERT_GE(diamonds, cost) << "mission 1's diamonds do not pay for the diamond part's first level";
    shot("15_upgrades_diamond_part");
    ASSERT_TRUE(finger.tapShown("Button_upgrade"));
    EXPECT_EQ(atlasNumber(upgrades->GetDiamondsLabel()), diamonds - cost);
    shot("16_upgrades_bought");

    // Back in the hangar, the diamonds left are shown.
    ASSERT_TRUE(finger.tapShown("Button_back"));
    ASSERT_TRUE(until([&] { return !upgrades->isVisible() && hangar->isVisible(); })) << where();
    frame();
    const auto* hangarDiamonds = dynamic_cast<const engine::ui::TextAtlas*>(hangar->GetWidget("jinbi"));
    ASSERT_NE(hangarDiamonds, nullptr);
    EXPECT_EQ(atlasNumber(hangarDiamonds), diamonds - cost);
    shot("17_hangar_after_upgrade");

    // The record on disk, read back by the game's own reader once the game is gone.
    app.reset();
    engine::Director::destroyInstance();
    DBManager()->Reset();
    DBManager()->LoadDB();
    EXPECT_EQ(DBManager()->GetData(PDS_MISSION_PROGRESS), 2);
    EXPECT_EQ(DBManager()->GetData(PDS_BOSS_PROGRESS), 1);
    EXPECT_EQ(DBManager()->GetData(PDS_UPGRADE_DIAMOND), 1);
    EXPECT_EQ(DBManager()->GetData(PDS_UPGRADE_WING), 1);
    EXPECT_EQ(DBManager()->GetData(PDS_DIAMOND), diamonds - cost);
    EXPECT_EQ(DBManager()->GetData(PDS_TUTORIAL_DONE), 1);
    EXPECT_NE(DBManager()->GetPlayerName(), "Player");
}

INSTANTIATE_TEST_SUITE_P(DesignHeights, SecondPlanePath, testing::Values(800, 854),
                         [](const testing::TestParamInfo<int>& info) { return std::to_string(info.param); });

} // namespace
