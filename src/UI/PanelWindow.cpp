#include "UI/PanelWindow.h"

#include "UI/UIManager.h"
#include "common/util/Log.h"

UI* loadPanelWindow(const std::string& layout, const PanelSetup& setup)
{
    UI* window = UIManager::Instance()->loadUI(layout, setup.top, 0);
    if (!window) {
        if (setup.log)
            Log::GetInstance()->error_out("%s: %s cannot be loaded", setup.log, layout.c_str());
        return nullptr;
    }
    return preparePanelWindow(window, setup);
}

UI* preparePanelWindow(UI* window, const PanelSetup& setup)
{
    if (!window)
        return nullptr;
    // Taking the touches tops the window: hiding it afterwards takes it off
    // the top-window stack again. Hidden before the registration, which takes
    // a shown panel for an open one.
    if (setup.monopolize)
        window->setMonopolizeTouch(true);
    window->setVisible(false);
    CMainUIOpenCloseHandle* panels = CMainUIOpenCloseHandle::instance();
    panels->AddHandleUI(window, setup.direction, setup.exclusive);
    if (setup.open)
        panels->OpenUI(window);
    const PanelCloseButton& close = setup.close;
    if (UI* button = close.name ? window->findUI(close.name) : nullptr) {
        button->setEvent(close.on, close.fun, close.data);
        if (close.playSound)
            button->setPlayEffect(true);
        if (close.sound)
            button->setUIEffectType(*close.sound);
    }
    return window;
}
