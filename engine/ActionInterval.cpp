/*
 * Moves, scales, turns and fades a node over time, and combines such actions in order, side by
 * side or in rounds. A simple action captures the target's state in startWithTarget(); update(t)
 * then computes the value from that start and the progress t, so rounding errors do not build up
 * from frame to frame. Composites retain their children, drive them through the same start, update
 * and stop calls, and release them on destruction. A child may end its composite from inside
 * update(), so the loops test m_target again before going on.
 */
#include "engine/ActionInterval.h"

#include <algorithm>
#include <cmath>

#include "engine/Console.h"
#include "engine/Node.h"
#include "engine/RGBAProtocol.h"

namespace eng {

namespace {

// Shared by the create() functions, which fill in the end values afterwards. The result is
// autoreleased, so a caller that keeps it must retain it.
template <class T>
T* makeInterval(float duration)
{
    T* a = new T();
    a->initWithDuration(duration);
    a->autorelease();
    return a;
}

float lerp(float a, float b, float t) { return a + (b - a) * t; }

// Clamps before the cast, as a value outside 0..255 does not fit in uint8_t, and rounds to the
// nearest step: 127.5 gives 128.
uint8_t clampOpacity(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 255.f))); }

}  // namespace

// ---- move --------------------------------------------------------------------------

MoveTo* MoveTo::create(float duration, const Point& position)
{
    MoveTo* a = makeInterval<MoveTo>(duration);
    a->m_end = position;
    return a;
}

void MoveTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Read at the start and not in create(), because earlier actions may have moved the target by
    // then.
    m_start = target->getPosition();
}

void MoveTo::update(float t)
{
    if (m_target)
        m_target->setPosition(lerp(m_start.x, m_end.x, t), lerp(m_start.y, m_end.y, t));
}

MoveBy* MoveBy::create(float duration, const Point& delta)
{
    MoveBy* a = makeInterval<MoveBy>(duration);
    a->m_delta = delta;
    return a;
}

void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}

void MoveBy::update(float t)
{
    // Sets an absolute position from the stored start. Two such moves running on one node
    // therefore do not add up; the one updated last wins.
    if (m_target)
        m_target->setPosition(m_start + m_delta * t);
}

// ---- scale -------------------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY)
{
    ScaleTo* a = makeInterval<ScaleTo>(duration);
    a->m_endX = scaleX;
    a->m_endY = scaleY;
    return a;
}

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
}

void ScaleTo::update(float t)
{
    if (!m_target)
        return;
    m_target->setScaleX(lerp(m_startX, m_endX, t));
    m_target->setScaleY(lerp(m_startY, m_endY, t));
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY)
{
    ScaleBy* a = makeInterval<ScaleBy>(duration);
    a->m_factorX = factorX;
    a->m_factorY = factorY;
    return a;
}

void ScaleBy::startWithTarget(Node* target)
{
    // The base call must come first, as it reads the start scale that the end scale is derived
    // from. A start of 2 with a factor of 1.5 ends at 3; ScaleTo::update() does the rest.
    ScaleTo::startWithTarget(target);
    m_endX = m_startX * m_factorX;
    m_endY = m_startY * m_factorY;
}

// ---- rotate ------------------------------------------------------------------------

RotateTo* RotateTo::create(float duration, float degrees)
{
    RotateTo* a = makeInterval<RotateTo>(duration);
    a->m_end = degrees;
    return a;
}

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Drops whole turns, so a target at 370 degrees starts from 10.
    m_start = std::fmod(target->getRotation(), 360.f);
    m_diff = std::fmod(m_end - m_start, 360.f);
    // The difference lies between -360 and 360 here; folding it into -180..180 picks the shorter
    // way. From 350 to 10 it is -340, which becomes 20, so the target turns on to 370 and not back
    // through 180.
    if (m_diff > 180.f)
        m_diff -= 360.f;
    if (m_diff < -180.f)
        m_diff += 360.f;
}

void RotateTo::update(float t)
{
    if (m_target)
        m_target->setRotation(m_start + m_diff * t);
}

RotateBy* RotateBy::create(float duration, float degrees)
{
    RotateBy* a = makeInterval<RotateBy>(duration);
    a->m_angle = degrees;
    return a;
}

void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
}

// The angle is not reduced, unlike in RotateTo: 720 makes two full turns, and a negative angle
// turns the other way.
void RotateBy::update(float t)
{
    if (m_target)
        m_target->setRotation(m_start + m_angle * t);
}

// ---- fade --------------------------------------------------------------------------

FadeTo* FadeTo::create(float duration, uint8_t opacity)
{
    FadeTo* a = makeInterval<FadeTo>(duration);
    a->m_to = opacity;
    return a;
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Null when the target has no opacity; update() then does nothing while the duration still
    // runs.
    m_rgba = dynamic_cast<RGBAProtocol*>(target);
    m_from = m_rgba ? m_rgba->getOpacity() : 0.f;
}

void FadeTo::update(float t)
{
    if (m_target && m_rgba)
        m_rgba->setOpacity(clampOpacity(lerp(m_from, m_to, t)));
}

// Fades from the opacity the target has at the start, not from 0. A target that is already opaque
// shows no change.
FadeIn* FadeIn::create(float duration)
{
    FadeIn* a = makeInterval<FadeIn>(duration);
    a->m_to = 255.f;
    return a;
}

FadeOut* FadeOut::create(float duration)
{
    FadeOut* a = makeInterval<FadeOut>(duration);
    a->m_to = 0.f;
    return a;
}

FadeBy* FadeBy::create(float duration, int delta)
{
    FadeBy* a = makeInterval<FadeBy>(duration);
    a->m_delta = delta;
    return a;
}

void FadeBy::startWithTarget(Node* target)
{
    FadeTo::startWithTarget(target);
    // Limiting the end value, and not only the result, spreads the change over the whole duration:
    // 200 plus 100 fades evenly from 200 to 255 and does not reach the limit early.
    m_to = std::clamp(m_from + static_cast<float>(m_delta), 0.f, 255.f);
}

// Has no update of its own; only its duration counts, for example as a gap in a Sequence.
DelayTime* DelayTime::create(float duration) { return makeInterval<DelayTime>(duration); }

// ---- sequence ----------------------------------------------------------------------

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions)
{
    return create(std::vector<FiniteTimeAction*>(actions));
}

// Null entries are skipped. m_starts runs parallel to m_actions and holds the sum of the durations
// before each action: durations 1, 0 and 2 give starts 0, 1 and 1 and a total of 3. The durations
// are read here once, so a child's duration must not change later.
Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions)
{
    auto* s = new Sequence();
    float start = 0.f;
    for (FiniteTimeAction* a : actions) {
        if (!a)
            continue;
        a->retain();
        s->m_actions.push_back(a);
        s->m_starts.push_back(start);
        start += a->getDuration();
    }
    s->initWithDuration(start);
    s->autorelease();
    return s;
}

Sequence::~Sequence()
{
    for (FiniteTimeAction* a : m_actions)
        a->release();
}

// Starts no child yet. update() starts each one when its turn comes, so that it captures the state
// its predecessor left behind.
void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_current = 0;
    m_currentStarted = false;
}

void Sequence::stop()
{
    // Only the current child can be running; those before it were stopped by update() and those
    // after it were not started.
    if (m_current < m_actions.size() && m_currentStarted)
        m_actions[m_current]->stop();
    m_currentStarted = false;
    ActionInterval::stop();
}

// Runs through as many children as the elapsed time covers, so a long frame skips none of them.
// With durations 1, 0 and 2 and t = 0.5, now is 1.5: the first two are brought to their end and
// the third gets (1.5 - 1) / 2 = 0.25.
void Sequence::update(float t)
{
    Node* target = m_target;
    const float now = t * m_duration;
    while (m_current < m_actions.size() && m_target) {
        FiniteTimeAction* a = m_actions[m_current];
        const float start = m_starts[m_current];
        const float d = a->getDuration();
        if (!m_currentStarted) {
            if (now < start && t < 1.f)
                break;
            a->startWithTarget(target);
            m_currentStarted = true;
        }
        // Testing for a zero duration first keeps it out of the division below. At t >= 1 the
        // remaining children are finished whatever the times say, so rounding cannot leave one
        // undone.
        if (d <= 0.f || now >= start + d || t >= 1.f) {
            a->update(1.f);
            a->stop();
            m_currentStarted = false;
            ++m_current;
            continue;
        }
        a->update((now - start) / d);
        break;
    }
}

// ---- spawn -------------------------------------------------------------------------

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions)
{
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions)
{
    auto* s = new Spawn();
    float longest = 0.f;
    for (FiniteTimeAction* a : actions) {
        if (!a)
            continue;
        a->retain();
        s->m_actions.push_back(a);
        // Children of different lengths start together; the shorter ones finish early and are
        // marked in m_finished.
        longest = std::max(longest, a->getDuration());
    }
    s->initWithDuration(longest);
    s->autorelease();
    return s;
}

Spawn::~Spawn()
{
    for (FiniteTimeAction* a : m_actions)
        a->release();
}

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Sizes the flags that update() indexes without a bounds check, and clears those of an earlier
    // run.
    m_finished.assign(m_actions.size(), 0);
    for (FiniteTimeAction* a : m_actions)
        a->startWithTarget(target);
}

void Spawn::stop()
{
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        if (i < m_finished.size() && !m_finished[i]) {
            // Marked before the call, so that a nested stop() does not stop this child again.
            m_finished[i] = 1;
            m_actions[i]->stop();
        }
    }
    ActionInterval::stop();
}

void Spawn::update(float t)
{
    const float now = t * m_duration;
    for (std::size_t i = 0; i < m_actions.size() && m_target; ++i) {
        if (m_finished[i])
            continue;
        FiniteTimeAction* a = m_actions[i];
        const float d = a->getDuration();
        // Turns the common time into the child's own progress. In a spawn of 4 seconds, t = 0.25
        // is 1 second, which is 0.5 for a child of 2 seconds. Instant children get 1 at the first
        // update.
        const float local = (d <= 0.f || t >= 1.f) ? 1.f : std::min(1.f, now / d);
        a->update(local);
        if (local >= 1.f) {
            m_finished[i] = 1;
            a->stop();
        }
    }
}

// ---- repeat ------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times)
{
    if (!action || times == 0)
        return nullptr;
    auto* r = new Repeat();
    r->m_inner = action;
    action->retain();
    r->m_times = times;
    r->initWithDuration(action->getDuration() * static_cast<float>(times));
    r->autorelease();
    return r;
}

Repeat::~Repeat()
{
    if (m_inner)
        m_inner->release();
}

void Repeat::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_completed = 0;
    m_innerStarted = false;
}

void Repeat::stop()
{
    if (m_innerStarted)
        m_inner->stop();
    m_innerStarted = false;
    ActionInterval::stop();
}

// Progress is counted in rounds: with 3 times and t = 0.5, total is 1.5, so one round is completed
// and the next stands at 0.5. The loop finishes all rounds passed since the last update, taking
// each to 1 before it is stopped.
void Repeat::update(float t)
{
    Node* target = m_target;
    // At the end the exact count is used, so rounding cannot lose the last round.
    const float total = t >= 1.f ? static_cast<float>(m_times) : t * static_cast<float>(m_times);
    while (m_completed < m_times && m_target && total >= static_cast<float>(m_completed + 1)) {
        if (!m_innerStarted)
            m_inner->startWithTarget(target);
        m_inner->update(1.f);
        m_inner->stop();
        m_innerStarted = false;
        ++m_completed;
    }
    if (m_completed < m_times && m_target) {
        if (!m_innerStarted) {
            m_inner->startWithTarget(target);
            m_innerStarted = true;
        }
        m_inner->update(total - static_cast<float>(m_completed));
    }
}

RepeatForever* RepeatForever::create(ActionInterval* action)
{
    if (!action)
        return nullptr;
    auto* r = new RepeatForever();
    r->m_inner = action;
    action->retain();
    r->autorelease();
    return r;
}

RepeatForever::~RepeatForever()
{
    if (m_inner)
        m_inner->release();
}

void RepeatForever::startWithTarget(Node* target)
{
    // Skips ActionInterval, as this action has no duration of its own; the child keeps the time.
    Action::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void RepeatForever::stop()
{
    m_inner->stop();
    Action::stop();
}

void RepeatForever::step(float dt)
{
    if (!m_target)
        return;
    m_inner->step(dt);
    // The child's step may have stopped this action, in which case it must not be restarted.
    if (m_inner->isDone() && m_target) {
        // Carry the overshoot into the next round (at most one round per step).
        const float over = std::min(m_inner->getElapsed() - m_inner->getDuration(), m_inner->getDuration());
        // The overshoot is read before the restart, which begins a new run of the child. With a
        // duration of 1 and 1.3 elapsed, 0.3 goes into the next round; with 3.5 elapsed, the 2.5
        // left over is cut to 1.
        m_inner->stop();
        m_inner->startWithTarget(m_target);
        if (over > 0.f)
            m_inner->step(over);
    }
}

}  // namespace eng
