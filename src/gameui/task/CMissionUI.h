// The quest log window.
#pragma once

class CMissionUI {
public:
    // The one CMissionUI, created on first use.
    static CMissionUI* Instance();

    // Opens the quest log.
    void Load();
    // Drops the window.
    void unInit();
    // The quest whose panel is shown (0 none).
    void setSelectedTask(int questId) { m_selectedTask = questId; }
    int getSelectedTask() const { return m_selectedTask; }
    // Redraws the accepted-quest list.
    void updateTaskList();
    // Redraws a panel (0 the accepted quests, 1 the acceptable ones).
    void updateTaskPanel(int panel);
    // Flies the hero to the quest's current target.
    void taskTeleporte(int questId);

private:
    int m_selectedTask = 0;
};
