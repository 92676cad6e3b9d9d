// GameScene: the root layer of one mission. It owns thirteen child layers stacked by z order on which everything
// of the mission hangs (map, enemies, bullets, planes, drops, effects, HUD, panels), runs the start countdown and
// the mission banner, lets the finger drag the player plane within the screen, pauses and resumes exactly the
// actions it paused, and leaves the battle through its three exits. The wave file and the mission's end live in
// GameSceneWaves.cpp, the pre-creation of the mission's objects in GameScenePreload.cpp.
#pragma once

#include "engine/actions/ActionManager.h"
#include "engine/base/Types.h"
#include "engine/scene/Layer.h"

#include <string>
#include <vector>

namespace engine {
class Event;
class Touch;
} // namespace engine

class BattleLayer;
class CDataBase;
class MainScene;
class MapLayer;
class PassCountLayer;
class QVPlayerPlane;
class RankUp;
class SuspendLayer;

// The layer plan: index into the battle scene's layers and their local z order.
enum GameSceneZOrder {
    GAME_Z_MAP = 0,
    GAME_Z_ENEMY = 1,
    GAME_Z_BULLET = 2,
    GAME_Z_LASER_EFFECT = 3,
    GAME_Z_PLAYER = 4,
    GAME_Z_DROP = 6,
    GAME_Z_EFFECT = 7,
    GAME_Z_HUD = 8,
    GAME_Z_PANEL = 9,
    GAME_Z_COUNT = 13,
};

// One batch of a wave file.
struct BatchInfo {
    BatchInfo() = default;
    void Clean() { *this = BatchInfo(); }

    int pos = 0;
    int x = 0;
    int y = 0;
    int model = 0;
    int num = 0;
    bool waitPrev = false;
    float delay = 0.0f;
    std::string action;
    int offX = 0;
    int offY = 0;
    float waitTime = 0.0f;
};

// One queued spawn.
struct EnemyInfo {
    float time = 0.0f;
    int model = 0;
    std::string action;
    float x = 0.0f;
    float y = 0.0f;
};

class GameScene : public engine::Layer {
public:
    static constexpr float kStartDelay = 3.0f;
    static constexpr float kEndDelay = 7.0f;
    static constexpr const char* kBannerAtlas = "Texture/Res/ui/TextAtlas/a27.png";

    static GameScene* create();
    GameScene();
    ~GameScene() override;
    bool init() override;
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);
    virtual void Tick(float dt);

    void InitGame(int planeId, bool bossMission, int mission, int difficulty);
    // Why a battle of that mission cannot be played on the data at hand (a table it reads is empty, its wave file
    // is missing or empty or has no batch whose enemy row a battle can spawn, a batch needs an enemy row that is
    // refused), or empty when it can. A battle played on such data would count a mission nobody fought, or could
    // never be won.
    static std::string EntryRefusal(bool bossMission, int mission, int difficulty);
    // Layer z of the plan for 0 <= z <= 12, null otherwise.
    engine::Node* GetNodeByZOrder(int z) const;
    void MovePlane(const engine::Vec2& delta);
    void GamePause();
    void GameContinue();
    void GamePauseAndNoSuspendLayer();
    void GameContinueAndNoSuspendLayer();
    bool IsPause() const { return m_bPause; }
    void GameGiveUp();
    void GameGoToSelectMission();
    void GameGoToIntensify();
    void SetBossBloodBar(float percent);
    void StopClickEventWithBattleLayerButton();
    void StartClickEventWithBattleLayerButton();
    void OpenRankUpLayer();
    void ShowPassCountInfo();
    void OpenListener();
    void CloseListener();
    void CleanGame();
    void ClearPlayerPlane();
    // The player plane and its wings of the mission, flying in from below the screen.
    void PlacePlayerPlanes(int planeId);

    // Waves and the mission's end (GameSceneWaves.cpp).
    void InitBatchInfo(bool bossMission, int mission, int difficulty);
    int LoadEnemyBatchInfo(const std::string path);
    void EnemyBatchTick(float dt);
    void DelayTimeCallback();
    // The kind cell of the enemy row at that row number (0 enemy, 1 boss), or -1 when there is no such row or it
    // is refused.
    static int EnemyKind(const CDataBase* enemies, int model);
    // Why the enemy row at that row number is refused (its hp is not positive: no shot could bring it down), or
    // empty when it is usable or missing.
    static std::string RefusedEnemyRow(const CDataBase* enemies, int model);
    // The mission's objects pre-created into the pools (GameScenePreload.cpp): the fixed lists, then whatever
    // more the mission's busiest moment needs, once the player's planes are placed.
    void InitGameObject();
    void PreloadMissionPeak();

    // The map of a mission: the fixed table for missions 1 to 12, the mission modulo 6 otherwise.
    static int MapIdForMission(int mission);
    // The drag delta that keeps a plane at position inside the limits of a design area of that size.
    static engine::Vec2 ClampDrag(const engine::Vec2& position, const engine::Vec2& delta, const engine::Size& design);
    // The kind and side of wing i of a player plane.
    static int WingKind(int planeResId, int wingIndex);
    static bool IsLeftWing(int kind, int wingIndex);

    MapLayer* GetMapLayer() const { return m_pMapLayer; }
    SuspendLayer* GetSuspendLayer() const { return m_pSuspendLayer; }
    BattleLayer* GetBattleLayer() const { return m_pBattleLayer; }
    PassCountLayer* GetPassCountLayer() const { return m_pPassCountLayer; }
    RankUp* GetRankUp() const { return m_pRankUp; }
    QVPlayerPlane* GetPlayerPlane() const { return m_pPlayerPlane; }
    const std::vector<BatchInfo>& GetBatchInfo() const { return m_vecBatchInfo; }
    const std::vector<EnemyInfo>& GetEnemyInfo() const { return m_vecEnemyInfo; }
    float GetBattleTime() const { return m_fBattleTime; }
    int GetNextBatch() const { return m_nNextBatch; }
    float GetStartDelay() const { return m_fStartDelay; }
    float GetEndDelay() const { return m_fEndDelay; }
    int GetMission() const { return m_nMission; }
    bool IsShowStartStory() const { return m_bShowStartStory; }
    bool IsShowEndStory() const { return m_bShowEndStory; }
    std::size_t GetPauseTargetCount() const { return m_vecPauseTargets.size(); }

private:
    MainScene* GetMainScene() const;
    void StartCountdownEnd();
    void RunStartHook();
    void ShowMissionBanner();
    void PlaceWingPlanes();
    void PauseActions();
    void ResumeActions();
    void SetPlayerPause(bool pause);
    // The HUD's buttons take touches only between the countdown and the victory, and never under the pause panel.
    void ApplyHudButtons();
    void CleanObjectsAndHidePanels();
    // The steps of EnemyBatchTick and the mission's end (GameSceneWaves.cpp).
    void ReleaseBatches();
    void ShowBossWarning();
    void SpawnDueEnemies();
    void RunMissionEnd(float dt);
    void ShowVictory();
    void ShowResults();
    void AddFirstWinReward(int mission);

    std::vector<engine::Layer*> m_vecLayers;
    bool m_bPause = false;
    bool m_bHudButtonsOn = false;
    bool m_bPausePanelUp = false;
    // Retained, so a paused node that the pools recycle or the tear-down removes is still safe to resume.
    engine::PausedTargets m_vecPauseTargets;
    MapLayer* m_pMapLayer = nullptr;
    SuspendLayer* m_pSuspendLayer = nullptr;
    BattleLayer* m_pBattleLayer = nullptr;
    PassCountLayer* m_pPassCountLayer = nullptr;
    RankUp* m_pRankUp = nullptr;
    QVPlayerPlane* m_pPlayerPlane = nullptr;
    std::vector<BatchInfo> m_vecBatchInfo;
    std::vector<EnemyInfo> m_vecEnemyInfo;
    float m_fBattleTime = 0.0f;
    int m_nNextBatch = 0;
    float m_fStartDelay = kStartDelay;
    float m_fEndDelay = kEndDelay;
    int m_nMission = 0;
    bool m_bShowStartStory = true;
    bool m_bShowEndStory = true;
};
