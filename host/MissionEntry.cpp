#include "host/MissionEntry.h"

#include "AppDelegate.h"
#include "Scene/MainScene.h"
#include "UI/MenuLayer.h"
#include "UI/MissionLayer.h"
#include "UI/Login.h"
#include "UI/MyAnimation/NiceGirl.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"

namespace host {

namespace {

constexpr const char* kKey = "host::missionEntry";

} // namespace

void scheduleMissionEntry(AppDelegate& game, int mission, bool boss, int plane, bool waitForPlayer)
{
    if (mission <= 0) {
        return;
    }
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    scheduler->schedule(
        [&game, mission, boss, plane, waitForPlayer, scheduler](float) {
            MainScene* scene = game.getMainScene();
            if (scene == nullptr || scene->GetStoryStep() != STORY_RUNNING) {
                return;
            }
            // A player answers the daily reward and the guide first, and cannot start a battle in a battle.
            const NiceGirl* guide = scene->GetNiceGirl();
            const Login* login = scene->GetLogin();
            if (waitForPlayer && ((guide != nullptr && guide->isVisible()) || (login != nullptr && login->isVisible()))) {
                return;
            }
            scheduler->unschedule(kKey, &game);
            // Only the data set knows how many missions it has (mission selection reads it).
            const MissionLayer* missions = scene->GetMissionLayer();
            const int count = missions != nullptr ? missions->GetMissionCount() : 0;
            if (mission > count) {
                engine::logTagged("host", "mission %d is not in the data set, which has missions 1 to %d", mission,
                                  count);
                engine::Director::getInstance()->end(kNoSuchMission);
                return;
            }
            if (scene->GetGameScene() != nullptr) {
                engine::logTagged("host", "a battle is already running; mission %d is not entered", mission);
                return;
            }
            engine::logTagged("host", "going into mission %d%s with plane %d", mission, boss ? " (boss)" : "", plane);
            // As the hangar's mission buttons do: its demo must not fire on behind the battle.
            if (MenuLayer* menu = scene->GetMenuLayer()) {
                menu->StopAllPlaneShoot();
            }
            scene->ShowMissonLayer(boss);
            scene->SetPlaneID(plane);
            scene->SetMisson(mission);
            scene->TurntoGameSence();
        },
        &game, kKey, 0.0f, false);
}

} // namespace host
