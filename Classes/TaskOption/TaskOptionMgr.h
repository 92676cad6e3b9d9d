// TaskOptionMgr: the achievement tasks. Marks a task done in the saved record the first time its condition is
// met; the task list, rewards and the toast come with the achievement screen.
#pragma once

class TaskOptionMgr {
public:
    // A task of "db/achieve.txt" whose state is open becomes done (stored in the saved record); unknown tasks
    // and tasks already done or claimed are left as they are.
    void DoneTaskOption(int taskId);
};

TaskOptionMgr* TaskMgr();
