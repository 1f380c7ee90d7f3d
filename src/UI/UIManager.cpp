/*
 * Keeps the open windows by name, runs their frame and hands touches to them. Touch sets are
 * offered first to the touch takers, then to the windows from front to back, and last to the host
 * scene; a press fills m_touched, which the move and the end work from. An update runs the visible
 * windows, takes out at most one flagged window and then runs the queued callbacks. The lists hold
 * plain pointers, so an element must report its end through onElementDestroyed, and a change to
 * m_windows must be followed by windowsChanged.
 */
#include "UI/UIManager.h"

#include <algorithm>
#include <cmath>

#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/TouchGuard.h"
#include "UI/UIData.h"
#include "UI/UIEditNew.h"
#include "engine/Director.h"
#include "engine/LazyInstance.h"
#include "engine/Time.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"

// False after a touch that only closed the text input; the moves and the end of that touch are
// then ignored.
bool g_DoTouch = true;

namespace {

// The touch-start guard: whether the last set of starting touches was
// accepted, and when the last accepted one came.
bool s_touchStartAccepted = true;
uint64_t s_lastTouchStartMs = 0;
UIManager::Clock s_clock = nullptr;
UIManager::Host* s_host = nullptr;
UIManager::TouchTakers* s_takers = nullptr;

uint64_t nowMs() { return s_clock ? s_clock() : uint64_t(eng::Time::currentMillis()); }

// Changes of a window registry made by a manager, counted; and the update's walk lists:
// the names and windows of the registry as it stood at g_walkVersion, kept between frames
// (the window manager is one a process), so that a walk over a registry that has not
// changed since lists nothing anew.
unsigned long g_windowsVersion = 0;
// Only as many names count as there are windows in the list beside it. The vector never shrinks,
// so its strings keep their buffers.
std::vector<std::string> g_walkNames;
std::vector<UI*> g_walkWindows;
// Differs from the starting version 0, so the first walk lists the registry.
unsigned long g_walkVersion = ~0ul;
bool g_walking = false;  // the kept lists are in use (a walk inside it makes its own)
unsigned long g_walkListings = 0;

// Has to follow each insertion into or removal from m_windows; otherwise update would walk a stale
// list, possibly with destroyed windows.
void windowsChanged() { ++g_windowsVersion; }

template <class T>
void eraseFirst(std::vector<T*>& list, const T* item)
{
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end())
        list.erase(it);
}

// The windows of the UI root, front to back, each kept alive while `visit`
// runs on it, until `visit` returns false. Returns whether the root exists.
template <class Visit>
bool walkWindows(Visit visit)
{
    eng::Node* root = UIManager::uiRoot();
    if (!root)
        return false;
    // A copy, with each node retained, because a visit may add, remove or destroy windows.
    std::vector<eng::Node*> windows = root->getChildren();
    for (eng::Node* node : windows)
        node->retain();
    // Later children are drawn over earlier ones, so the walk goes from the last to the first.
    // Nodes that are no UI are passed over.
    for (size_t i = windows.size(); i-- > 0;) {
        UI* window = dynamic_cast<UI*>(windows[i]);
        if (window && !visit(window))
            break;
    }
    // Also reached after an early break, so each retain has its release.
    for (eng::Node* node : windows)
        node->release();
    return true;
}

// Points 0 and 1 of a set: the view locations of its first two touches.
void notePoints(const eng::TouchSet& touches, eng::Point points[2])
{
    // A touch that is absent leaves its point at (0, 0), which the pinch tests take as no point.
    points[0] = points[1] = eng::Point();
    for (size_t i = 0; i < touches.size() && i < 2; ++i)
        points[i] = touches[i]->getLocationInView();
}

}  // namespace

UIManager* UIManager::Instance()
{
    // Never destroyed: elements that outlive static destruction still reach it.
    // Registered again on every call, so a new touch dispatcher learns of it.
    UIManager* manager = eng::leakedInstance<UIManager>();
    manager->registerWithDispatcher();
    return manager;
}

UIManager::UIManager() = default;

void UIManager::registerWithDispatcher()
{
    // Takes the director only if it exists, so that reaching the manager early or late does not
    // create one.
    eng::Director* director = eng::Director::getInstanceIfCreated();
    if (!director)
        return;
    eng::TouchDispatcher* dispatcher = director->getTouchDispatcher();
    if (dispatcher && !dispatcher->hasDelegate(this))
        dispatcher->addStandardDelegate(this, 0);
}

void UIManager::setClock(Clock clock)
{
    s_clock = clock;
    s_lastTouchStartMs = 0;  // a time of the old clock says nothing on the new one
}

void UIManager::setHost(Host* host) { s_host = host; }

eng::Node* UIManager::uiRoot() { return s_host ? s_host->uiRoot() : nullptr; }

void UIManager::setTouchTakers(TouchTakers* takers) { s_takers = takers; }

void UIManager::setCurTouch(eng::Touch* touch)
{
    if (touch == m_pCurTouch)
        return;
    // The manager holds one reference to the current touch, which keeps it valid between events.
    if (touch)
        touch->retain();
    if (m_pCurTouch)
        m_pCurTouch->release();
    m_pCurTouch = touch;
}

// "Bag" with index 2 becomes "Bag_2", an ordinary registry name that the plain findUI finds too.
std::string UIManager::indexedName(const std::string& name, int index) { return name + "_" + std::to_string(index); }

// ---- windows ----------------------------------------------------------------------------

UI* UIManager::loadWindow(const std::string& layout, const std::string& registeredName, bool top, int zOrder)
{
    // A window already open is returned as it stands; `top` and `zOrder` have no effect on it.
    if (auto it = m_windows.find(registeredName); it != m_windows.end()) {
        if (!it->second->isRemove())
            return it->second;
        // Flagged this frame: it goes now and a fresh copy takes the name.
        takeOut(it);
    }
    UIDataGroup group;
    if (!group.Load(layout))
        return nullptr;
    UI* window = group.createUI(zOrder);
    if (!window)
        return nullptr;
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    const short flags = window->getAlign();
    // An axis without a flag is centred, and of several flags on one axis the last tested wins. On
    // a 960 by 640 screen, left and top give (0, 640), no flags (480, 320).
    float x = win.width / 2.f, y = win.height / 2.f;
    if (flags & UI_ALIGN_LEFT)
        x = 0.f;
    if (flags & UI_ALIGN_HCENTER)
        x = win.width / 2.f;
    if (flags & UI_ALIGN_RIGHT)
        x = win.width;
    if (flags & UI_ALIGN_TOP)
        y = win.height;
    if (flags & UI_ALIGN_VCENTER)
        y = win.height / 2.f;
    if (flags & UI_ALIGN_BOTTOM)
        y = 0.f;
    // Fractions are cut off, so half of 1135 becomes 567 and the window stands on whole points.
    window->setPosition(float(int(x)), float(int(y)));
    m_windows[registeredName] = window;
    windowsChanged();
    if (top) {
        // Registration and the flag come before Top because topUI ignores a window that lacks
        // either.
        window->setTopUI(true);
        window->Top();
    }
    return window;
}

void UIManager::takeOut(std::map<std::string, UI*>::iterator window)
{
    // The pointer is copied first, since erasing ends the iterator. Every list forgets the window
    // before it leaves its parent, which may drop the last reference; it must not be used after
    // that.
    UI* ui = window->second;
    m_windows.erase(window);
    windowsChanged();
    clearHandles(ui);
    CMainUIOpenCloseHandle::instance()->DelHandleUI(ui);
    eraseFirst(m_topStack, ui);
    ui->removeFromParentAndCleanup(true);
}

UI* UIManager::loadUI(const std::string& name, bool top, int zOrder) { return loadWindow(name, name, top, zOrder); }

UI* UIManager::loadUIWithIndex(const std::string& name, int index, bool top, int zOrder)
{
    return loadWindow(name, indexedName(name, index), top, zOrder);
}

UI* UIManager::findUI(std::string_view name) const
{
    auto it = m_windows.find(name);
    return it == m_windows.end() ? nullptr : it->second;
}

UI* UIManager::findUI(const std::string& name, int index) const { return findUI(indexedName(name, index)); }

void UIManager::removeUI(const std::string& name)
{
    UI* window = findUI(name);
    if (!window)
        return;
    // Only flags the window. It stays registered, and findUI still returns it, until an update or
    // a load under the same name takes it out.
    window->remove();
    onLoseTop(window);
}

void UIManager::removeUI(const std::string& name, int index) { removeUI(indexedName(name, index)); }

UI* UIManager::findUsingUI(const std::string& windowName, const std::string& elementName)
{
    // The window of that name is asked first, if it is visible. Failing that, each registered
    // window is asked for the pair, in name order.
    if (UI* window = findUI(windowName); window && window->isVisible())
        if (UI* found = window->findUsingUI(std::string(), elementName))
            return found;
    for (auto& entry : m_windows)
        if (UI* found = entry.second->findUsingUI(windowName, elementName))
            return found;
    return nullptr;
}

void UIManager::clear()
{
    // The handles go first, while the map still lists their windows. The windows are only
    // forgotten here, not taken from their parent.
    for (const auto& entry : m_windows)
        clearHandles(entry.second);
    m_windows.clear();
    windowsChanged();
    m_topStack.clear();
    m_touched.clear();
    m_touchCount = 0;
    m_pOnlyMessage = nullptr;
    m_pTextInput = nullptr;
    setCurTouch(nullptr);
}

// ---- top-window stack ---------------------------------------------------------------------

void UIManager::topUI(UI* window)
{
    if (!window || !window->isTopUI())
        return;
    const bool registered =
        std::any_of(m_windows.begin(), m_windows.end(), [window](const auto& entry) { return entry.second == window; });
    if (!registered)
        return;
    // Taken out first so that it stands in the stack once. With A, B, C and B raised, C loses the
    // top and the stack becomes A, C, B.
    eraseFirst(m_topStack, window);
    if (!m_topStack.empty() && m_topStack.back() != window)
        m_topStack.back()->onLoseTop();
    // Pushed before the callback, which therefore finds the window already on top.
    m_topStack.push_back(window);
    window->onGetTop();
}

void UIManager::onGetTop(UI* window)
{
    if (!window)
        return;
    // Any window comes to the front; the stack then takes only registered ones flagged as top
    // windows.
    UIBringToFront(window);
    topUI(window);
}

void UIManager::onLoseTop(UI* window)
{
    if (!window || !window->isTopUI())
        return;
    // Only the window that had the top is told it lost it; one lower down just leaves the stack.
    if (!m_topStack.empty() && m_topStack.back() == window)
        window->onLoseTop();
    eraseFirst(m_topStack, window);
    if (!m_topStack.empty())
        m_topStack.back()->onGetTop();
}

// ---- the frame ---------------------------------------------------------------------------------

void UIManager::update(float dt)
{
    // Zero or more while a touch is held still; a move or an end sets it to -1, which stops the
    // count.
    if (m_holdTime >= 0.f)
        m_holdTime += dt;

    forgetHiddenExclusive();
    // The parent is tested for null first, because without a scene uiRoot is null too and the two
    // would compare equal.
    if (m_pOnlyMessage && m_pOnlyMessage->getParent() && m_pOnlyMessage->getParent() == uiRoot())
        m_pOnlyMessage->Top();

    // Window updates may load, show, hide, flag or even destroy windows. The names
    // registered as the walk starts are walked in order, each with the window found at
    // that name when its turn comes: the one noted at the start while the registry has
    // not changed, else the one looked up again. The lists are kept for the next walk,
    // which lists the registry anew only when it changed meanwhile (a walk inside this one
    // makes its own).
    std::vector<std::string> ownNames;
    std::vector<UI*> ownWindows;
    const bool nested = g_walking;
    std::vector<std::string>& names = nested ? ownNames : g_walkNames;
    std::vector<UI*>& windows = nested ? ownWindows : g_walkWindows;
    // GetUIMap counts a change when it hands the map out, not when the caller edits it later;
    // comparing the sizes catches a later edit that adds or drops a window.
    if (nested || g_walkVersion != g_windowsVersion || windows.size() != m_windows.size()) {
        ++g_walkListings;
        if (names.size() < m_windows.size())
            names.resize(m_windows.size());
        windows.clear();
        for (const auto& [name, window] : m_windows) {
            names[windows.size()].assign(name);
            windows.push_back(window);
        }
        if (!nested)
            g_walkVersion = g_windowsVersion;
    }
    g_walking = true;
    const size_t count = windows.size();
    const unsigned long version = g_windowsVersion;
    for (size_t i = 0; i < count; ++i) {
        // Tested anew for each window, since the update just before may have changed the registry
        // and left the noted pointers stale.
        const bool unchanged = g_windowsVersion == version && m_windows.size() == count;
        UI* window = unchanged ? windows[i] : findUI(names[i]);
        if (window && window->isVisible()) {
            // The window may be removed during its own update; the extra reference keeps it alive
            // until the call returns.
            window->retain();
            window->update(dt);
            window->release();
        }
    }
    // Puts back the earlier value, not plain false: after an inner walk the outer one is still
    // using the kept lists.
    g_walking = nested;

    // The first window flagged for removal, in name order: from the lists while the
    // registry is as they list it.
    if (g_windowsVersion == version && m_windows.size() == count) {
        // The loop stops at the first hit because takeOut makes the lists outdated. With two
        // windows flagged, the second goes in the next update.
        for (size_t i = 0; i < count; ++i) {
            if (windows[i]->isRemove()) {
                takeOut(m_windows.find(names[i]));
                break;
            }
        }
    } else {
        for (auto it = m_windows.begin(); it != m_windows.end(); ++it) {
            if (it->second->isRemove()) {
                takeOut(it);
                break;
            }
        }
    }

    // Callbacks queued by these callbacks run in the same pass. A callable is
    // moved out first: the queue may grow while it runs.
    for (size_t i = 0; i < m_events.size(); ++i) {
        UIEvent& queued = m_events[i];
        if (!queued.ui)
            continue;
        // Neither branch may read `queued` after its call: a PushEvent inside it can move the
        // vector's storage.
        if (queued.fun) {
            queued.fun(queued.ui, queued.data);
        } else if (queued.call) {
            UI* ui = queued.ui;
            const UIEventCall call = std::move(queued.call);
            call(ui);
        }
    }
    m_events.clear();
}

unsigned long UIManager::walkListings() { return g_walkListings; }

std::map<std::string, UI*, std::less<>>& UIManager::GetUIMap()
{
    // The caller can edit the map through the reference, so handing it out counts as a change and
    // the next walk lists anew.
    windowsChanged();
    return m_windows;
}

void UIManager::PushEvent(UI* ui, const EventFunData& event)
{
    m_events.push_back(UIEvent{ui, event.fun, event.data, nullptr});
}

void UIManager::PushEvent(UI* ui, const UIEventCall& call)
{
    if (call)
        m_events.push_back(UIEvent{ui, nullptr, nullptr, call});
}

void UIManager::RemoveEvent(UI* ui)
{
    // Entries are blanked, not erased, so that the index of a running pass in update stays right;
    // the pass skips them.
    for (UIEvent& event : m_events) {
        if (event.ui == ui) {
            event.ui = nullptr;
            event.call = nullptr;
        }
    }
    eraseFirst(m_touched, ui);
}

std::shared_ptr<UIHandle::Slot> UIManager::handleSlot(UI* ui)
{
    if (!ui)
        return nullptr;
    // The first request for a window makes its slot and later ones share it.
    std::shared_ptr<UIHandle::Slot>& slot = m_handles[ui];
    if (!slot)
        slot = std::make_shared<UIHandle::Slot>(UIHandle::Slot{ui});
    return slot;
}

void UIManager::clearHandles(const UI* ui)
{
    if (m_handles.empty())
        return;
    auto it = m_handles.find(ui);
    if (it == m_handles.end())
        return;
    // Handles still share the slot and now read null. With the entry gone, a new element at the
    // same address gets a slot of its own.
    it->second->window = nullptr;
    m_handles.erase(it);
}

void UIManager::onElementDestroyed(UI* ui)
{
    // Runs while the element is being destroyed, so its address is only compared and none of its
    // methods are called.
    RemoveEvent(ui);
    clearHandles(ui);
    // A pressed element may be listed more than once; none may stay behind.
    m_touched.erase(std::remove(m_touched.begin(), m_touched.end(), ui), m_touched.end());
    m_topStack.erase(std::remove(m_topStack.begin(), m_topStack.end(), ui), m_topStack.end());
    for (auto it = m_windows.begin(); it != m_windows.end();) {
        if (it->second == ui) {
            it = m_windows.erase(it);
            windowsChanged();
        } else {
            ++it;
        }
    }
    if (m_pOnlyMessage == ui)
        m_pOnlyMessage = nullptr;
    if (m_pTextInput && static_cast<UI*>(m_pTextInput) == ui)
        m_pTextInput = nullptr;
}

// ---- touch ---------------------------------------------------------------------------------------

bool UIManager::isTouched(const UI* ui) const
{
    return std::find(m_touched.begin(), m_touched.end(), ui) != m_touched.end();
}

void UIManager::AddTouchDelegate(eng::TouchDelegate* delegate)
{
    if (delegate && std::find(m_extraDelegates.begin(), m_extraDelegates.end(), delegate) == m_extraDelegates.end())
        m_extraDelegates.push_back(delegate);
}

void UIManager::RemoveTouchDelegate(eng::TouchDelegate* delegate) { eraseFirst(m_extraDelegates, delegate); }

void UIManager::forgetHiddenExclusive()
{
    // Without this a hidden or flagged window would go on taking every touch. The touch methods
    // call it before they look at the exclusive window.
    if (m_pOnlyMessage && (!m_pOnlyMessage->isVisible() || m_pOnlyMessage->isRemove()))
        m_pOnlyMessage = nullptr;
}

UI* UIManager::exclusiveTarget(eng::Touch* touch)
{
    // Needs an exclusive window to be set. A touch that hits none of its elements goes to the
    // window itself and so does not reach those behind.
    UI* target = m_pOnlyMessage->getTouchUI(touch);
    return target ? target : m_pOnlyMessage;
}

bool UIManager::passesWalk(UI* window, eng::Touch* touch)
{
    if (!window->isVisible() || window->isRemove() || window->isIgnoreTouch())
        return false;
    // The mark is set before the clip test, so a monopolizing window shuts out the ordinary
    // windows behind it even when the touch lands outside it. Another monopolizing window behind
    // still passes.
    if (window->isMonopolizeTouch()) {
        m_bMonopolizeMark = true;
        m_monopolizer = window;
    } else if (m_bMonopolizeMark)
        return false;
    return window->isInClipRect(touch);
}

UI* UIManager::getTouchUI(eng::Touch* touch)
{
    UI* found = nullptr;
    // A plain query: it sets no monopoly mark and does not heed one.
    walkWindows([touch, &found](UI* window) {
        if (window->isVisible() && !window->isRemove() && !window->isIgnoreTouch() && window->isInClipRect(touch))
            found = window->getTouchUI(touch);
        return found == nullptr;
    });
    return found;
}

bool UIManager::pressInWindow(UI* window, eng::Touch* touch)
{
    // True lets the walk go on to the next window behind, false ends it.
    if (!passesWalk(window, touch))
        return true;
    UI* target = window->getTouchUI(touch);
    if (!target)
        return !m_bMonopolizeMark;
    if (target->getType() == UI_TYPE_EDIT) {
        if (auto* edit = dynamic_cast<UIEditNew*>(target)) {
            if (m_pTextInput)
                m_pTextInput->detachWithIME();
            m_pTextInput = edit;
            edit->attachWithIME();
        }
    }
    // Group 0 means no radio group. A disabled element, or a radio button already selected, is not
    // pressed but noted as the refused one.
    const short group = target->getRadioGroup();
    if (!target->isEnable() || (group != 0 && target->isSelected()))
        m_refusedTouch = target;
    if (target->isEnable() && !(group != 0 && target->isSelected())) {
        m_touched.push_back(target);
        if (group != 0) {
            if (eng::Node* parent = target->getParent()) {
                // Selecting one radio button clears its siblings of the same group; those of
                // another group keep their state.
                for (eng::Node* sibling : parent->getChildren()) {
                    UI* other = dynamic_cast<UI*>(sibling);
                    if (other && other != target && other->getRadioGroup() == group)
                        other->setSelected(false);
                }
            }
            target->setSelected(true);
            // A new radio selection ends the walk even when the element lets touches through.
            return false;
        }
    }
    // An element that lets touches through allows a press in the windows behind as well, so
    // m_touched can hold several.
    return target->isPenetrateTouch();
}

bool UIManager::ccTouchBegan(eng::Touch* touch, eng::Event* event)
{
    // While a text input is open, a touch only closes it and presses nothing. The pointer is
    // cleared before the detach, so code run by the detach finds no open input.
    if (m_pTextInput) {
        UIEditNew* edit = m_pTextInput;
        m_pTextInput = nullptr;
        edit->detachWithIME();
        g_DoTouch = false;
        return true;
    }
    g_DoTouch = true;
    m_lastTouch = touch->getLocationInView();
    m_holdTime = 0.f;
    setCurTouch(touch);
    m_bMonopolizeMark = false;
    m_refusedTouch = nullptr;
    forgetHiddenExclusive();

    // The host counts as a scene only while it has a UI root.
    Host* scene = uiRoot() ? s_host : nullptr;
    if (m_pOnlyMessage) {
        m_touched.push_back(exclusiveTarget(touch));
    } else if (!walkWindows([this, touch](UI* window) { return pressInWindow(window, touch); })) {
        return true;  // no scene
    }

    if (!m_touched.empty()) {
        // A copy, because handlers may change m_touched; the check against the live list skips
        // elements that have left it.
        std::vector<UI*> pressed = m_touched;
        for (UI* ui : pressed) {
            if (!isTouched(ui))
                continue;  // went away in an earlier element's handling
            ui->setSelected(true);
            ui->OnEvent(TE_TOUCH_DOWN, touch);
        }
    } else if (!m_bMonopolizeMark && scene) {
        // The scene gets the touch only when no element was pressed and no monopolizing window was
        // met.
        scene->touchBegan(touch, event);
    }
    return true;
}

void UIManager::ccTouchMoved(eng::Touch* touch, eng::Event* event)
{
    // Even a move below the threshold ends the hold.
    m_holdTime = -1.f;
    if (!g_DoTouch)
        return;
    const eng::Point at = touch->getLocationInView();
    // A small move leaves m_lastTouch alone, so slow steps add up until they reach the threshold
    // on one axis.
    if (std::fabs(at.x - m_lastTouch.x) < kMoveThreshold && std::fabs(at.y - m_lastTouch.y) < kMoveThreshold)
        return;
    m_lastTouch = at;
    setCurTouch(touch);
    m_bMoved = true;
    m_bMonopolizeMark = false;
    forgetHiddenExclusive();
    if (m_pOnlyMessage) {
        exclusiveTarget(touch)->OnEvent(TE_DRAG, touch);
        return;
    }
    if (m_touched.empty()) {
        if (s_host)
            s_host->touchMoved(touch, event);
        return;
    }
    std::vector<UI*> touched = m_touched;
    for (UI* ui : touched) {
        if (!isTouched(ui) || !ui->isVisible() || ui->isIgnoreTouch())
            continue;
        // Once a pressed element that monopolizes has been reached, the ordinary ones after it in
        // the list get no drag.
        if (ui->isMonopolizeTouch())
            m_bMonopolizeMark = true;
        else if (m_bMonopolizeMark)
            continue;
        if (!ui->isInClipRect(touch))
            continue;
        ui->OnEvent(TE_DRAG, touch);
    }
}

void UIManager::ccTouchEnded(eng::Touch* touch, eng::Event* event)
{
    m_holdTime = -1.f;
    if (!g_DoTouch)
        return;
    m_lastTouch = touch->getLocationInView();
    setCurTouch(touch);
    forgetHiddenExclusive();

    // During a guide the windows under the finger have the tap after the
    // element that held the touches, which has had its click.
    UI* exclusiveClicked = nullptr;
    if (m_pOnlyMessage) {
        // The click goes to whatever lies under the finger at release, or to the exclusive window
        // itself.
        UI* target = exclusiveTarget(touch);
        target->setSelected(false);
        target->OnEvent(TE_CLICK, touch);
        exclusiveClicked = target;
        // Outside a guide the touch ends here: the presses are dropped, radio buttons keep their
        // selection, and nothing behind gets a click.
        if (!(s_host && s_host->inGuide())) {
            for (UI* ui : m_touched)
                if (ui->getRadioGroup() == 0)
                    ui->setSelected(false);
            m_touched.clear();
            m_bMoved = false;
            return;
        }
        // Cleared so that the elements released further down get no drag end after this click.
        m_bMoved = false;
    }

    std::vector<UI*> clicked;
    Host* scene = uiRoot() ? s_host : nullptr;
    walkWindows([this, touch, &clicked, exclusiveClicked](UI* window) {
        if (!passesWalk(window, touch))
            return true;
        UI* target = window->getTouchUI(touch);
        if (!target)
            return true;
        // A click needs the release to fall on an element that was pressed. Clicks are gathered
        // first and sent after the walk, since a handler may open or close windows.
        if (isTouched(target) && target != exclusiveClicked)
            clicked.push_back(target);
        return target->isPenetrateTouch();
    });
    // A destroyed element leaves m_touched, so this test skips one that an earlier click
    // destroyed. The list must therefore stay filled until the clicks are done.
    for (UI* ui : clicked)
        if (isTouched(ui))
            ui->OnEvent(TE_CLICK, touch);

    if (!m_touched.empty()) {
        std::vector<UI*> touched;
        touched.swap(m_touched);
        for (UI* ui : touched) {
            // A radio button keeps its selection after release; other elements drop theirs. The
            // drag end is sent only if a move passed the threshold.
            if (ui->getRadioGroup() == 0)
                ui->setSelected(false);
            if (m_bMoved)
                ui->OnEvent(TE_DRAG_END, touch);
        }
    } else if (!m_bMonopolizeMark && scene) {
        scene->touchEnded(touch, event);
    }
    m_bMoved = false;
}

namespace {

using Phase = UIManager::TouchTakers::Phase;

// The HUD's share of one touch: true when it took it; `padTook` is set when
// its direction pad did.
bool worldTakes(Phase phase, eng::Touch* touch, eng::Event* event, bool& padTook)
{
    // A separate flag for each touch, so that `padTook` is only ever set: if the pad took the
    // first touch, the second cannot undo it.
    bool byPad = false;
    const bool taken = s_takers && s_takers->take(phase, touch, event, byPad);
    if (byPad)
        padTook = true;
    return taken;
}

}  // namespace

bool uitouch::touchStartGuarded() { return nowMs() - s_lastTouchStartMs < UIManager::kTouchStartGuardMs; }

void UIManager::ccTouchesBegan(eng::TouchSet* touches, eng::Event* event)
{
    if (!touches)
        return;
    const uint64_t now = nowMs();
    // Measured from the last accepted start, so refused ones do not lengthen the wait. The cleared
    // flag also keeps the moves and the end of a refused touch from the windows.
    if (now - s_lastTouchStartMs < kTouchStartGuardMs) {
        s_touchStartAccepted = false;
        return;
    }
    s_lastTouchStartMs = now;
    s_touchStartAccepted = true;

    eng::Point points[2];
    notePoints(*touches, points);
    bool padTook = false;
    for (size_t i = 0; i < touches->size() && i < 2; ++i) {
        eng::Touch* touch = (*touches)[i];
        if (worldTakes(Phase::Began, touch, event, padTook))
            continue;
        // Windows and extra delegates get the start only from a set of one touch; with two fingers
        // only the takers are asked.
        if (i == 0 && touches->size() == 1) {
            ccTouchBegan(touch, event);
            for (eng::TouchDelegate* delegate : std::vector<eng::TouchDelegate*>(m_extraDelegates))
                delegate->ccTouchBegan(touch, event);
        }
    }
    // A pinch needs two real points and a pad that took neither touch.
    if (!padTook && points[0] != eng::Point() && points[1] != eng::Point())
        if (s_takers)
            s_takers->pinchBegan(points[0].distance(points[1]));
}

void UIManager::ccTouchesMoved(eng::TouchSet* touches, eng::Event* event)
{
    if (!touches)
        return;
    eng::Point points[2];
    notePoints(*touches, points);
    bool padTook = false;
    for (size_t i = 0; i < touches->size() && i < 2; ++i) {
        eng::Touch* touch = (*touches)[i];
        if (worldTakes(Phase::Moved, touch, event, padTook))
            continue;
        if (i == 0 && touches->size() == 1 && s_touchStartAccepted) {
            ccTouchMoved(touch, event);
            for (eng::TouchDelegate* delegate : std::vector<eng::TouchDelegate*>(m_extraDelegates))
                delegate->ccTouchMoved(touch, event);
        }
    }
    // A pinch also needs a closed text input and no pressed element, so dragging in a window does
    // not zoom.
    if (!padTook && !m_pTextInput && points[0] != eng::Point() && points[1] != eng::Point() && m_touched.empty()) {
        // Keeps the end of a pinch from acting as a tap. With 2 noted, the first finger lifted
        // finds 2 and the second 1, both skipped; the count is then 0 and the next tap passes.
        m_touchCount = int(touches->size());
        if (s_takers)
            s_takers->pinchMoved(points[0].distance(points[1]));
    }
}

void UIManager::ccTouchesEnded(eng::TouchSet* touches, eng::Event* event)
{
    if (!touches)
        return;
    bool padTook = false;
    for (size_t i = 0; i < touches->size() && i < 2; ++i) {
        eng::Touch* touch = (*touches)[i];
        if (worldTakes(Phase::Ended, touch, event, padTook))
            continue;
        if (!(s_takers && s_takers->isSliding()) && m_touchCount <= 0 && s_touchStartAccepted) {
            ccTouchEnded(touch, event);
            for (eng::TouchDelegate* delegate : std::vector<eng::TouchDelegate*>(m_extraDelegates))
                delegate->ccTouchEnded(touch, event);
        }
        --m_touchCount;
    }
    // The host hears of every ended set, also when the takers had all of its touches.
    if (s_host)
        s_host->touchesEnded();
    // Ends the slide only after the loop, whose test reads isSliding; ended earlier, the release
    // of a slide would reach the windows as a tap.
    if (!padTook && s_takers && s_takers->isSliding())
        s_takers->endSlide();
}
