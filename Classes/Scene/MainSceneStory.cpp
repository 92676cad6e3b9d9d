// The main scene's first-run prologue. Until its pictures and timeline are in the program, the prologue ends as
// soon as it starts, so a first start goes on to the hangar.
#include "Scene/MainScene.h"

#include "engine/base/Log.h"

void MainScene::PlayStory()
{
    engine::log("MainScene: no prologue in this build");
    CleanStory();
}

void MainScene::CleanStory()
{
    SetStory(STORY_FINISHING);
}
