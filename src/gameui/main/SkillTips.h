// The skill tooltip: icon, name, trigger type, description, the level needed
// to learn the skill, its money cost and the item it needs. One window,
// loaded once, then only refilled, shown and hidden.
#pragma once

#include "UI/UIHandle.h"
#include "engine/Geometry.h"

class UI;
struct SkillInfo;

class SkillTips {
public:
    // The one SkillTips; builds its window while it is not built.
    static SkillTips* instance();

    void init();
    // Fills the window for the skill and shows it 165 points left of the
    // point, at mid-height of the screen; a null skill hides it.
    void ShowTips(const SkillInfo* skill, const eng::Point& point);
    void Close();
    // The next instance() builds the window again.
    void unInit();

    UI* getWindow() const { return m_window; }
    UI* getNameLabel() const { return m_name; }
    UI* getIcon() const { return m_icon; }
    UI* getTypeLabel() const { return m_type; }
    UI* getDescLabel() const { return m_desc; }
    UI* getLevelLabel() const { return m_level; }
    UI* getItemLabel() const { return m_item; }
    UI* getMoneyLabel() const { return m_money; }

    static bool m_bIsInit;

private:
    UIHandle m_window = nullptr;
    UI* m_name = nullptr;
    UI* m_icon = nullptr;
    UI* m_type = nullptr;
    UI* m_desc = nullptr;
    UI* m_level = nullptr;
    UI* m_item = nullptr;
    UI* m_money = nullptr;
};

// The close button's click.
void onSkillTipsCloseBtnUP(UI* ui, void* data);
