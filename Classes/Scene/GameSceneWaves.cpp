// The battle scene's waves: the wave file read into batches, their release by battle time into the spawn queue,
// the spawning of queued enemies and bosses, the boss warning, and the end of the mission with its victory,
// first-win rewards, saved counters and the way to the results.
#include "Scene/GameScene.h"

#include "Action/ActionManager.h"
#include "Common/QVFileUtils.h"
#include "Common/Utils.h"
#include "DB/DBManager.h"
#include "DataBase/DBCStructs.h"
#include "DataBase/DataBase.h"
#include "ObjectEx/Plane/QVPlayerPlane.h"
#include "ObjectEx/QVObjectManager.h"
#include "Particle/QVEffectManager.h"
#include "Scene/MainScene.h"
#include "Scene/WaveFile.h"
#include "Sound/QVSoundSystem.h"
#include "TaskOption/TaskOptionMgr.h"
#include "UI/BattleLayer.h"
#include "UI/MyAnimation/NiceGirl.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <cstdint>

namespace {

// EnemyKind hands back whatever the kind cell holds, so its callers compare against these two
// values, and a row of another kind spawns nothing, just like the -1 of a missing or refused row.
constexpr int kEnemyKind = 0;
constexpr int kBossKind = 1;
constexpr int kEnemyHpColumn = 4;
constexpr int kBossWarningSound = 40;
constexpr int kBossMusic = 2;
constexpr int kVictorySound = 24;
constexpr const char* kWarningEffect = "p0/ui_warning.p";
constexpr const char* kVictoryEffect = "p0/victory.p";
// m_fEndDelay runs on below zero after the victory, so this threshold is negative: from 7 down to
// 0 the victory is awaited, from 0 down to -3 the results, about ten seconds in all.
constexpr float kResultsAfterVictory = -3.0f;
// The first-win reward of mission m is the Parameter row m + this.
constexpr int kRewardRowBase = 22;
// Exclusive upper bound for the reward rows: mission 12 reads row 34, while mission 13 would land
// on row 35 and is turned away.
constexpr int kMissionCountRow = 35;
// Tutorial steps timed from batch numbers: (batch count reached, step waited for, delay in seconds).
struct TutorialDelay {
    int batches;
    int step;
    float delay;
};
constexpr TutorialDelay kTutorialDelays[] = {{54, 6, 3.2f}, {63, 9, 3.5f}};

// Gives null both when no player is registered and when the registered object is not a
// QVPlayerPlane, so the caller has to test the result.
QVPlayerPlane* RegisteredPlayerPlane()
{
    return dynamic_cast<QVPlayerPlane*>(ObjectManager()->GetPlayer());
}

} // namespace

// A null table, a missing row, a table too narrow for the hp column and a row with hp 0 or less
// all give -1. RefusedEnemyRow tells the missing row from the refused one.
int GameScene::EnemyKind(const CDataBase* enemies, int model)
{
    const CDataBase::DBC_FIELD* row = enemies != nullptr ? enemies->Search_LineNum_EQU(model) : nullptr;
    if (row == nullptr || enemies->GetFieldsNum() <= kEnemyHpColumn || row[kEnemyHpColumn].Int() <= 0)
        return -1;
    return row[1].Int();
}

// An empty result does not prove that the model can spawn, because a missing row gives it too.
// Callers pair this with EnemyKind, and both must keep the same hp rule or a spawn would be
// dropped with the wrong reason in the log.
std::string GameScene::RefusedEnemyRow(const CDataBase* enemies, int model)
{
    const CDataBase::DBC_FIELD* row = enemies != nullptr ? enemies->Search_LineNum_EQU(model) : nullptr;
    if (row == nullptr)
        return std::string();
    const std::string where = std::string(CDataBaseSystem::FileNameOf(DBC_ENEMY)) + " row " + std::to_string(model);
    if (enemies->GetFieldsNum() <= kEnemyHpColumn)
        return where + " has no hp column";
    const int hp = row[kEnemyHpColumn].Int();
    if (hp <= 0)
        return where + " has hp " + std::to_string(hp) + ", which is not positive";
    return std::string();
}

// Reads the wave file into a local list, so asking changes no running battle. The first failing
// check supplies the reason, and the tables are checked before the waves because judging a batch
// needs the enemy rows.
std::string GameScene::EntryRefusal(bool bossMission, int mission, int difficulty)
{
    for (int id : {DBC_ENEMY, DBC_BOSS, DBC_BULLET, DBC_PLANE, DBC_USER, DBC_PARAMETER}) {
        const CDataBase* table = DataBaseSystem()->GetDataBase(id);
        if (table == nullptr || table->GetRecordsNum() <= 0)
            return std::string(CDataBaseSystem::FileNameOf(id)) + " has no rows";
    }
    const std::string path = WaveFileName(bossMission, mission, difficulty);
    if (path.empty())
        return "difficulty " + std::to_string(difficulty) + " has no wave file";
    const std::string text = engine::FileUtils::getInstance()->getStringFromFile(path);
    if (text.empty())
        return "the wave file " + path + " is missing or empty";
    std::vector<BatchInfo> batches;
    ReadWaveBatches(text, path, batches);
    const CDataBase* enemies = DataBaseSystem()->GetDataBase(DBC_ENEMY);
    bool spawns = false;
    for (const BatchInfo& batch : batches) {
        // A batch without enemies queues nothing on release, so its model is not held against the
        // mission.
        if (batch.num <= 0)
            continue;
        // A plane that cannot lose hit points can never be shot down, so the battle could only be lost.
        if (const std::string refused = RefusedEnemyRow(enemies, batch.model); !refused.empty())
            return refused;
        const int kind = EnemyKind(enemies, batch.model);
        // One spawnable batch is enough. A batch whose model has no row does not refuse the
        // mission; its enemies are dropped with a log line when they fall due.
        spawns = spawns || kind == kEnemyKind || kind == kBossKind;
    }
    // With nothing to shoot down the mission's end would come on its own.
    if (!spawns)
        return "the wave file " + path + " has no batch a battle can spawn";
    return std::string();
}

// InitGameObject picks its pools by m_nMission and not by the mission passed here, so that member
// must be set before this call. The battle clock, the next batch index and the end delay are left
// as they are.
void GameScene::InitBatchInfo(bool bossMission, int mission, int difficulty)
{
    QVActionManager()->BeginBattle();
    std::string path = WaveFileName(bossMission, mission, difficulty);
    if (path.empty()) {
        engine::log("GameScene: difficulty %d has no wave file; mission %d starts without waves", difficulty,
                    mission);
        return;
    }
    m_vecEnemyInfo.clear();
    m_vecBatchInfo.clear();
    LoadEnemyBatchInfo(path);
    QVFileUtils::AddSpriteFrameCache("diji02.plist", "diji02.png");
    QVFileUtils::AddSpriteFrameCache("ui/play.plist", "ui/play.png");
    InitGameObject();
}

int GameScene::LoadEnemyBatchInfo(const std::string path)
{
    std::string text = engine::FileUtils::getInstance()->getStringFromFile(path);
    if (text.empty())
        engine::log("GameScene: wave file %s is missing or empty; the mission has no waves", path.c_str());
    ReadWaveBatches(text, path, m_vecBatchInfo);
    return static_cast<int>(m_vecBatchInfo.size());
}

// Batches are released on the time before dt and enemies spawned on the time after it, so an enemy
// without delay appears in the same tick as its batch is released.
void GameScene::EnemyBatchTick(float dt)
{
    ReleaseBatches();
    m_fBattleTime += dt;
    SpawnDueEnemies();
    // Queued enemies are not on the field yet, so the enemy count alone would start the end
    // between two spawns of one batch. While any of the three conditions fails the end delay
    // stands still; it is not reset.
    if (m_nNextBatch >= static_cast<int>(m_vecBatchInfo.size()) && ObjectManager()->GetEnemyNum() <= 0 &&
        m_vecEnemyInfo.empty())
        RunMissionEnd(dt);
}

// Positions count sixtieths of a second: pos 180 is due once the battle time reaches 3 seconds.
// Batches leave strictly in list order, so one that is not due or still waiting holds back
// everything behind it, even batches with a smaller pos.
void GameScene::ReleaseBatches()
{
    const float t60 = m_fBattleTime * 60.0f;
    const CDataBase* enemies = nullptr;
    while (m_nNextBatch < static_cast<int>(m_vecBatchInfo.size()) &&
           static_cast<float>(m_vecBatchInfo[m_nNextBatch].pos) <= t60) {
        const BatchInfo& batch = m_vecBatchInfo[m_nNextBatch];
        // The queue counts as well as the field, so a batch released earlier in this same loop
        // already makes a waiting one stop here. Once the wait ends, later batches whose pos has
        // passed can follow in the same frame.
        if (batch.waitPrev && (ObjectManager()->GetEnemyNum() > 0 || !m_vecEnemyInfo.empty()))
            break;
        if (batch.num > 0 && enemies == nullptr)
            enemies = RequireDataBase(DBC_ENEMY, __FILE__, __func__, "s_pEnemyDB");
        const bool boss = batch.num > 0 && EnemyKind(enemies, batch.model) == kBossKind;
        for (int i = 0; i < batch.num; ++i) {
            EnemyInfo info;
            // Times start from the actual release and not from pos, so a batch held back keeps its
            // spacing. Released at 10 s with delay 0.5 and waitTime 0.2, three enemies are due at
            // 10.5, 10.7 and 10.9.
            info.time = m_fBattleTime + batch.delay + batch.waitTime * static_cast<float>(i);
            info.model = batch.model;
            info.action = batch.action;
            // The offset is multiplied and added in 64 bits because large file values could
            // overflow an int. With x 100 and offX 40 the enemies stand at 100, 140 and 180.
            info.x = static_cast<float>(int64_t(batch.x) + int64_t(batch.offX) * i);
            info.y = static_cast<float>(int64_t(batch.y) + int64_t(batch.offY) * i);
            m_vecEnemyInfo.push_back(std::move(info));
            // Each boss is announced, even several in one frame.
            if (boss)
                ShowBossWarning();
        }
        // Counted up before the tutorial check, so the table's 54 means that the 54th batch, index
        // 53, has just been released. The index passes each value once, so an entry cannot start
        // its delay twice in one run through the batches.
        ++m_nNextBatch;
        if (DBManager()->GetData(PDS_TUTORIAL_DONE) < 1) {
            for (const TutorialDelay& delay : kTutorialDelays) {
                if (m_nNextBatch == delay.batches && NiceGirl::GetFreshManCurrStep() == delay.step) {
                    runAction(engine::Sequence::create(engine::DelayTime::create(delay.delay),
                                                       engine::CallFunc::create([this] { DelayTimeCallback(); })));
                }
            }
        }
    }
}

// Runs when the boss is queued, not when it spawns, so a batch delay leaves time between the
// warning and the boss. The player's fire is switched off here as well.
void GameScene::ShowBossWarning()
{
    if (m_pBattleLayer != nullptr)
        m_pBattleLayer->ShowBloodBar(true);
    EffectManager()->CreateEffect(m_vecLayers[GAME_Z_EFFECT], kWarningEffect, Utils()->GetFixedX(240),
                                  Utils()->GetFixedY(400), GAME_Z_EFFECT, false, true);
    SoundSystem()->playEffect(kBossWarningSound);
    SoundSystem()->playBackgroundMusic(kBossMusic);
    if (QVPlayerPlane* player = RegisteredPlayerPlane())
        player->SetFireState(false);
}

void GameScene::SpawnDueEnemies()
{
    const CDataBase* enemies = nullptr;
    const float height = Utils()->GetDesignHeight();
    // Entries not yet due are moved up over the spawned ones, so a long queue is walked once a frame.
    auto kept = m_vecEnemyInfo.begin();
    for (auto entry = m_vecEnemyInfo.begin(); entry != m_vecEnemyInfo.end(); ++entry) {
        if (!(entry->time <= m_fBattleTime)) {
            // Skips moving an entry onto itself, which could lose its action string; this happens
            // as long as no earlier entry has been spawned.
            if (kept != entry)
                *kept = std::move(*entry);
            ++kept;
            continue;
        }
        if (enemies == nullptr)
            enemies = RequireDataBase(DBC_ENEMY, __FILE__, __func__, "s_pEnemyDBC");
        const int kind = EnemyKind(enemies, entry->model);
        QVObject* object = nullptr;
        // The queue holds just the model, so the kind is looked up again here. A dropped spawn
        // still leaves the queue and cannot hold up a waiting batch or the mission's end.
        if (kind == kEnemyKind || kind == kBossKind) {
            object = ObjectManager()->CreateObject(entry->model, m_vecLayers[GAME_Z_ENEMY],
                                                   kind == kBossKind ? OBJECT_BOSS_PLANE : OBJECT_ENEMY_PLANE, false);
        } else if (const std::string refused = RefusedEnemyRow(enemies, entry->model); !refused.empty()) {
            engine::log("GameScene: %s; its spawn is dropped", refused.c_str());
        } else {
            engine::log("GameScene: enemy model %d has no enemy row; its spawn is dropped", entry->model);
        }
        if (object != nullptr) {
            object->Init(entry->model);
            object->InitAction(entry->action, SCRIPT_TAG_MAIN);
            // Authored y counts down from the top of an 800-high screen; the height itself is the design
            // height, so the flipped y is scaled once more.
            object->setPosition(Utils()->GetFixedPosion(entry->x, height - entry->y));
        }
    }
    // With A and C due and B and D waiting, B and D now fill the first two slots in their old
    // order, and the last two slots are cut off.
    m_vecEnemyInfo.erase(kept, m_vecEnemyInfo.end());
}

// The sign and size of m_fEndDelay are the whole state: above 0 the victory is pending, above -3
// the results are, and from -3 down nothing more happens. A tick takes one branch, so victory and
// results cannot fall in the same tick.
void GameScene::RunMissionEnd(float dt)
{
    if (m_fEndDelay > 0.0f) {
        m_fEndDelay -= dt;
        if (m_fEndDelay <= 0.0f)
            ShowVictory();
    } else if (m_fEndDelay > kResultsAfterVictory) {
        m_fEndDelay -= dt;
        if (m_fEndDelay <= kResultsAfterVictory)
            ShowResults();
    }
}

void GameScene::ShowVictory()
{
    EffectManager()->CreateEffect(m_vecLayers[GAME_Z_EFFECT], kVictoryEffect, Utils()->GetFixedX(240),
                                  Utils()->GetFixedY(400), GAME_Z_EFFECT, false, true);
    SoundSystem()->playEffect(kVictorySound);
    if (m_pPlayerPlane != nullptr)
        m_pPlayerPlane->FighterWin();
    StopClickEventWithBattleLayerButton();

    const int mission = DBManager()->GetCurrMission();
    MainScene* main = GetMainScene();
    if (mission >= 2) {
        if (!DBManager()->IsBossMission() && m_bShowEndStory) {
            if (main != nullptr)
                main->ShowMissionEndStory(mission);
            // Cleared even without a main scene to show the story, so the story is attempted once.
            m_bShowEndStory = false;
        }
    } else {
        NiceGirl::AdvanceStep(main, {12}, 13);
    }
}

// A win is a first win when the saved progress, kept separately for boss and normal missions,
// equals the current mission; a replay of an earlier one raises no progress and earns no reward.
void GameScene::ShowResults()
{
    QVDBManager* db = DBManager();
    const int mission = db->GetCurrMission();
    // The tasks a first win completes are saved with the win, never before it.
    std::vector<int> completed;
    if (db->IsBossMission()) {
        if (db->GetData(PDS_BOSS_PROGRESS) == mission) {
            if (mission == 6)
                completed = {25};
            db->NextBossMissonRise();
        }
    } else if (db->GetData(PDS_MISSION_PROGRESS) == mission) {
        if (mission == 6) {
            completed = {3};
        } else if (mission == 2) {
            completed = {2};
        } else if (mission == 1) {
            completed = {1, 4};
        }
        db->NextMissonRise();
        // Uses the mission number copied at the top, so raising the progress first does not shift
        // the reward row, and adds the reward before the save below.
        AddFirstWinReward(mission);
    }
    const int score = db->GetMissionScore();
    // Read before the save, so that the new score is compared with the one from before this
    // battle. An equal score counts as no improvement and shows the pass count instead.
    const int previous = db->GetData(PDS_SCORE);
    db->SaveMissonDataToDBData(TaskMgr()->MarkTaskOptionsDone(completed));
    if (MainScene* main = GetMainScene())
        main->SetMissionState(true);
    if (score > previous) {
        OpenRankUpLayer();
        if (db->GetData(PDS_TUTORIAL_DONE) < 1)
            db->SetData(PDS_TUTORIAL_STEP, NiceGirl::GetFreshManCurrStep());
    } else {
        ShowPassCountInfo();
    }
}

void GameScene::AddFirstWinReward(int mission)
{
    // The reward rows stand between the mission texts' rows and the mission count's row; a mission past them
    // would take the count or a text row for its reward.
    if (mission < 1 || mission + kRewardRowBase >= kMissionCountRow) {
        engine::log("GameScene: mission %d has no first-win reward row", mission);
        return;
    }
    const CDataBase* params = RequireDataBase(DBC_PARAMETER, __FILE__, __func__, "s_pParamDBC");
    if (params == nullptr)
        return;
    // A missing reward row adds nothing, and the results go on without it.
    if (const auto* row = params->SearchRow<_DBC_PARAM_INFO>(mission + kRewardRowBase))
        DBManager()->AddMissionDiamon(row->getIntValue());
}

// Serves both entries of the tutorial table. Step 9 is tried only when the call for step 6 returns
// false, so one callback makes at most one successful advance.
void GameScene::DelayTimeCallback()
{
    if (!NiceGirl::AdvanceStep(GetMainScene(), {6}, 7)) {
        NiceGirl::AdvanceStep(GetMainScene(), {9}, 10);
    }
}
