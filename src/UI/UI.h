// The element of the UI toolkit: one node of a window tree. A window is a
// root element whose children are the elements of its layout file.
//
// Events: an element keeps one callback with user data per event kind; a
// touch event queues that callback with the UI manager, which runs it in its
// next update, never inside the touch handling.
#pragma once

#include <string>

#include "engine/Node.h"

namespace eng {
class Touch;
}

enum TEventType {
    TE_TOUCH_DOWN = 0,
    TE_CLICK = 1,
    TE_DRAG = 2,
    TE_DRAG_END = 3,
    TE_EVENT_COUNT = 4,
};

class UI;
using UIEventFun = void (*)(UI*, void*);
using UIUpdateFun = bool (*)(UI*, float);

// An element's callback pair for one event kind.
struct EventFunData {
    UIEventFun fun = nullptr;
    void* data = nullptr;
};

class UI : public eng::Node {
public:
    UI();
    ~UI() override;

    // A plain element, autoreleased.
    static UI* node();

    virtual bool init() override;

    const std::string& getName() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }

    // The first direct child element of that name, or null.
    UI* findUI(const std::string& name) const;

    virtual void setText(const std::string& text);
    // The text at a font size.
    void setText(const std::string& text, int size);
    const std::string& getText() const { return m_text; }
    // Shows the named picture.
    void setImage(const std::string& image, bool fullPath);
    // The picture of a file (the language's copy for "Origin/" paths).
    void setImageByFullPath(const std::string& path, bool resize);
    const std::string& getImage() const { return m_image; }

    // Stores the callback of the kind (null clears it).
    void setEvent(TEventType kind, UIEventFun fun, void* data);
    const EventFunData& getEvent(TEventType kind) const;
    // Queues the kind's callback with the UI manager.
    virtual void OnEvent(TEventType kind, eng::Touch* touch);

    bool isEnable() const { return m_enabled; }
    void setEnable(bool enabled) { m_enabled = enabled; }

    // Per-frame callback; while it returns true the children are not updated.
    UI* setUpdateFunc(UIUpdateFun fun);
    void update(float dt) override;

    // Flags the window for removal by the UI manager's next update.
    void remove() { m_remove = true; }
    bool isRemove() const { return m_remove; }

    long long getParam64() const { return m_param64; }
    void setParam64(long long value) { m_param64 = value; }

private:
    std::string m_name;
    std::string m_text;
    std::string m_image;
    EventFunData m_events[TE_EVENT_COUNT];
    UIUpdateFun m_updateFun = nullptr;
    bool m_enabled = true;
    bool m_remove = false;
    long long m_param64 = 0;
};
