/*
 * Builds the scene, takes it through a staged start-up and then runs the normal per-frame loop.
 * Tick drives everything on the main thread: it first steps the shown percentage, then acts on the
 * stage in m_nStoryStep. While that is STORY_LOADING, each frame builds one screen, and the last
 * step starts ParseThread, which fills the registries and reports back through atomics and a
 * function posted to the main thread. STORY_LOADED leads to STORY_FINISHING, by way of the
 * prologue on a first run, and FinishStartUp initialises the screens before STORY_RUNNING.
 */
#include "Scene/MainScene.h"

#include "Action/ActionManager.h"
#include "Animation/AnimationManager.h"
#include "Common/GameSettings.h"
#include "Common/TimeSystem.h"
#include "Common/Utils.h"
#include "DB/DBManager.h"
#include "DataBase/DataBase.h"
#include "ObjectEx/QVObjectManager.h"
#include "Particle/QVEffectManager.h"
#include "Scene/AddScreen.h"
#include "Scene/GameScene.h"
#include "Scene/KeyBoardLayer.h"
#include "Scene/LoadingLayer.h"
#include "Shooter/QVShooterManager.h"
#include "Sound/QVSoundSystem.h"
#include "TaskOption/TaskOptionMgr.h"
#include "UI/Login.h"
#include "UI/MenuLayer.h"
#include "UI/MissionLayer.h"
#include "UI/MyAnimation/NiceGirl.h"
#include "UI/RankingLayer.h"
#include "UI/SettingLayer.h"
#include "UI/TaskTips.h"
#include "UI/UpgradeLayer.h"

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/platform/ThreadNaming.h"

#include <cstdlib>

// PreCreateDropItems splits each entry at its comma, so "6, 500" asks for 500 objects of item 6.
const char* const MainScene::dropItemPoolSizes[12] = {"1, 5",   "2, 1",  "3, 5",  "4, 1",   "5, 5",   "6, 500",
                                                      "7, 50",  "8, 50", "9, 150", "10, 50", "11, 50", "12, 50"};

MainScene* MainScene::create()
{
    return engine::createAndInit<MainScene>();
}

// The empty layers take z orders 0 to 12, so a layer's index in m_vecLayers is also its z order;
// GetNodeByZOrder relies on that.
MainScene::MainScene() : m_pAlive(std::make_shared<MainScene*>(this))
{
    for (int z = 0; z < kLayerCount; ++z) {
        engine::Layer* layer = engine::Layer::create();
        addChild(layer, z);
        m_vecLayers.push_back(layer);
    }
}

MainScene::~MainScene()
{
    // Destroying a std::thread that is still joinable ends the program, and ParseThread holds a
    // raw pointer to this scene, so the join comes before any member goes away.
    if (m_pParseThread && m_pParseThread->joinable()) {
        m_pParseThread->join();
    }
    // If another scene has registered itself since, the objects and effects are left alone.
    if (ObjectManager()->GetMainSceneNode() == this) {
        ObjectManager()->ReleaseAllObjects();
        EffectManager()->ReleaseAllEffects();
    }
}

bool MainScene::init()
{
    if (!engine::Layer::init()) {
        return false;
    }
    m_bBossMission = false;
    m_nMission = 1;
    m_nDifficulty = 0;
    m_nPlaneID = DBManager()->GetCurrPlaneID();
    m_pGameScene = nullptr;
    m_pMenuLayer = nullptr;
    m_pUpgradeLayer = nullptr;
    m_pRankingLayer = nullptr;
    m_pMissionLayer = nullptr;
    m_bLeaveGameScene = false;
    const long seed = GameSettings::randomSeed().value_or(long(TimeSystem()->GetFrameTime()));
    srand48(seed);
    // The seed a run can be played again with.
    engine::log("MainScene: random seed %ld", seed);

    m_pLoadingLayer = LoadingLayer::create();
    // Start-up works without a loading screen, so each later use of m_pLoadingLayer checks it for
    // null.
    if (m_pLoadingLayer != nullptr) {
        addChild(m_pLoadingLayer, MAIN_Z_LOADING);
    } else {
        engine::log("MainScene: the loading screen cannot be made; start-up goes on without it");
    }
    ObjectManager()->SetMainSceneNode(this);
    schedule([this](float dt) { Tick(dt); }, "MainScene::Tick");
    m_pKeyBoardLayer = KeyBoardLayer::create();
    if (m_pKeyBoardLayer != nullptr) {
        addChild(m_pKeyBoardLayer, MAIN_Z_KEYBOARD);
    }
    return true;
}

void MainScene::Tick(float dt)
{
    StepProgress(dt);
    RunStartUpStage(dt);
}

// Moves the shown percentage towards the target by at most one per call. The clock restarts from
// zero instead of keeping the remainder, so a long frame still counts as one step: with a delta of
// 0.01 and frames of 0.016 seconds, going from 0 to a target of 10 takes ten frames.
void MainScene::StepProgress(float dt)
{
    if (m_nShowProgress >= 100) {
        return;
    }
    m_fProgressClock += dt;
    if (!(m_fProgressClock > m_fProgressDelta.load(std::memory_order_relaxed))) {
        return;
    }
    if (m_nShowProgress < m_nTargetProgress.load(std::memory_order_relaxed)) {
        ++m_nShowProgress;
    }
    if (m_pLoadingLayer != nullptr) {
        m_pLoadingLayer->setProgressInfo(std::to_string(m_nShowProgress) + "/");
    }
    m_fProgressClock = 0.0f;
}

void MainScene::RunStartUpStage(float dt)
{
    // The acquire load pairs with the release store in SetStory: once STORY_LOADED is seen here,
    // all that ParseThread wrote to the registries before it is visible too.
    switch (m_nStoryStep.load(std::memory_order_acquire)) {
    case STORY_LOADING:
        // Once the screens are built, this stage just waits for ParseThread to move it on.
        if (!m_bUILoaded) {
            LoadUI();
        }
        break;
    case STORY_LOADED:
        if (DBManager()->GetData(PDS_FIRST_RUN) != 0) {
            SetLoadingLayerVisible(false);
            // The flag is cleared and saved before the prologue starts, so one that is cut short
            // does not come back at the next start.
            DBManager()->SetData(PDS_FIRST_RUN, 0);
            DBManager()->SaveDB();
            // The stage is set before PlayStory, so that a prologue ending at once could move on
            // to stage 4 without being overwritten here.
            SetStory(STORY_PROLOGUE);
            PlayStory();
        } else {
            SetStory(STORY_FINISHING);
        }
        break;
    // Nothing happens per frame in these stages; CleanStory ends the prologue's wait.
    case 1:
    case STORY_PROLOGUE:
        break;
    case STORY_FINISHING:
        FinishStartUp();
        break;
    default:
        RunNormalTick(dt);
        break;
    }
}

// Runs in a single frame, as its last line changes the stage. The screens are initialised here and
// not in LoadUI because the registries and the player's data are loaded by now.
void MainScene::FinishStartUp()
{
    // The saved sound switches are applied before the first music starts.
    SoundSystem()->setBackgroundMusicState(DBManager()->GetData(PDS_MUSIC) != 0);
    SoundSystem()->setEffectState(DBManager()->GetData(PDS_EFFECTS) != 0);
    SoundSystem()->playBackgroundMusic(3);
    EffectManager()->PreLoad();
    if (m_pNiceGirl != nullptr) {
        m_pNiceGirl->Init();
    } else {
        engine::log("MainScene: no tutorial guide to initialise");
    }
    if (m_pMenuLayer != nullptr) {
        m_pMenuLayer->Init();
        ShowMenu();
    } else {
        engine::log("MainScene: no hangar menu to show");
    }
    if (m_pRankingLayer != nullptr) {
        m_pRankingLayer->LoadRewardInfo();
    }
    if (m_pMissionLayer != nullptr) {
        m_pMissionLayer->Init();
    }
    if (m_pLogin != nullptr) {
        m_pLogin->setVisible(true);
        m_pLogin->Init();
    } else {
        engine::log("MainScene: no login panel to show");
    }
    if (m_pSettingLayer != nullptr) {
        m_pSettingLayer->Init();
    }
    // After a prologue the loading screen is already gone, and this call returns at once.
    SetLoadingLayerVisible(false);
    SetStory(STORY_RUNNING);
}

void MainScene::RunNormalTick(float dt)
{
    if (m_bLeaveGameScene) {
        // Cleared before the cleaning, so an exit requested during it is kept for the next frame.
        // Doing this ahead of the manager ticks means the old battle's objects are not ticked
        // again.
        m_bLeaveGameScene = false;
        CleanGameScene();
    }
    if (m_pMenuLayer != nullptr) {
        m_pMenuLayer->Tick(dt);
    }
    if (m_pRankingLayer != nullptr) {
        m_pRankingLayer->Tick(dt);
    }
    if (m_pMissionLayer != nullptr) {
        m_pMissionLayer->Tick(dt);
    }
    ObjectManager()->Tick(dt);
    // A paused battle stops the effects here, while the screens and the object manager have
    // already had their tick.
    if (m_pGameScene != nullptr && m_pGameScene->IsPause()) {
        return;
    }
    EffectManager()->Tick(dt);
}

// Carries out one step per call, counted by m_nLoadUIStep from 0 to 8, so building the screens is
// spread over nine frames.
void MainScene::LoadUI()
{
    switch (m_nLoadUIStep) {
    case 0:
        m_pMenuLayer = AddScreen<MenuLayer>(this, MAIN_Z_SCREEN, false, "MainScene", "hangar menu");
        break;
    case 1:
        m_pUpgradeLayer = AddScreen<UpgradeLayer>(this, MAIN_Z_SCREEN, false, "MainScene", "upgrade screen");
        break;
    case 2:
        m_pRankingLayer = AddScreen<RankingLayer>(this, MAIN_Z_SCREEN, false, "MainScene", "ranking board");
        break;
    case 3:
        m_pMissionLayer = AddScreen<MissionLayer>(this, MAIN_Z_SCREEN, false, "MainScene", "mission selection");
        break;
    case 4:
        m_pSettingLayer = AddScreen<SettingLayer>(this, MAIN_Z_SCREEN, false, "MainScene", "settings panel");
        break;
    case 5:
        PreCreateDropItems();
        break;
    case 6:
        m_pNiceGirl = AddScreen<NiceGirl>(this, MAIN_Z_GUIDE, false, "MainScene", "tutorial guide");
        if (m_pNiceGirl != nullptr) {
            m_pNiceGirl->setPosition(Utils()->GetFixedPosion(0, 0));
        }
        break;
    case 7:
        m_pTaskTips = AddScreen<TaskTips>(this, MAIN_Z_GUIDE, false, "MainScene", "achievement toast");
        break;
    case 8:
        m_pLogin = AddScreen<Login>(this, MAIN_Z_GUIDE, false, "MainScene", "login panel");
        m_bUILoaded = true;
        // Started after the last screen is made, so no screen is built while the thread fills the
        // registries.
        m_pParseThread = std::make_unique<std::thread>(ParseThread, this);
        // With this setting the frame blocks until loading is done, and the next Tick already
        // finds STORY_LOADED. The thread is then no longer joinable, which is why the other joins
        // test for it.
        if (GameSettings::waitForLoading()) {
            m_pParseThread->join();
        }
        break;
    default:
        break;
    }
    ++m_nLoadUIStep;
}

void MainScene::PreCreateDropItems()
{
    for (const char* entry : dropItemPoolSizes) {
        std::vector<std::string> parts;
        Utils()->split(entry, parts, ",", 0);
        if (parts.size() != 2) {
            engine::log("MainScene: drop pool entry \"%s\" is not an item id and a count", entry);
            continue;
        }
        // atoi skips the blank that follows the comma in the entry.
        ObjectManager()->PreCreateObject(std::atoi(parts[0].c_str()), this, OBJECT_DROP_ITEM, false,
                                         std::atoi(parts[1].c_str()));
    }
}

// Runs on the loading thread and must not touch the scene's nodes; it reaches the scene through
// the three setters. The percentages are fixed marks between the steps, not measured progress.
// Attach and detach form a pair, so an early return added between them would leave the thread
// attached.
void MainScene::ParseThread(MainScene* scene)
{
    engine::attachCurrentThreadToVM("Resource Parse");
    DataBaseSystem()->Initial(nullptr);
    scene->SetTargetProgress(10);
    DBManager()->LoadDB();
    scene->SetTargetProgress(20);
    QVActionManager()->Clear();
    QVActionManager()->LoadAction("eScript");
    scene->SetTargetProgress(80);
    ShooterManager()->ParseShootersData();
    scene->SetTargetProgress(90);
    scene->SetProgressDelta(0.01f);
    EffectManager()->LoadAllEffect();
    scene->SetTargetProgress(95);
    AnimationManager()->LoadAnimation(dijiFileName);
    scene->SetTargetProgress(98);
    TaskMgr()->CreatTaskOption();
    // Must follow the last registry load, because the main thread uses the registries from here
    // on. It may even remove the loading screen before the 100 below is posted.
    scene->SetStory(STORY_LOADED);
    scene->SetTargetProgress(100);
    engine::detachCurrentThreadFromVM();
}

void MainScene::SetTargetProgress(int percent)
{
    // Relaxed order is enough: the number is for display and guards no other data.
    m_nTargetProgress.store(percent, std::memory_order_relaxed);
    if (percent != 100) {
        return;
    }
    // The label belongs to the main thread, and the loading screen may be gone by the time this runs.
    std::weak_ptr<MainScene*> alive = m_pAlive;
    engine::MainThreadQueue::getInstance().post([alive] {
        // The shared pointer owns a pointer to the scene, not the scene itself. Locking it shows
        // that the scene still exists but does not keep it alive, so this relies on the scene
        // being destroyed on the main thread.
        std::shared_ptr<MainScene*> scene = alive.lock();
        if (scene && (*scene)->m_pLoadingLayer != nullptr) {
            (*scene)->m_pLoadingLayer->setProgressInfo("100/");
        }
    });
}

void MainScene::SetProgressDelta(float seconds)
{
    m_fProgressDelta.store(seconds, std::memory_order_relaxed);
}

void MainScene::SetStory(int stage)
{
    m_nStoryStep.store(stage, std::memory_order_release);
}

void MainScene::SetLoadingLayerVisible(bool)
{
    if (m_pLoadingLayer == nullptr) {
        return;
    }
    m_pLoadingLayer->stopAllActions();
    m_pLoadingLayer->removeFromParentAndCleanup(true);
    // Cleared so that StepProgress, the posted function and a repeated call find null instead of a
    // removed node.
    m_pLoadingLayer = nullptr;
}

// Blocks until loading has finished. With the pointer reset, the destructor has nothing left to
// join.
void MainScene::End()
{
    engine::log("MainScene::End");
    if (m_pParseThread && m_pParseThread->joinable()) {
        m_pParseThread->join();
    }
    m_pParseThread.reset();
}

// Gives one of the constructor's empty layers, not a screen with the same z order; z 13 or -1
// gives null.
engine::Node* MainScene::GetNodeByZOrder(int z) const
{
    return z >= 0 && z < kLayerCount ? m_vecLayers[std::size_t(z)] : nullptr;
}
