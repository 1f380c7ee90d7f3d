/*
 * Calls targets every frame and on timers as update is ticked. Each target has a Record in
 * m_records with its pause flag, at most one update entry and its timers; m_updates holds the
 * update entries sorted by priority and m_timerTargets the order in which targets' timers run. A
 * tick works on snapshots of shared entries, and whatever leaves the lists is marked removed, so
 * callbacks can change the lists during a tick. Targets are retained only during a call, so they
 * must be unscheduled before they die.
 */
#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/Console.h"

namespace eng {

Scheduler::Scheduler() = default;

Scheduler::~Scheduler()
{
    for (auto& e : m_updates)
        e->removed = true;
    for (auto& [target, rec] : m_records)
        for (auto& t : rec.timers)
            t->removed = true;
}

// The paused argument counts only when the record is new; a target already known keeps its own
// state.
Scheduler::Record& Scheduler::recordFor(Ref* target, bool paused)
{
    auto it = m_records.find(target);
    if (it != m_records.end())
        return it->second;
    Record& rec = m_records[target];
    rec.paused = paused;
    return rec;
}

// A record lives as long as it has an update entry or a timer. Dropping it forgets the pause flag
// too, and references into it become invalid.
void Scheduler::dropRecordIfEmpty(const Ref* target)
{
    auto it = m_records.find(target);
    if (it == m_records.end())
        return;
    if (it->second.update || !it->second.timers.empty())
        return;
    m_records.erase(it);
    m_timerTargets.erase(std::remove(m_timerTargets.begin(), m_timerTargets.end(), target), m_timerTargets.end());
}

// ---- per-frame updates -------------------------------------------------------

void Scheduler::scheduleUpdateForTarget(Ref* target, int priority, bool paused)
{
    if (!target)
        return;
    Record& rec = recordFor(target, paused);
    if (rec.update) {
        if (rec.update->priority == priority)
            return;
        // A new priority needs a new place in the sorted list. The old entry is marked so a
        // running tick skips it; the new one is not in that tick's snapshot and first runs in the
        // next.
        rec.update->removed = true;
        m_updates.erase(std::remove(m_updates.begin(), m_updates.end(), rec.update), m_updates.end());
    }
    auto entry = std::make_shared<UpdateEntry>(UpdateEntry{target, priority, m_nextOrder++});
    rec.update = entry;
    // Lower priorities run first, and upper_bound puts a new entry behind its equals: adding 0 to
    // 0, 0, 5 gives position 2.
    auto pos = std::upper_bound(m_updates.begin(), m_updates.end(), entry,
                                [](const std::shared_ptr<UpdateEntry>& a, const std::shared_ptr<UpdateEntry>& b) {
                                    return a->priority < b->priority;
                                });
    m_updates.insert(pos, entry);
}

void Scheduler::unscheduleUpdateForTarget(const Ref* target)
{
    auto it = m_records.find(target);
    if (it == m_records.end() || !it->second.update)
        return;
    auto entry = it->second.update;
    entry->removed = true;
    it->second.update.reset();
    m_updates.erase(std::remove(m_updates.begin(), m_updates.end(), entry), m_updates.end());
    dropRecordIfEmpty(target);
}

bool Scheduler::isUpdateScheduled(const Ref* target) const
{
    auto it = m_records.find(target);
    return it != m_records.end() && it->second.update;
}

// ---- timers --------------------------------------------------------------------

void Scheduler::addTimer(const std::shared_ptr<TimerEntry>& timer, bool paused)
{
    Record& rec = recordFor(timer->target, paused);
    // A target whose timers are all gone can still be listed when its update entry keeps the
    // record alive. A second listing would advance its timers twice per tick.
    if (rec.timers.empty() &&
        std::find(m_timerTargets.begin(), m_timerTargets.end(), timer->target) == m_timerTargets.end())
        m_timerTargets.push_back(timer->target);
    rec.timers.push_back(timer);
}

std::shared_ptr<Scheduler::TimerEntry> Scheduler::findTimer(const Ref* target, SEL_SCHEDULE selector,
                                                            const std::string* key) const
{
    auto it = m_records.find(target);
    if (it == m_records.end())
        return nullptr;
    for (const auto& t : it->second.timers) {
        // Keys are compared only with timers that have no selector, so an empty key does not match
        // a selector timer.
        if (key ? (!t->selector && t->key == *key) : (t->selector == selector))
            return t;
    }
    return nullptr;
}

void Scheduler::removeTimer(const std::shared_ptr<TimerEntry>& timer)
{
    timer->removed = true;
    auto it = m_records.find(timer->target);
    if (it == m_records.end())
        return;
    auto& timers = it->second.timers;
    timers.erase(std::remove(timers.begin(), timers.end(), timer), timers.end());
    dropRecordIfEmpty(timer->target);
}

// Restarts the timer from zero with negative times raised to 0, so scheduling an existing timer
// again replaces its settings and forgets its progress.
void Scheduler::TimerEntry::reset(float newInterval, unsigned newRepeat, float newDelay)
{
    interval = newInterval > 0.f ? newInterval : 0.f;
    repeat = newRepeat;
    delay = newDelay > 0.f ? newDelay : 0.f;
    timesExecuted = 0;
    elapsed = 0.f;
    useDelay = delay > 0.f;
}

void Scheduler::scheduleSelector(SEL_SCHEDULE selector, Ref* target, float interval, unsigned repeat, float delay,
                                 bool paused)
{
    if (!selector || !target)
        return;
    auto timer = findTimer(target, selector, nullptr);
    const bool isNew = !timer;
    if (isNew) {
        timer = std::make_shared<TimerEntry>();
        timer->target = target;
        timer->selector = selector;
    }
    timer->reset(interval, repeat, delay);
    if (isNew)
        addTimer(timer, paused);
}

void Scheduler::unscheduleSelector(SEL_SCHEDULE selector, const Ref* target)
{
    if (auto timer = findTimer(target, selector, nullptr))
        removeTimer(timer);
}

bool Scheduler::isScheduled(SEL_SCHEDULE selector, const Ref* target) const
{
    return findTimer(target, selector, nullptr) != nullptr;
}

void Scheduler::schedule(Callback callback, Ref* target, const std::string& key, float interval, unsigned repeat,
                         float delay, bool paused)
{
    if (!callback || !target)
        return;
    auto timer = findTimer(target, nullptr, &key);
    const bool isNew = !timer;
    if (isNew) {
        timer = std::make_shared<TimerEntry>();
        timer->target = target;
        timer->key = key;
    }
    timer->callback = std::move(callback);
    timer->reset(interval, repeat, delay);
    if (isNew)
        addTimer(timer, paused);
}

void Scheduler::unschedule(const std::string& key, const Ref* target)
{
    if (auto timer = findTimer(target, nullptr, &key))
        removeTimer(timer);
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const
{
    return findTimer(target, nullptr, &key) != nullptr;
}

// ---- bulk removal and pausing -----------------------------------------------------

void Scheduler::unscheduleAllForTarget(const Ref* target)
{
    auto it = m_records.find(target);
    if (it == m_records.end())
        return;
    for (auto& t : it->second.timers)
        t->removed = true;
    it->second.timers.clear();
    if (it->second.update)
        unscheduleUpdateForTarget(target);  // drops the record
    else
        dropRecordIfEmpty(target);
}

void Scheduler::unscheduleAll()
{
    // Targets are collected first because dropping a record erases it from m_records, which would
    // break a loop over the map.
    std::vector<const Ref*> targets;
    targets.reserve(m_records.size());
    for (auto& [target, rec] : m_records)
        targets.push_back(target);
    for (const Ref* target : targets) {
        auto it = m_records.find(target);
        if (it == m_records.end())
            continue;
        for (auto& t : it->second.timers)
            t->removed = true;
        it->second.timers.clear();
        // Updates at system priority stay scheduled, though the same target's timers go.
        if (it->second.update && it->second.update->priority != kPrioritySystem)
            unscheduleUpdateForTarget(target);
        else
            dropRecordIfEmpty(target);
    }
}

// Pausing has no effect on a target with nothing scheduled, since there is no record to hold the
// flag.
void Scheduler::pauseTarget(const Ref* target)
{
    auto it = m_records.find(target);
    if (it != m_records.end())
        it->second.paused = true;
}

void Scheduler::resumeTarget(const Ref* target)
{
    auto it = m_records.find(target);
    if (it != m_records.end())
        it->second.paused = false;
}

bool Scheduler::isTargetPaused(const Ref* target) const
{
    auto it = m_records.find(target);
    return it != m_records.end() && it->second.paused;
}

// ---- tick ------------------------------------------------------------------------

void Scheduler::advanceTimer(const std::shared_ptr<TimerEntry>& timer, float dt)
{
    // The first call falls due after the delay if there is one, otherwise after one interval; an
    // interval of 0 is due on each tick.
    timer->elapsed += dt;
    float due;
    if (timer->useDelay)
        due = timer->delay;
    else
        due = timer->interval;
    if (timer->elapsed < due)
        return;

    const float passed = timer->elapsed;
    // After a delay the count starts from zero. Otherwise the surplus carries over: with interval
    // 0.5, 0.6 elapsed leaves 0.1, while 2.0 elapsed would leave 1.5 and is cut to 0.4995, so a
    // long frame does not bring a burst of calls.
    if (timer->useDelay) {
        timer->useDelay = false;
        timer->elapsed = 0.f;
    } else if (timer->interval > 0.f) {
        // Keep the remainder so the period does not drift, but never owe more
        // than one call.
        timer->elapsed = std::min(timer->elapsed - timer->interval, timer->interval * 0.999f);
        if (timer->elapsed < 0.f)
            timer->elapsed = 0.f;
    } else {
        timer->elapsed = 0.f;
    }
    ++timer->timesExecuted;

    Ref* target = timer->target;
    // The callback may drop the last outside reference to the target; the matching release comes
    // after removeTimer has looked the target up.
    target->retain();
    if (timer->selector)
        (target->*(timer->selector))(passed);
    else if (timer->callback) {
        Callback cb = timer->callback;  // the entry may be rescheduled inside
        cb(passed);
    }
    // repeat counts the calls after the first: with repeat 2 the counts 1 and 2 pass and the third
    // call removes the timer. A callback that reschedules its own timer has reset the count to 0,
    // so the timer stays.
    if (!timer->removed && timer->repeat != kRepeatForever && timer->timesExecuted > timer->repeat)
        removeTimer(timer);
    target->release();
}

void Scheduler::update(float dt)
{
    // A nested tick would overwrite m_updateSnapshot while the outer one is walking it.
    if (m_ticking) {
        Console::log("Scheduler::update: nested tick ignored");
        return;
    }
    m_ticking = true;
    dt *= m_timeScale;

    // An update scheduled from here on first runs in the next tick, while one removed or paused is
    // skipped at once.
    m_updateSnapshot.assign(m_updates.begin(), m_updates.end());
    for (auto& entry : m_updateSnapshot) {
        if (entry->removed || isTargetPaused(entry->target))
            continue;
        Ref* target = entry->target;
        target->retain();
        target->update(dt);
        target->release();
    }
    m_updateSnapshot.clear();

    // Taken after the updates, so a timer scheduled by an update call is already advanced in this
    // tick; one scheduled by a timer callback waits for the next.
    m_timerSnapshot.clear();
    for (const Ref* target : m_timerTargets) {
        auto it = m_records.find(target);
        if (it == m_records.end())
            continue;
        m_timerSnapshot.insert(m_timerSnapshot.end(), it->second.timers.begin(), it->second.timers.end());
    }
    // Swap out so that a nested schedule during callbacks cannot reallocate it.
    std::vector<std::shared_ptr<TimerEntry>> timers;
    timers.swap(m_timerSnapshot);
    for (auto& timer : timers) {
        if (timer->removed || isTargetPaused(timer->target))
            continue;
        advanceTimer(timer, dt);
    }
    timers.clear();
    m_timerSnapshot.swap(timers);
    m_ticking = false;
}

}  // namespace eng
