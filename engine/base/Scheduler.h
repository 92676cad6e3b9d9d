// Per-frame callbacks: update callbacks ordered by priority (lower first, then scheduling order) and keyed
// callbacks with an interval, in scheduling order. Scheduling and unscheduling from inside a callback are safe;
// a callback scheduled during an update first runs in the next update.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Scheduler {
public:
    static constexpr unsigned REPEAT_FOREVER = 0xffffffffu;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // One update callback per target; scheduling a target again replaces its callback and priority.
    void scheduleUpdate(void* target, int priority, std::function<void(float)> callback, bool paused = false);
    void unscheduleUpdate(void* target);
    bool isUpdateScheduled(void* target) const;

    // A keyed callback every `interval` seconds (0: every frame). The same key and target again changes the
    // interval of the existing callback and keeps its place in the order.
    void schedule(std::function<void(float)> callback, void* target, const std::string& key, float interval,
                  bool paused);
    // The same, run `repeat` more times after the first (REPEAT_FOREVER: endless), the first time after `delay`.
    void schedule(std::function<void(float)> callback, void* target, const std::string& key, float interval,
                  unsigned repeat, float delay, bool paused);
    void unschedule(const std::string& key, void* target);
    void unscheduleAllForTarget(void* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, void* target) const;

    // Pauses the update and keyed callbacks of the target; callbacks scheduled for it later start as given.
    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target) const;

    // Time scale applied to dt before any callback sees it.
    void setTimeScale(float scale) { _timeScale = scale; }
    float getTimeScale() const { return _timeScale; }

    void update(float dt);

private:
    struct UpdateEntry {
        void* target;
        int priority;
        uint64_t order;
        std::function<void(float)> callback;
        bool paused;
        bool removed;
    };
    struct TimerEntry {
        void* target;
        std::string key;
        std::function<void(float)> callback;
        float interval;
        float delay;
        float elapsed;
        unsigned repeat;
        unsigned timesRun;
        bool useDelay;
        bool paused;
        bool removed;
    };

    UpdateEntry* findUpdate(void* target);
    TimerEntry* findTimer(const std::string& key, void* target);
    const TimerEntry* findTimer(const std::string& key, void* target) const;
    // Keeps the update list ordered by priority, then scheduling order.
    void insertUpdate(UpdateEntry&& entry);
    void mergePending();
    // Erases removed entries; callable at any time outside an update.
    void purgeRemoved();
    // Erases the entries marked removed now, or after the update when one is running.
    void eraseRemoved();
    template <class Entry> void bury(std::vector<Entry>& list);
    template <class Visit> void forEachEntry(Visit&& visit);
    void setTargetPaused(void* target, bool paused);
    void runTimer(TimerEntry& timer, float dt);

    std::vector<UpdateEntry> _updates;
    std::vector<UpdateEntry> _pendingUpdates;
    std::vector<TimerEntry> _timers;
    std::vector<TimerEntry> _pendingTimers;
    std::vector<std::function<void(float)>> _graveyard;
    uint64_t _nextOrder = 0;
    float _timeScale = 1.f;
    bool _updating = false;
    bool _needsCompaction = false;
};

} // namespace engine
