// MainScene: the application's root layer, held by the first scene as "mainSence". Every screen is its direct
// child and reaches it through its parent. Its per-frame Tick is the application's main loop: during start-up it
// builds the screens one per frame, runs the loading thread that fills the registries while the loading screen
// counts, plays the first-run prologue and finishes the screens; afterwards it carries out a pending exit from a
// battle and ticks the screens, the object manager and the effect manager. It also switches the screens, enters
// and leaves battles and forwards to the battle, the tutorial guide, the ranking board and the toast.
#pragma once

#include "engine/scene/Layer.h"

#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Touch;
} // namespace engine

class GameScene;
class KeyBoardLayer;
class LoadingLayer;
class Login;
class MenuLayer;
class MissionLayer;
class NiceGirl;
class RankingLayer;
class SettingLayer;
class TaskTips;
class UpgradeLayer;

// The screen shown after leaving a battle.
enum INTERFACE_ID {
    INTERFACE_NONE = 0,
    INTERFACE_MENU = 1,
    INTERFACE_UPGRADE = 2,
    INTERFACE_MISSION = 3,
};

// The z order of the main scene's children.
enum MainSceneZOrder {
    MAIN_Z_SCREEN = 0,
    MAIN_Z_GAME_SCENE = 0,
    MAIN_Z_GUIDE = 11,
    MAIN_Z_KEYBOARD = 12,
    MAIN_Z_NAME_DIALOG = 111,
    MAIN_Z_LOADING = 9999,
};

// The start-up stages of m_nStoryStep.
enum StoryStage {
    STORY_LOADING = 0,
    STORY_LOADED = 2,
    STORY_PROLOGUE = 3,
    STORY_FINISHING = 4,
    STORY_RUNNING = 5,
};

// The first-run prologue's nodes, in the order its end removes them.
enum StoryNode {
    STORY_OVERLAY_1_1,
    STORY_OVERLAY_1_2,
    STORY_OVERLAY_2_1,
    STORY_OVERLAY_4_1,
    STORY_OVERLAY_5_1,
    STORY_OVERLAY_5_2,
    STORY_CAPTION_1,
    STORY_CAPTION_2_1,
    STORY_CAPTION_2_2,
    STORY_CAPTION_3_1,
    STORY_CAPTION_3_2,
    STORY_CAPTION_4,
    STORY_CAPTION_5,
    STORY_SKIP_STILL,
    STORY_SKIP_MOVING,
    STORY_PAGE_1,
    STORY_PAGE_2,
    STORY_PAGE_3,
    STORY_PAGE_4,
    STORY_PAGE_5,
    STORY_NODE_COUNT,
};

class MainScene : public engine::Layer {
public:
    static constexpr const char* kNodeName = "mainSence";
    static constexpr int kLayerCount = 13;
    static constexpr int kLoadUISteps = 9;
    // Drop items pre-created at start-up: item id, count.
    static const char* const dropItemPoolSizes[12];

    static MainScene* create();
    MainScene();
    // Waits for the loading thread, which uses this scene and the registries, before anything goes away.
    ~MainScene() override;
    bool init() override;

    // Start-up and the main loop.
    void Tick(float dt);
    void LoadUI();
    static void ParseThread(MainScene* scene);
    void SetTargetProgress(int percent);
    void SetProgressDelta(float seconds);
    void SetStory(int stage);
    // Removes the loading screen whatever the argument says.
    void SetLoadingLayerVisible(bool visible);
    void End();
    // The first-run prologue: PlayStory starts it, CleanStory ends it and moves start-up to stage 4.
    void PlayStory();
    void CleanStory();
    void ShowSkipButton();
    void HideStoryPage1();
    void SkipStory();
    // The prologue's touch handlers: a touch that ends on the skip button skips it.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onTouchCancelled(engine::Touch* touch, engine::Event* event);
    bool IsStoryPlaying() const { return m_bStoryPlaying; }
    engine::Node* GetStoryNode(StoryNode node) const { return m_arrStoryNodes[node]; }

    int GetStoryStep() const { return m_nStoryStep.load(std::memory_order_acquire); }
    int GetLoadUIStep() const { return m_nLoadUIStep; }
    int GetShowProgress() const { return m_nShowProgress; }
    int GetTargetProgress() const { return m_nTargetProgress.load(std::memory_order_relaxed); }
    float GetProgressDelta() const { return m_fProgressDelta.load(std::memory_order_relaxed); }
    bool IsUILoaded() const { return m_bUILoaded; }
    LoadingLayer* GetLoadingLayer() const { return m_pLoadingLayer; }
    KeyBoardLayer* GetKeyBoardLayer() const { return m_pKeyBoardLayer; }

    // Battle entry, exit and battle state.
    void TurntoGameSence();
    void LeaveGameSence(INTERFACE_ID id);
    void CleanGameScene();
    void SetMisson(int mission);
    int GetMisson() const { return m_nMission; }
    void SetMissonType(bool boss);
    bool GetMissonType() const { return m_bBossMission; }
    void SetPlaneID(int planeId);
    int GetPlaneID() const { return m_nPlaneID; }
    void SetMissionState(bool won) { m_bMissionState = won; }
    bool GetMissionState() const { return m_bMissionState; }
    GameScene* GetGameScene() const { return m_pGameScene; }
    bool IsLeaveGameScenePending() const { return m_bLeaveGameScene; }
    INTERFACE_ID GetLeaveInterface() const { return m_eLeaveInterface; }
    void GamePause();
    void GameContinue();
    bool IsGamePause() const;
    void ClearGameScenePlayerPlane();

    // Screens.
    void ShowUpgradeLayer();
    void HideUpgradeLayer();
    void HideUpgradeLayerWithNewPlayer();
    void ShowMissonLayer(bool boss);
    void HideMissonLayer();
    void OpenRankingLayer();
    void CloseRankingLayer();
    void ReLoadRankingInfo();
    void OpenSettingLayer();
    void CloseSettingLayer();
    engine::Node* GetNodeByZOrder(int z) const;

    MenuLayer* GetMenuLayer() const { return m_pMenuLayer; }
    UpgradeLayer* GetUpgradeLayer() const { return m_pUpgradeLayer; }
    RankingLayer* GetRankingLayer() const { return m_pRankingLayer; }
    MissionLayer* GetMissionLayer() const { return m_pMissionLayer; }
    SettingLayer* GetSettingLayer() const { return m_pSettingLayer; }
    TaskTips* GetTaskTips() const { return m_pTaskTips; }
    Login* GetLogin() const { return m_pLogin; }
    NiceGirl* GetNiceGirl() const { return m_pNiceGirl; }

    // Tutorial guide and toast forwarders.
    void ShowNiceGirl();
    void ShowNewPlayer();
    void GoToNextStep();
    void ShowMissionStartStory(int mission);
    void ShowMissionEndStory(int mission);
    void TaskTipsShow(std::string text);

private:
    void RunStartUpStage(float dt);
    void StepProgress(float dt);
    void FinishStartUp();
    void RunNormalTick(float dt);
    void PreCreateDropItems();
    void ShowMenu();
    // A battle that cannot be played: the reason is shown (a message box in a window, a log line headless) and
    // mission selection comes back; nothing of the battle was started, so nothing is saved.
    void RefuseBattle(const std::string& reason);

    std::vector<engine::Layer*> m_vecLayers;
    LoadingLayer* m_pLoadingLayer = nullptr;
    GameScene* m_pGameScene = nullptr;
    MenuLayer* m_pMenuLayer = nullptr;
    UpgradeLayer* m_pUpgradeLayer = nullptr;
    RankingLayer* m_pRankingLayer = nullptr;
    MissionLayer* m_pMissionLayer = nullptr;
    SettingLayer* m_pSettingLayer = nullptr;
    TaskTips* m_pTaskTips = nullptr;
    Login* m_pLogin = nullptr;
    NiceGirl* m_pNiceGirl = nullptr;
    KeyBoardLayer* m_pKeyBoardLayer = nullptr;
    bool m_bLeaveGameScene = false;
    INTERFACE_ID m_eLeaveInterface = INTERFACE_MENU;
    bool m_bBossMission = false;
    int m_nMission = 1;
    int m_nDifficulty = 0;
    int m_nPlaneID = 0;
    bool m_bMissionState = false;
    std::array<engine::Node*, STORY_NODE_COUNT> m_arrStoryNodes{};
    // The empty nodes that carry the prologue's timed calls: the skip button, hiding the first pages, the end.
    std::array<engine::Node*, 3> m_arrStoryCalls{};
    engine::EventListenerTouchOneByOne* m_pStoryListener = nullptr;
    bool m_bStoryPlaying = false;
    std::atomic<int> m_nStoryStep{STORY_LOADING};
    int m_nLoadUIStep = 0;
    int m_nShowProgress = 0;
    std::atomic<int> m_nTargetProgress{0};
    std::atomic<float> m_fProgressDelta{0.01f};
    bool m_bUILoaded = false;
    // Joined, not detached: quitting during loading waits for it instead of leaving it on a dead scene.
    std::unique_ptr<std::thread> m_pParseThread;
    // Seconds since the shown percentage last stepped.
    float m_fProgressClock = 0.0f;
    // Held by functions the loading thread posts to the main thread; they do nothing once the scene is gone.
    std::shared_ptr<MainScene*> m_pAlive;
};
