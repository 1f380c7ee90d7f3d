// The quest log window ("MissionUI.ui"): a tab of the accepted quests and a
// tab of the quests that can be accepted now, each a list in three sections
// (main, side, loop) beside a detail panel with the quest's text, conditions
// and rewards, and the give-up, find-the-way and fly actions.
#pragma once

#include <list>

class CTask;
class UI;

// Quests 9042 to 9049, which the can-accept tab neither walks nor flies to.
bool isSpecialTask(int questId);

class CMissionUI {
public:
    static constexpr const char* kLayout = "MissionUI.ui";
    static constexpr const char* kHeaderLayout = "MissionListBtn.ui";
    enum { Section_Main = 2, Section_Side = 4, Section_Loop = 8 };

    // The one CMissionUI, created on first use.
    static CMissionUI* Instance();

    virtual int getTaskPanelType() const { return m_taskPanelType; }
    virtual void setTaskPanelType(int tab) { m_taskPanelType = tab; }
    virtual int getDstMapID() const { return m_dstMapID; }
    virtual void setDstMapID(int id) { m_dstMapID = id; }
    virtual bool getIsShowInfo() const { return m_isShowInfo; }
    virtual void setIsShowInfo(bool on) { m_isShowInfo = on; }
    virtual int getTaskListType() const { return m_taskListType; }
    virtual void setTaskListType(int bits) { m_taskListType = bits; }
    virtual int getSelectedTask() const { return m_selectedTask; }
    virtual void setSelectedTask(int id) { m_selectedTask = id; }
    virtual ~CMissionUI() = default;

    // Opens the quest log, building it on first use.
    void Load();
    void Show(bool show);
    bool IsVisible() const;
    // Back to the first tab, nothing selected, every section closed.
    void unInit();
    void updateTaskPanel(int tab, int questId);
    void updateTaskList(int tab, int questId);
    void panelInit();
    void updateAcceptPanel(int questId) { fillPanel(0, questId); }
    void updateCanAcceptPanel(int questId) { fillPanel(1, questId); }
    void updateTaskCondition(int questId);
    void updateAcceptList(int questId) { buildList(0, questId); }
    void updateCanAcceptList(int questId) { buildList(1, questId); }
    void UISetBonus(CTask* task, UI* expText, UI* moneyText, UI* firstCell);
    void UISetItemBonus(CTask* task, int count, bool show);
    void UISetGatherBonus(bool gather, UI* expText, UI* moneyText);
    // Flies the hero to the quest's current target.
    void taskTeleporte(int questId);
    UI* getWindow() const;

    static void OnBtnCancel(UI* ui, void* user);
    static void OnBtnAcceptedTask(UI* ui, void* user);
    static void OnBtnCanAcceptTask(UI* ui, void* user);
    static void OnBtnClickMainTask(UI* ui, void* user);
    static void OnBtnClickSubTask(UI* ui, void* user);
    static void OnBtnClickLoopTask(UI* ui, void* user);
    static void OnBtnViewTask(UI* ui, void* user);
    static void _checkBonusItem(UI* ui, void* user);
    static void OnBtnTaskDrop(UI* ui, void* user);
    static void OnBtnTaskFindPath(UI* ui, void* user);
    static void OnBtnTaskDeliver(UI* ui, void* user);

private:
    void fillPanel(int tab, int questId);
    void buildList(int tab, int questId);
    static void toggleSection(UI* ui, int bit);

    int m_taskPanelType = 0;
    int m_dstMapID = 0;
    bool m_isShowInfo = false;
    int m_taskListType = 0;
    int m_selectedTask = 0;
};
