// The owner of the game's windows and the touch entry of the whole game.
//
// Windows load from their layout files into the scene's UI root node, are
// kept by name, placed by their root alignment flags and stacked as top
// windows. Every touch comes here first: in the world the direction pad and
// the skill wheel take their share, two fingers slide the main screen, a
// single touch presses and releases the elements under it, and a touch no
// window takes goes on to the scene. Element callbacks are queued and run in
// the next update, never inside the touch handling. The scene and the HUD's
// touch takers are the game's; it registers them (setHost, setTouchTakers).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "UI/UI.h"
#include "UI/UIHandle.h"
#include "engine/Geometry.h"
#include "engine/LazyInstance.h"
#include "engine/Ref.h"
#include "engine/TouchDelegate.h"

namespace eng {
class Node;
}  // namespace eng
class UIEditNew;

// One queued callback, a function with its user data or a callable; the
// element (and the callable) is cleared when the element goes away first.
struct UIEvent {
    UI* ui = nullptr;
    UIEventFun fun = nullptr;
    void* data = nullptr;
    UIEventCall call;
};

// Whether the current single touch is dispatched at all.
extern bool g_DoTouch;

class UIManager : public eng::Ref, public eng::TouchDelegate {
public:
    // Points a touch has to move before it counts as a drag.
    static constexpr float kMoveThreshold = 5.f;
    // Touch starts closer than this to the last accepted one are ignored.
    static constexpr uint64_t kTouchStartGuardMs = 300;

    // Made on first use; registered with the touch dispatcher as a standard
    // delegate of priority 0 (again after a director reset).
    static UIManager* Instance();

    // ---- windows ------------------------------------------------------------------
    // The window registered under the name, or the layout of that name loaded
    // into the UI root node, placed by its root flags and registered (with
    // `top` also stacked as a top window). Null when the layout does not load.
    // A window flagged for removal is taken out at once and loaded anew.
    UI* loadUI(const std::string& name, bool top, int zOrder);
    // A copy of the layout registered as "<name>_<index>".
    UI* loadUIWithIndex(const std::string& name, int index, bool top, int zOrder);
    UI* findUI(std::string_view name) const;
    UI* findUI(const std::string& name, int index) const;
    // Flags a registered window for removal (by the next updates, one a
    // frame) and takes it off the top-window stack.
    void removeUI(const std::string& name);
    void removeUI(const std::string& name, int index);
    UI* findUsingUI(const std::string& windowName, const std::string& elementName);
    // Forgets every window and the touch state; queued events and extra
    // delegates stay.
    void clear();
    // The registry itself; the caller may change it, so the next update's walk looks at it anew.
    std::map<std::string, UI*, std::less<>>& GetUIMap();
    static std::string indexedName(const std::string& name, int index);

    // ---- top-window stack ---------------------------------------------------------
    void topUI(UI* window);
    void onGetTop(UI* window);
    void onLoseTop(UI* window);
    const std::vector<UI*>& getTopStack() const { return m_topStack; }

    // ---- the frame ----------------------------------------------------------------
    // Hold time, exclusive element, window updates (name order), at most one
    // flagged window taken out, then the queued callbacks (and those they queue).
    void update(float dt) override;
    // How many times an update's walk listed the registered windows anew (tests): it
    // does when the registry changed since the last walk, not in a frame after one that
    // left it as it was.
    static unsigned long walkListings();
    void PushEvent(UI* ui, const EventFunData& event);
    void PushEvent(UI* ui, const UIEventCall& call);
    // The element is going away: its queued callbacks run nothing and it
    // leaves the touched list.
    void RemoveEvent(UI* ui);
    // Forgets the element everywhere the manager holds it (an element's destructor).
    void onElementDestroyed(UI* ui);

    // The slot shared by the handles of an element (UIHandle); null for null.
    std::shared_ptr<UIHandle::Slot> handleSlot(UI* ui);
    size_t pendingEvents() const { return m_events.size(); }

    // ---- touch --------------------------------------------------------------------
    // The element under a touch, windows front to back; nothing changes.
    UI* getTouchUI(eng::Touch* touch);
    void setOnlyMessage(UI* ui) { m_pOnlyMessage = ui; }
    UI* getOnlyMessage() const { return m_pOnlyMessage; }
    // The touch being handled (the last one after it ended; held, so that
    // callbacks of later frames may still read it).
    eng::Touch* getCurTouch() const { return m_pCurTouch; }
    void AddTouchDelegate(eng::TouchDelegate* delegate);
    void RemoveTouchDelegate(eng::TouchDelegate* delegate);

    // The edit box holding the text input, or null.
    UIEditNew* getTextInputUI() const { return m_pTextInput; }
    void setTextInputUI(UIEditNew* edit) { m_pTextInput = edit; }

    float getHoldTime() const { return m_holdTime; }
    bool isTouched(const UI* ui) const;
    const std::vector<UI*>& getTouchedList() const { return m_touched; }
    // The element the last touch down found but did not press (disabled, or a
    // pressed member of a radio group); null when it pressed one or found none.
    UI* getRefusedTouch() const { return m_refusedTouch; }
    // The window that kept the last touch down from the windows behind it (a
    // window that monopolizes touches); null when none did.
    UI* getMonopolizingWindow() const { return m_bMonopolizeMark ? m_monopolizer : nullptr; }
    eng::Point getLastTouchLocation() const { return m_lastTouch; }
    bool isMoved() const { return m_bMoved; }
    int getTouchCount() const { return m_touchCount; }

    // Clip box of the clipped element being visited, in frame pixels, and the
    // offset a scroll view sets while its children are visited.
    const eng::Rect& getScissorRect() const { return m_scissorRect; }
    void setScissorRect(const eng::Rect& rect) { m_scissorRect = rect; }
    const eng::Point& getScrollOffset() const { return m_scrollOffset; }
    void setScrollOffset(const eng::Point& offset) { m_scrollOffset = offset; }

    // The clock of the touch-start guard (milliseconds); null restores the
    // time of day. For hosts and tests that drive touches faster than a person.
    using Clock = uint64_t (*)();
    static void setClock(Clock clock);

    // ---- the game around the windows ----------------------------------------------
    // The scene the windows live in. The game's root scene registers it as it
    // is built; without one there is no UI root and no one beyond the windows.
    class Host {
    public:
        // The node windows hang from; null while the game's scene is not running.
        virtual eng::Node* uiRoot() = 0;
        // Touches no window took.
        virtual void touchBegan(eng::Touch* touch, eng::Event* event) = 0;
        virtual void touchMoved(eng::Touch* touch, eng::Event* event) = 0;
        virtual void touchEnded(eng::Touch* touch, eng::Event* event) = 0;
        // After every set of ended touches.
        virtual void touchesEnded() = 0;
        // Whether a tutorial guide runs: the exclusive element then keeps the
        // touch state after its click.
        virtual bool inGuide() = 0;

    protected:
        ~Host() = default;
    };
    static void setHost(Host* host);
    // The registered host's UI root; null without one.
    static eng::Node* uiRoot();

    // The HUD's share of the touches: in the world its direction pad and
    // skill wheel take touches before the windows, and two fingers slide its
    // panels. The game registers the HUD's as it builds the root scene.
    class TouchTakers {
    public:
        enum class Phase { Began, Moved, Ended };
        // True when the pad or the wheel took the touch (in the world only);
        // `byPad` is set when the pad did.
        virtual bool take(Phase phase, eng::Touch* touch, eng::Event* event, bool& byPad) = 0;
        // The first two touches of a set began, or moved, this far apart.
        virtual void pinchBegan(float distance) = 0;
        virtual void pinchMoved(float distance) = 0;
        // Whether two fingers are sliding the panels; the end of the slide.
        virtual bool isSliding() = 0;
        virtual void endSlide() = 0;

    protected:
        ~TouchTakers() = default;
    };
    static void setTouchTakers(TouchTakers* takers);

    // The engine's multi-touch delivery.
    void ccTouchesBegan(eng::TouchSet* touches, eng::Event* event) override;
    void ccTouchesMoved(eng::TouchSet* touches, eng::Event* event) override;
    void ccTouchesEnded(eng::TouchSet* touches, eng::Event* event) override;
    // The single-touch handling.
    bool ccTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void ccTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void ccTouchEnded(eng::Touch* touch, eng::Event* event) override;

private:
    UIManager();
    friend class eng::LazyInstance<UIManager>;
    void registerWithDispatcher();
    UI* loadWindow(const std::string& layout, const std::string& registeredName, bool top, int zOrder);
    // The window walk's filters: hidden or ignoring, the monopolize mark, the clip rectangle.
    bool passesWalk(UI* window, eng::Touch* touch);
    // A touch start's step in one window: presses the element under the
    // touch; false when the walk ends there.
    bool pressInWindow(UI* window, eng::Touch* touch);
    // The exclusive element's target for a touch (itself when nothing is under it).
    UI* exclusiveTarget(eng::Touch* touch);
    void forgetHiddenExclusive();
    void setCurTouch(eng::Touch* touch);
    // Unregisters a window flagged for removal and takes it out of the UI root.
    void takeOut(std::map<std::string, UI*>::iterator window);
    // The element's handles give null from now on.
    void clearHandles(const UI* ui);

    std::vector<UI*> m_touched;
    UI* m_refusedTouch = nullptr;  // read only while that touch is down; not owned
    UI* m_monopolizer = nullptr;   // likewise
    UIEditNew* m_pTextInput = nullptr;
    float m_holdTime = 0.f;
    eng::Point m_lastTouch;
    eng::Rect m_scissorRect;
    eng::Point m_scrollOffset;
    std::vector<eng::TouchDelegate*> m_extraDelegates;
    std::vector<UI*> m_topStack;
    std::map<std::string, UI*, std::less<>> m_windows;  // looked up by any string, with no copy
    std::vector<UIEvent> m_events;
    std::unordered_map<const UI*, std::shared_ptr<UIHandle::Slot>> m_handles;
    eng::Touch* m_pCurTouch = nullptr;
    UI* m_pOnlyMessage = nullptr;
    bool m_bMoved = false;
    int m_touchCount = 0;
    bool m_bMonopolizeMark = false;
};
