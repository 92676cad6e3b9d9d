/*
 * Keeps the tasks as heap objects in a map by id and moves them through their states, both in
 * memory and in the saved record. CreatTaskOption has to run first, since the other calls find
 * nothing in an empty map. Completing goes through MarkTaskOptionsDone, which leaves the saving to
 * its caller, while Reward saves on its own. The record counts tasks from 0, so the state of task
 * id n lies at index n - 1. Completing and claiming both end by recounting the waiting rewards for
 * GetRewardNum.
 */
#include "TaskOption/TaskOptionMgr.h"

#include "DB/DBManager.h"
#include "DataBase/DBCStructs.h"
#include "Platform/SDKManager.h"
#include "Scene/MainScene.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"

#include <utility>
#include <vector>

namespace {

constexpr int kTaskLines = QVDBManager::kTaskCount;
// The source code of diamonds granted by a task in the analytics bonus event.
constexpr int kBonusSourceTask = 4;

// Null while no scene runs, or when the running scene has no MainScene under that name;
// dynamic_cast passes a null child through.
MainScene* runningMainScene()
{
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) {
        return nullptr;
    }
    return dynamic_cast<MainScene*>(scene->getChildByName(MainScene::kNodeName));
}

} // namespace

TaskOptionMgr* TaskMgr()
{
    static TaskOptionMgr manager;
    return &manager;
}

TaskOptionMgr::~TaskOptionMgr()
{
    Clear();
}

// The map owns its tasks, so a pointer taken from GetTaskOption or the map must not be used after
// this.
void TaskOptionMgr::Clear()
{
    for (auto& [id, task] : m_mapTaskOption) {
        delete task;
    }
    m_mapTaskOption.clear();
    m_nRewardNum = 0;
}

void TaskOptionMgr::CreatTaskOption()
{
    static const CDataBase* s_pAchieveDBC = nullptr;
    s_pAchieveDBC = RequireDataBase(DBC_ACHIEVE, __FILE__, "void TaskOptionMgr::CreatTaskOption()", "s_pAchieveDBC");
    if (s_pAchieveDBC == nullptr) {
        return;
    }
    Clear();
    for (int line = 0; line < kTaskLines; ++line) {
        const int state = DBManager()->GetTaskOptionStateByIndex(line);
        if (state == 2) {
            continue;
        }
        const _DBC_ACHIEVE_INFO* row = s_pAchieveDBC->LineRow<_DBC_ACHIEVE_INFO>(line);
        if (row == nullptr) {
            return;
        }
        auto* task = new TaskOption;
        task->id = row->nID.Int();
        task->state = state;
        task->rewardType = row->nRewardType.Int();
        task->rewardAmount = row->nRewardAmount.Int();
        // For an id already present, emplace leaves the map as it is and the new object still
        // belongs to this function. It is deleted only after the log call, which reads its id.
        const auto [it, added] = m_mapTaskOption.emplace(task->id, task);
        if (!added) {
            engine::log("db/achieve.txt: task id %d appears twice; the first line is kept", task->id);
            delete task;
        }
    }
    m_nRewardNum = CalcRewardNum();
}

void TaskOptionMgr::DoneTaskOption(int id)
{
    for (const auto& [index, state] : MarkTaskOptionsDone({id})) {
        DBManager()->SetTaskOptionState(index, state);
    }
}

std::vector<std::pair<int, int>> TaskOptionMgr::MarkTaskOptionsDone(const std::vector<int>& ids)
{
    std::vector<std::pair<int, int>> states;
    for (const int id : ids) {
        const auto it = m_mapTaskOption.find(id);
        if (it == m_mapTaskOption.end() || it->second->state != 0) {
            continue;
        }
        // Changed before the next id is looked at, so an id that stands twice in ids is returned
        // and shown once.
        it->second->state = 1;
        states.emplace_back(id - 1, 1);

        const CDataBase* achieve = RequireDataBase(DBC_ACHIEVE, __FILE__, __func__, "achieve");
        const _DBC_ACHIEVE_INFO* row = achieve != nullptr ? achieve->SearchRow<_DBC_ACHIEVE_INFO>(id) : nullptr;
        if (row != nullptr) {
            if (MainScene* mainScene = runningMainScene()) {
                mainScene->TaskTipsShow(achieve->GetString(row->szName));
            }
        }
    }
    m_nRewardNum = CalcRewardNum();
    return states;
}

void TaskOptionMgr::Reward(int id)
{
    const auto it = m_mapTaskOption.find(id);
    if (it == m_mapTaskOption.end()) {
        return;
    }
    TaskOption* task = it->second;
    QVDBManager* record = DBManager();
    // SetDataTogether takes new values, not differences: with 3 bombs held and a reward of 2, the
    // pair is {PDS_BOMB, 5}.
    auto added = [&](int slot) { return std::pair{slot, record->GetData(slot) + task->rewardAmount}; };
    std::vector<std::pair<int, int>> grant;
    switch (task->rewardType) {
    case TASK_REWARD_BOMB:
        grant = {added(PDS_BOMB)};
        break;
    case TASK_REWARD_SHIELD:
        grant = {added(PDS_SHIELD)};
        break;
    case TASK_REWARD_DIAMOND:
        SDKManager()->bonus(task->rewardAmount, kBonusSourceTask);
        grant = {added(PDS_DIAMOND), added(PDS_DIAMOND_TOTAL)};
        break;
    default:
        engine::log(" this taskOption reward type:%d error of id:%d \n", task->rewardType, id);
        return;
    }
    task->state = 2;
    // The reward and the claimed state are one write: a kill cannot leave the reward given and the task claimable.
    record->SetDataTogether(grant, {{id - 1, 2}});
    m_nRewardNum = CalcRewardNum();
}

int TaskOptionMgr::CalcRewardNum() const
{
    int count = 0;
    for (const auto& [id, task] : m_mapTaskOption) {
        if (task != nullptr && task->state == 1) {
            ++count;
        }
    }
    return count;
}

TaskOption* TaskOptionMgr::GetTaskOption(int id)
{
    const auto it = m_mapTaskOption.find(id);
    return it != m_mapTaskOption.end() ? it->second : nullptr;
}
