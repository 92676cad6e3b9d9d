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
#include "Scene/GameScene.h"
#include "Scene/KeyBoardLayer.h"
#include "Scene/LoadingLayer.h"
#include "Scene/SceneScreens.h"
#include "Shooter/QVShooterManager.h"
#include "Sound/QVSoundSystem.h"
#include "TaskOption/TaskOptionMgr.h"
#include "UI/MyAnimation/NiceGirl.h"

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/platform/ThreadNaming.h"

#include <cstdlib>

namespace {

// Adds a screen made at start-up, hidden; a screen whose class is not in the program is noted and left out.
template <class Screen>
Screen* addScreen(MainScene* scene, Screen* screen, int z, const char* what)
{
    engine::Node* node = screen != nullptr ? screens::asNode(screen) : nullptr;
    if (node == nullptr) {
        engine::log("MainScene: no %s in this build", what);
        return nullptr;
    }
    node->setVisible(false);
    scene->addChild(node, z);
    return screen;
}

} // namespace

const char* const MainScene::dropItemPoolSizes[12] = {"1, 5",   "2, 1",  "3, 5",  "4, 1",   "5, 5",   "6, 500",
                                                      "7, 50",  "8, 50", "9, 150", "10, 50", "11, 50", "12, 50"};

MainScene* MainScene::create()
{
    return engine::createAndInit<MainScene>();
}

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
    if (m_pParseThread && m_pParseThread->joinable()) {
        m_pParseThread->join();
    }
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
    switch (m_nStoryStep.load(std::memory_order_acquire)) {
    case STORY_LOADING:
        if (!m_bUILoaded) {
            LoadUI();
        }
        break;
    case STORY_LOADED:
        if (DBManager()->GetData(PDS_FIRST_RUN) != 0) {
            SetLoadingLayerVisible(false);
            DBManager()->SetData(PDS_FIRST_RUN, 0);
            DBManager()->SaveDB();
            SetStory(STORY_PROLOGUE);
            PlayStory();
        } else {
            SetStory(STORY_FINISHING);
        }
        break;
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

void MainScene::FinishStartUp()
{
    SoundSystem()->setBackgroundMusicState(DBManager()->GetData(PDS_MUSIC) != 0);
    SoundSystem()->setEffectState(DBManager()->GetData(PDS_EFFECTS) != 0);
    SoundSystem()->playBackgroundMusic(3);
    EffectManager()->PreLoad();
    if (m_pNiceGirl != nullptr) {
        screens::init(m_pNiceGirl);
    } else {
        engine::log("MainScene: no tutorial guide to initialise");
    }
    if (m_pMenuLayer != nullptr) {
        screens::init(m_pMenuLayer);
        ShowMenu();
    } else {
        engine::log("MainScene: no hangar menu to show");
    }
    if (m_pRankingLayer != nullptr) {
        screens::loadRewardInfo(m_pRankingLayer);
    }
    if (m_pMissionLayer != nullptr) {
        screens::init(m_pMissionLayer);
    }
    if (m_pLogin != nullptr) {
        screens::setShown(screens::asNode(m_pLogin), true);
        screens::init(m_pLogin);
    } else {
        engine::log("MainScene: no login panel to show");
    }
    if (m_pSettingLayer != nullptr) {
        screens::init(m_pSettingLayer);
    }
    SetLoadingLayerVisible(false);
    SetStory(STORY_RUNNING);
}

void MainScene::RunNormalTick(float dt)
{
    if (m_bLeaveGameScene) {
        m_bLeaveGameScene = false;
        CleanGameScene();
    }
    if (m_pMenuLayer != nullptr) {
        screens::tick(m_pMenuLayer, dt);
    }
    if (m_pRankingLayer != nullptr) {
        screens::tick(m_pRankingLayer, dt);
    }
    if (m_pMissionLayer != nullptr) {
        screens::tick(m_pMissionLayer, dt);
    }
    ObjectManager()->Tick(dt);
    if (m_pGameScene != nullptr && m_pGameScene->IsPause()) {
        return;
    }
    EffectManager()->Tick(dt);
}

void MainScene::LoadUI()
{
    switch (m_nLoadUIStep) {
    case 0:
        m_pMenuLayer = addScreen(this, screens::createMenuLayer(), MAIN_Z_SCREEN, "hangar menu");
        break;
    case 1:
        m_pUpgradeLayer = addScreen(this, screens::createUpgradeLayer(), MAIN_Z_SCREEN, "upgrade screen");
        break;
    case 2:
        m_pRankingLayer = addScreen(this, screens::createRankingLayer(), MAIN_Z_SCREEN, "ranking board");
        break;
    case 3:
        m_pMissionLayer = addScreen(this, screens::createMissionLayer(), MAIN_Z_SCREEN, "mission selection");
        break;
    case 4:
        m_pSettingLayer = addScreen(this, screens::createSettingLayer(), MAIN_Z_SCREEN, "settings panel");
        break;
    case 5:
        PreCreateDropItems();
        break;
    case 6:
        m_pNiceGirl = addScreen(this, screens::createNiceGirl(), MAIN_Z_GUIDE, "tutorial guide");
        if (m_pNiceGirl != nullptr) {
            m_pNiceGirl->setPosition(Utils()->GetFixedPosion(0, 0));
        }
        break;
    case 7:
        m_pTaskTips = addScreen(this, screens::createTaskTips(), MAIN_Z_GUIDE, "achievement toast");
        break;
    case 8:
        m_pLogin = addScreen(this, screens::createLogin(), MAIN_Z_GUIDE, "login panel");
        m_bUILoaded = true;
        m_pParseThread = std::make_unique<std::thread>(ParseThread, this);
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
        ObjectManager()->PreCreateObject(std::atoi(parts[0].c_str()), this, OBJECT_DROP_ITEM, false,
                                         std::atoi(parts[1].c_str()));
    }
}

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
    scene->SetStory(STORY_LOADED);
    scene->SetTargetProgress(100);
    engine::detachCurrentThreadFromVM();
}

void MainScene::SetTargetProgress(int percent)
{
    m_nTargetProgress.store(percent, std::memory_order_relaxed);
    if (percent != 100) {
        return;
    }
    // The label belongs to the main thread, and the loading screen may be gone by the time this runs.
    std::weak_ptr<MainScene*> alive = m_pAlive;
    engine::MainThreadQueue::getInstance().post([alive] {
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
    m_pLoadingLayer = nullptr;
}

void MainScene::End()
{
    engine::log("MainScene::End");
    if (m_pParseThread && m_pParseThread->joinable()) {
        m_pParseThread->join();
    }
    m_pParseThread.reset();
}

engine::Node* MainScene::GetNodeByZOrder(int z) const
{
    return z >= 0 && z < kLayerCount ? m_vecLayers[std::size_t(z)] : nullptr;
}
