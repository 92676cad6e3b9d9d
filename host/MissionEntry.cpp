#include "host/MissionEntry.h"

#include "AppDelegate.h"
#include "Scene/MainScene.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"

namespace host {

namespace {

constexpr const char* kKey = "host::missionEntry";

} // namespace

void scheduleMissionEntry(AppDelegate& game, int mission, bool boss, int plane)
{
    if (mission <= 0) {
        return;
    }
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    scheduler->schedule(
        [&game, mission, boss, plane, scheduler](float) {
            MainScene* scene = game.getMainScene();
            if (scene == nullptr || scene->GetStoryStep() != STORY_RUNNING) {
                return;
            }
            scheduler->unschedule(kKey, &game);
            engine::logTagged("host", "going into mission %d%s with plane %d", mission, boss ? " (boss)" : "", plane);
            scene->ShowMissonLayer(boss);
            scene->SetPlaneID(plane);
            scene->SetMisson(mission);
            scene->TurntoGameSence();
        },
        &game, kKey, 0.0f, false);
}

} // namespace host
