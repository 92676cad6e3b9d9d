/*
 * Drives the new-player tutorial through a built main scene and checks what its guide shows after
 * a step is set, a tap is made or a game hook fires. The step itself is shared state behind
 * NiceGirl's static getters and setters, while the saved step and the done flag live in the record
 * behind DBManager, so tests that loop over steps reset these by hand. ShowNewPlayer turns the
 * current step into figure, top box, highlight and saved values; taps and AdvanceStep move the
 * step on. Expected texts are read from the parameter table by row, and highlights are recognised
 * by their position on the screen.
 */
#include "NewbieFixture.h"

#include "Common/Utils.h"
#include "DataBase/DBCStructs.h"
#include "Scene/GameScene.h"
#include "UI/BattleLayer.h"
#include "UI/MenuLayer.h"
#include "UI/MissionLayer.h"
#include "UI/PassCountLayer.h"
#include "UI/UpgradeLayer.h"

#include "engine/base/Log.h"
#include "engine/scene/ClippingNode.h"
#include "engine/skeleton/Armature.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"

#include <algorithm>
#include <cmath>

namespace {

using newbie_test::NewbieFixture;

// Written into the saved step before a step is shown. It is above the highest step used here, 25,
// so finding 99 afterwards proves that showing the step saved nothing.
constexpr int kUnsaved = 99;
// Stands for a guide without a highlight frame. It differs from the letters and from '?', so a
// missing frame and a misplaced one fail with different output.
constexpr char kNone = '-';

class TutorialGuideTest : public NewbieFixture {
protected:
    // The main scene is built for each test at the fixture's own design size. A test that calls
    // start for another size has to call buildMain again, after it.
    void SetUp() override
    {
        NewbieFixture::SetUp();
        buildMain();
    }

    // Looks the text up in the same table by id, so a test compares rows and holds no wording of
    // its own. A missing row yields a readable marker instead of a null dereference.
    static std::string row(int id)
    {
        const CDataBase* table = DataBaseSystem()->GetDataBase(DBC_PARAMETER);
        const _DBC_PARAM_INFO* info = table->SearchRow<_DBC_PARAM_INFO>(id);
        return info != nullptr ? info->getStringValue(*table) : "<no row>";
    }

    // The highlight's frame centre, or none.
    char shownHighlight() const
    {
        const engine::Node* frame = guide->GetHighlightFrame();
        if (frame == nullptr) {
            return kNone;
        }
        // The guide keeps no letter to ask for, so the frame's position is matched against the
        // place of each highlight at the current design size. This relies on the enum values
        // running from A to G without gaps.
        for (int h = NiceGirl::HIGHLIGHT_A; h <= NiceGirl::HIGHLIGHT_G; ++h) {
            const NiceGirl::HighlightPlace at =
                NiceGirl::HighlightAt(NiceGirl::Highlight(h), int(Utils()->GetDesignWidth()),
                                      int(Utils()->GetDesignHeight()));
            // The frame is expected 1.5 points right of and 2 above the listed place. At 600x800
            // highlight A is listed at (355, 42), so the comparison is with the fixed position of
            // (356.5, 44). The small tolerance absorbs float rounding.
            if (frame->getPosition().distance(Utils()->GetFixedPosion(at.x + 1.5f, at.y + 2)) < 0.01f) {
                // The letter comes straight from the enum value, so HIGHLIGHT_A has to be 0: a
                // match at value 2 gives 'C'.
                return char('A' + h);
            }
        }
        // A frame exists but lies at none of the seven places.
        return '?';
    }

    // A box of a node's own space on the screen.
    static engine::Rect onScreen(const engine::Node* node, const engine::Rect& box)
    {
        // Two opposite corners are converted and then sorted with min and abs, so a node with a
        // negative scale still gives a box with positive width and height. This holds for moves
        // and scales; a rotated node would need its four corners.
        const engine::Vec2 a = node->convertToWorldSpace(box.origin);
        const engine::Vec2 b = node->convertToWorldSpace(box.origin + engine::Vec2(box.size.width, box.size.height));
        return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
    }

    // The highlight's frame lies on the screen, and its hole covers the whole widget with a margin of a few
    // points on every side: enough that the button's edge shows, little enough that nothing beside it does.
    void expectHighlightOver(const engine::ui::Widget* widget, const std::string& what) const
    {
        // Both limits are inclusive and are measured on the screen after conversion, so they do
        // not depend on the scale of the clipping node or of the widget.
        constexpr float kLeast = 2;
        constexpr float kMost = 16;
        // A failed ASSERT leaves only this helper, not the calling test, so the caller carries on
        // with its next line.
        ASSERT_NE(widget, nullptr) << what;
        const engine::Node* frame = guide->GetHighlightFrame();
        ASSERT_NE(frame, nullptr) << what;
        const auto* clip = dynamic_cast<const engine::ClippingNode*>(guide->getChildByTag(NiceGirl::ClicpNodeTag));
        ASSERT_NE(clip, nullptr) << what;
        ASSERT_NE(clip->getStencil(), nullptr) << what;
        // A bounding box is given in the space of the node's parent. The frame's box is therefore
        // converted through the guide and the stencil's through the clipping node, while the
        // widget's box below starts at (0, 0) in its own space.
        const engine::Rect frameBox = onScreen(guide, frame->getBoundingBox());
        const engine::Rect hole = onScreen(clip, clip->getStencil()->getBoundingBox());
        const engine::Size size = widget->getContentSize();
        const engine::Rect button = onScreen(widget, engine::Rect(0, 0, size.width, size.height));
        const float width = Utils()->GetDesignWidth();
        const float height = Utils()->GetDesignHeight();
        auto box = [](const engine::Rect& r) {
            return "(" + std::to_string(int(r.getMinX())) + "," + std::to_string(int(r.getMinY())) + ")-(" +
                   std::to_string(int(r.getMaxX())) + "," + std::to_string(int(r.getMaxY())) + ")";
        };
        const std::string where = what + " at " + std::to_string(int(width)) + "x" + std::to_string(int(height)) +
                                  ": button " + box(button) + ", hole " + box(hole) + ", frame " + box(frameBox);
        EXPECT_TRUE(frameBox.getMinX() >= 0 && frameBox.getMinY() >= 0 && frameBox.getMaxX() <= width &&
                    frameBox.getMaxY() <= height)
            << where << ": the frame runs off the screen";
        // The order is left, bottom, right, top, and a value is positive where the hole reaches
        // beyond the button. A button from x 100 to 200 in a hole from 95 to 208 has margins 5 and
        // 8, both within 2 to 16; a hole starting at 101 would give -1 and fail.
        const float margins[] = {button.getMinX() - hole.getMinX(), button.getMinY() - hole.getMinY(),
                                 hole.getMaxX() - button.getMaxX(), hole.getMaxY() - button.getMaxY()};
        for (float margin : margins) {
            EXPECT_GE(margin, kLeast) << where << ": the hole does not cover the button";
            EXPECT_LE(margin, kMost) << where << ": the hole reaches well past the button";
        }
    }
};

TEST_F(TutorialGuideTest, EachStepShowsWhatItAsksFor)
{
    // Out: the figure talks with row `out`; In: the top box says row `in`.
    const struct {
        // The step set before ShowNewPlayer and the one read after it. They differ only for 7 and
        // 10, which ShowNewPlayer itself moves on to 8 and 11.
        int step;
        int stepAfter;
        bool shown;
        // Text rows in the parameter table; 0 means that the figure or the top box has to be
        // hidden.
        int out, in;
        char highlight;
        // The step found in the record afterwards, or kUnsaved. Where a step saves, it saves its
        // own number, except that 19 saves 20 and sets the done flag with it.
        int saved;
        int done;
    } cases[] = {
        {0, 0, true, 36, 0, kNone, 0, 0},        {1, 1, true, 0, 0, 'A', 1, 0},
        {2, 2, true, 37, 0, kNone, kUnsaved, 0}, {3, 3, true, 0, 0, 'B', kUnsaved, 0},
        {4, 4, false, 0, 0, kNone, 4, 0},        {5, 5, true, 0, 38, kNone, kUnsaved, 0},
        {6, 6, false, 0, 0, kNone, kUnsaved, 0}, {7, 8, true, 0, 39, 'C', kUnsaved, 0},
        {8, 8, true, 0, 39, 'C', kUnsaved, 0},   {9, 9, false, 0, 0, kNone, kUnsaved, 0},
        {10, 11, true, 0, 40, 'D', kUnsaved, 0}, {11, 11, true, 0, 40, 'D', kUnsaved, 0},
        {12, 12, false, 0, 0, kNone, kUnsaved, 0}, {13, 13, true, 0, 41, kNone, kUnsaved, 0},
        {14, 14, false, 0, 0, kNone, kUnsaved, 0}, {15, 15, true, 42, 0, kNone, 15, 0},
        {16, 16, true, 0, 0, 'E', 16, 0},        {17, 17, true, 0, 0, 'F', kUnsaved, 0},
        {18, 18, true, 0, 0, 'G', kUnsaved, 0},  {19, 19, true, 43, 0, kNone, 20, 1},
        {20, 20, false, 0, 0, kNone, 20, 1},     {25, 25, false, 0, 0, kNone, 25, 1},
    };
    for (const auto& c : cases) {
        // Each row starts from a closed guide and a reset record. Otherwise the done flag left by
        // step 19 would already be set when step 20 is checked, and a step that saves nothing
        // would show the number of an earlier one.
        guide->CloseMeWithNewPlayer();
        DBManager()->SetData(PDS_TUTORIAL_DONE, 0);
        DBManager()->SetData(PDS_TUTORIAL_STEP, kUnsaved);
        NiceGirl::SetFreshManCurrStep(c.step);
        main->ShowNewPlayer();
        EXPECT_EQ(NiceGirl::GetFreshManCurrStep(), c.stepAfter) << c.step;
        EXPECT_EQ(guide->isVisible(), c.shown) << c.step;
        EXPECT_EQ(guide->GetFigure()->isVisible(), c.out != 0) << c.step;
        EXPECT_EQ(guide->GetSpeechText()->isVisible(), c.out != 0) << c.step;
        // The text is compared only where a row is expected, because a hidden figure or box may
        // still hold an older text.
        if (c.out != 0) {
            EXPECT_EQ(speech(), row(c.out)) << c.step;
        }
        EXPECT_EQ(guide->GetTopBox()->isVisible(), c.in != 0) << c.step;
        if (c.in != 0) {
            EXPECT_EQ(topText(), row(c.in)) << c.step;
        }
        EXPECT_EQ(shownHighlight(), c.highlight) << c.step;
        EXPECT_EQ(DBManager()->GetData(PDS_TUTORIAL_STEP), c.saved) << c.step;
        EXPECT_EQ(DBManager()->GetData(PDS_TUTORIAL_DONE), c.done) << c.step;
        EXPECT_EQ(guide->GetBackdrop()->getOpacity(), 0) << "in the tutorial only the highlight darkens";
    }
}

// A tap beside the buttons moves on the steps that only talk, such as 0 to 1 or 13 to 14. The
// steps with a highlight, 1, 3, 8, 11, 16, 17 and 18, stay where they are, yet the click sounds in
// both cases.
TEST_F(TutorialGuideTest, ATapMovesOnOnlyWhereNoButtonIsAwaited)
{
    const struct {
        int step;
        int after;
    } cases[] = {{0, 1}, {1, 1}, {2, 3}, {3, 3}, {5, 6}, {8, 8}, {11, 11}, {13, 14}, {15, 16},
                 {16, 16}, {17, 17}, {18, 18}, {19, 20}};
    for (const auto& c : cases) {
        guide->CloseMeWithNewPlayer();
        NiceGirl::SetFreshManCurrStep(c.step);
        DBManager()->SetData(PDS_TUTORIAL_DONE, 0);
        main->ShowNewPlayer();
        // The count of sound calls runs on over the rows, so the tap is measured as a difference
        // of one.
        const std::size_t clicks = soundCalls("playEffect sound/button.wav");
        tapEmpty();
        EXPECT_EQ(NiceGirl::GetFreshManCurrStep(), c.after) << c.step;
        EXPECT_EQ(soundCalls("playEffect sound/button.wav"), clicks + 1) << c.step;
    }
}

// Plays the tutorial in one run, with the step moved by the game's own buttons and hooks instead
// of being set. Each stage depends on the one before it, so a failed ASSERT ends the test where
// going on would make no sense.
TEST_F(TutorialGuideTest, AFreshPlayerIsLedThroughTheScreensHooks)
{
    showLogin();
    claim();
    ASSERT_TRUE(guide->isVisible());
    EXPECT_EQ(speech(), row(36));
    tapEmpty();
    EXPECT_EQ(shownHighlight(), 'A');
    EXPECT_EQ(DBManager()->GetData(PDS_TUTORIAL_STEP), 1);
    tapEmpty();
    EXPECT_EQ(NiceGirl::GetFreshManCurrStep(), 1) << "a tap beside the mission button only clicks";

    engine::ui::Widget* missions = main->GetMenuLayer()->GetWidget("guanqiaBTN");
    expectHighlightOver(missions, "hangar missions");
    tap(missions);
    EXPECT_EQ(NiceGirl::GetFreshManCurrStep(), 2) << "the tap went through the highlight to the hangar's button";
    EXPECT_TRUE(main->GetMissionLayer()->isVisible());
    EXPECT_EQ(speech(), row(37));
    tapEmpty();
    EXPECT_EQ(shownHighlight(), 'B');
    expectHighlightOver(main->GetMissionLayer()->GetStartButton(), "mission start");
    tap(main->GetMissionLayer()->GetStartButton());
    ASSERT_NE(main->GetGameScene(), nullptr) << "the tap went through to mission selection's start";
    EXPECT_EQ(NiceGirl::GetFreshManCurrStep(), 4);
    EXPECT_FALSE(guide->isVisible());
    EXPECT_EQ(DBManager()->GetData(PDS_TUTORIAL_STEP), 4);
    // Runs 240 frames, enough for the countdown to end and for its hook to move step 4 to 5 and
    // pause the battle.
    frames(4 * 60);
    EXPECT_EQ(NiceGirl::GetFreshManCurrStep(), 5) << "the battle's start countdown";
    EXPECT_TRUE(main->IsGamePause());
    EXPECT_EQ(topText(), row(38));
    tapEmpty();
    EXPECT_EQ(NiceGirl::GetFreshManCurrStep(), 6);
    EXPECT_FALSE(main->IsGamePause());
    EXPECT_FALSE(guide->isVisible());
    GameScene* battle = main->GetGameScene();
    // Runs frame by frame until the step is reached, the limit is used up or the battle is no
    // longer the current scene. It returns the step actually reached, so the ASSERT prints where
    // the tutorial got stuck. The battle pointer is only compared, not dereferenced.
    auto framesUntilStep = [&](int step, int limit) {
        for (int i = 0; i < limit && NiceGirl::GetFreshManCurrStep() != step && main->GetGameScene() == battle; ++i) {
            frames(1);
        }
        return NiceGirl::GetFreshManCurrStep();
    };
    // Waits for 8 and not for 7, because showing step 7 moves on to 8 at once. The wait for 11
    // below skips 10 for the same reason.
    ASSERT_EQ(framesUntilStep(8, 60 * 240), 8) << "3.2 s after the 54th wave batch";
    EXPECT_TRUE(main->IsGamePause());
    EXPECT_EQ(topText(), row(39));
    EXPECT_EQ(shownHighlight(), 'C');
    expectHighlightOver(battle->GetBattleLayer()->GetProtectButton(), "shield");
    tap(battle->GetBattleLayer()->GetProtectButton());
    EXPECT_EQ(NiceGirl::GetFreshManCurrStep(), 9);
    EXPECT_FALSE(main->IsGamePause());
    ASSERT_EQ(framesUntilStep(11, 60 * 240), 11) << "3.5 s after the 63rd wave batch";
    EXPECT_EQ(shownHighlight(), 'D');
    expectHighlightOver(battle->GetBattleLayer()->GetBombButton(), "bomb");
    tap(battle->GetBattleLayer()->GetBombButton());
    EXPECT_EQ(NiceGirl::GetFreshManCurrStep(), 12);
    EXPECT_FALSE(main->IsGamePause());
    // Winning needs a pilot; the victory's hook is the same step rule.
    EXPECT_TRUE(NiceGirl::AdvanceStep(main, {12}, 13));
    EXPECT_TRUE(main->IsGamePause());
    EXPECT_EQ(topText(), row(41));
    tapEmpty();
    EXPECT_EQ(NiceGirl::GetFreshManCurrStep(), 14);
    EXPECT_FALSE(main->IsGamePause());
    battle->ShowPassCountInfo();
    EXPECT_EQ(NiceGirl::GetFreshManCurrStep(), 15) << "the result panel's hook";
    EXPECT_EQ(speech(), row(42));
    EXPECT_EQ(DBManager()->GetData(PDS_TUTORIAL_STEP), 15);
    tapEmpty();
    EXPECT_EQ(shownHighlight(), 'E');
    engine::ui::Widget* toUpgrades =
        engine::ui::seekWidgetByName(battle->GetPassCountLayer()->GetRoot(), "Button_qianghua");
    expectHighlightOver(toUpgrades, "result upgrade");
    tap(toUpgrades);
    // The exit from the battle is checked one frame after the tap. The battle pointer is not used
    // from here on.
    frames(1);
    ASSERT_EQ(main->GetGameScene(), nullptr) << "the upgrade exit left the battle";
    EXPECT_EQ(NiceGirl::GetFreshManCurrStep(), 17) << "the upgrade screen's hook";
    EXPECT_EQ(shownHighlight(), 'F');
    UpgradeLayer* upgrade = main->GetUpgradeLayer();
    expectHighlightOver(upgrade->GetPartCheckBox(PDS_UPGRADE_WING), "wing part");
    tap(upgrade->GetPartCheckBox(PDS_UPGRADE_WING));
    EXPECT_EQ(NiceGirl::GetFreshManCurrStep(), 18) << "the tap went through the highlight to the wing part";
    EXPECT_EQ(shownHighlight(), 'G');
    expectHighlightOver(upgrade->GetUpgradeButton(), "upgrade button");
    tap(upgrade->GetUpgradeButton());
    EXPECT_EQ(NiceGirl::GetFreshManCurrStep(), 19);
    EXPECT_EQ(speech(), row(43));
    // The flag and step 20 are already in the record while the last speech is still showing, so a
    // player who quits before the final tap counts as finished.
    EXPECT_EQ(DBManager()->GetData(PDS_TUTORIAL_DONE), 1) << "done before the last tap";
    EXPECT_EQ(DBManager()->GetData(PDS_TUTORIAL_STEP), 20);
    tapEmpty();
    EXPECT_FALSE(guide->isVisible());
    EXPECT_FALSE(upgrade->isVisible()) << "the end of the tutorial closes the upgrade screen";
    // The current step does match the 20 in the braces here, so it is the done flag alone that
    // makes the hook refuse.
    EXPECT_FALSE(NiceGirl::AdvanceStep(main, {20}, 21)) << "no hook acts once the tutorial is done";
}

TEST_F(TutorialGuideTest, HighlightsSitOverTheirButtonsAtEveryDesignSize)
{
    // A place is chosen by design size, so each size gets a fresh start and a new main scene. The
    // widgets are looked up again inside the loop because those of the previous size belong to the
    // old scene.
    for (auto [w, h] : {std::pair{480, 800}, std::pair{480, 854}, std::pair{533, 800}, std::pair{600, 800}}) {
        start(float(w), float(h));
        buildMain();
        // The HUD and the result panel are created directly, without playing a battle. The HUD
        // goes under the battle's own node for that layer, since the button positions are measured
        // on the screen and include the parents' transforms.
        GameScene* battle = GameScene::create();
        ASSERT_NE(battle, nullptr);
        scene->addChild(battle);
        BattleLayer* hud = BattleLayer::create();
        ASSERT_NE(hud, nullptr);
        battle->GetNodeByZOrder(GAME_Z_HUD)->addChild(hud, GAME_Z_HUD);
        PassCountLayer* result = PassCountLayer::create();
        ASSERT_NE(result, nullptr);
        scene->addChild(result);
        DBManager()->SetData(PDS_TUTORIAL_DONE, 0);
        const struct {
            int step;
            const engine::ui::Widget* button;
            const char* what;
        } highlights[] = {
            {1, main->GetMenuLayer()->GetWidget("guanqiaBTN"), "A: hangar missions"},
            {3, main->GetMissionLayer()->GetStartButton(), "B: mission start"},
            {8, hud->GetProtectButton(), "C: shield"},
            {11, hud->GetBombButton(), "D: bomb"},
            {16, engine::ui::seekWidgetByName(result->GetRoot(), "Button_qianghua"), "E: result upgrade"},
            {17, main->GetUpgradeLayer()->GetPartCheckBox(PDS_UPGRADE_WING), "F: wing part"},
            {18, main->GetUpgradeLayer()->GetUpgradeButton(), "G: upgrade button"},
        };
        for (const auto& highlight : highlights) {
            NiceGirl::SetFreshManCurrStep(highlight.step);
            main->ShowNewPlayer();
            // Only positions and sizes are read, so a button can be measured although its screen
            // has not been opened.
            expectHighlightOver(highlight.button, highlight.what);
        }
    }
}

TEST_F(TutorialGuideTest, TheHighlightPicksItsPlaceByDesignSize)
{
    // Each scale is the size to cover divided by 24, and the last two numbers are that size plus
    // 40 and plus 30: for A, 208 and 78 give 248 and 108. The 777x555 row shows that an unlisted
    // size falls back to the same place as 480x800.
    const struct {
        NiceGirl::Highlight which;
        int w, h;
        NiceGirl::HighlightPlace place;
    } cases[] = {
        {NiceGirl::HIGHLIGHT_A, 600, 800, {355, 42, 208 / 24.f, 78 / 24.f, 248, 108}},
        {NiceGirl::HIGHLIGHT_E, 480, 854, {135, 268.85f, 158 / 24.f, 64 / 24.f, 198, 94}},
        {NiceGirl::HIGHLIGHT_E, 533, 800, {145.44f, 260, 158 / 24.f, 64 / 24.f, 198, 94}},
        {NiceGirl::HIGHLIGHT_F, 600, 800, {334.4f, 637, 218 / 24.f, 72 / 24.f, 258, 102}},
        {NiceGirl::HIGHLIGHT_F, 480, 800, {358, 637, 218 / 24.f, 72 / 24.f, 258, 102}},
        {NiceGirl::HIGHLIGHT_F, 777, 555, {358, 637, 218 / 24.f, 72 / 24.f, 258, 102}},
    };
    for (const auto& c : cases) {
        const NiceGirl::HighlightPlace at = NiceGirl::HighlightAt(c.which, c.w, c.h);
        // Exact float comparison works because the expected values are written as the same
        // expressions, with no arithmetic on the way that could round differently.
        EXPECT_EQ(at.x, c.place.x) << c.which << " " << c.w << "x" << c.h;
        EXPECT_EQ(at.y, c.place.y) << c.which << " " << c.w << "x" << c.h;
        EXPECT_EQ(at.scaleX, c.place.scaleX) << c.which;
        EXPECT_EQ(at.scaleY, c.place.scaleY) << c.which;
        EXPECT_EQ(at.width, c.place.width) << c.which;
        EXPECT_EQ(at.height, c.place.height) << c.which;
    }
}

TEST_F(TutorialGuideTest, AListenerOpenedTwiceTakesEachTapOnce)
{
    NiceGirl::SetFreshManCurrStep(0);
    main->ShowNewPlayer();
    guide->OpenListener();
    guide->OpenListener();
    tapEmpty();
    EXPECT_EQ(NiceGirl::GetFreshManCurrStep(), 1);

    // Step 4 leaves the listener open on the hidden guide; step 5 opens it again.
    NiceGirl::SetFreshManCurrStep(4);
    main->ShowNewPlayer();
    EXPECT_TRUE(NiceGirl::AdvanceStep(main, {4}, 5));
    tapEmpty();
    EXPECT_EQ(NiceGirl::GetFreshManCurrStep(), 6) << "one tap, one step";
    EXPECT_FALSE(guide->isVisible());
}

TEST_F(TutorialGuideTest, MissionTextsShowInTheTopBoxAndTheTapResumes)
{
    // The start texts follow the tutorial's last row, 43, and the end texts follow the twelve
    // start texts. Mission 2 uses rows 45 and 57, mission 12 rows 55 and 67.
    for (int mission : {2, 7, 12}) {
        main->ShowMissionStartStory(mission);
        EXPECT_TRUE(guide->isVisible());
        EXPECT_TRUE(guide->IsStoryTalk());
        EXPECT_TRUE(guide->GetTopBox()->isVisible());
        EXPECT_FALSE(guide->GetFigure()->isVisible());
        EXPECT_EQ(topText(), row(43 + mission));
        tapEmpty();
        EXPECT_FALSE(guide->isVisible());
        EXPECT_FALSE(guide->IsStoryTalk());
        EXPECT_FALSE(guide->IsListening());
        main->ShowMissionEndStory(mission);
        EXPECT_EQ(topText(), row(55 + mission));
        tapEmpty();
    }
}

TEST_F(TutorialGuideTest, AMissionPastTheTextTablesGetsNoTextAndALogLine)
{
    // 0 and 13 lie just outside the valid missions 1 to 12. Each mission has its own log capture
    // and must give two lines, one from the start text and one from the end text.
    for (int mission : {0, -3, 13, 1000}) {
        engine::LogCapture log;
        main->ShowMissionStartStory(mission);
        main->ShowMissionEndStory(mission);
        EXPECT_FALSE(guide->isVisible()) << mission;
        EXPECT_FALSE(guide->IsStoryTalk()) << mission;
        EXPECT_FALSE(guide->IsListening()) << mission;
        EXPECT_EQ(log.count("has no"), 2u) << mission;
    }
}

TEST_F(TutorialGuideTest, ARestartResumesAtTheLastSavedStep)
{
    NiceGirl::SetFreshManCurrStep(1);
    main->ShowNewPlayer();
    // Step 1 saves itself while 2 and 3 save nothing, so the record still says 1 although the
    // tutorial stands at 3. Init then goes back to that 1.
    NiceGirl::AdvanceStep(main, {1}, 2);
    NiceGirl::AdvanceStep(main, {2}, 3);
    EXPECT_EQ(DBManager()->GetData(PDS_TUTORIAL_STEP), 1);
    guide->Init();
    EXPECT_EQ(NiceGirl::GetFreshManCurrStep(), 1);
    DBManager()->SetData(PDS_TUTORIAL_DONE, 1);
    EXPECT_FALSE(NiceGirl::AdvanceStep(main, {1}, 2)) << "a finished tutorial leaves every hook inactive";
}

TEST_F(TutorialGuideTest, PicturesOfThreeStepsAtBothDesignHeights)
{
    for (float height : {800.f, 854.f}) {
        start(480, height, true);
        buildMain();
        const std::string size = "480x" + std::to_string(int(height));
        main->ShowMissonLayer(false);
        NiceGirl::SetFreshManCurrStep(2);
        main->ShowNewPlayer();
        // The first picture decides whether the test can run: if it cannot be saved, the test is
        // skipped. Later pictures are expected to succeed.
        if (!saveScreenshot("tutorial_talk_" + size)) {
            GTEST_SKIP() << "no offscreen renderer";
        }
        tapEmpty();
        EXPECT_TRUE(saveScreenshot("tutorial_start_highlight_" + size));
        // The screens are swapped before step 17 is shown, so that the highlight appears over the
        // upgrade screen it points at.
        main->HideMissonLayer();
        main->ShowUpgradeLayer();
        NiceGirl::SetFreshManCurrStep(17);
        main->ShowNewPlayer();
        EXPECT_TRUE(saveScreenshot("tutorial_wing_highlight_" + size));
        // Mission texts use the same guide, so the tutorial step is closed before the text opens.
        guide->CloseMeWithNewPlayer();
        main->ShowMissionStartStory(3);
        EXPECT_TRUE(saveScreenshot("tutorial_mission_text_" + size));
    }
}

} // namespace
