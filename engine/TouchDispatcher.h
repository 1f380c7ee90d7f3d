#pragma once
// Hands touches from the platform to the delegates. Targeted delegates come
// first, in priority order (lower numbers first; equal priorities in the order
// added), then standard delegates in the same order. A swallowing targeted
// delegate that claims a touch keeps it from every later delegate. Delegates
// may be added or removed from inside a callback (an added one takes part
// from the next report). Main thread only.

#include <map>
#include <memory>
#include <vector>

#include "engine/Touch.h"

namespace eng {

class GLView;
class TouchDelegate;

class TouchDispatcher {
public:
    static constexpr int kMaxTouches = 10;

    TouchDispatcher();
    ~TouchDispatcher();

    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
    void addStandardDelegate(TouchDelegate* delegate, int priority);
    // Forgets the delegate (targeted and standard); its claimed touches are dropped.
    void removeDelegate(TouchDelegate* delegate);
    void removeAllDelegates();
    void setPriority(int priority, TouchDelegate* delegate);
    bool hasDelegate(const TouchDelegate* delegate) const;

    // While off, reports are ignored.
    bool isDispatchEvents() const { return m_dispatchEvents; }
    void setDispatchEvents(bool on) { m_dispatchEvents = on; }

    // The view that converts frame pixels to design coordinates (none: 1:1).
    void setGLView(GLView* view) { m_view = view; }

    // Platform reports: ids with frame-pixel locations. Unknown ids in moved/
    // ended/cancelled are skipped; a began for an active id is ignored.
    void touchesBegan(int count, const int ids[], const float xs[], const float ys[]);
    void touchesMoved(int count, const int ids[], const float xs[], const float ys[]);
    void touchesEnded(int count, const int ids[], const float xs[], const float ys[]);
    void touchesCancelled(int count, const int ids[], const float xs[], const float ys[]);

    // Touches in progress.
    std::size_t activeTouchCount() const { return m_touches.size(); }

private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    struct Handler {
        TouchDelegate* delegate;
        int priority;
        bool targeted;
        bool swallows;
        bool removed = false;
        std::vector<Touch*> claimed;
    };
    // Targeted handlers first, each kind by priority; equal ones keep their order.
    static bool handlerBefore(const std::shared_ptr<Handler>& a, const std::shared_ptr<Handler>& b);
    void addHandler(TouchDelegate* delegate, int priority, bool targeted, bool swallows);
    void report(Phase phase, int count, const int ids[], const float xs[], const float ys[]);
    void dispatch(Phase phase, TouchSet& touches);

    std::vector<std::shared_ptr<Handler>> m_handlers;  // targeted first, each by priority
    std::map<int, Touch*> m_touches;
    GLView* m_view = nullptr;
    bool m_dispatchEvents = true;
    Event m_event;
};

}  // namespace eng
