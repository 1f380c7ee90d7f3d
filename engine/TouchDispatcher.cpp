/*
 * Turns the platform's touch reports into delegate callbacks. The four entry points feed report(),
 * which finds or makes the Touch for each id in m_touches, updates it and passes the accepted ones
 * to dispatch(). That offers each touch to the targeted handlers, then gives the standard handlers
 * whatever no swallowing handler claimed. Handlers are shared pointers with a removed flag, so the
 * list can change while a dispatch is still walking its own copy.
 */
#include "engine/TouchDispatcher.h"

#include <algorithm>

#include "engine/Console.h"
#include "engine/GLView.h"
#include "engine/TouchDelegate.h"

namespace eng {

// Equal handlers compare false both ways, as std::upper_bound requires of its ordering.
bool TouchDispatcher::handlerBefore(const std::shared_ptr<Handler>& a, const std::shared_ptr<Handler>& b)
{
    if (a->targeted != b->targeted)
        return a->targeted;
    return a->priority < b->priority;
}

TouchDispatcher::TouchDispatcher() = default;

TouchDispatcher::~TouchDispatcher()
{
    removeAllDelegates();
    // The map holds the reference each Touch was created with; touches still in progress give it
    // back here.
    for (auto& [id, touch] : m_touches)
        touch->release();
}

void TouchDispatcher::addHandler(TouchDelegate* delegate, int priority, bool targeted, bool swallows)
{
    if (!delegate)
        return;
    // A delegate has one handler at most, so it is either targeted or standard; to change kind it
    // must be removed first.
    if (hasDelegate(delegate)) {
        Console::log("TouchDispatcher: delegate %p already added", static_cast<void*>(delegate));
        return;
    }
    auto h = std::make_shared<Handler>(Handler{delegate, priority, targeted, swallows, false, {}});
    // Inserting behind equal entries keeps the order of adding: with priorities 0, 0, 5, another 0
    // goes to index 2.
    auto pos = std::upper_bound(m_handlers.begin(), m_handlers.end(), h, handlerBefore);
    m_handlers.insert(pos, h);
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches)
{
    addHandler(delegate, priority, true, swallowsTouches);
}

void TouchDispatcher::addStandardDelegate(TouchDelegate* delegate, int priority)
{
    addHandler(delegate, priority, false, false);
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate)
{
    for (auto it = m_handlers.begin(); it != m_handlers.end();) {
        // A dispatch under way still holds this handler in its copy. The flag stops it from
        // calling a delegate that may be in the middle of its destruction.
        if ((*it)->delegate == delegate) {
            (*it)->removed = true;
            (*it)->claimed.clear();
            it = m_handlers.erase(it);
        } else {
            ++it;
        }
    }
}

void TouchDispatcher::removeAllDelegates()
{
    for (auto& h : m_handlers) {
        h->removed = true;
        h->claimed.clear();
    }
    m_handlers.clear();
}

void TouchDispatcher::setPriority(int priority, TouchDelegate* delegate)
{
    for (auto& h : m_handlers) {
        if (h->delegate != delegate)
            continue;
        // A copy of the pointer, since erase() invalidates the reference h and could otherwise
        // drop the last owner. The loop must also end after the insertion, which invalidates its
        // iterators.
        auto keep = h;
        m_handlers.erase(std::find(m_handlers.begin(), m_handlers.end(), keep));
        keep->priority = priority;
        auto pos = std::upper_bound(m_handlers.begin(), m_handlers.end(), keep, handlerBefore);
        m_handlers.insert(pos, keep);
        return;
    }
}

bool TouchDispatcher::hasDelegate(const TouchDelegate* delegate) const
{
    for (const auto& h : m_handlers)
        if (h->delegate == delegate)
            return true;
    return false;
}

void TouchDispatcher::touchesBegan(int count, const int ids[], const float xs[], const float ys[])
{
    report(Phase::Began, count, ids, xs, ys);
}
void TouchDispatcher::touchesMoved(int count, const int ids[], const float xs[], const float ys[])
{
    report(Phase::Moved, count, ids, xs, ys);
}
void TouchDispatcher::touchesEnded(int count, const int ids[], const float xs[], const float ys[])
{
    report(Phase::Ended, count, ids, xs, ys);
}
void TouchDispatcher::touchesCancelled(int count, const int ids[], const float xs[], const float ys[])
{
    report(Phase::Cancelled, count, ids, xs, ys);
}

void TouchDispatcher::report(Phase phase, int count, const int ids[], const float xs[], const float ys[])
{
    if (!m_dispatchEvents || count <= 0 || !ids || !xs || !ys)
        return;
    const float designHeight = m_view ? m_view->getDesignResolutionSize().height : 0.f;
    TouchSet touches;
    for (int i = 0; i < count && i < kMaxTouches; ++i) {
        const Point frame(xs[i], ys[i]);
        const Point view = m_view ? m_view->convertFrameToView(frame) : frame;
        auto it = m_touches.find(ids[i]);
        Touch* touch = nullptr;
        if (phase == Phase::Began) {
            // An id already in progress keeps its Touch, and a new finger beyond kMaxTouches gets
            // none, so its later reports are skipped as unknown.
            if (it != m_touches.end() || m_touches.size() >= static_cast<std::size_t>(kMaxTouches))
                continue;
            touch = new Touch();
            m_touches[ids[i]] = touch;
        } else {
            if (it == m_touches.end())
                continue;
            touch = it->second;
        }
        // An id repeated within one report counts once; a second update would overwrite the
        // previous position.
        if (std::find(touches.begin(), touches.end(), touch) != touches.end())
            continue;
        touch->setTouchInfo(ids[i], frame, view, designHeight);
        touches.push_back(touch);
    }
    if (touches.empty())
        return;
    dispatch(phase, touches);
    if (phase == Phase::Ended || phase == Phase::Cancelled) {
        // Ended touches leave the map only after the callbacks, which may still use them. From
        // then on the id can begin a new touch.
        for (Touch* t : touches) {
            m_touches.erase(t->getID());
            // Kept until the frame ends for delegates that still look at it.
            t->autorelease();
        }
    }
}

void TouchDispatcher::dispatch(Phase phase, TouchSet& touches)
{
    // Callbacks may add or remove delegates, which would invalidate iterators into m_handlers. The
    // copy also keeps each Handler alive until the dispatch ends.
    const std::vector<std::shared_ptr<Handler>> handlers(m_handlers);
    TouchSet remaining(touches);

    for (Touch* touch : touches) {
        for (const auto& h : handlers) {
            // Targeted handlers come first in the list, so the first standard one ends the search.
            if (!h->targeted)
                break;
            if (h->removed)
                continue;
            bool claimed = false;
            if (phase == Phase::Began) {
                if (h->delegate->ccTouchBegan(touch, &m_event)) {
                    claimed = true;
                    // The delegate may have removed itself inside the callback; its claim list was
                    // cleared and must stay empty. The claim still counts for swallowing.
                    if (!h->removed)
                        h->claimed.push_back(touch);
                }
            } else {
                auto c = std::find(h->claimed.begin(), h->claimed.end(), touch);
                if (c == h->claimed.end())
                    continue;
                claimed = true;
                if (phase == Phase::Moved) {
                    h->delegate->ccTouchMoved(touch, &m_event);
                } else {
                    // Erased before the callback, because a delegate that removes itself there
                    // clears the list and would leave the iterator c invalid.
                    h->claimed.erase(c);
                    if (phase == Phase::Ended)
                        h->delegate->ccTouchEnded(touch, &m_event);
                    else
                        h->delegate->ccTouchCancelled(touch, &m_event);
                }
            }
            if (claimed && h->swallows) {
                // Taken out of the standard handlers' set, and the break keeps it from later
                // targeted handlers. A claim without swallowing does neither.
                remaining.erase(std::remove(remaining.begin(), remaining.end(), touch), remaining.end());
                break;
            }
        }
    }

    if (remaining.empty())
        return;
    for (const auto& h : handlers) {
        if (h->targeted || h->removed)
            continue;
        TouchSet set(remaining);  // each delegate gets the same set, whatever the one before did
        switch (phase) {
        case Phase::Began: h->delegate->ccTouchesBegan(&set, &m_event); break;
        case Phase::Moved: h->delegate->ccTouchesMoved(&set, &m_event); break;
        case Phase::Ended: h->delegate->ccTouchesEnded(&set, &m_event); break;
        case Phase::Cancelled: h->delegate->ccTouchesCancelled(&set, &m_event); break;
        }
    }
}

}  // namespace eng
