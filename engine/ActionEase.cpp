/*
 * Bends the progress of a wrapped interval action. The wrapper keeps the time with its own step(),
 * passes the result through ease() and hands it to the inner action's update(); the inner step()
 * is not called here. Start and stop are forwarded, so both actions share one target.
 */
#include "engine/ActionEase.h"

#include <cmath>

namespace eng {

// The action must not be null; create() checks this first. The wrapper keeps a reference until its
// destructor and copies the duration, so later changes to the inner duration have no effect on it.
bool ActionEase::initWithAction(ActionInterval* action, float rate)
{
    m_inner = action;
    action->retain();
    // A rate of 1 is linear; the fallback also keeps EaseOut from dividing by zero.
    m_rate = rate > 0.f ? rate : 1.f;
    return initWithDuration(action->getDuration());
}

ActionEase::~ActionEase()
{
    if (m_inner)
        m_inner->release();
}

void ActionEase::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void ActionEase::stop()
{
    m_inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) { m_inner->update(ease(t)); }

// Gives the factory access to the protected initialiser. T is a class name,
// which takes no parentheses.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define QV_EASE_CREATE(T)                                                                                              \
    T* T::create(ActionInterval* action, float rate)                                                                   \
    {                                                                                                                  \
        if (!action)                                                                                                   \
            return nullptr;                                                                                            \
        T* e = new T();                                                                                                \
        e->initWithAction(action, rate);                                                                               \
        e->autorelease();                                                                                              \
        return e;                                                                                                      \
    }
// NOLINTEND(bugprone-macro-parentheses)

QV_EASE_CREATE(EaseIn)
QV_EASE_CREATE(EaseOut)
QV_EASE_CREATE(EaseInOut)

float EaseIn::ease(float t) const { return std::pow(t, m_rate); }

// With rate 2, progress 0.25 becomes 0.5.
float EaseOut::ease(float t) const { return std::pow(t, 1.f / m_rate); }

float EaseInOut::ease(float t) const
{
    // Each half of the run is scaled to 0..1 and eased on its own. With rate 2, 0.25 gives 0.125
    // and 0.75 gives 0.875; the halves meet at 0.5.
    t *= 2.f;
    if (t < 1.f)
        return 0.5f * std::pow(t, m_rate);
    return 1.f - 0.5f * std::pow(2.f - t, m_rate);
}

}  // namespace eng
