/*
 * Builds a panel of buttons at run time and routes a tap on one of them to a single stored
 * callback. Each button carries its own kind as user data and the menu's shared value as its
 * 64-bit parameter, and OnBtnButton reads both back. The panel and the callback live in one shared
 * instance, so building a menu replaces the one before it.
 */
#include "gameui/spreader/rightPopMenu.h"

#include <string>

#include "UI/UI.h"
#include "UI/UIData.h"
#include "common/util/Log.h"
#include "common/util/Singleton.h"

namespace {

UI* plainElement(int type)
{
    UIData record;
    record.m_type = static_cast<int16_t>(type);
    return record.createUI();
}

}  // namespace

rightPopMenu* rightPopMenu::Instance() { return &Singleton<rightPopMenu>::instance(); }

UI* rightPopMenu::createRightPopMenu(UI* parent, rightPopMenuFun fun, const std::vector<rightMenuButton>& entries,
                                     long long value)
{
    destoryWindow();
    m_pWindow = plainElement(0);
    if (!m_pWindow) {
        Log::GetInstance()->error_out("rightPopMenu: the panel could not be made");
        return nullptr;
    }
    // Set only once the panel exists; when it cannot be made, the earlier callback stays stored.
    setMsgFun(fun);
    UI* panel = m_pWindow;
    // Named for the input scripts: "RightPopMenu", its buttons "PopButton<k>".
    panel->setName("RightPopMenu");
    panel->setImage("PanelType1.png", true);
    panel->setWidth(kWidth);
    panel->setHeight(kEntryHeight * static_cast<int>(entries.size()));
    panel->setVisible(true);
    if (parent)
        parent->addChild(panel);
    int k = 1;
    for (const rightMenuButton& entry : entries) {
        UI* button = plainElement(UI_TYPE_BUTTON);
        if (!button)
            continue;
        button->setName("PopButton" + std::to_string(k));
        button->setImage("Button.png", true);
        button->setWidth(kButtonWidth);
        button->setHeight(kButtonHeight);
        button->setVisible(true);
        panel->addChild(button);
        // k counts the buttons made, so a failed one leaves no gap. With 4 entries the panel is
        // 284 high and the buttons stand at y 205, 141, 77 and 13.
        button->setPosition(15.f, static_cast<float>(panel->getHeight()) - static_cast<float>(kPitch * k) - 15.f);
        button->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(entry.m_nKind)));
        button->setParam64(value);
        button->setEvent(TE_CLICK, OnBtnButton, nullptr);
        button->setText(entry.m_strText);
        ++k;
    }
    panel->Top();
    return panel;
}

void rightPopMenu::destoryWindow()
{
    if (!m_pWindow)
        return;
    m_pWindow->setVisible(false);
    m_pWindow->remove();
    m_pWindow = nullptr;
}

// Hides or shows the panel without removing it, so its buttons and callback are kept.
void rightPopMenu::open(bool show)
{
    if (m_pWindow)
        m_pWindow->setVisible(show);
}

void OnBtnButton(UI* button, void*)
{
    rightPopMenu* menu = rightPopMenu::Instance();
    if (!button || !menu || !menu->getMsgFun())
        return;
    // The menu goes first, so the callback may open another one.
    const rightPopMenuFun fun = menu->getMsgFun();
    // Read before destoryWindow, which removes the panel that holds this button.
    void* const kind = button->getUserData();
    const long long value = button->getParam64();
    menu->destoryWindow();
    fun(kind, value);
}
