// Handlers of the task module's messages and of the daily item count.
#include "common/tables/CText.h"
#include "common/util/CheckedFormat.h"
#include "game/HeroAndTips.h"
#include "game/task/CTaskMgr.h"
#include "protocol/pk_player_quests.h"
#include "protocol/pk_task.h"

namespace pk {

// Deliberately empty body: the message changes no quest state here.
void OnGMTaskStateChange(GMTaskStateChange*) {}

void OnGMRefreshAllTask(GMRefreshAllTask* msg) { CTaskMgr::Instance()->msg_onGMRefreshAllTask(msg); }

// Like its neighbours, this passes the message on unchecked and neither stores nor frees it.
// Instance() loads the quest file on its first call, so whichever handler runs first may trigger
// that load.
void OnGS2U_AcceptedTaskList(GS2U_AcceptedTaskList* msg) { CTaskMgr::Instance()->msg_onGS2U_AcceptedTaskList(msg); }

void OnGS2U_CompletedTaskIDList(GS2U_CompletedTaskIDList* msg)
{
    CTaskMgr::Instance()->msg_onGS2U_CompletedTaskIDList(msg);
}

void OnGS2U_PlayerTaskProgressChanged(GS2U_PlayerTaskProgressChanged* msg)
{
    CTaskMgr::Instance()->msg_onGS2U_PlayerTaskProgressChanged(msg);
}

void OnGS2U_AcceptTaskResult(GS2U_AcceptTaskResult* msg) { CTaskMgr::Instance()->msg_onGS2U_AcceptTaskResult(msg); }

void OnGS2U_TalkToNpcResult(GS2U_TalkToNpcResult* msg) { CTaskMgr::Instance()->msg_onGS2U_TalkToNpcResult(msg); }

void OnGS2U_CompleteTaskResult(GS2U_CompleteTaskResult* msg)
{
    CTaskMgr::Instance()->msg_onGS2U_CompleteTaskResult(msg);
}

void OnGS2U_GiveUpTaskResult(GS2U_GiveUpTaskResult* msg) { CTaskMgr::Instance()->msg_onGS2U_GiveUpTaskResult(msg); }

void OnGS2U_NoteTask(GS2U_NoteTask* msg)
{
    // The id comes from the server and may match no quest; the null check then drops the message.
    if (CTask* task = CTaskMgr::Instance()->GetTask(msg->questId))
        task->isTaskFinish();
}

void OnGS2U_TellRandomDailyInfo(GS2U_TellRandomDailyInfo* msg)
{
    CTaskMgr::Instance()->msg_OnGS2U_TellRandomDailyInfo(msg);
}

void OnGS2U_TellReputationTask(GS2U_TellReputationTask* msg)
{
    CTaskMgr::Instance()->msg_OnGS2U_TellReputationTask(msg);
}

// Needs no quest state, so it bypasses the manager. Text 549 is itself the format string, so each
// language's version must keep a placeholder that fits msg->count.
void OnGS2U_ItemDailyCount(GS2U_ItemDailyCount* msg)
{
    game::showTip(checkedFormat(CText::Instance()->GetText(549).c_str(), msg->count));
}

}  // namespace pk
