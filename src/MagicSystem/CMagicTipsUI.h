// The artifact tips: one passive skill with its next level, or one card with
// its description, required level and progress.
#pragma once

#include "UI/UIHandle.h"

class UI;
struct CMagicCardData;
struct SkillInfo;

class CMagicTipsUI {
public:
    enum Mode { kNothing = 0, kSkill = 1, kCard = 2 };

    static CMagicTipsUI* instance();

    void init();
    void open(const SkillInfo* skill, const SkillInfo* nextSkill);
    void open(const CMagicCardData* card, bool asGold);
    void close();
    void unInit();

    UI* getRoot() const { return m_root; }
    int getMode() const { return m_mode; }
    bool isOpen() const { return m_isOpen; }

    static void onClick_close(UI* ui, void* data);
    void onBtnCloseClick() { close(); }

private:
    void openPanel();

    UIHandle m_root = nullptr;
    const CMagicCardData* m_card = nullptr;
    const SkillInfo* m_skill = nullptr;
    const SkillInfo* m_nextSkill = nullptr;
    int m_mode = kNothing;
    bool m_isOpen = false;
};
