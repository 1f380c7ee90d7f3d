// The quest manager: every quest of the quest file and the player's quest
// state as the server reports it, the acceptance rules, the NPC quest marks
// and the item progress counted from the bag.
#pragma once

#include <list>
#include <map>
#include <string>
#include <vector>

#include "common/tables/base.h"
#include "game/task/CTask.h"
#include "protocol/pk_task.h"

namespace pk {
struct GS2U_AcceptedTaskList;
struct GS2U_CompletedTaskIDList;
struct GS2U_PlayerTaskProgressChanged;
struct GS2U_AcceptTaskResult;
struct GS2U_CompleteTaskResult;
struct GS2U_GiveUpTaskResult;
struct GS2U_TalkToNpcResult;
struct GMRefreshAllTask;
struct GS2U_TellRandomDailyInfo;
struct GS2U_TellReputationTask;
}  // namespace pk

// The current random daily quest and its two counters.
struct TeaTask {
    int questId = 0;
    signed char count1 = 0;
    signed char count2 = 0;  // done today, shown out of 10
};

// The current guild quest and the server's count for it.
struct GuildTask {
    int questId = 0;
    int value = 0;
};

class CTaskMgr {
public:
    // The manager; the first call loads the quest file.
    static CTaskMgr* Instance();

    // Reads the quest file of the current language. 1 when it was read
    // whole; 0 when it is missing or stops at a bad record (the records
    // before it are kept), each with a log line.
    int LoadAllTasks();
    bool Init();
    // Erases every quest record (the NPC lists stay).
    void Uninit();
    void ReleaseAllTasks();

    CTask* GetTask(int id);
    void AddMapping(int npc, int quest);
    const std::vector<int>* GetTaskListByNpcID(int npc) const;
    const std::list<int>& GetAcceptedTask() const { return m_accepted; }
    int GetAcceptTaskCount() const { return static_cast<int>(m_accepted.size()); }
    const std::map<int, CTask>& GetAllTasks() const { return m_tasks; }

    void AddTaskToList1(int id);
    void AddTaskToList1(int id, bool add);
    void RemoveTaskFromList1(int id);

    void InitialCanAcceptTask(std::list<int>* out);
    void UpdateDisplayTask(std::list<int>* out);
    int canCollectGoods(int objectDataId);
    bool getTaskIsDone(int id);
    int getNpcIcon(int npc);
    // CanAccept of the quest, 1 for an id not in the table.
    int CanAcceptTask(int id);

    TeaTask* getCurrentTeaTask() { return &m_teaTask; }
    GuildTask* getGuildTask() { return &m_guildTask; }
    bool getGuildChain() const { return m_guildChain; }

    // Player state back to nothing accepted (leaving the world, language change).
    void unLoad();

    // Requests. _AcceptTask returns CanAcceptTask when that refuses (nothing
    // sent), else 0. The waiting indicator opens only when the frame went out.
    int _AcceptTask(int id);
    void _CompleteTask(int id);
    void _DropTask(int id);

    // Quest item counts from the bag: a value above 0 is the new count, 0 or
    // less is added to it.
    void updateTaskProgress(int itemId, int value);
    // Plays the map cut scenes of the accepted quests whose trigger map is
    // entered; the state argument is ignored.
    void MatchTaskMapID(int mapId, TASKSTATE state);

    // Parses "a&b" into two integers (a missing piece leaves 0).
    static void getAnimAction(const std::string& text, int* values);

    // Server messages of the task module.
    void msg_onGS2U_AcceptedTaskList(pk::GS2U_AcceptedTaskList* msg);
    void msg_onGS2U_CompletedTaskIDList(pk::GS2U_CompletedTaskIDList* msg);
    void msg_onGS2U_PlayerTaskProgressChanged(pk::GS2U_PlayerTaskProgressChanged* msg);
    void msg_onGS2U_AcceptTaskResult(pk::GS2U_AcceptTaskResult* msg);
    void msg_onGS2U_CompleteTaskResult(pk::GS2U_CompleteTaskResult* msg);
    void msg_onGS2U_GiveUpTaskResult(pk::GS2U_GiveUpTaskResult* msg);
    void msg_onGS2U_TalkToNpcResult(pk::GS2U_TalkToNpcResult* msg);
    void msg_onGMRefreshAllTask(pk::GMRefreshAllTask* msg);
    void msg_OnGS2U_TellRandomDailyInfo(pk::GS2U_TellRandomDailyInfo* msg);
    void msg_OnGS2U_TellReputationTask(pk::GS2U_TellReputationTask* msg);

private:
    // State of a quest entering the accepted list, by its first aim.
    static void setStateByFirstAim(CTask& task);
    // Stores a server progress list into the quest's aims: values past the
    // last aim are dropped. Whether every stored value reached its aim.
    static bool storeProgress(CTask& task, const std::vector<int>& values, bool skipItemAims,
                              std::vector<int>* changedAims);
    void refreshMarks();
    void resetConvoy(const CTask& task);

    std::map<int, CTask> m_tasks;
    std::list<int> m_accepted;
    std::map<int, std::vector<int>> m_npcTasks;
    TeaTask m_teaTask;
    GuildTask m_guildTask;
    bool m_guildChain = false;
};

// The manager's storage; use CTaskMgr::Instance(), which loads the quest file first.
extern CTaskMgr g_taskMgr;

// The quest file as one of the language choice's localised sets
// (RegisterLocaledSet, base.h): whether a language ships it, and the quests
// loaded again.
bool _IsLanguageEnable_LocaledTask(Language type);
bool _ReloadLocaledTask();
