// The level-up prompts: when the hero reaches a level, the functions it
// unlocks are announced one after another on a small panel, each after the
// one before on a five-second timer.
#pragma once

#include <set>
#include <string>
#include <vector>

class UI;

// One prompt of the "functionCue" table.
struct PromptData {
    int id = 0;
    std::string name;
    int level = 0;  // 0: a recurring prompt
    int type = 0;   // column "mold"
    int value = 0;  // type 7: the equipment id of the hero's camp
    std::string icon;
};

class MFLevelPrompt {
public:
    static constexpr float kWaitSeconds = 5.f;

    // The one MFLevelPrompt; tries to initialise itself while it is not.
    static MFLevelPrompt* shareInstance();

    bool isInit() const { return m_inited; }
    bool init();
    // Starts the prompts of the hero's new level.
    void playerLevel();
    // After the hero's revival: the guidance prompt at level 45 or below.
    void showLevel();
    // The per-frame step: the wait between prompts.
    void update(float dt);
    // Drops the prompts and the panel.
    void unInit();

    void findPromptData();
    void nextPrompt();
    void showLevelPrompt(bool show, int type);
    void updateUI();
    // The panel's action and close buttons.
    void onAction();
    void onClose();

    // What the chain shows now.
    bool hasCurrent() const { return m_hasCurrent; }
    const PromptData& current() const { return m_current; }
    int currentId() const { return m_currentId; }
    bool isWaiting() const { return m_waiting; }
    bool isShowPending() const { return m_showPending; }
    const std::vector<PromptData>& prompts() const { return m_prompts; }
    UI* getPanel() const { return m_panel; }

private:
    bool initWitData();
    bool initWithUI();
    bool pick();

    bool m_inited = false;
    std::vector<PromptData> m_prompts;
    PromptData m_guidance;
    bool m_hasGuidance = false;
    std::vector<PromptData> m_pending;
    PromptData m_current;
    bool m_hasCurrent = false;
    int m_currentId = 0;
    // The recurring prompts already shown in this level's chain.
    std::set<int> m_recurringShown;
    UI* m_panel = nullptr;
    UI* m_iconSlot = nullptr;
    UI* m_nameText = nullptr;
    bool m_showPending = false;
    bool m_waiting = false;
    bool m_arrived = false;
    float m_waited = 0.f;
};

void onBtnClick_MFButton(UI* ui, void* data);
void onBtnClick_MFClose(UI* ui, void* data);
