/*
 * Holds the quest table of the current language and the player's accepted list, and keeps both in
 * step with the server. Loading fills the table and the per-NPC lists; requests such as
 * _AcceptTask only send, and the state changes when the matching handler gets the answer. A
 * quest's state and its place in m_accepted are kept separately, so code that changes one must
 * mind the other. Item aims are recounted from the bag in isTaskFinish, while server messages
 * supply the other counts. Leaving clears the player's side and keeps the table; a language switch
 * rebuilds the table too.
 */
#include "game/task/CTaskMgr.h"

#include <algorithm>
#include <cstdlib>

#include "BaseModule/Guide/GuideModule.h"
#include "UI/CWaitingUI.h"
#include "UI/UIMarkup.h"
#include "app/CoreSteps.h"
#include "app/RootScene.h"
#include "app/SceneInstance.h"
#include "common/tables/CText.h"
#include "common/tables/DataFile.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Log.h"
#include "common/util/Singleton.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "game/HeroAndTips.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CHero.h"
#include "game/actor/MonsterCfg.h"
#include "game/item/ItemCfg.h"
#include "game/sfx/ISFX.h"
#include "game/sfx/SFXModule.h"
#include "gameui/convoy/ConvoySystem.h"
#include "gameui/guild/CGuildUI.h"
#include "gameui/main/CGameMainUI.h"
#include "gameui/map/CWorldMiniMap.h"
#include "gameui/npc/CNPCMissionUI.h"
#include "gameui/task/CMissionUI.h"
#include "protocol/pk_task.h"

namespace {

std::string taskFileName(Language language)
{
    const char* tag = (language >= 0 && language < LT_MAX) ? GetLanguageTypeString(language) : "";
    return MakeLocaledName("Data/task", ".bin", tag);
}

void refreshShortCut() { CGameMainUI::instance()->UpdateTaskShortCut(); }

// "%s %d/%d": the aim's name, its progress and its required count.
void showProgressTip(const std::string& name, const CTaskAim& aim)
{
    game::showTip(checkedFormat("%s %d/%d", name, aim.progress, aim.requiredCount));
}

// The accept and delivery feedback: the sound, and one play of the effect
// sprite's animation at twice its size over the scene, centred across the
// window 150 points below its top.
void playFeedback(const char* sound, int animation)
{
    eng::AudioEngine::getInstance()->playEffect(sound);
    AnimSFX* effect = AnimSFX::createLooping(6, animation, 2.f, eSFXLocation_SceneFrontUI, eLifeStyle_Timed);
    effect->SetFollowCamera(true);
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    effect->SetOriginPosition(int(window.width / 2.f), int(window.height - 150.f));
    if (SFXModule* scene = SceneInstance::instance().getSFXModule())
        scene->AddSFX(effect);
    else
        effect->release();  // outside the world: nowhere to play it
}

void raiseGuideTrigger(GuideTriggerType type, int questId)
{
    std::vector<TypeData> event(1);
    event[0].setInt(questId);
    GuideModule::instance().HandleTriggerEvent(type, event);
}

std::vector<int> progressValues(const std::vector<pk::TaskProgess>& aims)
{
    std::vector<int> values;
    values.reserve(aims.size());
    for (const pk::TaskProgess& p : aims)
        values.push_back(p.count);
    return values;
}

}  // namespace

CTaskMgr g_taskMgr;

CTaskMgr* CTaskMgr::Instance()
{
    return loadOnce(g_taskMgr, [](CTaskMgr& tasks) { tasks.Init(); });
}

bool CTaskMgr::Init() { return LoadAllTasks() == 1; }

// Returns 1 when the file was read to its end, otherwise 0. A bad record stops the load, but the
// quests before it stay in the table: if the third is bad, the log names record 3 with 2 records
// read. An empty file counts as success.
int CTaskMgr::LoadAllTasks()
{
    const std::string name = taskFileName(GetCurrentLanguage());
    std::vector<char> bytes;
    if (!datafile::ReadAll(name, bytes)) {
        Log::GetInstance()->error_out("CTaskMgr: the quest file %s cannot be read", name.c_str());
        return 0;
    }
    taskfile::Reader reader(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    int records = 0;
    while (!reader.atEnd()) {
        const size_t at = reader.offset();
        CTask task;
        std::string error;
        if (!reader.next(task, error)) {
            Log::GetInstance()->error_out("CTaskMgr: %s: record %d at byte %d is bad (%s); %d records read",
                                          name.c_str(), records + 1, static_cast<int>(at), error.c_str(), records);
            return 0;
        }
        AddMapping(task.acceptNpc, task.id);
        AddMapping(task.deliverNpc, task.id);
        m_tasks.emplace(task.id, std::move(task));  // the first record of an id wins
        ++records;
    }
    return 1;
}

void CTaskMgr::Uninit() { ReleaseAllTasks(); }

// Pointers from GetTask dangle after this. m_npcTasks is left alone, and AddMapping's duplicate
// check keeps its ids from doubling at the next load; emptying the accepted list is up to unLoad.
void CTaskMgr::ReleaseAllTasks() { m_tasks.clear(); }

CTask* CTaskMgr::GetTask(int id)
{
    auto it = m_tasks.find(id);
    return it == m_tasks.end() ? nullptr : &it->second;
}

// A quest taken and delivered at the same NPC would otherwise be listed twice under it.
void CTaskMgr::AddMapping(int npc, int quest)
{
    std::vector<int>& list = m_npcTasks[npc];
    if (std::find(list.begin(), list.end(), quest) == list.end())
        list.push_back(quest);
}

const std::vector<int>* CTaskMgr::GetTaskListByNpcID(int npc) const
{
    auto it = m_npcTasks.find(npc);
    return it == m_npcTasks.end() ? nullptr : &it->second;
}

// The first aim's kind alone picks the rule, though isTaskFinish then looks beyond that aim. Kinds
// 1, 8, 9 and 18 are ready to deliver from the start, the group from 2 to 36 depends on progress,
// kind 10 is set to in progress, and an unlisted kind such as 15 keeps the state it had.
void CTaskMgr::setStateByFirstAim(CTask& task)
{
    switch (task.firstAimKind()) {
    case 1:
    case 8:
    case 9:
    case 18: task.setTaskState(TASKSTATE_FINISHED); break;
    case 2:
    case 3:
    case 4:
    case 5:
    case 16:
    case 17:
    case 19:
    case 20:
    case 21:
    case 36: task.setTaskState(task.isTaskFinish() ? TASKSTATE_FINISHED : TASKSTATE_ACCEPTED); break;
    case 10: task.setTaskState(TASKSTATE_ACCEPTED); break;
    default: break;
    }
}

// Only a quest in state NONE is added, which keeps a repeated accept answer from listing it twice.
void CTaskMgr::AddTaskToList1(int id)
{
    CTask* task = GetTask(id);
    AddTaskToList1(id, task && task->getTaskState() == TASKSTATE_NONE);
}

// Adds without looking for the id in the list, so the caller must rule out a duplicate.
void CTaskMgr::AddTaskToList1(int id, bool add)
{
    CTask* task = GetTask(id);
    if (!task || !add)
        return;
    m_accepted.push_back(id);
    setStateByFirstAim(*task);
}

void CTaskMgr::RemoveTaskFromList1(int id)
{
    if (GetTask(id))
        m_accepted.remove(id);
}

// An answer of 2 isn't listed, so with 20 quests held only those whose own rule skips the
// list-size check in CanAccept can appear.
void CTaskMgr::InitialCanAcceptTask(std::list<int>* out)
{
    out->clear();
    for (auto& [id, task] : m_tasks)
        if (task.CanAccept() == 0)
            out->push_back(id);
}

// Two passes over the accepted list put finished quests ahead of those in progress, each group in
// list order. Appends to `out` without clearing it, unlike InitialCanAcceptTask.
void CTaskMgr::UpdateDisplayTask(std::list<int>* out)
{
    for (TASKSTATE state : {TASKSTATE_FINISHED, TASKSTATE_ACCEPTED}) {
        for (int id : m_accepted) {
            const CTask* task = GetTask(id);
            if (task && task->getTaskState() == state)
                out->push_back(id);
        }
    }
}

int CTaskMgr::canCollectGoods(int objectDataId)
{
    for (int id : m_accepted) {
        const CTask* task = GetTask(id);
        if (!task || task->getTaskState() != TASKSTATE_ACCEPTED)
            continue;
        for (const CTaskAim& aim : task->aims)
            if (aim.objectId == objectDataId)
                return id;
    }
    return 0;
}

bool CTaskMgr::getTaskIsDone(int id)
{
    const CTask* task = GetTask(id);
    return task && task->getTaskState() == TASKSTATE_DONE;
}

// A finished quest to hand in here returns 3 at once and so outranks an offer, which raises the
// mark to 1 while the search goes on; -1 means no mark.
int CTaskMgr::getNpcIcon(int npc)
{
    const std::vector<int>* list = GetTaskListByNpcID(npc);
    if (!list)
        return -1;
    int mark = -1;
    for (int id : *list) {
        const CTask* task = GetTask(id);
        if (!task)
            continue;
        switch (task->firstAimKind()) {
        case 11:
        case 14:
        case 15:
        case 23:
        case 24: continue;
        default: break;
        }
        if (task->getTaskState() == TASKSTATE_FINISHED && task->deliverNpc == npc)
            return 3;
        // A full accepted list (answer 2) still shows the offer mark; only a plain refusal hides
        // it.
        if (task->CanAccept() != 1 && task->acceptNpc == npc)
            mark = std::max(mark, 1);
    }
    return mark;
}

int CTaskMgr::CanAcceptTask(int id)
{
    const CTask* task = GetTask(id);
    return task ? task->CanAccept() : 1;
}

// Wipes the player's quest states, progress and accepted list but keeps the quest definitions. The
// daily and guild quest records aren't touched.
void CTaskMgr::unLoad()
{
    m_guildChain = false;
    m_accepted.clear();
    for (auto& [id, task] : m_tasks) {
        task.setTaskState(TASKSTATE_NONE);
        task.storedAimIndex = 0;
        task.initAim();
    }
}

// Returns CanAccept's refusal (1 or 2) without sending, else 0, even if the send fails. The quest
// joins the list in msg_onGS2U_AcceptTaskResult, which also closes the waiting window; that is why
// the window opens only when the request went out.
int CTaskMgr::_AcceptTask(int id)
{
    const int refused = CanAcceptTask(id);
    if (refused != 0)
        return refused;
    pk::U2GS_AcceptTaskRequest request{};
    request.questId = static_cast<int16_t>(id);
    request.npcActorId = CNPCMissionUI::Instance()->getNpcActorID();
    if (request.Send())
        CWaitingUI::instance()->Open();
    return 0;
}

void CTaskMgr::_CompleteTask(int id)
{
    pk::U2GS_CompleteTaskRequest request{};
    request.npcActorId = CNPCMissionUI::Instance()->getNpcActorID();
    request.questId = id;
    if (request.Send())
        CWaitingUI::instance()->Open();
}

void CTaskMgr::_DropTask(int id)
{
    // Only a quest the player holds can be given up (never -1 or a list header's tag).
    if (!GetTask(id) || std::find(m_accepted.begin(), m_accepted.end(), id) == m_accepted.end()) {
        Log::GetInstance()->error_out("CTaskMgr: give-up of quest %d, which is not accepted, not sent", id);
        return;
    }
    pk::U2GS_GiveUpTaskRequest request{};
    request.questId = id;
    request.Send();
}

void CTaskMgr::refreshMarks()
{
    if (ActorManager* actors = RootScene::GetActorManager())
        actors->updateAllNpcIcon();
}

// A positive value is the new total, zero or less is added to the old one: with 5 stored, 8 gives
// 8 and -2 gives 3. That figure feeds the tip; isTaskFinish then works from the capped bag count.
// Each accepted quest found in the table is tested for completion, not just those with a matching
// aim.
void CTaskMgr::updateTaskProgress(int itemId, int value)
{
    CTask* matched = nullptr;
    // The list may change under the dialogue's calls: walk a copy.
    const std::list<int> accepted = m_accepted;
    for (int id : accepted) {
        CTask* task = GetTask(id);
        if (!task)
            continue;
        for (CTaskAim& aim : task->aims) {
            if ((aim.kind != AIM_COLLECT_OBJECT && aim.kind != AIM_COLLECT_DROP) || aim.targetId != itemId)
                continue;
            matched = task;
            aim.progress = value > 0 ? value : aim.progress + value;
            showProgressTip(task->name, aim);
            refreshShortCut();
        }
        if (task->isTaskFinish()) {
            task->setTaskState(TASKSTATE_FINISHED);
            refreshMarks();
            refreshShortCut();
            CHero* hero = game::hero();
            // matched equals task only if this quest had an aim on the item, as the pointer is set
            // in the same pass. Losing items (a negative value) doesn't start the auto-run.
            if (hero && !hero->IsHangUp() && task == matched && value >= 0)
                CNPCMissionUI::Instance()->dealTaskAutoRun(id);
        } else if (task == matched) {
            // Not the plain opposite of isTaskFinish: a map aim with required count 0 and progress
            // 0 passes reached() yet keeps the quest unfinished, and in that case the state stays
            // as it is.
            const bool short_ =
                std::any_of(task->aims.begin(), task->aims.end(), [](const CTaskAim& a) { return !a.reached(); });
            if (short_) {
                task->setTaskState(TASKSTATE_ACCEPTED);
                refreshMarks();
                refreshShortCut();
                CNPCMissionUI::Instance()->dealAcceptTaskAim(id);
            }
        }
    }
}

// The state argument is ignored: an accepted quest with this trigger map plays its cut scenes of
// trigger 2 whether it is finished or not.
void CTaskMgr::MatchTaskMapID(int mapId, TASKSTATE)
{
    const std::list<int> accepted = m_accepted;
    for (int id : accepted) {
        const CTask* task = GetTask(id);
        if (!task || task->triggerMap != mapId)
            continue;
        for (int slot = 0; slot < 2; ++slot)
            if (task->cutSceneIds[slot] != 0 && task->cutSceneTriggers[slot] == 2)
                CNPCMissionUI::Instance()->GoAction(task->cutSceneIds[slot]);
    }
}

// The text "12&34" gives 12 and 34. Pieces past the second are ignored, a missing one leaves its
// slot unchanged, and atoi turns text without a leading number into 0. `values` needs room for two
// ints.
void CTaskMgr::getAnimAction(const std::string& text, int* values)
{
    std::vector<std::string> pieces;
    splitString(text, pieces, "&");
    for (size_t i = 0; i < pieces.size() && i < 2; ++i)
        values[i] = std::atoi(pieces[i].c_str());
}

// Pairs values with aims by position, as far as the shorter list goes. The result covers just the
// aims written: with three aims and two values the third is neither changed nor tested, and with
// no values the result is true. changedAims receives indexes, compared before the new value
// overwrites the old.
bool CTaskMgr::storeProgress(CTask& task, const std::vector<int>& values, bool skipItemAims,
                             std::vector<int>* changedAims)
{
    bool reached = true;
    const size_t n = std::min(values.size(), task.aims.size());
    for (size_t i = 0; i < n; ++i) {
        CTaskAim& aim = task.aims[i];
        if (skipItemAims && (aim.kind == AIM_COLLECT_OBJECT || aim.kind == AIM_COLLECT_DROP))
            continue;
        if (changedAims && aim.progress != values[i])
            changedAims->push_back(static_cast<int>(i));
        aim.progress = values[i];
        if (!aim.reached())
            reached = false;
    }
    return reached;
}

// Does nothing unless the first aim is an escort. The convoy settings and the hero's escorted
// actor are reset separately, so one being absent doesn't stop the other.
void CTaskMgr::resetConvoy(const CTask& task)
{
    const int kind = task.firstAimKind();
    if (kind != AIM_ESCORT && kind != AIM_ESCORT2)
        return;
    if (ConvoySystem* convoy = ConvoySystem::Instance()) {
        convoy->setCurConvoyType(0);
        convoy->setConvoyFlag(false);
    }
    CHero* hero = game::hero();
    if (hero && hero->getConvoyActorID() != 0)
        hero->realseConvoyActorID(hero->getConvoyActorID());
}

// ---- server messages ----------------------------------------------------------

void CTaskMgr::msg_onGS2U_AcceptedTaskList(pk::GS2U_AcceptedTaskList* msg)
{
    // A list replaces the one before it: quests it no longer names are not accepted.
    for (int id : m_accepted) {
        // Delivered quests keep their state; back at NONE, CanAccept could offer them again.
        if (CTask* task = GetTask(id); task && task->getTaskState() != TASKSTATE_DONE) {
            task->setTaskState(TASKSTATE_NONE);
            task->initAim();
        }
    }
    m_accepted.clear();
    for (const pk::AcceptTask& entry : msg->quests) {
        CTask* task = GetTask(entry.questId);
        if (!task)
            continue;
        if (std::find(m_accepted.begin(), m_accepted.end(), task->id) != m_accepted.end())
            m_accepted.remove(task->id);  // named twice: the later entry stands
        const bool finished = storeProgress(*task, progressValues(entry.aims), false, nullptr);
        // This state lasts only for first-aim kinds that setStateByFirstAim doesn't list; for the
        // others AddTaskToList1 replaces it on the next line.
        task->setTaskState(finished ? TASKSTATE_FINISHED : TASKSTATE_ACCEPTED);
        AddTaskToList1(task->id, true);
    }
}

void CTaskMgr::msg_onGS2U_CompletedTaskIDList(pk::GS2U_CompletedTaskIDList* msg)
{
    for (int16_t id : msg->questIds)
        if (CTask* task = GetTask(id))
            task->setTaskState(TASKSTATE_DONE);
    for (int id : m_accepted)
        if (CTask* task = GetTask(id); task && task->isTaskFinish())
            task->setTaskState(TASKSTATE_FINISHED);
    refreshShortCut();
    CGameMainUI::instance()->showWelcomeUI();
}

// Item aims are skipped when the counts are stored, because theirs come from the bag. Without a
// hero the progress is kept, but the quest isn't set to finished here.
void CTaskMgr::msg_onGS2U_PlayerTaskProgressChanged(pk::GS2U_PlayerTaskProgressChanged* msg)
{
    CTask* task = GetTask(msg->questId);
    if (!task)
        return;
    std::vector<int> changed;
    storeProgress(*task, progressValues(msg->aims), true, &changed);
    for (int i : changed) {
        const CTaskAim& aim = task->aims[static_cast<size_t>(i)];
        std::string name;
        if (aim.kind == AIM_KILL) {
            if (const MonsterData* monster = MonsterCfg::instance()->getMonsterCfgData(aim.targetId))
                name = monster->name;
        } else if (const ItemData* item = ItemCfg::instance()->findItemDataByID(aim.targetId, "")) {
            name = MarkupEscape(item->name);
        }
        showProgressTip(name, aim);
    }
    const int id = task->id;
    if (CHero* hero = game::hero()) {
        CNPCMissionUI* dialog = CNPCMissionUI::Instance();
        if (hero->IsHangUp()) {
            if (task->isTaskFinish())
                task->setTaskState(TASKSTATE_FINISHED);
            dialog->processTaskDialogAck(id);
        } else if (task->isTaskFinish()) {
            task->setTaskState(TASKSTATE_FINISHED);
            dialog->processTaskDialogAck(id);
            const bool guidedUse = task->firstAimKind() == AIM_USE_ITEM && GuideModule::instance().IsInGuide();
            if (!guidedUse && !hero->IsHangUp())
                dialog->dealTaskAutoRun(id);
        } else if (task->getAimIndex() != task->storedAimIndex) {
            // With aims of 10 and 5 kills the index stays 0 until the tenth kill, then becomes 1,
            // so the dialogue is called once per step rather than for each kill.
            task->storedAimIndex = task->getAimIndex();
            dialog->dealAcceptTaskAim(id);
        }
    }
    refreshShortCut();
    refreshMarks();
}

void CTaskMgr::msg_onGS2U_AcceptTaskResult(pk::GS2U_AcceptTaskResult* msg)
{
    // Closed before any return, since _AcceptTask may have opened it and a refusal must not leave
    // it up.
    CWaitingUI::instance()->Close();
    CNPCMissionUI* dialog = CNPCMissionUI::Instance();
    if (msg->result != 0) {
        dialog->Show(false);
        return;
    }
    CTask* task = GetTask(msg->questId);
    if (!task)
        return;
    const int id = task->id;
    AddTaskToList1(id);
    refreshMarks();
    refreshShortCut();
    // AddTaskToList1 has just set this state. A quest that is ready at once but delivered to
    // another NPC hides the dialogue before the visibility test chooses between dialogue and
    // auto-run.
    if (task->getTaskState() == TASKSTATE_FINISHED && task->acceptNpc != task->deliverNpc)
        dialog->Show(false);
    if (dialog->IsVisible())
        dialog->processTaskDialogAck(id);
    else
        dialog->dealTaskAutoRun(id);
    playFeedback("Music/MissionAccpet.spd", 17);
    raiseGuideTrigger(GuideTrigger_TaskAccept, id);
}

void CTaskMgr::msg_onGS2U_CompleteTaskResult(pk::GS2U_CompleteTaskResult* msg)
{
    CWaitingUI::instance()->Close();
    CNPCMissionUI* dialog = CNPCMissionUI::Instance();
    if (msg->result == -1) {
        game::showTextTip(540);
        return;
    }
    if (msg->result != 0) {
        dialog->Show(false);
        return;
    }
    CTask* task = GetTask(msg->questId);
    if (!task)
        return;
    const int id = task->id;
    resetConvoy(*task);
    task->setTaskState(TASKSTATE_DONE);
    m_accepted.remove(id);
    refreshMarks();
    refreshShortCut();
    dialog->processTaskDialogAck(id);
    // A repeatable quest goes back to not accepted only after the dialogue has been called with it
    // in the delivered state.
    if (task->category == 4) {
        task->setTaskState(TASKSTATE_NONE);
        task->initAim();
    }
    CGameMainUI::instance()->activatingMenuByQuestID(id);
    playFeedback("Music/MissionComplete.spd", 18);
    raiseGuideTrigger(GuideTrigger_TaskFinish, id);
    // The guild chain goes on while the last reported value is at most 4;
    // msg_OnGS2U_TellReputationTask reads the flag when the next quest is announced.
    if (id == m_guildTask.questId)
        m_guildChain = m_guildTask.value <= 4;
}

void CTaskMgr::msg_onGS2U_GiveUpTaskResult(pk::GS2U_GiveUpTaskResult* msg)
{
    if (msg->result != 0)
        return;
    if (CTask* task = GetTask(msg->questId)) {
        task->setTaskState(TASKSTATE_NONE);
        task->initAim();
        resetConvoy(*task);
    }
    // Outside the lookup, so an id the table lacks still leaves the list.
    m_accepted.remove(msg->questId);
    refreshMarks();
    refreshShortCut();
    CMissionUI* log = CMissionUI::Instance();
    const int first = m_accepted.empty() ? 0 : m_accepted.front();
    log->setSelectedTask(first);
    log->updateTaskList(0, first);
    log->updateTaskPanel(0, first);
}

void CTaskMgr::msg_onGS2U_TalkToNpcResult(pk::GS2U_TalkToNpcResult* msg)
{
    CWaitingUI::instance()->Close();
    if (msg->result != 0)
        return;
    CNPCMissionUI::Instance()->Load(msg->npcId);
    CWorldMiniMap* map = CWorldMiniMap::instance();
    if (map->isShow())
        map->show(false);
}

void CTaskMgr::msg_onGMRefreshAllTask(pk::GMRefreshAllTask*)
{
    for (auto& [id, task] : m_tasks)
        task.setTaskState(TASKSTATE_NONE);
}

void CTaskMgr::msg_OnGS2U_TellRandomDailyInfo(pk::GS2U_TellRandomDailyInfo* msg)
{
    // CanAccept admits a quest from 6500 to 6549 only if it is the one named here.
    m_teaTask.questId = msg->questId;
    m_teaTask.count1 = msg->unused2;
    m_teaTask.count2 = msg->doneToday;
}

void CTaskMgr::msg_OnGS2U_TellReputationTask(pk::GS2U_TellReputationTask* msg)
{
    m_guildTask.questId = msg->questId;
    m_guildTask.value = msg->doneToday;
    CGuildUI* guild = CGuildUI::instance();
    if (guild->isShow())
        guild->updatePage();
    // Needs the flag set by an earlier guild completion: with it, a new value of 4 goes on to
    // onGuildAcceptTask, while 5 doesn't. The flag isn't cleared here; the next guild completion
    // recomputes it and unLoad clears it.
    if (m_guildChain && m_guildTask.value <= 4) {
        if (const CTask* task = GetTask(m_guildTask.questId))
            game::showTip(checkedFormat(CText::Instance()->GetText(1487).c_str(), task->name));
        onGuildAcceptTask(nullptr, nullptr);
    }
}

// ---- language switch ------------------------------------------------------------

bool _IsLanguageEnable_LocaledTask(Language type) { return datafile::Exists(taskFileName(type)); }

// unLoad empties the accepted list, whose ids would otherwise outlive the table that Uninit
// clears. The reloaded quests stand at not accepted until server messages set their states again.
bool _ReloadLocaledTask()
{
    CTaskMgr* mgr = CTaskMgr::Instance();
    mgr->unLoad();
    mgr->Uninit();
    return mgr->Init();
}

namespace {

// Only unLoad runs on leaving, so the quest table itself stays loaded.
const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "CTaskMgr::unLoad", [] { CTaskMgr::Instance()->unLoad(); }),
};

}  // namespace
