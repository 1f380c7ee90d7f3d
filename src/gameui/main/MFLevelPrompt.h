// The level-up prompts: when the hero reaches a level, the functions it
// unlocks are announced one after another on a small panel, each after the
// one before on a five-second timer. A prompt's action button opens its
// function's screen or sends its icon flying to the HUD element where the
// function now lives, where a highlight stays until touched.
#pragma once

#include <set>

#include "engine/Geometry.h"
#include <string>
#include <vector>

class QVUIAnimation;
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
    // Hides the panel and starts the wait or the flight.
    void animationMove();
    // One step of the flying icon.
    void moveTo(int, float dt);
    // The end state of the current prompt: its effect lit, the next prompt.
    void showLevelAnimtion(bool show);
    void hideAnimation(int tag);
    // A touch on the end effect of that tag.
    void onEffectTouched(int tag);
    void initHeadAnimtion(UI* anchor, int no);

    static constexpr int kEffects = 3;
    bool isMoving() const { return m_moving; }
    bool isArrived() const { return m_arrived; }
    UI* getFlyingIcon() const { return m_flyIcon; }
    QVUIAnimation* getEffect(int no) const { return no >= 0 && no < kEffects ? m_effects[no].anim : nullptr; }
    eng::Point getHome() const { return m_home; }
    UI* getEquipPanel() const { return m_equipPanel; }
    const PromptData& dailyPrompt() const { return m_dailyPrompt; }

    // What the chain shows now.
    bool hasCurrent() const { return m_hasCurrent; }
    const PromptData& current() const { return m_current; }
    int currentId() const { return m_currentId; }
    bool isWaiting() const { return m_waiting; }
    bool isShowPending() const { return m_showPending; }
    const std::vector<PromptData>& prompts() const { return m_prompts; }
    UI* getPanel() const { return m_panel; }

private:
    struct Effect {
        QVUIAnimation* anim = nullptr;
        eng::Point at;  // the anchor's screen position
    };

    bool initWitData();
    bool initWithUI();
    bool pick();
    UI* loadPanel(const char* layout);
    void openScreen(const PromptData& p);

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
    UI* m_equipPanel = nullptr;
    UI* m_equipText = nullptr;
    UI* m_equipSlot = nullptr;
    UI* m_flyIcon = nullptr;
    eng::Point m_home;
    Effect m_effects[kEffects];
    PromptData m_dailyPrompt;
    bool m_moving = false;
    bool m_showPending = false;
    bool m_waiting = false;
    bool m_arrived = false;
};

void onBtnClick_MFButton(UI* ui, void* data);
void onBtnClick_MFClose(UI* ui, void* data);
void onBtnClick_HeroHead(UI* ui, void* data);
void onBtnClick_back(UI* ui, void* data);
