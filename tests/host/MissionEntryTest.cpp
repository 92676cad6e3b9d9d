// --mission in the running game: the battle is entered as the hangar's mission buttons enter it.
#include "game/Scene/SceneFixture.h"

#include "host/MissionEntry.h"
#include "host/Pilot.h"

#include "Scene/GameScene.h"
#include "UI/Login.h"
#include "UI/MenuLayer.h"
#include "UI/MyAnimation/NiceGirl.h"

#include <gtest/gtest.h>

namespace {

using MissionEntry = SceneFixture;

// The hangar is ticked during battles too; a demo left running would fire its patterns behind the battle.
TEST_F(MissionEntry, TheHangarsDemoStopsFiringForTheBattle)
{
    startUp();
    MenuLayer* menu = main()->GetMenuLayer();
    ASSERT_NE(menu, nullptr);
    ASSERT_FALSE(menu->IsDemoPaused());
    host::scheduleMissionEntry(*app, 2, false, 0, false);
    ASSERT_TRUE(framesUntil([this] { return main()->GetGameScene() != nullptr; }));
    EXPECT_TRUE(menu->IsDemoPaused());
    EXPECT_EQ(main()->GetGameScene()->GetMission(), 2);
}

// A fresh install with a player: the daily reward and the guide's first steps hold the screen, and the guide leads
// the player into mission 1 in normal mode itself. The entry waits for them however it was asked (normal or boss),
// so the first battle is the guide's, started from mission selection with the guide closed, never one entered
// under a talk or a highlight that would swallow the player's touches.
class MissionEntryDuringTheGuide : public SceneFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(MissionEntryDuringTheGuide, WaitsAndTheFirstBattleIsTheGuidesNormalMission)
{
    const bool boss = GetParam();
    app = std::make_unique<AppDelegate>();
    // Scheduled before start-up, as the program does.
    host::scheduleMissionEntry(*app, 1, boss, 0, true);
    host::schedulePilot(*app, 1, true);
    ASSERT_TRUE(app->applicationDidFinishLaunching());
    bool guideSeen = false;
    ASSERT_TRUE(framesUntil([&] {
        const NiceGirl* guide = main()->GetNiceGirl();
        guideSeen = guideSeen || (guide != nullptr && guide->isVisible());
        return main()->GetGameScene() != nullptr;
    }));
    EXPECT_TRUE(guideSeen);
    EXPECT_FALSE(main()->GetMissonType());
    EXPECT_EQ(main()->GetMisson(), 1);
    EXPECT_EQ(NiceGirl::GetFreshManCurrStep(), 4);
    EXPECT_FALSE(main()->GetNiceGirl()->isVisible());
    EXPECT_FALSE(main()->GetLogin()->isVisible());
    // Torn down as a left battle is, so that no effect it plays outlives this test's renderer.
    main()->LeaveGameSence(INTERFACE_MENU);
    frame();
    EXPECT_EQ(main()->GetGameScene(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(NormalOrBoss, MissionEntryDuringTheGuide, ::testing::Bool());

} // namespace
