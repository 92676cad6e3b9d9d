// --mission in the running game: the battle is entered as the hangar's mission buttons enter it.
#include "game/Scene/SceneFixture.h"

#include "host/MissionEntry.h"

#include "Scene/GameScene.h"
#include "UI/MenuLayer.h"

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

} // namespace
