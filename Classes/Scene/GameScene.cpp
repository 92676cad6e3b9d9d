/*
 * Runs one battle from a stack of z-ordered layers that the constructor builds and everything else
 * hangs its nodes in. InitGame resets the mission data, schedules Tick, opens the touch listener,
 * builds the screens and places the planes; CleanGame takes the tick and the listener away again.
 * Tick first counts down the start delay and then drives the enemy batches, with map, HUD and
 * result panel ticking in both phases. A single pause flag stops Tick and dragging, while engine
 * actions and the player object are paused separately beside it. The battle is left through the
 * parent MainScene, looked up whenever it is needed.
 */
#include "Scene/GameScene.h"

#include "Common/Utils.h"
#include "DB/DBManager.h"
#include "ObjectEx/Plane/QVPlayerPlane.h"
#include "ObjectEx/Plane/QVWingPlane.h"
#include "ObjectEx/QVObjectManager.h"
#include "Particle/QVEffectManager.h"
#include "Platform/SDKManager.h"
#include "Scene/AddScreen.h"
#include "Scene/MainScene.h"
#include "Sound/QVSoundSystem.h"
#include "UI/BattleLayer.h"
#include "UI/MapLayer.h"
#include "UI/MyAnimation/NiceGirl.h"
#include "UI/PassCountLayer.h"
#include "UI/RankUp.h"
#include "UI/SuspendLayer.h"

#include "engine/actions/Actions.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/scene/LabelAtlas.h"

#include <algorithm>
#include <initializer_list>
#include <string>

namespace {

constexpr const char* kTickKey = "GameScene::Tick";
// Battle sounds preloaded when the scene is built, in this order.
constexpr int kPreloadedSounds[] = {18, 20, 21, 10, 11, 30, 35, 22, 4, 17, 38, 6, 7, 12, 13, 40};
// Indexed by mission - 1, so mission 1 gives map 1 and mission 7 gives map 5.
constexpr int kMissionMaps[12] = {1, 2, 3, 4, 5, 0, 5, 4, 0, 3, 1, 2};
constexpr int kMissionSound = 25;
constexpr const char* kMissionEffect = "p0/mission.p";

} // namespace

GameScene* GameScene::create()
{
    return engine::createAndInit<GameScene>();
}

GameScene::GameScene()
{
    // The layers are pushed in z order, so a layer's index in m_vecLayers is its z. InitGame and
    // GetNodeByZOrder index by GAME_Z_ constants and rely on this.
    for (int z = 0; z < GAME_Z_COUNT; ++z) {
        engine::Layer* layer = engine::Layer::create();
        addChild(layer, z);
        m_vecLayers.push_back(layer);
    }
    for (int sound : kPreloadedSounds) {
        SoundSystem()->preloadEffect(sound);
    }
}

GameScene::~GameScene() = default;

bool GameScene::init()
{
    if (!engine::Layer::init()) {
        return false;
    }
    m_bPause = false;
    m_fBattleTime = 0.0f;
    m_nNextBatch = 0;
    m_fStartDelay = kStartDelay;
    m_fEndDelay = kEndDelay;
    return true;
}

// Null while the scene has no parent or hangs under another kind of node, so callers that use the
// result test it first.
MainScene* GameScene::GetMainScene() const
{
    return dynamic_cast<MainScene*>(getParent());
}

// Missions 1 to 12 take their map from the table; later ones cycle through maps 0 to 5, so 13
// gives 1 and 18 gives 0.
int GameScene::MapIdForMission(int mission)
{
    if (mission >= 1 && mission <= 12) {
        return kMissionMaps[mission - 1];
    }
    return mission % 6;
}

void GameScene::InitGame(int planeId, bool bossMission, int mission, int difficulty)
{
    (void)planeId;
    m_nMission = mission;
    m_bShowStartStory = true;
    m_bShowEndStory = true;
    DBManager()->InitMissonData();
    // The callback holds this and is known by kTickKey, the same key CleanGame unschedules it
    // with.
    schedule([this](float dt) { Tick(dt); }, kTickKey);
    OpenListener();

    engine::Node* panels = m_vecLayers[GAME_Z_PANEL];
    m_pMapLayer = AddScreen<MapLayer>(m_vecLayers[GAME_Z_MAP], GAME_Z_MAP, true, "GameScene", "scrolling map");
    if (m_pMapLayer != nullptr) {
        m_pMapLayer->SetMapId(MapIdForMission(mission));
    }
    m_pSuspendLayer = AddScreen<SuspendLayer>(panels, GAME_Z_PANEL, false, "GameScene", "pause panel");
    m_pBattleLayer = AddScreen<BattleLayer>(m_vecLayers[GAME_Z_HUD], GAME_Z_HUD, true, "GameScene", "battle HUD");
    m_pPassCountLayer = AddScreen<PassCountLayer>(panels, GAME_Z_PANEL, false, "GameScene", "result panel");
    m_pRankUp = AddScreen<RankUp>(panels, GAME_Z_PANEL, false, "GameScene", "ranking-climb screen");
    InitBatchInfo(bossMission, mission, difficulty);

    PlacePlayerPlanes(planeId);
    PreloadMissionPeak();

    SDKManager()->startLevel(std::to_string(mission).c_str());
    // The HUD buttons stay off through the countdown; StartCountdownEnd turns them on.
    StopClickEventWithBattleLayerButton();
}

// Makes the player plane, then up to six wing planes around it. Without a player plane
// m_pPlayerPlane stays null and no wings are made, which is why the methods that use it check for
// null.
void GameScene::PlacePlayerPlanes(int planeId)
{
    // Offsets from the player plane in left and right pairs: even indexes lie to the left, odd
    // ones to the right, matching the parity test in IsLeftWing.
    static const engine::Vec2 kWingOffsets[6] = {{-60, 15}, {60, 15}, {-80, -25}, {80, -25}, {-45, -55}, {45, -55}};
    m_pPlayerPlane = dynamic_cast<QVPlayerPlane*>(
        ObjectManager()->CreateObject(planeId, m_vecLayers[GAME_Z_PLAYER], OBJECT_PLAYER_PLANE, true));
    if (m_pPlayerPlane == nullptr) {
        engine::log("GameScene: no player plane %d could be made; the mission runs without one", planeId);
        return;
    }
    m_pPlayerPlane->Init(planeId);
    // The plane starts 100 below y = 0 and must be placed before the loop below, because each
    // wing's position is computed from it: wing 0 lands 60 to the left at y = -85.
    m_pPlayerPlane->setPosition(engine::Vec2(Utils()->GetFixedX(240), -100));
    ObjectManager()->RigisterPlayer(m_pPlayerPlane);
    // Capped at the six entries of kWingOffsets; a larger count would read past the table.
    const int wings = std::min(DBManager()->GetWingNum(), 6);
    for (int i = 0; i < wings; ++i) {
        const int kind = WingKind(m_pPlayerPlane->GetResID(), i);
        auto* wing = dynamic_cast<QVWingPlane*>(
            ObjectManager()->CreateObject(kind, m_vecLayers[GAME_Z_PLAYER], OBJECT_WING_PLANE, true));
        // A wing that cannot be made leaves its slot empty; the others keep their own index and
        // offset.
        if (wing == nullptr) {
            continue;
        }
        wing->Init(kind, IsLeftWing(kind, i));
        wing->setPosition(m_pPlayerPlane->getPosition() + kWingOffsets[i]);
        m_pPlayerPlane->AddWingPlane(wing);
    }
    m_pPlayerPlane->RunIntoScreen();
    m_pPlayerPlane->SetPause(false);
}

void GameScene::Tick(float dt)
{
    // A pause also halts the countdown, so its remaining time is kept until the battle continues.
    if (m_bPause) {
        return;
    }
    if (m_fStartDelay > 0) {
        m_fStartDelay -= dt;
        // Reached once per countdown: from the next tick on the delay is no longer positive and
        // the enemy batches run instead.
        if (m_fStartDelay <= 0) {
            StartCountdownEnd();
        }
        // True on every tick from 0.1 seconds before the end, so the hook can run several times.
        // With ticks of 0.05 and 0.12 left, it runs at 0.07, at 0.02 and at -0.03, the last time
        // after StartCountdownEnd.
        if (static_cast<double>(m_fStartDelay) <= 0.1) {
            RunStartHook();
        }
    } else {
        EnemyBatchTick(dt);
    }
    if (m_pMapLayer != nullptr) {
        m_pMapLayer->Tick(dt);
    }
    if (m_pBattleLayer != nullptr) {
        m_pBattleLayer->Tick(dt);
    }
    if (m_pPassCountLayer != nullptr) {
        m_pPassCountLayer->Tick(dt);
    }
}

void GameScene::StartCountdownEnd()
{
    StartClickEventWithBattleLayerButton();
    EffectManager()->CreateEffect(m_vecLayers[GAME_Z_EFFECT], kMissionEffect, Utils()->GetFixedX(240),
                                  Utils()->GetFixedY(400), GAME_Z_EFFECT, false, true);
    ShowMissionBanner();
    SoundSystem()->playEffect(kMissionSound);
}

// Called on several ticks in a row, so from mission 2 on m_bShowStartStory limits the story to one
// showing. The flag is cleared even when there is no MainScene to show it; a boss mission skips
// the story and leaves the flag set.
void GameScene::RunStartHook()
{
    const int mission = DBManager()->GetCurrMission();
    MainScene* main = GetMainScene();
    if (mission >= 2) {
        if (!DBManager()->IsBossMission() && m_bShowStartStory) {
            if (main != nullptr) {
                main->ShowMissionStartStory(mission);
            }
            m_bShowStartStory = false;
        }
        return;
    }
    NiceGirl::AdvanceStep(main, {4}, 5);
}

void GameScene::ShowMissionBanner()
{
    MainScene* main = GetMainScene();
    // The main scene's mission number is preferred; the one given to InitGame serves when there is
    // no main scene.
    const int mission = main != nullptr ? main->GetMisson() : m_nMission;
    engine::LabelAtlas* banner = engine::LabelAtlas::create(std::to_string(mission), kBannerAtlas, 29, 50, '0');
    if (banner == nullptr) {
        return;
    }
    banner->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    banner->setScale(0.2f);
    banner->setOpacity(0);
    banner->setPosition(Utils()->GetFixedPosion(340, 550));
    m_vecLayers[GAME_Z_EFFECT]->addChild(banner, GAME_Z_EFFECT);
    // The banner starts small and transparent, and after 0.1 seconds drops to its place while
    // fading in and growing. It holds for 1.1 seconds and then slides 300 to the right, 2.2
    // seconds in all.
    banner->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.1f),
        engine::Spawn::create(
            engine::MoveTo::create(0.5f, engine::Vec2(Utils()->GetFixedX(340), Utils()->GetFixedY(400))),
            engine::FadeIn::create(0.5f), engine::ScaleTo::create(0.5f, 1.0f)),
        engine::DelayTime::create(1.1f), engine::MoveBy::create(0.5f, engine::Vec2(300, 0))));
}

engine::Node* GameScene::GetNodeByZOrder(int z) const
{
    return z >= 0 && z < GAME_Z_COUNT ? m_vecLayers[std::size_t(z)] : nullptr;
}

// Returns the drag changed so that position plus result lies within the limits. With a width of
// 480 the right limit is 460, so a drag of 30 from x = 450 becomes 10. A position already outside
// is brought back even by a zero drag: from y = -100 the result is 130, up to the bottom limit of
// 30.
engine::Vec2 GameScene::ClampDrag(const engine::Vec2& position, const engine::Vec2& delta, const engine::Size& design)
{
    float left = 0;
    float right = design.width;
    // A design exactly 600 wide loses 30 more on each side, which makes the limits 50 and 550 once
    // the common margin of 20 is applied.
    if (design.width == 600) {
        left = 30;
        right = 570;
    }
    left += 20;
    right -= 20;
    const float bottom = 30;
    const float top = design.height - 30;
    engine::Vec2 clamped = delta;
    if (position.x + clamped.x > right) {
        clamped.x = right - position.x;
    } else if (position.x + clamped.x < left) {
        clamped.x = left - position.x;
    }
    if (position.y + clamped.y > top) {
        clamped.y = top - position.y;
    } else if (position.y + clamped.y < bottom) {
        clamped.y = bottom - position.y;
    }
    return clamped;
}

void GameScene::MovePlane(const engine::Vec2& delta)
{
    if (m_pPlayerPlane == nullptr) {
        return;
    }
    const engine::Size design = engine::Director::getInstance()->getWinSize();
    m_pPlayerPlane->Move(ClampDrag(m_pPlayerPlane->getPosition(), delta, design));
}

// Plane 3 carries mixed wings, one kind per pair: wings 0 and 1 are kind 0, 2 and 3 kind 1, 4 and
// 5 kind 2. Any other plane's wings are all of the plane's own id.
int GameScene::WingKind(int planeResId, int wingIndex)
{
    return planeResId == 3 ? wingIndex / 2 : planeResId;
}

// Only kinds 0 and 4 tell left from right; a wing of another kind reports false even on the left
// side.
bool GameScene::IsLeftWing(int kind, int wingIndex)
{
    return (kind == 0 || kind == 4) && wingIndex % 2 == 0;
}

// Pauses the actions of the whole engine, not just this scene's, and keeps the targets for
// ResumeActions. A second call would replace that list, so both pause methods return early when
// already paused.
void GameScene::PauseActions()
{
    m_vecPauseTargets = engine::Director::getInstance()->getActionManager()->pauseAllRunningActions();
}

void GameScene::ResumeActions()
{
    engine::Director::getInstance()->getActionManager()->resumeTargets(m_vecPauseTargets);
}

void GameScene::SetPlayerPause(bool pause)
{
    if (QVObject* player = ObjectManager()->GetPlayer()) {
        player->SetPause(pause);
    }
}

void GameScene::GamePause()
{
    if (m_bPause) {
        engine::log("GameScene::GamePause: already paused");
        return;
    }
    // Actions are paused before the panel's Init, so any action the panel starts there is not
    // among the paused ones.
    PauseActions();
    if (m_pSuspendLayer != nullptr) {
        m_pSuspendLayer->Init();
    }
    SetPlayerPause(true);
    m_bPause = true;
    m_bPausePanelUp = true;
    ApplyHudButtons();
}

// While this pause holds, GamePause refuses as well, so the pause panel cannot come up over it;
// GameContinue ends either kind.
void GameScene::GamePauseAndNoSuspendLayer()
{
    if (m_bPause) {
        engine::log("GameScene::GamePauseAndNoSuspendLayer: already paused");
        return;
    }
    PauseActions();
    SetPlayerPause(true);
    m_bPause = true;
}

void GameScene::GameContinue()
{
    ResumeActions();
    SetPlayerPause(false);
    m_bPause = false;
    m_bPausePanelUp = false;
    ApplyHudButtons();
}

void GameScene::GameContinueAndNoSuspendLayer()
{
    GameContinue();
}

void GameScene::CleanObjectsAndHidePanels()
{
    ObjectManager()->CleanAllObject();
    // The element type is spelled out because the three pointers have different classes and could
    // not be deduced as one list. Any of them may be null when its screen could not be made.
    const std::initializer_list<engine::Node*> panels = {m_pSuspendLayer, m_pBattleLayer, m_pPassCountLayer};
    for (engine::Node* screen : panels) {
        if (screen != nullptr) {
            screen->setVisible(false);
        }
    }
}

void GameScene::GameGiveUp()
{
    CleanObjectsAndHidePanels();
    SetPlayerPause(true);
    if (MainScene* main = GetMainScene()) {
        main->LeaveGameSence(INTERFACE_MENU);
    }
    // A pause froze targets across the engine, and GameContinue is not called on this way out, so
    // they are released here. m_bPause is not cleared, so a paused battle does not tick again.
    ResumeActions();
}

void GameScene::GameGoToSelectMission()
{
    CleanObjectsAndHidePanels();
    if (MainScene* main = GetMainScene()) {
        main->LeaveGameSence(INTERFACE_MISSION);
    }
}

void GameScene::GameGoToIntensify()
{
    CleanObjectsAndHidePanels();
    if (MainScene* main = GetMainScene()) {
        main->LeaveGameSence(INTERFACE_UPGRADE);
    }
}

void GameScene::SetBossBloodBar(float percent)
{
    if (m_pBattleLayer != nullptr) {
        m_pBattleLayer->SetBloodPecent(percent);
    }
}

void GameScene::StopClickEventWithBattleLayerButton()
{
    m_bHudButtonsOn = false;
    ApplyHudButtons();
}

void GameScene::StartClickEventWithBattleLayerButton()
{
    m_bHudButtonsOn = true;
    ApplyHudButtons();
}

// Any change to m_bHudButtonsOn or m_bPausePanelUp has to be followed by this call to reach the
// HUD. Pausing with the panel during the countdown and continuing leaves the buttons off, since
// the battle had not turned them on yet.
void GameScene::ApplyHudButtons()
{
    if (m_pBattleLayer == nullptr) {
        return;
    }
    // The pause panel holds the buttons off without forgetting whether the battle had them on. A pause without
    // the panel (the guide's) leaves them as they are: the guide may ask for a tap on one of them.
    if (m_bHudButtonsOn && !m_bPausePanelUp) {
        m_pBattleLayer->StartClickEventWithButton();
    } else {
        m_pBattleLayer->StopClickEventWithButton();
    }
}

void GameScene::OpenRankUpLayer()
{
    if (m_pRankUp != nullptr) {
        m_pRankUp->InitRankUpInfo();
    }
}

void GameScene::ShowPassCountInfo()
{
    if (m_pPassCountLayer != nullptr) {
        m_pPassCountLayer->Init(DBManager()->GetMissionDiamond(), DBManager()->GetData(PDS_KILLS),
                                DBManager()->GetData(PDS_SCORE));
    }
}

// The callbacks hold this, and the listener is registered for this node, which is how
// CloseListener finds it.
void GameScene::OpenListener()
{
    engine::EventListenerTouchOneByOne* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
    listener->onTouchCancelled = [this](engine::Touch* touch, engine::Event* event) {
        onTouchCancelled(touch, event);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void GameScene::CloseListener()
{
    engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
}

void GameScene::CleanGame()
{
    unschedule(kTickKey);
    CloseListener();
}

// The plane is only marked here, not deleted, and the object manager's registered player is
// replaced by null.
void GameScene::ClearPlayerPlane()
{
    if (m_pPlayerPlane == nullptr) {
        return;
    }
    m_pPlayerPlane->SetCleanUp(true);
    ObjectManager()->RigisterPlayer(nullptr);
}

// Returning true claims the touch, without which its moves would not be delivered. It is claimed
// during a pause too; onTouchMoved checks the pause on each move, so a finger held down through a
// pause can go on dragging afterwards.
bool GameScene::onTouchBegan(engine::Touch*, engine::Event*)
{
    return true;
}

void GameScene::onTouchMoved(engine::Touch* touch, engine::Event*)
{
    if (!m_bPause) {
        MovePlane(touch->getDelta());
    }
}

void GameScene::onTouchEnded(engine::Touch*, engine::Event*) {}

void GameScene::onTouchCancelled(engine::Touch*, engine::Event*) {}
