/*
 * Turns frame times into progress for update(): interval actions add up elapsed time, instant ones
 * send 1 once per start.
 */
#include "engine/Action.h"

#include <algorithm>

namespace eng {

void Action::startWithTarget(Node* target)
{
    m_target = target;
    m_originalTarget = target;
}

void Action::stop() { m_target = nullptr; }

bool Action::isDone() const { return true; }

void Action::step(float) {}

void Action::update(float) {}

bool ActionInterval::initWithDuration(float duration)
{
    setDuration(duration);
    m_elapsed = 0.f;
    return true;
}

void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    m_elapsed = 0.f;
    m_started = true;
}

// Without m_started, a zero-duration action would count as done before it starts.
bool ActionInterval::isDone() const { return m_started && m_elapsed >= m_duration; }

// With a duration of 2, steps of 0.5 and 3 give progress 0.25, then 1; a negative dt adds nothing.
void ActionInterval::step(float dt)
{
    m_elapsed += std::max(dt, 0.f);
    const float t = m_duration > 0.f ? std::min(1.f, m_elapsed / m_duration) : 1.f;
    if (m_duration <= 0.f)
        m_elapsed = 0.f;  // isDone() holds: 0 >= 0
    update(t);
}

void ActionInstant::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    m_done = false;
}

void ActionInstant::step(float)
{
    if (m_done)
        return;
    m_done = true;
    update(1.f);
}

}  // namespace eng
