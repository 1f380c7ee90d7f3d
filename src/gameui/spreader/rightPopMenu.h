// A small menu of stacked buttons popped up over an element: a tap removes the
// menu, then calls the callback with the button's kind and the menu's 64-bit
// value (usually a player id), so the callback may open another menu.
// One menu at a time; the caller places the panel.
#pragma once

#include <string>
#include <vector>

#include "UI/UIHandle.h"

class UI;

struct rightMenuButton {
    int m_nKind = 0;
    std::string m_strText;
};

using rightPopMenuFun = void (*)(void* kind, long long value);

class rightPopMenu {
public:
    static constexpr int kWidth = 168;
    static constexpr int kEntryHeight = 71;
    static constexpr int kButtonWidth = 138;
    static constexpr int kButtonHeight = 71;
    static constexpr int kPitch = 64;

    static rightPopMenu* Instance();

    // Removes the menu shown, builds a new one under `parent` and returns its panel
    // (null when the panel cannot be made).
    UI* createRightPopMenu(UI* parent, rightPopMenuFun fun, const std::vector<rightMenuButton>& entries,
                           long long value);
    void destoryWindow();
    void open(bool show);
    void setMsgFun(rightPopMenuFun fun) { m_msgFun = fun; }
    rightPopMenuFun getMsgFun() const { return m_msgFun; }
    UI* getWindow() const { return m_pWindow; }

private:
    UIHandle m_pWindow = nullptr;
    rightPopMenuFun m_msgFun = nullptr;
};

void OnBtnButton(UI* button, void* data);
