// The NPC dialogue window ("Npc_Dialog.ui"): the NPC's head and text, the
// rewards of the selected quest and the list of buttons (quests to deliver,
// quests to accept, the NPC's functions and the leave button). The first
// tap on a button selects it; a tap on the selected one carries it out.
#pragma once

#include <vector>

#include "BaseModule/Scenario/ScenarioModule.h"
#include "UI/MessageBoxUI.h"
#include "UI/UI.h"

class CTask;
class UI;
class UIText;

class CNPCMissionUI : public IScenarioEventHandler {
public:
    static constexpr const char* kLayout = "Npc_Dialog.ui";
    static constexpr int kLeaveButton = 100001;

    // The one CNPCMissionUI, created on first use.
    static CNPCMissionUI* Instance();

    // Cut-scene event 1 (the scene ended) reopens the dialogue.
    void HandleScenarioEvent(ScenarioEventType event) override;

    virtual int getUINpcID() const { return m_UINpcID; }
    virtual void setUINpcID(int id) { m_UINpcID = id; }
    virtual int getAutoRunTaskID() const { return m_AutoRunTaskID; }
    virtual void setAutoRunTaskID(int id) { m_AutoRunTaskID = id; }
    virtual bool getIsShowInfo() const { return m_IsShowInfo; }
    virtual void setIsShowInfo(bool on) { m_IsShowInfo = on; }
    virtual int getStoryTaskID() const { return m_StoryTaskID; }
    virtual void setStoryTaskID(int id) { m_StoryTaskID = id; }
    virtual int getAcceptStoryID() const { return m_AcceptStoryID; }
    virtual void setAcceptStoryID(int id) { m_AcceptStoryID = id; }
    virtual long long getNpcActorID() const { return m_NpcActorID; }
    virtual void setNpcActorID(long long id) { m_NpcActorID = id; }
    virtual int getStoryCounter() const { return m_StoryCounter; }
    virtual void setStoryCounter(int n) { m_StoryCounter = n; }
    virtual int getSelectedDialog() const { return m_SelectedDialog; }
    virtual void setSelectedDialog(int id) { m_SelectedDialog = id; }
    virtual ~CNPCMissionUI() = default;

    // Opens the dialogue of an NPC.
    void Load(int npc);
    void Show(bool show);
    bool IsVisible() const;
    // Rebuilds the page with the button dialogId selected.
    void UpdateTaskList(int dialogId, bool showNpcTalk, bool selectLeave);
    // Rebuilds the dialogue list: deliverable, acceptable, then NPC functions.
    void OrderNpcDialogList(int npc);
    const std::vector<int>& getDialogList() const { return m_dialogList; }
    void UISetBonus(CTask* task, UI* expText, UI* moneyText);
    void UISetItemBonus(CTask* task, int remaining, bool show);
    // Shows the reward slot with the item's icon, quality frame and amount, a click
    // going to onClick; empty for an item the table does not know.
    static void fillBonusSlot(UI* slot, int itemId, int amount, UIEventCall onClick);

    // Carries out a button.
    void processDialog(int id);
    void processTaskDialog(int questId);
    // Story page StoryCounter of the quest's accept or complete stories.
    void processAcceptStoryDialog(int questId);
    void processCompleteStoryDialog(int questId);
    // Continues the dialogue after a quest changed.
    void processTaskDialogAck(int questId);
    // Walks the hero to the accept NPC, the deliver NPC or the current aim.
    void dealTaskAutoRun(int questId);
    // Walks the hero to the current aim of a quest in progress.
    void dealAcceptTaskAim(int questId);
    // Plays a cut scene with this window as its event handler.
    void GoAction(int cutSceneId);

    // Advances the press highlight by the frame time.
    void update(float dt);
    void hideDownUI();
    // Forgets the highlight element.
    void UnLoad();
    UI* getWindow() const;

    static void listDownEffect(UI* ui, void* user);
    static void onChooseDialog(UI* ui, void* user);
    static void listBtnDrag(UI* ui, void* user);
    static void OnBtnNPCCancel(UI* ui, void* user);
    static void _npcCheckBonusItem(UI* ui, void* user);
    static void onChooseAcceptStory(UI* ui, void* user);
    static void onChooseFinishStory(UI* ui, void* user);

private:
    void showText(UI* area, const std::string& text);
    void showStoryPage(int questId, bool complete);
    // The NPC's list again on its first entry; an empty list closes the
    // dialogue and walks on to the quest (0: none).
    void reopenList(int walkQuestId);
    void turnStoryPage(int questId, bool complete);

    int m_UINpcID = 0;
    int m_AutoRunTaskID = 0;
    bool m_IsShowInfo = false;
    int m_StoryTaskID = 0;
    int m_AcceptStoryID = 0;
    long long m_NpcActorID = 0;
    int m_StoryCounter = 0;
    int m_SelectedDialog = 0;
    bool m_cutSceneStarted = false;
    std::vector<int> m_dialogList;
    UI* m_highlight = nullptr;
    float m_highlightDelay = 0.f;
    bool m_pressed = false;
};

extern CNPCMissionUI& gNpcMissionUI;

// Result of the divorce box: yes sends the divorce request.
void confirmUnMarriage(enMSG result, void* userData, void* extra);
