// The owner of the game's windows: keeps them by name under the scene's UI
// root node, queues element callbacks and runs them in its per-frame update.
#pragma once

#include <list>
#include <map>
#include <string>

#include "UI/UI.h"

namespace eng {
class Event;
class Touch;
}

// One queued callback; the element is cleared when it goes away first.
struct UIEvent {
    UI* ui = nullptr;
    UIEventFun fun = nullptr;
    void* data = nullptr;
};

class UIManager {
public:
    static UIManager* Instance();

    // Loads the window from its layout file into the UI root node and
    // registers it under its name; an already registered window is returned
    // as it is. Null when the layout cannot be loaded.
    UI* loadUI(const std::string& name, bool top, int zOrder);
    UI* loadUIWithIndex(const std::string& name, int index, bool top, int zOrder);
    UI* findUI(const std::string& name) const;
    UI* findUI(const std::string& name, int index) const;
    // Flags a registered window for removal by the next update.
    void removeUI(const std::string& name);
    void removeUI(const std::string& name, int index);
    // Forgets every window and the touch state; queued events stay.
    void clear();

    // Runs the callbacks queued since the last update (in order; those they
    // queue wait for the next one), removes at most one flagged window and
    // updates every visible window.
    void update(float dt);
    void PushEvent(UI* ui, const EventFunData& event);
    // The element is going away: its queued callbacks run nothing.
    void RemoveEvent(UI* ui);

    void setOnlyMessage(UI* ui) { m_onlyMessage = ui; }
    UI* getOnlyMessage() const { return m_onlyMessage; }

    std::map<std::string, UI*>& GetUIMap() { return m_windows; }

    // Single touches; those no window takes go on to the game scene.
    bool ccTouchBegan(eng::Touch* touch, eng::Event* event);
    void ccTouchMoved(eng::Touch* touch, eng::Event* event);
    void ccTouchEnded(eng::Touch* touch, eng::Event* event);

    static std::string indexedName(const std::string& name, int index);

private:
    UIManager() = default;

    std::map<std::string, UI*> m_windows;
    std::list<UIEvent> m_events;
    std::list<UIEvent> m_dispatching;  // the batch being run
    UI* m_onlyMessage = nullptr;
};
