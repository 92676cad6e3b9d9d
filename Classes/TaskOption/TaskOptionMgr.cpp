#include "TaskOption/TaskOptionMgr.h"

#include "DB/DBManager.h"
#include "DataBase/DataBase.h"

#include "engine/base/Log.h"

TaskOptionMgr* TaskMgr()
{
    static TaskOptionMgr manager;
    return &manager;
}

void TaskOptionMgr::DoneTaskOption(int taskId)
{
    const CDataBase* achieve = DataBaseSystem()->GetDataBase(DBC_ACHIEVE);
    if (achieve == nullptr || achieve->Search_Index_EQU(taskId) == nullptr) {
        return;
    }
    if (DBManager()->GetTaskOptionStateByIndex(taskId - 1) != 0) {
        return;
    }
    DBManager()->SetTaskOptionState(taskId - 1, 1);
    engine::log("task %d done", taskId);
}
