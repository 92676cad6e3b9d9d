// TaskOptionMgr: the 38 achievement tasks. Each task is a line of "db/achieve.txt" with a state kept in the saved
// record (0 open, 1 done with its reward waiting, 2 claimed). Game events complete open tasks, which shows the
// achievement toast; the achievement list claims done ones for diamonds, shields or bombs. Claimed tasks never
// enter the registry again after a restart.
#pragma once

#include <map>
#include <utility>
#include <vector>

struct TaskOption {
    int id = -1;
    int rewardAmount = 0;
    int state = 0;
    int rewardType = 0;
};

enum TaskRewardType {
    TASK_REWARD_DIAMOND = 0,
    TASK_REWARD_SHIELD = 3,
    TASK_REWARD_BOMB = 5,
};

class TaskOptionMgr {
public:
    TaskOptionMgr() = default;
    ~TaskOptionMgr();
    TaskOptionMgr(const TaskOptionMgr&) = delete;
    TaskOptionMgr& operator=(const TaskOptionMgr&) = delete;

    // Builds the registry from the task table and the saved states (on the loading thread, once).
    void CreatTaskOption();
    // An open task becomes done: saved, shown on the toast, recounted. Anything else changes nothing.
    void DoneTaskOption(int id);
    // The open tasks among ids become done, shown and recounted, but are not saved: the task states (record index,
    // state) to store in a write of the caller's, so that they are saved with what completed them.
    std::vector<std::pair<int, int>> MarkTaskOptionsDone(const std::vector<int>& ids);
    // Grants the task's reward and marks it claimed; an unknown reward type leaves the task claimable.
    void Reward(int id);
    // The number of done tasks whose reward waits; not stored.
    int CalcRewardNum() const;
    const int& GetRewardNum() const { return m_nRewardNum; }
    // Only for ids taken from the registry; null otherwise.
    TaskOption* GetTaskOption(int id);
    std::map<int, TaskOption*>& GetTaskOptionMap() { return m_mapTaskOption; }

    // Empties the registry (a test or a second start builds it anew).
    void Clear();

private:
    std::map<int, TaskOption*> m_mapTaskOption;
    int m_nRewardNum = 0;
};

TaskOptionMgr* TaskMgr();
