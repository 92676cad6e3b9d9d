// The main scene's screen switching, battle entry and exit, and its forwarders to the battle, the tutorial guide,
// the ranking board and the toast. A screen that is not there is skipped with a log line.
#include "Scene/MainScene.h"

#include "DB/DBManager.h"
#include "ObjectEx/QVObjectManager.h"
#include "Particle/QVEffectManager.h"
#include "Platform/SDKManager.h"
#include "Scene/GameScene.h"
#include "Sound/QVSoundSystem.h"
#include "UI/MenuLayer.h"
#include "UI/MissionLayer.h"
#include "UI/MyAnimation/NiceGirl.h"
#include "UI/RankingLayer.h"
#include "UI/SettingLayer.h"
#include "UI/TaskTips.h"
#include "UI/UpgradeLayer.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/MessageBox.h"
#include "engine/scene/TextureCache.h"

#include <string>

namespace {

// Tells whether a screen exists and logs the calling operation's name if not; setShown below skips
// a missing screen silently.
bool present(const void* screen, const char* what, const char* operation)
{
    if (screen == nullptr) {
        engine::log("MainScene::%s: no %s", operation, what);
    }
    return screen != nullptr;
}

// Shows or hides a screen that may not have been made.
void setShown(engine::Node* screen, bool shown)
{
    if (screen != nullptr) {
        screen->setVisible(shown);
    }
}

} // namespace

// The hangar menu must exist: there is no check here, so each caller tests m_pMenuLayer first.
void MainScene::ShowMenu()
{
    m_pMenuLayer->setVisible(true);
}

// Starts the chosen mission, or returns to mission selection if it cannot be played. Mission
// selection is hidden first; on a refusal RefuseBattle shows it again.
void MainScene::TurntoGameSence()
{
    engine::log("TurntoGameSence  ");
    setShown(m_pMissionLayer, false);
    // Asked before a battle scene is made or registered, so a refused mission leaves nothing to
    // clean up.
    if (const std::string refusal = GameScene::EntryRefusal(m_bBossMission, m_nMission, m_nDifficulty);
        !refusal.empty()) {
        RefuseBattle(refusal);
        return;
    }
    // CleanGameScene sets the pointer to null, so a battle entered after an exit gets a new scene;
    // one that is still there is shown again and initialised anew.
    if (m_pGameScene == nullptr) {
        engine::log("===NEW m_pGameScene ===  ");
        m_pGameScene = GameScene::create();
        if (m_pGameScene == nullptr) {
            RefuseBattle("the battle scene cannot be made");
            return;
        }
        ObjectManager()->SetGameSceneNode(m_pGameScene);
        addChild(m_pGameScene, MAIN_Z_GAME_SCENE);
        engine::log("===NEW m_pGameScene END ===  ");
    } else {
        engine::log("===m_pGameScene VISIBLE TRUE===  ");
        m_pGameScene->setVisible(true);
        engine::log("===m_pGameScene VISIBLE TRUE  END ===  ");
    }
    // A battle counts as lost until SetMissionState(true) is called, so leaving it early is
    // reported as a failed level.
    m_bMissionState = false;
    engine::log("===InitGame ===  ");
    // Comes last, when the scene is registered with the object manager and is a child of this one.
    m_pGameScene->InitGame(m_nPlaneID, m_bBossMission, m_nMission, m_nDifficulty);
    engine::log("===InitGame END===  ");
}

// The reason is set inside a sentence that adds its own full stop, so it should be a phrase
// without one: "This mission cannot be played: the battle scene cannot be made."
void MainScene::RefuseBattle(const std::string& reason)
{
    engine::log("TurntoGameSence: mission %d cannot be played: %s; back to mission selection", m_nMission,
                reason.c_str());
    engine::showMessageBox("Mission " + std::to_string(m_nMission), "This mission cannot be played: " + reason + ".");
    ShowMissonLayer(m_bBossMission);
}

// Only records the request; the next RunNormalTick carries it out through CleanGameScene. A second
// call before then replaces the destination, while the music changes at once.
void MainScene::LeaveGameSence(INTERFACE_ID id)
{
    m_bLeaveGameScene = true;
    m_eLeaveInterface = id;
    SoundSystem()->playBackgroundMusic(3);
}

// Takes a battle down in a fixed order: objects, sounds and effects first, then the scene node,
// then the textures, and last the screen chosen in LeaveGameSence.
void MainScene::CleanGameScene()
{
    ObjectManager()->CleanAllObject();
    SoundSystem()->stopAllEffects();
    EffectManager()->CleanEffects();
    const std::string level = std::to_string(m_nMission);
    if (GetMissionState()) {
        SDKManager()->finishLevel(level.c_str());
    } else {
        SDKManager()->failLevel(level.c_str());
    }
    // The scene has to go before the textures are purged, since pictures it still holds would
    // count as used and stay in memory.
    if (m_pGameScene != nullptr) {
        m_pGameScene->removeFromParentAndCleanup(true);
        m_pGameScene = nullptr;
    }
    // The pictures only this battle showed (its map's layers above all) go with it: each mission has a map of its
    // own, and a playthrough would otherwise keep every map it flew over.
    engine::Director::getInstance()->getTextureCache()->removeUnusedTextures();
    // The object manager would otherwise keep pointing at the removed scene.
    ObjectManager()->SetGameSceneNode(nullptr);
    // The player plane now waits in its pool; nothing may keep aiming at it or reach it as the player.
    ObjectManager()->RigisterPlayer(nullptr);
    switch (m_eLeaveInterface) {
    case INTERFACE_MENU:
        if (present(m_pMenuLayer, "hangar menu", "CleanGameScene")) {
            ShowMenu();
            m_pMenuLayer->calcUIState();
        }
        break;
    case INTERFACE_UPGRADE:
        ShowUpgradeLayer();
        break;
    case INTERFACE_MISSION:
        // Reads back the kind of mission that SetMissonType last stored, so the player returns to
        // the same selection.
        ShowMissonLayer(DBManager()->IsBossMission());
        break;
    // INTERFACE_NONE ends here and brings up no screen.
    default:
        break;
    }
}

// The member serves the next battle and the level report; the database manager gets the same
// number, so the two stay in step.
void MainScene::SetMisson(int mission)
{
    m_nMission = mission;
    DBManager()->SetCurrMission(mission);
}

void MainScene::SetMissonType(bool boss)
{
    m_bBossMission = boss;
    DBManager()->SetBossMission(boss);
}

void MainScene::SetPlaneID(int planeId)
{
    m_nPlaneID = planeId;
    DBManager()->SetCurrPlaneID(planeId);
}

void MainScene::GamePause()
{
    if (m_pGameScene != nullptr) {
        m_pGameScene->GamePauseAndNoSuspendLayer();
    }
}

void MainScene::GameContinue()
{
    if (m_pGameScene != nullptr) {
        m_pGameScene->GameContinueAndNoSuspendLayer();
    }
}

// Without a battle the answer is false, so callers need not check for one.
bool MainScene::IsGamePause() const
{
    return m_pGameScene != nullptr && m_pGameScene->IsPause();
}

void MainScene::ClearGameScenePlayerPlane()
{
    if (m_pGameScene != nullptr) {
        m_pGameScene->ClearPlayerPlane();
    }
}

void MainScene::ShowUpgradeLayer()
{
    if (!present(m_pUpgradeLayer, "upgrade screen", "ShowUpgradeLayer")) {
        return;
    }
    // The data is refreshed before the screen appears. The menu is hidden last, so if the upgrade
    // screen is missing the early return above leaves the menu in place.
    m_pUpgradeLayer->InitData();
    m_pUpgradeLayer->setVisible(true);
    setShown(m_pMenuLayer, false);
}

void MainScene::HideUpgradeLayer()
{
    setShown(m_pUpgradeLayer, false);
    if (present(m_pMenuLayer, "hangar menu", "HideUpgradeLayer")) {
        ShowMenu();
        m_pMenuLayer->calcUIState();
    }
}

void MainScene::HideUpgradeLayerWithNewPlayer()
{
    HideUpgradeLayer();
}

void MainScene::ShowMissonLayer(bool boss)
{
    // Stored before the check below, so the kind of mission changes even when there is no
    // selection screen to show.
    SetMissonType(boss);
    if (!present(m_pMissionLayer, "mission selection", "ShowMissonLayer")) {
        return;
    }
    m_pMissionLayer->InitData(boss);
    m_pMissionLayer->setVisible(true);
    setShown(m_pMenuLayer, false);
}

void MainScene::HideMissonLayer()
{
    setShown(m_pMissionLayer, false);
    if (present(m_pMenuLayer, "hangar menu", "HideMissonLayer")) {
        ShowMenu();
        m_pMenuLayer->calcUIState();
    }
}

void MainScene::OpenRankingLayer()
{
    if (!present(m_pRankingLayer, "ranking board", "OpenRankingLayer")) {
        return;
    }
    // The score is handed over first, so it is in place when Init runs.
    m_pRankingLayer->SetMyScore(DBManager()->GetData(PDS_SCORE));
    m_pRankingLayer->Init();
}

void MainScene::CloseRankingLayer()
{
    // Both screens are required: without a menu to return to, the board stays open instead of
    // leaving nothing on screen.
    if (m_pRankingLayer == nullptr || m_pMenuLayer == nullptr) {
        engine::log("MainScene::CloseRankingLayer: no ranking board or hangar menu");
        return;
    }
    m_pRankingLayer->setVisible(false);
    ShowMenu();
}

void MainScene::ReLoadRankingInfo()
{
    if (present(m_pRankingLayer, "ranking board", "ReLoadRankingInfo")) {
        m_pRankingLayer->LoadRankingInfo();
    }
}

// The panel opens without hiding the menu, which is why CloseSettingLayer has no menu to bring
// back and just has its state worked out again.
void MainScene::OpenSettingLayer()
{
    if (present(m_pSettingLayer, "settings panel", "OpenSettingLayer")) {
        m_pSettingLayer->setVisible(true);
    }
}

void MainScene::CloseSettingLayer()
{
    if (!present(m_pSettingLayer, "settings panel", "CloseSettingLayer")) {
        return;
    }
    m_pSettingLayer->setVisible(false);
    if (m_pMenuLayer != nullptr) {
        m_pMenuLayer->calcUIState();
    }
}

// This and the four forwarders that follow depend on the guide made in step 6 of LoadUI; without
// it they just log a line.
void MainScene::ShowNiceGirl()
{
    if (present(m_pNiceGirl, "tutorial guide", "ShowNiceGirl")) {
        m_pNiceGirl->ShowNiceGirl();
    }
}

void MainScene::ShowNewPlayer()
{
    if (present(m_pNiceGirl, "tutorial guide", "ShowNewPlayer")) {
        m_pNiceGirl->ShowNewPlayerInfo();
    }
}

void MainScene::GoToNextStep()
{
    if (present(m_pNiceGirl, "tutorial guide", "GoToNextStep")) {
        m_pNiceGirl->NewPlayerStep();
    }
}

void MainScene::ShowMissionStartStory(int mission)
{
    if (present(m_pNiceGirl, "tutorial guide", "ShowMissionStartStory")) {
        m_pNiceGirl->ShowMissionStartStory(mission);
    }
}

void MainScene::ShowMissionEndStory(int mission)
{
    if (present(m_pNiceGirl, "tutorial guide", "ShowMissionEndStory")) {
        m_pNiceGirl->ShowMissionEndStory(mission);
    }
}

void MainScene::TaskTipsShow(std::string text)
{
    if (present(m_pTaskTips, "achievement toast", "TaskTipsShow")) {
        // One toast object serves all messages; each call runs its Init again with the new text.
        m_pTaskTips->Init(text);
    }
}
