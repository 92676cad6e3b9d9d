/*
 * Plays battles through the main scene one frame at a time and checks the countdown, pauses, the
 * HUD, the boss gauge, results, saves and the refusal of damaged data. The fixtures build on one
 * another: Battle starts the game, ReturningPlayerBattle first leaves a record behind so that no
 * tutorial covers the screen, and QuickBattle and BossBattle write a short wave file over the
 * default map. Files under the writable "download" folder replace the game's own, which is how the
 * tests shape a mission. Data tables are read at start-up, so a test that changes one has to start
 * the game again, while a map can be written just before its battle. The object, effect, action
 * and data managers are shared by all battles of a run, and several tests check that a finished
 * battle leaves nothing in them.
 */
#include "SceneFixture.h"
#include "../DB/RecordWrites.h"

#include "Action/ActionManager.h"
#include "Action/QVAction.h"
#include "Common/PlayerNotice.h"
#include "Common/QVFileUtils.h"
#include "Common/TimeSystem.h"
#include "DataBase/DBCStructs.h"
#include "DataBase/DataBase.h"
#include "ObjectEx/Plane/QVBossPlane.h"
#include "ObjectEx/Plane/QVPlayerPlane.h"
#include "ObjectEx/QVObject.h"
#include "ObjectEx/QVObjectManager.h"
#include "Particle/ParticleEffect.h"
#include "Particle/ParticleLogic.h"
#include "Particle/QVEffectManager.h"
#include "Scene/GameScene.h"
#include "UI/BattleLayer.h"
#include "UI/Login.h"
#include "UI/MenuLayer.h"
#include "UI/MissionLayer.h"
#include "UI/MyAnimation/NiceGirl.h"
#include "UI/PassCountLayer.h"
#include "UI/RankUp.h"
#include "UI/SuspendLayer.h"
#include "UI/UpgradeLayer.h"

#include "engine/actions/Actions.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MessageBox.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/TextAtlas.h"
#include "support/FileSizeLimit.h"
#include "support/Finger.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <set>
#include <vector>

namespace {

// For tests that need no particular record: the game starts on whatever SceneFixture provides.
class Battle : public SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        startUp();
    }

    // Plane and mission are chosen first because TurntoGameSence builds the battle from them. The
    // result is null when no battle was made, so callers check it before use.
    GameScene* enter(int mission)
    {
        main()->SetPlaneID(0);
        main()->SetMisson(mission);
        main()->TurntoGameSence();
        return main()->GetGameScene();
    }

    // Frames until the countdown has ended; the number of frames it took.
    int framesToCountdownEnd(GameScene* battle, int limit = 1000)
    {
        // Counts from 1, so a countdown that ends in the very next frame gives 1. When the limit
        // runs out the result is -1, which callers catch with ASSERT_GT(..., 0).
        for (int i = 1; i <= limit; ++i) {
            frame();
            if (battle->GetStartDelay() <= 0) {
                return i;
            }
        }
        return -1;
    }
};

// One enemy beside the screen, out of every shot, flying down for 2 s and then gone: the victory comes 9 s after
// the countdown.
constexpr const char* kQuickWave = "pos = 0\nx = -300\ny = 400\nmodel = 2\nnum = 1\naction = e_down_fast\n- end -\n";

// A player past the tutorial who has claimed today's login reward: no panel or guide lies over the battle.
class ReturningPlayerBattle : public Battle {
protected:
    void SetUp() override
    {
        // Calls the base of Battle on purpose: Battle::SetUp would start the game at once, and the
        // record has to exist before startUp() reads it.
        SceneFixture::SetUp();
        // A manager of its own, apart from the game's, plays the earlier session that left this
        // record.
        QVDBManager previous;
        previous.SetData(PDS_FIRST_RUN, 0);
        previous.SetData(PDS_TUTORIAL_DONE, 1);
        previous.SetData(PDS_TUTORIAL_STEP, 20);
        // Today's date marks the login reward as claimed; an older one would bring up its panel
        // over the battle.
        previous.SetData(PDS_LOGIN_DAY, TimeSystem()->GetDateTime());
        recordMore(previous);
        startUp();
    }
    // What this player's record holds besides.
    virtual void recordMore(QVDBManager&) {}
};

TEST_F(Battle, TheCountdownEndsInTheFrameItsThreeSecondsRunOut)
{
    GameScene* battle = enter(1);
    ASSERT_NE(battle, nullptr);
    EXPECT_FLOAT_EQ(battle->GetStartDelay(), 3.0f);
    // Taken before the countdown runs, so a larger number afterwards can only come from what the
    // battle added at its end.
    const std::size_t effectsBefore = battle->GetNodeByZOrder(GAME_Z_EFFECT)->getChildrenCount();
    // 181 steps of 1/60 s in single precision bring 3.0 to or below 0.
    EXPECT_EQ(framesToCountdownEnd(battle), 181);
    EXPECT_GT(battle->GetNodeByZOrder(GAME_Z_EFFECT)->getChildrenCount(), effectsBefore) << "the banner is up";
}

TEST_F(Battle, APauseHoldsTheCountdownAndASecondPauseIsIgnored)
{
    GameScene* battle = enter(1);
    ASSERT_NE(battle, nullptr);
    engine::Node* mover = engine::Node::create();
    battle->GetNodeByZOrder(GAME_Z_EFFECT)->addChild(mover);
    // 600 units in 10 s is one unit a frame. After 60 frames the move is far from done, so a
    // standstill later must come from the pause.
    mover->runAction(engine::MoveBy::create(10.0f, engine::Vec2(600, 0)));
    for (int i = 0; i < 60; ++i) {
        frame();
    }
    // This pause brings no panel. The GamePause below is the second one: if it collected its
    // targets again it would find them already stopped, lose the first list, and the mover would
    // never resume.
    battle->GamePauseAndNoSuspendLayer();
    const std::size_t paused = battle->GetPauseTargetCount();
    EXPECT_GT(paused, 0u);
    battle->GamePause();
    EXPECT_EQ(battle->GetPauseTargetCount(), paused) << "the list of paused actions is kept";
    // Countdown and position are compared exactly, not nearly: 100 paused frames may not move
    // either by the smallest step.
    const float held = battle->GetStartDelay();
    const float x = mover->getPositionX();
    for (int i = 0; i < 100; ++i) {
        frame();
    }
    EXPECT_EQ(battle->GetStartDelay(), held);
    EXPECT_EQ(mover->getPositionX(), x);
    battle->GameContinue();
    EXPECT_FALSE(battle->IsPause());
    frame();
    EXPECT_GT(mover->getPositionX(), x) << "the actions the first pause stopped run again";
    // The whole countdown takes 181 frames. 60 ran before the pause and one right after
    // GameContinue, which leaves 120.
    EXPECT_EQ(framesToCountdownEnd(battle), 180 - 60) << "the countdown goes on where it stopped";
}

TEST_F(Battle, DragLimitsFollowTheDesignWidth)
{
    // The last column is the movement allowed, not the place reached. From x 100 a drag of 500
    // would end at 600; the limit is 460, so 360 remains. The side margin is 20 at widths 480 and
    // 533 and 50 at width 600, while the margin at top and bottom is 30.
    const struct {
        float width, height;
        engine::Vec2 position, delta, moved;
    } cases[] = {
        {480, 800, {100, 400}, {-500, 0}, {-80, 0}},    // stops at x 20
        {480, 800, {100, 400}, {500, 0}, {360, 0}},     // stops at x 460
        {600, 800, {100, 400}, {-500, 0}, {-50, 0}},    // stops at x 50
        {600, 800, {100, 400}, {900, 0}, {450, 0}},     // stops at x 550
        {533, 800, {100, 400}, {900, 0}, {413, 0}},     // stops at x 513
        {480, 854, {240, 400}, {0, 900}, {0, 424}},     // stops at y 824
        {480, 800, {240, 400}, {0, -900}, {0, -370}},   // stops at y 30
        {480, 800, {240, -100}, {0, 5}, {0, 130}},      // from below the screen onto the limit
        {480, 800, {240, 400}, {10, -10}, {10, -10}},   // inside: unchanged
    };
    for (const auto& c : cases) {
        const engine::Vec2 moved = GameScene::ClampDrag(c.position, c.delta, engine::Size(c.width, c.height));
        EXPECT_EQ(moved, c.moved) << c.width << "x" << c.height << " from " << c.position.x << "," << c.position.y;
    }
}

TEST_F(Battle, MissionMapsAndWingPlacement)
{
    // These rows follow the remainder of the mission divided by 3, as in 13 to map 1 and 20 to map
    // 2, except mission 12: its remainder is 0 but it flies over map 2.
    const std::pair<int, int> maps[] = {{1, 1}, {6, 0}, {9, 0}, {12, 2}, {13, 1}, {0, 0}, {20, 2}};
    for (auto [mission, map] : maps) {
        EXPECT_EQ(GameScene::MapIdForMission(mission), map) << mission;
    }
    // Plane 3 carries its wings in pairs of three kinds; the other planes listed carry six of one
    // kind. Kinds 0 and 4 alternate left and right by index, starting on the left, and kinds 1 and
    // 2 have no left wing. So plane 3 has a left wing only at index 0.
    const struct {
        int plane;
        int kinds[6];
        bool left[6];
    } wings[] = {
        {3, {0, 0, 1, 1, 2, 2}, {true, false, false, false, false, false}},
        {0, {0, 0, 0, 0, 0, 0}, {true, false, true, false, true, false}},
        {4, {4, 4, 4, 4, 4, 4}, {true, false, true, false, true, false}},
        {1, {1, 1, 1, 1, 1, 1}, {false, false, false, false, false, false}},
    };
    for (const auto& w : wings) {
        for (int i = 0; i < 6; ++i) {
            const int kind = GameScene::WingKind(w.plane, i);
            EXPECT_EQ(kind, w.kinds[i]) << "plane " << w.plane << " wing " << i;
            // The side is asked for the kind just computed, as it depends on both the kind and the
            // index.
            EXPECT_EQ(GameScene::IsLeftWing(kind, i), w.left[i]) << "plane " << w.plane << " wing " << i;
        }
    }
}

TEST_F(Battle, LayersByZOrder)
{
    GameScene* battle = enter(2);
    ASSERT_NE(battle, nullptr);
    // Layer 12 is the last child and so the topmost one. Numbers on either side of the range give
    // null rather than the nearest layer.
    EXPECT_EQ(battle->GetNodeByZOrder(12), battle->getChildren().back());
    EXPECT_EQ(battle->GetNodeByZOrder(13), nullptr);
    EXPECT_EQ(battle->GetNodeByZOrder(-1), nullptr);
    EXPECT_EQ(main()->GetNodeByZOrder(13), nullptr);
    EXPECT_NE(main()->GetNodeByZOrder(0), nullptr);
}

TEST_F(Battle, LeavingTakesTwoFramesReportsTheLevelAndLeavesNothingRegistered)
{
    // Mission state decides the report: won sends finishLevel, anything else failLevel, each with
    // the mission number.
    const struct {
        bool won;
        const char* report;
    } cases[] = {{true, "finishLevel 7"}, {false, "failLevel 7"}};
    for (const auto& c : cases) {
        javaCalls.clear();
        GameScene* battle = enter(7);
        ASSERT_NE(battle, nullptr);
        EXPECT_EQ(ObjectManager()->GetGameSceneNode(), battle);
        // Half a second, well inside the countdown: leaving must also work for a battle that has
        // not begun.
        for (int i = 0; i < 30; ++i) {
            frame();
        }
        if (c.won) {
            main()->SetMissionState(true);
        }
        // Leaving is only noted here and carried out by the next frame, so the second call can
        // still change the destination and the battle pointer stays valid until then.
        main()->LeaveGameSence(INTERFACE_MENU);
        main()->LeaveGameSence(INTERFACE_NONE);
        EXPECT_EQ(main()->GetGameScene(), battle) << "the battle stays until the next frame";
        frame();
        EXPECT_EQ(main()->GetGameScene(), nullptr);
        EXPECT_EQ(main()->GetLeaveInterface(), INTERFACE_NONE) << "the last call wins";
        EXPECT_EQ(ObjectManager()->GetGameSceneNode(), nullptr);
        EXPECT_EQ(ObjectManager()->GetPlayer(), nullptr);
        // The hangar's display planes stay registered for the whole run.
        auto live = [](const auto& registry) {
            int n = 0;
            for (int i = 0; i < registry.count; ++i) {
                const auto* object = registry.slots[std::size_t(i)];
                // Slots may be empty, hence the null test before the object is asked. The bool
                // counts as 0 or 1.
                n += object != nullptr && !object->IsUIObject();
            }
            return n;
        };
        EXPECT_EQ(live(ObjectManager()->GetPlayerPlanes()) + live(ObjectManager()->GetEnemies()) +
                      live(ObjectManager()->GetPlayerBullets()) + live(ObjectManager()->GetEnemyBullets()) +
                      live(ObjectManager()->GetDrops()),
                  0);
        // The complete list: two calls to leave still give one report.
        EXPECT_EQ(javaCalls, (std::vector<std::string>{"startLevel 7", c.report}));
        // Leaving is spread over two frames; this is the second, run before the next round enters
        // a battle.
        frame();
    }
}

// Each mission flies over a map of its own: the map's pictures go with the battle instead of piling up over a
// playthrough.
TEST_F(Battle, LeavingDropsThePicturesOnlyTheBattleShowed)
{
    engine::TextureCache* textures = engine::Director::getInstance()->getTextureCache();
    const std::string background = "Texture/Res/scene/bg1/bg.png";
    // If the picture were loaded before the battle, its absence at the end would say nothing about
    // the battle's clean-up.
    ASSERT_EQ(textures->getTextureForKey(background), nullptr);
    GameScene* battle = enter(1);
    ASSERT_NE(battle, nullptr);
    for (int i = 0; i < 30; ++i) {
        frame();
    }
    ASSERT_NE(textures->getTextureForKey(background), nullptr) << "mission 1 flies over map 1";
    main()->LeaveGameSence(INTERFACE_MENU);
    frame();
    ASSERT_EQ(main()->GetGameScene(), nullptr);
    EXPECT_EQ(textures->getTextureForKey(background), nullptr);
    frame();
}

// The HUD's three buttons, live or not, read together.
struct HudButtons {
    // Borrowed from the battle, so it is valid only as long as the battle is.
    BattleLayer* hud;
    std::array<bool, 3> live() const
    {
        return {hud->GetPauseButton()->isTouchEnabled(), hud->GetBombButton()->isTouchEnabled(),
                hud->GetProtectButton()->isTouchEnabled()};
    }
};
constexpr std::array<bool, 3> kLive = {true, true, true};
constexpr std::array<bool, 3> kOff = {false, false, false};

// Follows the buttons through one whole battle: off in the countdown, live in the fight, off under
// the pause panel, live again after it, and off from the victory on.
TEST_F(ReturningPlayerBattle, OnlyThePausePanelTakesTouchesWhileThePauseButtonHoldsTheBattle)
{
    writable.write("download/Map/01.map", kQuickWave);
    // Entered from mission selection, as a player does: no screen of the hangar lies live under the battle.
    main()->ShowMissonLayer(false);
    GameScene* battle = enter(1);
    ASSERT_NE(battle, nullptr);
    ASSERT_NE(battle->GetBattleLayer(), nullptr);
    const HudButtons buttons{battle->GetBattleLayer()};
    // The finger runs the game's frames through this callback, so a tap or drag takes game time
    // like a real one.
    testing_support::Finger finger([this] { frame(); });
    frame();
    EXPECT_EQ(buttons.live(), kOff) << "during the countdown";
    ASSERT_GT(framesToCountdownEnd(battle), 0);
    EXPECT_EQ(buttons.live(), kLive) << "between the countdown and the victory";

    QVObject* player = ObjectManager()->GetPlayer();
    ASSERT_NE(player, nullptr);
    // Both counts are noted before the pause. A tap that reached a covered button would spend one
    // of them.
    const int bombs = DBManager()->GetMissionBomb();
    const int shields = DBManager()->GetMissionShield();
    ASSERT_GT(bombs + shields, 0) << "the fixture's player has something to spend";
    finger.tap(buttons.hud->GetPauseButton());
    ASSERT_TRUE(battle->IsPause());
    EXPECT_TRUE(battle->GetSuspendLayer()->isVisible());
    EXPECT_EQ(buttons.live(), kOff) << "under the pause panel";
    for (int i = 0; i < 30; ++i) {
        frame();  // the panel slides in
    }
    finger.tap(buttons.hud->GetBombButton());
    finger.tap(buttons.hud->GetProtectButton());
    EXPECT_EQ(DBManager()->GetMissionBomb(), bombs);
    EXPECT_EQ(DBManager()->GetMissionShield(), shields);
    // The plane's place at the pause; the drag must leave it there, and the drag after "Continue"
    // must change it.
    const engine::Vec2 parked = player->getPosition();
    finger.drag(engine::Vec2(240, 300), engine::Vec2(100, 500));
    EXPECT_EQ(player->getPosition(), parked) << "a drag while paused leaves the plane where it is";

    // "Continue" counts down 3.03 s before the battle moves again, and then the player plane moves with it.
    ASSERT_TRUE(finger.tapShown("jixu"));
    // Starts at 1 for the frame of the tap. 3.03 s is 181.8 frames, so 182 more are needed, 183 in
    // all. The limit of 600 only keeps a battle that never resumes from hanging the test.
    int frames = 1;
    while (battle->IsPause() && frames < 600) {
        frame();
        ++frames;
    }
    EXPECT_EQ(frames, 183) << "3.03 s in frames of 1/60 s after the tap's own frame";
    EXPECT_FALSE(player->IsPause());
    EXPECT_EQ(buttons.live(), kLive) << "the battle goes on with its buttons";
    finger.drag(engine::Vec2(240, 300), engine::Vec2(200, 300));
    EXPECT_NE(player->getPosition(), parked);

    // The victory of the quick wave comes 9 s after the countdown; ten seconds of frames leave
    // room for it.
    ASSERT_TRUE(framesUntil([battle] { return battle->GetEndDelay() <= 0; }, 60 * 10));
    EXPECT_EQ(buttons.live(), kOff) << "after the victory";
    // A tap on the button that is now off must not pause a battle already won.
    finger.tap(buttons.hud->GetPauseButton());
    EXPECT_FALSE(battle->IsPause());
}

// The buttons' state belongs to the battle's phase. A pause without the panel may neither switch
// them on early nor take them away, since the guide needs a tap on one of them while the battle
// stands still.
TEST_F(ReturningPlayerBattle, APauseWithoutThePanelLeavesTheButtonsAsTheyWere)
{
    GameScene* battle = enter(1);
    ASSERT_NE(battle, nullptr);
    const HudButtons buttons{battle->GetBattleLayer()};
    frame();
    main()->GamePause();
    main()->GameContinue();
    EXPECT_EQ(buttons.live(), kOff) << "a pause in the countdown does not switch them on";
    ASSERT_GT(framesToCountdownEnd(battle), 0);
    // The guide pauses the battle this way and asks for a tap on the shield or the bomb.
    main()->GamePause();
    EXPECT_EQ(buttons.live(), kLive);
    main()->GameContinue();
    EXPECT_EQ(buttons.live(), kLive);
}

// A mission of the quick wave entered from mission selection: its victory comes 9 s after the countdown.
class QuickBattle : public ReturningPlayerBattle {
protected:
    GameScene* enterQuick(int mission, bool boss)
    {
        // Builds the wave file's name: mission 2 gives "02", its boss mode "02easy", and mission
        // 12 plain "12".
        const std::string file = (mission < 10 ? "0" : "") + std::to_string(mission) + (boss ? "easy" : "");
        writable.write("download/Map/" + file + ".map", kQuickWave);
        // Showing the selection for the mode also sets the mode, so it has to come before the
        // battle is entered.
        main()->ShowMissonLayer(boss);
        return enter(mission);
    }

    static std::string row(int id)
    {
        const CDataBase* table = DataBaseSystem()->GetDataBase(DBC_PARAMETER);
        const _DBC_PARAM_INFO* info = table->SearchRow<_DBC_PARAM_INFO>(id);
        // A missing row gives a text no talk contains, so the comparison fails with a readable
        // message instead of a null access.
        return info != nullptr ? info->getStringValue(*table) : "<no row>";
    }

    // The mission talk on screen, or empty; a talk shown is tapped away.
    std::string answerTalk()
    {
        // Answers both questions at once: an empty string means no talk was up, and in that case
        // nothing is tapped and no frame is run.
        NiceGirl* guide = main()->GetNiceGirl();
        if (!guide->IsStoryTalk()) {
            return std::string();
        }
        // Read before the tap, because the tap closes the talk.
        const std::string text = guide->GetTopBoxText()->getString();
        testing_support::Finger([this] { frame(); }).tap(engine::Vec2(240, 400));
        return text;
    }

    // Frames until the battle's results are out (the end timer past -3 s).
    bool framesToResults(GameScene* battle)
    {
        // A talk pauses the battle and with it the end timer, so each step answers one if it is
        // there; otherwise the wait would run into its limit.
        return framesUntil([this, battle] {
            answerTalk();
            return battle->GetEndDelay() <= GameScene::kEndDelay - 10.0f;
        }, 60 * 20);
    }
};

TEST_F(QuickBattle, StartAndEndTextsComeOnlyInNormalMissionsTwoAndLater)
{
    // Missions 2 and 12 are the ends of the range that has talks. Mission 1 and boss mode stay
    // silent, even for a mission whose normal mode talks.
    const struct {
        int mission;
        bool boss;
        bool texts;
    } cases[] = {{1, false, false}, {2, false, true}, {12, false, true}, {2, true, false}, {7, true, false}};
    for (const auto& c : cases) {
        const std::string what = std::to_string(c.mission) + (c.boss ? " boss" : " normal");
        GameScene* battle = enterQuick(c.mission, c.boss);
        ASSERT_NE(battle, nullptr) << what;
        // The start text comes a tenth of a second before the countdown ends and holds it.
        ASSERT_TRUE(framesUntil([battle] { return battle->IsPause() || battle->GetStartDelay() <= 0; }, 60 * 4));
        // The start texts sit at 43 plus the mission and the end texts at 55 plus it: mission 2
        // uses rows 45 and 57, mission 12 rows 55 and 67. The two ranges do not meet.
        EXPECT_EQ(answerTalk(), c.texts ? row(43 + c.mission) : "") << what << ": the start text";
        ASSERT_GT(framesToCountdownEnd(battle), 0) << what;
        ASSERT_TRUE(framesUntil([battle] { return battle->GetEndDelay() <= 0; }, 60 * 10)) << what;
        // The end text is looked for one frame after the timer has run out.
        frame();
        EXPECT_EQ(answerTalk(), c.texts ? row(55 + c.mission) : "") << what << ": the end text";
        main()->LeaveGameSence(INTERFACE_MENU);
        frame();
        ASSERT_EQ(main()->GetGameScene(), nullptr) << what;
    }
}

TEST_F(QuickBattle, TheTutorialsBattleStepsComeWithTheCountdownAndTheVictory)
{
    // The fixture's record says the tutorial is done; without this the steps would not move at
    // all.
    DBManager()->SetData(PDS_TUTORIAL_DONE, 0);
    // The tutorial advances only from the right step in mission 1: 4 becomes 5 with the countdown
    // and 12 becomes 13 with the victory. Neither a different step nor the right step in mission 2
    // moves.
    const struct {
        int mission;
        int stepAtStart;
        int stepAfterCountdown;
        int stepAtVictory;
        int stepAfterVictory;
    } cases[] = {{1, 4, 5, 12, 13}, {1, 3, 3, 11, 11}, {2, 4, 4, 12, 12}};
    for (const auto& c : cases) {
        NiceGirl::SetFreshManCurrStep(c.stepAtStart);
        GameScene* battle = enterQuick(c.mission, false);
        ASSERT_NE(battle, nullptr);
        ASSERT_TRUE(framesUntil([battle] { return battle->IsPause() || battle->GetStartDelay() <= 0; }, 60 * 4));
        EXPECT_EQ(NiceGirl::GetFreshManCurrStep(), c.stepAfterCountdown) << c.mission << " from " << c.stepAtStart;
        answerTalk();
        // After a talk is tapped away the battle can still be held by the guide's own step, and
        // the countdown would then never end.
        if (battle->IsPause()) {
            main()->GameContinue();  // the guide's step waits for its tap
        }
        ASSERT_GT(framesToCountdownEnd(battle), 0);
        // Set by hand, so the check at the victory does not depend on how far the start of the
        // battle brought the tutorial.
        NiceGirl::SetFreshManCurrStep(c.stepAtVictory);
        ASSERT_TRUE(framesUntil([battle] { return battle->GetEndDelay() <= 0; }, 60 * 10));
        EXPECT_EQ(NiceGirl::GetFreshManCurrStep(), c.stepAfterVictory) << c.mission << " at " << c.stepAtVictory;
        main()->LeaveGameSence(INTERFACE_MENU);
        frame();
    }
}

TEST_F(QuickBattle, TheResultsOpenTheClimbWhenPointsWereScoredAndTheResultPanelOtherwise)
{
    DBManager()->SetPlayerName("Nova");
    // The points alone choose the screen: both rows with 250 open the climb and both with 0 the
    // result panel, whether or not the tutorial is done.
    const struct {
        int scored;
        bool tutorialDone;
        bool climb;
    } cases[] = {{0, true, false}, {250, true, true}, {250, false, true}, {0, false, false}};
    for (const auto& c : cases) {
        const std::string what = std::to_string(c.scored) + (c.tutorialDone ? "" : " in the tutorial");
        DBManager()->SetData(PDS_TUTORIAL_DONE, c.tutorialDone ? 1 : 0);
        // The stored step is 20 and the live one 16. Finding 16 in the record afterwards therefore
        // proves that the climb saved it, and 20 that nothing did.
        DBManager()->SetData(PDS_TUTORIAL_STEP, 20);
        NiceGirl::SetFreshManCurrStep(16);
        // Counters apart from one another, so the result panel shows each in its own place.
        DBManager()->SetData(PDS_KILLS, 33);
        DBManager()->SetData(PDS_SCORE, 1000);
        // Mission points reach the total only with the results, so the total before the battle is
        // the base for the check.
        const int scoreBefore = DBManager()->GetData(PDS_SCORE);
        GameScene* battle = enterQuick(1, false);
        ASSERT_NE(battle, nullptr) << what;
        ASSERT_FALSE(main()->GetMissionState());
        // The only enemy flies outside every shot, so the points have to be added directly; a
        // round with 0 really scores nothing.
        DBManager()->AddMissionScore(c.scored);
        DBManager()->AddMissionDiamon(7);
        ASSERT_TRUE(framesToResults(battle)) << what;
        EXPECT_TRUE(main()->GetMissionState()) << what << ": the mission counts as won";
        EXPECT_EQ(DBManager()->GetData(PDS_SCORE), scoreBefore + c.scored) << what;
        EXPECT_EQ(battle->GetRankUp()->isVisible(), c.climb) << what;
        EXPECT_EQ(battle->GetPassCountLayer()->isVisible(), !c.climb) << what;
        EXPECT_EQ(DBManager()->GetData(PDS_TUTORIAL_STEP), c.climb && !c.tutorialDone ? 16 : 20)
            << what << ": the climb saves the tutorial's step while it runs";
        if (!c.climb) {
            // The panel counts its numbers up over time; three seconds let them reach the end
            // before they are read.
            for (int i = 0; i < 60 * 3; ++i) {
                frame();  // the counters run up
            }
            EXPECT_EQ(battle->GetPassCountLayer()->GetDiamondAtlas()->getString(),
                      std::to_string(DBManager()->GetMissionDiamond()))
                << what;
            EXPECT_EQ(battle->GetPassCountLayer()->GetKillAtlas()->getString(),
                      std::to_string(DBManager()->GetData(PDS_KILLS)))
                << what;
            EXPECT_EQ(battle->GetPassCountLayer()->GetScoreAtlas()->getString(),
                      std::to_string(DBManager()->GetData(PDS_SCORE)))
                << what;
        }
        main()->LeaveGameSence(INTERFACE_MENU);
        frame();
    }
}

// The boss gauge as a player meets it: boss mission 1 brings its boss in the first wave frame.
class BossBattle : public ReturningPlayerBattle {
protected:
    // The one batch starts at position 0 with the boss placed outside the screen, so it is due as
    // soon as the waves run and then has to fly in.
    GameScene* enterBossMission()
    {
        writable.write("download/Map/01easy.map",
                       "pos = 0\nx = 240\ny = -120\nmodel = 22\nnum = 1\naction = boss1_main\n- end -\n");
        main()->ShowMissonLayer(true);
        return enter(1);
    }

    static QVBossPlane* liveBoss()
    {
        const auto& enemies = ObjectManager()->GetEnemies();
        for (int i = 0; i < enemies.count; ++i) {
            // dynamic_cast turns an empty slot and an ordinary enemy alike into null. A boss
            // already marked for cleaning is passed over, as it is about to be taken back.
            if (auto* boss = dynamic_cast<QVBossPlane*>(enemies.slots[std::size_t(i)]); boss && !boss->NeedClean()) {
                return boss;
            }
        }
        return nullptr;
    }

};

// The boss's two bars read together: whether each is shown, and its percentage.
struct Gauge {
    bool upperShown;
    float upper;
    bool lowerShown;
    float lower;
    // Compares the percentages exactly, which suits bars fed with whole numbers.
    bool operator==(const Gauge&) const = default;
};

Gauge gauge(const BattleLayer* hud)
{
    // The percentage is read even from a hidden bar, so a test also sees the last value a bar held
    // when it disappeared.
    return {hud->GetBloodBar()->isVisible(), hud->GetBloodBar()->getPercent(), hud->GetBloodRedBar()->isVisible(),
            hud->GetBloodRedBar()->getPercent()};
}

// Lets a failed comparison print both bars in words; the test library finds it because it shares
// the namespace of Gauge.
std::ostream& operator<<(std::ostream& out, const Gauge& g)
{
    return out << "upper " << (g.upperShown ? "shown " : "hidden ") << g.upper << ", lower "
               << (g.lowerShown ? "shown " : "hidden ") << g.lower;
}

TEST_F(BossBattle, TheBossWarningShowsBothBarsFullAndThePlayersFireMovesThem)
{
    GameScene* battle = enterBossMission();
    ASSERT_NE(battle, nullptr);
    const BattleLayer* hud = battle->GetBattleLayer();
    ASSERT_NE(hud, nullptr);
    ASSERT_GT(framesToCountdownEnd(battle), 0);
    EXPECT_FALSE(hud->GetBloodBar()->isVisible()) << "no boss yet";
    EXPECT_FALSE(hud->GetBloodRedBar()->isVisible()) << "no boss yet";
    // The batch counter moving to 1 marks the release of the boss row. The gauge must be up from
    // then on, before the boss is in view.
    ASSERT_TRUE(framesUntil([battle] { return battle->GetNextBatch() == 1; }, 60));
    EXPECT_EQ(gauge(hud), (Gauge{true, 100, true, 100})) << "the boss row released";

    // The player's guns, silent through the warning, open on the boss once it has flown in.
    QVBossPlane* boss = nullptr;
    // The condition also stores the boss it found, so the pointer is ready for use after the wait.
    // Null is tested before its hit points are read.
    ASSERT_TRUE(framesUntil([&boss] { return (boss = liveBoss()) != nullptr && boss->GetHP() < boss->GetMaxHP(); },
                            60 * 30))
        << "the player's bullets reach the boss";
    // Whole-number percent, as the bars use it. At 96 percent left the upper bar shows (96 - 50) *
    // 2 = 92 and the lower one stays at 100.
    const int percent = boss->GetHP() * 100 / boss->GetMaxHP();
    // The formula for the upper bar holds only above half, so a single volley that took more would
    // make the check below meaningless.
    ASSERT_GT(percent, 50) << "the first shots spend the upper bar";
    EXPECT_EQ(gauge(hud), (Gauge{true, float((percent - 50) * 2), true, 100}));
}

TEST_F(BossBattle, EachHalfOfTheBossesHitPointsIsOneBar)
{
    GameScene* battle = enterBossMission();
    ASSERT_NE(battle, nullptr);
    const BattleLayer* hud = battle->GetBattleLayer();
    ASSERT_GT(framesToCountdownEnd(battle), 0);
    QVBossPlane* boss = nullptr;
    ASSERT_TRUE(framesUntil([&boss] { return (boss = liveBoss()) != nullptr; }, 60 * 5));
    // Hits in a row, each down to the HP percentage of the case; the killing hit goes past 0 and leaves the lower
    // bar as it was.
    const struct {
        // What the boss has left after the hit, in percent of its maximum. Above 50 the upper bar
        // shows twice the excess: 75 gives 50 and 51 gives 2. At 50 it is hidden with its 2 kept,
        // and from there the lower bar shows twice the rest: 20 gives 40.
        int percentLeft;
        Gauge shown;
    } hits[] = {
        {75, {true, 50, true, 100}}, {51, {true, 2, true, 100}}, {50, {false, 2, true, 100}},
        {20, {false, 2, true, 40}},  {1, {false, 2, true, 2}},    {-10, {false, 2, true, 2}},
    };
    for (const auto& hit : hits) {
        // The damage is the distance from the present hit points to the wanted ones, so the hits
        // build on one another and must run from high to low. For -10 it goes a tenth of the
        // maximum below zero.
        boss->Hit(boss->GetHP() - boss->GetMaxHP() * hit.percentLeft / 100);
        EXPECT_EQ(gauge(hud), hit.shown) << hit.percentLeft << " percent left";
    }
}

// Wins whose saves fail, as on a full disk or a folder that can no longer be written (here: the game's folder moved
// onto a read-only file system), are told once however many saves the results and the way back to the menu make;
// the wins stay in memory and the record on disk stays whole. The next save that goes through writes them all, and
// only a failure after it is told again.
TEST_F(QuickBattle, WinsThatCannotBeSavedAreToldOnceUntilASaveGoesThrough)
{
    // Shared with the engine, so the boxes can still be counted while the engine uses the backend.
    auto boxes = std::make_shared<engine::RecordingMessageBoxBackend>();
    engine::setMessageBoxBackend(boxes);
    const auto onDisk = [this] {
        // Reads the stored file and applies encrypt to it in place; the same call that hides the
        // text makes it readable, which the comparison with RecordText() relies on.
        std::string bytes = writable.read(QVDBManager::kFileName);
        QVFileUtils::encrypt(bytes.data(), bytes.size());
        return bytes;
    };
    enum class Saving { DiskFull, FolderNotWritable, Works };
    // The second column counts all boxes so far. The second failure adds none, the save that works
    // adds none, and the failure after it brings the count to 2.
    const struct {
        Saving saving;
        std::size_t told;
    } steps[] = {{Saving::DiskFull, 1}, {Saving::FolderNotWritable, 1}, {Saving::Works, 1}, {Saving::DiskFull, 2}};
    // The last record known to be complete. It is renewed only after the step whose saves work.
    std::string stored = onDisk();
    for (const auto& step : steps) {
        // Plays the newest mission each round, so each win is a first one. The progress comes from
        // memory and therefore moves on even after a failed save.
        const int mission = DBManager()->GetData(PDS_MISSION_PROGRESS);
        const std::string what = "mission " + std::to_string(mission);
        const int diamonds = DBManager()->GetData(PDS_DIAMOND);
        GameScene* battle = enterQuick(mission, false);
        ASSERT_NE(battle, nullptr) << what;
        DBManager()->AddMissionDiamon(7);
        {
            // Empty unless the step asks for a full disk; the end of the block lifts the limit
            // again, before the record is compared.
            std::optional<testing_support::FileSizeLimit> diskFull;
            if (step.saving == Saving::DiskFull) {
                diskFull.emplace(0);
            } else if (step.saving == Saving::FolderNotWritable) {
                // On Linux no files can be created in this folder, so every save made there fails
                // for a reason other than space.
                engine::FileUtils::getInstance()->setWritablePath("/proc/self/");
            }
            ASSERT_TRUE(framesToResults(battle)) << what;
            // Inside the block on purpose: the saves made on the way back to the menu have to fail
            // as well, and still bring no second box.
            main()->LeaveGameSence(INTERFACE_MENU);
            frame();
            engine::FileUtils::getInstance()->setWritablePath(writable.str());
        }
        ASSERT_EQ(main()->GetGameScene(), nullptr) << what;
        EXPECT_EQ(DBManager()->GetData(PDS_MISSION_PROGRESS), mission + 1) << what << ": the win is kept";
        // At least, not exactly: the win may pay diamonds of its own on top of the seven
        // collected.
        EXPECT_GE(DBManager()->GetData(PDS_DIAMOND), diamonds + 7) << what;
        if (step.saving == Saving::Works) {
            EXPECT_EQ(onDisk(), DBManager()->RecordText()) << what << ": every win so far is on disk";
            stored = onDisk();
        } else {
            // A failed save may not leave half a record: the file must match the last good one
            // byte for byte.
            EXPECT_EQ(onDisk(), stored) << what << ": the record on disk is whole";
        }
        EXPECT_EQ(boxes->shown().size(), step.told) << what;
    }
    for (const engine::ShownMessageBox& box : boxes->shown()) {
        EXPECT_EQ(box.title, PlayerNotice::kTitle);
        EXPECT_NE(box.text.find("cannot be saved right now"), std::string::npos) << box.text;
    }
    // Removes the recording backend, which would otherwise also receive the boxes of later tests.
    engine::setMessageBoxBackend(nullptr);
}

// The tasks a first win completes are saved in the win's own write: no record a kill during the results could
// leave holds them done without the win.
TEST_F(QuickBattle, TheTasksOfAFirstWinAreSavedWithTheWin)
{
    const struct {
        // Tasks carry numbers from 1 as a player sees them, while the record's index starts at 0:
        // task 25 is asked for as 24. One win can complete two tasks, as mission 1 does.
        int mission;
        bool boss;
        std::vector<int> tasks;
    } cases[] = {{1, false, {1, 4}}, {2, false, {2}}, {6, false, {3}}, {6, true, {25}}};
    for (const auto& c : cases) {
        const std::string what = std::to_string(c.mission) + (c.boss ? " boss" : " normal");
        // Puts the progress at the mission about to be played, so that the win counts as a first
        // one.
        DBManager()->SetData(c.boss ? PDS_BOSS_PROGRESS : PDS_MISSION_PROGRESS, c.mission);
        GameScene* battle = enterQuick(c.mission, c.boss);
        ASSERT_NE(battle, nullptr) << what;
        DBManager()->AddMissionDiamon(7);
        std::vector<std::string> records;
        {
            // Records the texts written while the results come out. It lives only in this block,
            // so saves made before the battle and on the way out are not among them.
            game_test::RecordWrites writes;
            ASSERT_TRUE(framesToResults(battle)) << what;
            records = writes.texts();
        }
        // The diamonds after the win serve as its mark: a record that holds this amount was
        // written with the win included.
        const int won = DBManager()->GetData(PDS_DIAMOND);
        for (const int task : c.tasks) {
            EXPECT_EQ(DBManager()->GetTaskOptionStateByIndex(task - 1), 1) << what << ", task " << task;
            for (const std::string& text : records) {
                QVDBManager record;
                ASSERT_TRUE(record.ParseRecordText(text)) << what << ": " << text;
                // Records written before the task was done say nothing here. One that has it done
                // must also hold the win's diamonds, or a game stopped right after that write
                // would keep the task without the win.
                if (record.GetTaskOptionStateByIndex(task - 1) != 0) {
                    EXPECT_EQ(record.GetData(PDS_DIAMOND), won) << what << ", task " << task << " saved before the win";
                }
            }
            // The loop above would also pass if no record held the task at all; the last one must.
            QVDBManager last;
            ASSERT_TRUE(last.ParseRecordText(records.back()));
            EXPECT_EQ(last.GetTaskOptionStateByIndex(task - 1), 1) << what << ", task " << task << " is saved";
        }
        main()->LeaveGameSence(INTERFACE_MENU);
        frame();
    }
}

// A damaged layout leaves its battle screen unmade; the battle goes on without it, boss and all, to its results.
TEST_F(BossBattle, ABattleWhoseScreensCannotBeMadePlaysToItsResults)
{
    // The three layouts behind the HUD, the pause panel and the result panel, in the variant for a
    // 480x800 design.
    for (const char* layout : {"fight", "zanting", "tongguanjiangli"}) {
        writable.write(std::string("download/Texture/") + layout + "480800.ExportJson", "not a layout");
    }
    engine::LogCapture log;
    GameScene* battle = enterBossMission();
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->GetBattleLayer(), nullptr);
    EXPECT_EQ(battle->GetSuspendLayer(), nullptr);
    EXPECT_EQ(battle->GetPassCountLayer(), nullptr);
    // Each missing screen has a line of its own in the log, so a damaged file can be told from the
    // others.
    for (const char* line : {"GameScene: the battle HUD cannot be made", "GameScene: the pause panel cannot be made",
                             "GameScene: the result panel cannot be made"}) {
        EXPECT_TRUE(log.contains(line)) << line;
    }
    ASSERT_GT(framesToCountdownEnd(battle), 0);
    QVBossPlane* boss = nullptr;
    ASSERT_TRUE(framesUntil([&boss] { return (boss = liveBoss()) != nullptr; }, 60 * 5)) << "the warning went by";
    // A hit moves the gauge and a pause opens the panel. Neither is there, and both calls must do
    // the rest of their work without it.
    boss->Hit(1);
    battle->GamePause();
    EXPECT_TRUE(battle->IsPause());
    battle->GameContinue();
    // Gone without a kill, the boss scores nothing: the results go to the result panel, which is not there.
    boss->SetCleanUp(true);
    ASSERT_TRUE(framesUntil([battle] { return battle->GetEndDelay() <= GameScene::kEndDelay - 10.0f; }, 60 * 12));
    EXPECT_TRUE(main()->GetMissionState());
    // With no result panel there is no button to leave by; giving up has to lead back to the menu
    // all the same.
    battle->GameGiveUp();
    frame();
    EXPECT_EQ(main()->GetGameScene(), nullptr);
    EXPECT_TRUE(main()->GetMenuLayer()->isVisible());
}

// A battle on data it cannot be played on would count a mission nobody fought, or never end: it is refused at
// entry, with the file named, and mission selection comes back with nothing saved.
TEST_F(ReturningPlayerBattle, ABattleOnDataItCannotPlayIsRefusedAndMissionSelectionComesBack)
{
    // The boss of mission 3 (normal, and boss mode at its easy difficulty) is row 115 of the enemy table.
    auto bossHp = [table = engine::FileUtils::getInstance()->getStringFromFile("db/enemy.txt")](const char* hp) {
        // Works on a copy, so the table held by the lambda stays whole and each call damages one
        // value only.
        std::string damaged = table;
        // The leading line break ties the search to the start of a row, so 115 inside another
        // number or a later column does not match.
        const std::size_t row = damaged.find("\n115\t1\t");
        std::size_t cell = row;
        // Starts at the line break before the row and steps over four tabs, which ends just before
        // the fifth column, the hit points. A tab that is not found stops the walk.
        for (int column = 0; column < 4 && cell != std::string::npos; ++column) {
            cell = damaged.find('\t', cell + 1);
        }
        EXPECT_NE(row, std::string::npos);
        EXPECT_NE(cell, std::string::npos);
        // replace with a position past the end would throw, so a cell that was not found is
        // reported by the checks above and the table returned as it is.
        if (cell != std::string::npos) {
            damaged.replace(cell + 1, damaged.find('\t', cell + 1) - cell - 1, hp);
        }
        return damaged;
    };
    const std::string nothingToSpawn = "the wave file Map/02.map has no batch a battle can spawn";
    struct Case {
        const char* file;  // a file put in the downloads over the default one, or null
        std::string content;
        bool boss;
        int mission;
        std::string named;
    };
    // Three kinds of damage: a table without rows, a wave file that is absent or has no batch fit
    // to spawn, and a boss whose hit points are not positive. The last matters in both modes, as
    // the same enemy row serves normal mission 3 and its boss variant.
    const Case cases[] = {
        {"db/enemy.txt", "not a table", false, 3, "db/enemy.txt has no rows"},
        {"db/boss.txt", "not a table", false, 3, "db/boss.txt has no rows"},
        {"db/bullet.txt", "not a table", false, 3, "db/bullet.txt has no rows"},
        {"db/plane.txt", "not a table", false, 3, "db/plane.txt has no rows"},
        {"db/user.txt", "not a table", false, 3, "db/user.txt has no rows"},
        {"db/Parameter.txt", "not a table", false, 3, "db/Parameter.txt has no rows"},
        {nullptr, "", false, 13, "the wave file Map/13.map is missing or empty"},
        {"Map/02.map", "pos = 216060\nmodel = 2\nnum = 1\n- end -\n", false, 2, nothingToSpawn},
        {"Map/02.map", "[nothing here]\n", false, 2, nothingToSpawn},
        {"Map/02.map", "pos = 0\nmodel = 99999\nnum = 3\n- end -\n", false, 2, nothingToSpawn},
        {"Map/02.map", "pos = 0\nmodel = 2\nnum = 0\n- end -\n", false, 2, nothingToSpawn},
        {"db/enemy.txt", bossHp("0"), false, 3, "db/enemy.txt row 115 has hp 0, which is not positive"},
        {"db/enemy.txt", bossHp("-500"), true, 3, "db/enemy.txt row 115 has hp -500, which is not positive"},
    };
    // Each case starts the game afresh, so the tables are read at start-up as a player's device reads them.
    for (const Case& c : cases) {
        // Ends the game and starts it again inside one test. The damaged file goes in between the
        // two, and it stays because the folder belongs to the fixture object, not to SetUp.
        TearDown();
        if (c.file != nullptr) {
            writable.write(std::string("download/") + c.file, c.content);
        }
        SetUp();
        auto boxes = std::make_shared<engine::RecordingMessageBoxBackend>();
        engine::setMessageBoxBackend(boxes);
        engine::LogCapture log;
        javaCalls.clear();
        main()->ShowMissonLayer(c.boss);
        // Read after mission selection has opened, so a save made by that screen is not blamed on
        // the refused battle.
        const std::string recordBefore = writable.read(QVDBManager::kFileName);
        main()->SetPlaneID(0);
        main()->SetMissonType(c.boss);
        main()->SetMisson(c.mission);
        main()->TurntoGameSence();
        frame();
        EXPECT_EQ(main()->GetGameScene(), nullptr) << c.named;
        EXPECT_TRUE(main()->GetMissionLayer()->isVisible()) << c.named;
        // The full line is compared: the mission, the cause with the file's name, and what the
        // game did about it.
        EXPECT_TRUE(log.contains("mission " + std::to_string(c.mission) + " cannot be played: " + c.named +
                                 "; back to mission selection"))
            << c.named;
        // Stops the test when there is no box, as the next line reads the first one.
        ASSERT_EQ(boxes->shown().size(), 1u) << c.named;
        EXPECT_NE(boxes->shown()[0].text.find(c.named), std::string::npos) << c.named;
        EXPECT_TRUE(javaCalls.empty()) << c.named << ": no level was started";
        EXPECT_EQ(writable.read(QVDBManager::kFileName), recordBefore) << c.named;
        engine::setMessageBoxBackend(nullptr);
        if (c.file != nullptr) {
            // Otherwise the next case would start with two damaged files and might be refused for
            // the wrong one.
            std::filesystem::remove(writable.path() / "download" / c.file);
        }
    }
    // One more start on undamaged data shows that the refusals left nothing behind that would
    // block the same mission.
    TearDown();
    SetUp();
    main()->SetMissonType(false);
    main()->SetMisson(3);
    main()->TurntoGameSence();
    EXPECT_NE(main()->GetGameScene(), nullptr) << "the whole data set plays again";
}

// A script that starts itself beside its running self would double its runs frame after frame, each run a tree of
// its own, until one frame took minutes. The runs one object may have at once are bounded, the bound is said once
// a battle, and the battle goes on at its pace.
TEST_F(ReturningPlayerBattle, AScriptThatStartsItselfIsHeldToTheRunsOneObjectMayHave)
{
    struct Case {
        const char* script;
        int model;  // a boss, and an ordinary plane
        int x;      // beside the player's line of fire, so the plane outlives its starts
    };
    const Case cases[] = {{"boss3_main", 115, 240}, {"e_hover", 511, 20}};
    // Read once from the running game, before any case puts its own script file into the
    // downloads.
    const std::string shipped = engine::FileUtils::getInstance()->getStringFromFile("action/eScript.json");
    for (const Case& c : cases) {
        TearDown();
        rapidjson::Document scripts;
        scripts.Parse(shipped.c_str());
        ASSERT_FALSE(scripts.HasParseError());
        // Guards against a script of that name no longer being in the file: the test would
        // otherwise run the shipped script and pass without testing anything.
        bool replaced = false;
        for (rapidjson::Value& event : scripts["event"].GetArray()) {
            if (!event.IsObject() || std::string(event["eventID"].GetString()) != c.script) {
                continue;
            }
            rapidjson::Value lines(rapidjson::kArrayType);
            // The new script moves its plane into place and then, in a loop, starts the very
            // script it belongs to. Each run started this way would do the same.
            const std::string start = std::string("\tbossAI ") + c.script;
            const std::string move = "\tmoveTo " + std::to_string(c.x) + ",230,1";
            for (const std::string& line : {move, std::string("\tloop -1"), start, std::string("\tendLoop")}) {
                // The allocator makes the document copy the text. A value that only pointed at it
                // would outlive the string, which is gone after the loop.
                lines.PushBack(rapidjson::Value(line.c_str(), scripts.GetAllocator()), scripts.GetAllocator());
            }
            event["script"] = lines;
            replaced = true;
        }
        ASSERT_TRUE(replaced) << c.script;
        rapidjson::StringBuffer text;
        rapidjson::Writer<rapidjson::StringBuffer> writer(text);
        scripts.Accept(writer);
        writable.write("download/action/eScript.json", text.GetString());
        // The boss-mode wave for mission 3: one plane that starts with the script under test.
        writable.write("download/Map/03easy.map", "pos = 0\nx = " + std::to_string(c.x) + "\ny = -50\nmodel = " +
                                                      std::to_string(c.model) + "\nnum = 1\naction = " + c.script +
                                                      "\n- end -\n");
        SetUp();
        engine::LogCapture log;
        // Two battles in one run of the game, because both the kept trees and the notice in the
        // log have to start over with each battle.
        for (int battle = 1; battle <= 2; ++battle) {
            main()->SetMissonType(true);
            main()->ShowMissonLayer(true);
            GameScene* scene = enter(3);
            ASSERT_NE(scene, nullptr) << c.script;
            // The countdown, then seconds of runs starting runs.
            for (int i = 0; i < 60 * 8; ++i) {
                frame();
                const auto& enemies = ObjectManager()->GetEnemies();
                for (int slot = 0; slot < enemies.count; ++slot) {
                    if (const QVObject* enemy = enemies.slots[std::size_t(slot)]) {
                        ASSERT_LE(CActionManager::ScriptRuns(enemy), CActionManager::kMaxScriptRuns)
                            << c.script << " in frame " << i << " of battle " << battle;
                    }
                }
            }
            // Trees are kept for reuse. If those of the first battle were not available to the
            // second, the number kept would grow past the bound here.
            EXPECT_LE(QVActionManager()->FindAction(c.script)->GetKeptTreeCount(), CActionManager::kMaxScriptRuns)
                << c.script << ": the runs of an earlier battle leave their trees to the next one";
            // The capture covers both battles, so the count equals the battle's number: 1 after
            // the first and 2 after the second.
            EXPECT_EQ(log.count("script runs at once, the most one object may have"), std::size_t(battle))
                << c.script << ": said once a battle";
            main()->LeaveGameSence(INTERFACE_MENU);
            frame();
            ASSERT_EQ(main()->GetGameScene(), nullptr);
        }
        // Takes the changed script and map away again, so the next case starts from the shipped
        // ones.
        std::filesystem::remove(writable.path() / "download" / "action" / "eScript.json");
        std::filesystem::remove(writable.path() / "download" / "Map" / "03easy.map");
    }
    main()->SetMissonType(false);
}

TEST_F(ReturningPlayerBattle, ATapOnTheMissionTalkResumesTheBattle)
{
    GameScene* battle = enter(2);
    ASSERT_NE(battle, nullptr);
    NiceGirl* guide = main()->GetNiceGirl();
    // The talk comes shortly before the three-second countdown ends, so four seconds are enough to
    // see it.
    ASSERT_TRUE(framesUntil([guide] { return guide->IsStoryTalk(); }, 60 * 4))
        << "missions 2 and later open with their talk";
    EXPECT_TRUE(battle->IsPause());
    // A second without a tap: the talk has no timeout that would let the battle go on by itself.
    for (int i = 0; i < 60; ++i) {
        frame();
    }
    EXPECT_TRUE(battle->IsPause()) << "the talk waits for its tap";
    // The tap lands in the middle of the screen, not on a button: the talk takes it anywhere
    // there.
    testing_support::Finger([this] { frame(); }).tap(engine::Vec2(240, 400));
    EXPECT_FALSE(guide->IsStoryTalk());
    EXPECT_FALSE(guide->isVisible());
    EXPECT_FALSE(battle->IsPause());
}

TEST_F(ReturningPlayerBattle, EachResultButtonLeavesForItsScreenInTheModeOfTheBattle)
{
    // The newest missions are 6 and 2, shown as indices 5 and 1. The battles below play mission 1,
    // so a selection that merely stayed on the mission played would be noticed.
    DBManager()->SetData(PDS_MISSION_PROGRESS, 6);
    DBManager()->SetData(PDS_BOSS_PROGRESS, 2);
    using Handler = void (PassCountLayer::*)(engine::Ref*, ui_layout::TouchEventType);
    // The handlers are called directly through member pointers, without a finger, so the table
    // needs no button positions.
    const struct {
        bool boss;
        Handler button;
        INTERFACE_ID exit;
    } cases[] = {
        {false, &PassCountLayer::CloseTouchEvent, INTERFACE_MENU},
        {false, &PassCountLayer::IntensifyTouchEvent, INTERFACE_UPGRADE},
        {false, &PassCountLayer::GoOnTouchEvent, INTERFACE_MISSION},
        {true, &PassCountLayer::CloseTouchEvent, INTERFACE_MENU},
        {true, &PassCountLayer::IntensifyTouchEvent, INTERFACE_UPGRADE},
        {true, &PassCountLayer::GoOnTouchEvent, INTERFACE_MISSION},
    };
    for (const auto& c : cases) {
        const std::string what = std::string(c.boss ? "boss" : "normal") + " battle, exit " + std::to_string(c.exit);
        // A round before may have ended on this screen; left visible, it would spoil the check of
        // where this round goes.
        main()->GetUpgradeLayer()->setVisible(false);
        main()->ShowMissonLayer(c.boss);
        main()->SetMisson(1);
        main()->TurntoGameSence();
        GameScene* battle = main()->GetGameScene();
        ASSERT_NE(battle, nullptr) << what;
        frame();
        // Opens the result panel at once. The exits are tested here, not the way to the results.
        battle->ShowPassCountInfo();
        (battle->GetPassCountLayer()->*c.button)(nullptr, ui_layout::TouchEventType::ENDED);
        frame();
        frame();
        ASSERT_EQ(main()->GetGameScene(), nullptr) << what;
        // Exactly one of the three screens may be visible, so each is compared with the exit and
        // not only the expected one.
        EXPECT_EQ(main()->GetMenuLayer()->isVisible(), c.exit == INTERFACE_MENU) << what;
        EXPECT_EQ(main()->GetUpgradeLayer()->isVisible(), c.exit == INTERFACE_UPGRADE) << what;
        EXPECT_EQ(main()->GetMissionLayer()->isVisible(), c.exit == INTERFACE_MISSION) << what;
        if (c.exit == INTERFACE_MISSION) {
            EXPECT_EQ(main()->GetMissonType(), c.boss) << what;
            EXPECT_EQ(main()->GetMissionLayer()->GetSelectedIndex(), c.boss ? 1 : 5)
                << what << ": the newest mission of the mode is selected";
        }
    }
}

TEST_F(ReturningPlayerBattle, WhileTheBattleIsPausedObjectsAreTickedAndEffectsWait)
{
    GameScene* battle = enter(1);
    ASSERT_NE(battle, nullptr);
    // The mission banner's effect starts when the countdown ends.
    ParticleLogic* banner = EffectManager()->GetPool("p0/mission.p");
    ASSERT_NE(banner, nullptr);
    // Waits until the pool has exactly one effect in use, which makes index 0 below the banner's
    // effect.
    ASSERT_TRUE(framesUntil([banner] { return banner->GetActiveNum() == 1; }, 60 * 4));
    ParticleEffect* effect = banner->GetEffect(0);
    ASSERT_TRUE(effect->IsActive());
    main()->GamePause();
    ASSERT_TRUE(battle->IsPause());

    QVObject* drop = ObjectManager()->CreateObject(6, battle->GetNodeByZOrder(6), OBJECT_DROP_ITEM, false);
    ASSERT_NE(drop, nullptr);
    // Counted after the drop has been taken from the pool, so its return shows as one more.
    const int idleDrops = ObjectManager()->GetFreeCount(OBJECT_DROP_ITEM, 6);
    // Only marks the drop. The object manager collects it in its next tick, which must come
    // although the battle is paused.
    drop->SetCleanUp(true);
    frame();
    EXPECT_EQ(ObjectManager()->GetFreeCount(OBJECT_DROP_ITEM, 6), idleDrops + 1)
        << "the object manager's tick takes the spent drop back";
    // Ten seconds is the same span in which the effect ends once it is allowed to run, so staying
    // active here means it did not advance.
    for (int i = 0; i < 60 * 10; ++i) {
        frame();
    }
    EXPECT_TRUE(effect->IsActive()) << "the effect waits for the battle";
    main()->GameContinue();
    EXPECT_TRUE(framesUntil([effect] { return !effect->IsActive(); }, 60 * 10)) << "and ends once it goes on";
}

// The second plane's homing shots and the trail each of them draws in the battle's effect layer.
struct TrailShot {
    // The resource id finds the shot in its pool and among the bullets; the effect's name finds
    // the pool its trail comes from.
    int resId;
    const char* effect;
};
constexpr TrailShot kTrailShots[] = {{18, "p0/lightball1.p"}, {33, "p0/lightball2.p"}, {78, "p0/gaonengball2.p"}};

int IssuedTrails()
{
    // Counts trails in use by anyone, whether or not a flying shot holds them. The test compares
    // this with what the shots hold, so a trail left behind shows up as a difference.
    int issued = 0;
    for (const TrailShot& shot : kTrailShots)
        issued += EffectManager()->GetPool(shot.effect)->GetActiveNum();
    return issued;
}

int PooledTrailShots()
{
    // Counts the shots waiting to be fired, the counterpart of the flying ones collected below.
    int pooled = 0;
    for (const TrailShot& shot : kTrailShots)
        pooled += ObjectManager()->GetFreeCount(OBJECT_TRACK_WEAPON, shot.resId);
    return pooled;
}

std::vector<QVObject*> FlyingTrailShots()
{
    std::vector<QVObject*> flying;
    const auto& bullets = ObjectManager()->GetPlayerBullets();
    for (int i = 0; i < bullets.count; ++i) {
        QVObject* bullet = bullets.slots[std::size_t(i)];
        // The type alone is not enough, as other homing weapons share it; the id has to be one of
        // the three as well. An empty slot is ruled out first.
        if (bullet && bullet->GetObjectType() == OBJECT_TRACK_WEAPON &&
            std::any_of(std::begin(kTrailShots), std::end(kTrailShots),
                        [bullet](const TrailShot& shot) { return shot.resId == bullet->GetResID(); }))
            flying.push_back(bullet);
    }
    return flying;
}

// A returning player whose cannon part is far enough up that the second plane fires its homing shots from the
// start.
class UpgradedCannonBattle : public ReturningPlayerBattle {
protected:
    // Runs before the game starts, because the plane's weapons are set up from the record found
    // then.
    void recordMore(QVDBManager& previous) override { previous.SetData(PDS_UPGRADE_FIRE, 4); }
};

TEST_F(UpgradedCannonBattle, PooledTrailShotsHoldNoTrailAndAFiredOneDrawsItsOwnWhereItFlies)
{
    // Entered from the normal missions' selection, whose mission opens with its talk.
    main()->ShowMissonLayer(false);
    main()->SetPlaneID(1);
    main()->SetMisson(3);
    main()->TurntoGameSence();
    GameScene* battle = main()->GetGameScene();
    ASSERT_NE(battle, nullptr);
    // Without pooled shots the zero in the next check would hold for the wrong reason.
    ASSERT_GT(PooledTrailShots(), 0) << "the second plane's homing shots wait in their pools";
    EXPECT_EQ(IssuedTrails(), 0) << "a pooled shot shows and holds no trail";
    EXPECT_EQ(EffectManager()->GetPool("p0/baoxian.p")->GetActiveNum(), 0)
        << "the bombers waiting for the bomb button hold none of their blasts";
    NiceGirl* guide = main()->GetNiceGirl();
    ASSERT_TRUE(framesUntil([guide] { return guide->IsStoryTalk(); }, 60 * 4));
    EXPECT_EQ(IssuedTrails(), 0);
    // The talk keeps the battle paused and nothing would be fired, so it is tapped away first.
    testing_support::Finger([this] { frame(); }).tap(engine::Vec2(240, 400));

    int fired = 0;
    int spent = 0;
    // Holds the shots in flight as of the last frame. Objects are reused, so a shot that goes back
    // to its pool is removed here and counts as new when it is fired again.
    std::set<QVObject*> seen;
    // Ends early after three returned shots; the forty seconds are only a bound for a plane that
    // fires none.
    for (int i = 0; i < 60 * 40 && spent < 3; ++i) {
        frame();
        const std::vector<QVObject*> flying = FlyingTrailShots();
        int holding = 0;
        for (QVObject* shot : flying) {
            if (seen.insert(shot).second)
                ++fired;
            // A flying shot may hold no trail at the moment. It is then left out of the count, and
            // only the trails that exist are checked.
            ParticleEffect* trail = shot->GetOwnEffect();
            if (!trail)
                continue;
            ++holding;
            ASSERT_TRUE(trail->IsActive());
            for (const auto& emitter : trail->getEmitters()) {
                // Each emitter has to sit on its own shot in the same frame. A trail updated
                // before its shot, or taken over from another one, would be off by some distance.
                ASSERT_FLOAT_EQ(emitter->getX(), shot->getPositionX()) << "frame " << i;
                ASSERT_FLOAT_EQ(emitter->getY(), shot->getPositionY()) << "frame " << i;
            }
        }
        // erase returns the next entry, so the iterator is advanced by hand only when nothing was
        // removed.
        for (auto it = seen.begin(); it != seen.end();) {
            if (std::find(flying.begin(), flying.end(), *it) == flying.end()) {
                ++spent;
                it = seen.erase(it);
            } else {
                ++it;
            }
        }
        // Equality works in both directions: a trail kept by a shot that is gone makes the left
        // side larger, and one trail shared by two shots makes the right side larger.
        ASSERT_EQ(IssuedTrails(), holding) << "frame " << i << ": every trail issued is a flying shot's own";
    }
    EXPECT_GT(fired, 0) << "the second plane fired its homing shots";
    EXPECT_GE(spent, 3) << "and some of them went back to their pools";

    ASSERT_GT(DBManager()->GetMissionBomb(), 0);
    ASSERT_TRUE(testing_support::Finger([this] { frame(); }, 3).tapShown("Button_bomb"));
    // The same pool was at 0 when the battle began, so this number comes from the bombers the
    // button called in, one blast each.
    EXPECT_EQ(EffectManager()->GetPool("p0/baoxian.p")->GetActiveNum(), QVPlayerPlane::kBomberCount)
        << "each bomber called in starts its blast";
}

} // namespace
