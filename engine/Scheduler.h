#pragma once
// The per-frame scheduler. Each tick first calls the per-frame updates in
// priority order (lower numbers first, equal priorities in scheduling order),
// then the timed callbacks in the order their targets were first scheduled.
// Entries may be added or removed from inside any callback: a removed entry is
// not called again (not even later in the same tick), an added one runs from
// the next tick. A target is retained while one of its callbacks runs.
// Main thread only.

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Ref.h"

namespace eng {

class Scheduler : public Ref {
public:
    // Priority of engine-internal updates (the action manager); unscheduleAll keeps them.
    static constexpr int kPrioritySystem = INT_MIN;
    // As `repeat`: fire until unscheduled.
    static constexpr unsigned kRepeatForever = UINT_MAX - 1;
    using Callback = std::function<void(float)>;

    Scheduler();
    ~Scheduler() override;

    // One tick: advances every unpaused entry by dt (scaled by the time scale).
    void update(float dt) override;

    float getTimeScale() const { return m_timeScale; }
    void setTimeScale(float scale) { m_timeScale = scale; }

    // Calls target->update(dt) every tick. Scheduling again changes the priority.
    void scheduleUpdateForTarget(Ref* target, int priority, bool paused);
    void unscheduleUpdateForTarget(const Ref* target);
    bool isUpdateScheduled(const Ref* target) const;

    // Calls (target->*selector)(elapsed) every `interval` seconds (0: every
    // tick), first after `delay` when delay > 0, in all repeat + 1 times (or
    // until unscheduled with kRepeatForever). Scheduling the same selector again
    // restarts it with the new values. At most one call per tick.
    void scheduleSelector(SEL_SCHEDULE selector, Ref* target, float interval, unsigned repeat, float delay,
                          bool paused);
    void unscheduleSelector(SEL_SCHEDULE selector, const Ref* target);
    bool isScheduled(SEL_SCHEDULE selector, const Ref* target) const;

    // The same for a callback named by a key, owned by a target.
    void schedule(Callback callback, Ref* target, const std::string& key, float interval, unsigned repeat, float delay,
                  bool paused);
    void unschedule(const std::string& key, const Ref* target);
    bool isScheduled(const std::string& key, const Ref* target) const;

    // Removes the target's update and timers.
    void unscheduleAllForTarget(const Ref* target);
    // Removes everything but system-priority updates.
    void unscheduleAll();

    // A paused target's update and timers do not advance. The state sticks to
    // the target while it has entries; scheduling gives it the `paused` argument
    // only when it had none.
    void pauseTarget(const Ref* target);
    void resumeTarget(const Ref* target);
    bool isTargetPaused(const Ref* target) const;

private:
    struct UpdateEntry {
        Ref* target;
        int priority;
        uint64_t order;
        bool removed = false;
    };
    struct TimerEntry {
        Ref* target = nullptr;
        SEL_SCHEDULE selector = nullptr;
        std::string key;
        Callback callback;
        float interval = 0.f;
        float delay = 0.f;
        unsigned repeat = kRepeatForever;
        unsigned timesExecuted = 0;
        float elapsed = 0.f;
        bool useDelay = false;
        bool removed = false;

        // Restarts the count with new settings (negative times count as 0).
        void reset(float newInterval, unsigned newRepeat, float newDelay);
    };
    struct Record {
        bool paused = false;
        std::shared_ptr<UpdateEntry> update;
        std::vector<std::shared_ptr<TimerEntry>> timers;
    };

    Record& recordFor(Ref* target, bool paused);
    void dropRecordIfEmpty(const Ref* target);
    void addTimer(const std::shared_ptr<TimerEntry>& timer, bool paused);
    std::shared_ptr<TimerEntry> findTimer(const Ref* target, SEL_SCHEDULE selector, const std::string* key) const;
    void removeTimer(const std::shared_ptr<TimerEntry>& timer);
    void advanceTimer(const std::shared_ptr<TimerEntry>& timer, float dt);

    float m_timeScale = 1.f;
    uint64_t m_nextOrder = 0;
    bool m_ticking = false;
    std::unordered_map<const Ref*, Record> m_records;
    std::vector<std::shared_ptr<UpdateEntry>> m_updates;  // sorted by priority, then order
    std::vector<const Ref*> m_timerTargets;               // first-scheduled order
    std::vector<std::shared_ptr<UpdateEntry>> m_updateSnapshot;
    std::vector<std::shared_ptr<TimerEntry>> m_timerSnapshot;
};

}  // namespace eng
