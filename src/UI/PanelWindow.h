// A window opened the standard way: loaded from its layout, taking every
// touch while shown, hidden, registered with the panel registry (which slides
// it open and closed), slid in at once when asked, and its close button
// given its handler.
#pragma once

#include <optional>
#include <string>

#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/UI.h"

// The close button of a panel: the window's direct child of that name. A
// window without one keeps its other elements as they are.
struct PanelCloseButton {
    const char* name = nullptr;  // no button without a name
    UIEventFun fun = nullptr;
    void* data = nullptr;
    TEventType on = TE_CLICK;
    // The sound kind the button plays; the layout's without one.
    std::optional<UIMusicEffect_Type> sound = std::nullopt;
    // Sets the button to play its sound; the layout decides without.
    bool playSound = false;
};

struct PanelSetup {
    // Names the screen in the error log's "<log>: <layout> cannot be loaded";
    // no line without.
    const char* log = nullptr;
    // The registry's direction flags and exclusive flag (AddHandleUI).
    int direction = UI_HANDLE_DOWN;
    bool exclusive = false;
    // Takes every touch while shown.
    bool monopolize = true;
    // Slides in right after the registration.
    bool open = false;
    // Stacked as a top window (UIManager::loadUI).
    bool top = true;
    PanelCloseButton close = {};
};

// The layout loaded as a window (UIManager::loadUI, z order 0) and prepared
// as preparePanelWindow does; null, after the log line, when it does not load.
UI* loadPanelWindow(const std::string& layout, const PanelSetup& setup = {});

// A window loaded another way, prepared: taking touches when asked, hidden,
// registered, slid in when asked, the close button wired. Null stays null.
UI* preparePanelWindow(UI* window, const PanelSetup& setup = {});
