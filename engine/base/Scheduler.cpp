/*
 * Calls per-frame callbacks in priority order and then interval timers, each entry tied to a
 * target pointer that serves only as a key. While update runs, the active lists neither grow nor
 * shrink: new entries go to pending lists and removed ones are only marked. Afterwards the marked
 * entries are purged and the pending ones merged in. Outside an update both happen at once.
 * Callbacks of purged entries are destroyed last, because their destructors may call back into the
 * scheduler.
 */
#include "engine/base/Scheduler.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

// Float steps of 1/60 s add up to slightly less than a whole interval; this keeps such a timer on its frame.
constexpr float kIntervalTolerance = 1e-5f;

} // namespace

Scheduler::Scheduler()
{
    _updates.reserve(64);
    _pendingUpdates.reserve(16);
    _timers.reserve(64);
    _pendingTimers.reserve(16);
    _graveyard.reserve(16);
}

Scheduler::~Scheduler() = default;

// Searches the pending list too, so an entry added during the current update can be found and
// removed before it ever runs. Marked entries count as absent.
Scheduler::UpdateEntry* Scheduler::findUpdate(void* target)
{
    for (auto* list : {&_updates, &_pendingUpdates}) {
        for (UpdateEntry& entry : *list) {
            if (entry.target == target && !entry.removed) {
                return &entry;
            }
        }
    }
    return nullptr;
}

const Scheduler::TimerEntry* Scheduler::findTimer(const std::string& key, void* target) const
{
    for (const auto* list : {&_timers, &_pendingTimers}) {
        for (const TimerEntry& entry : *list) {
            if (entry.target == target && !entry.removed && entry.key == key) {
                return &entry;
            }
        }
    }
    return nullptr;
}

Scheduler::TimerEntry* Scheduler::findTimer(const std::string& key, void* target)
{
    return const_cast<TimerEntry*>(std::as_const(*this).findTimer(key, target));
}

template <class Visit>
void Scheduler::forEachEntry(Visit&& visit)
{
    for (auto* list : {&_updates, &_pendingUpdates}) {
        for (UpdateEntry& entry : *list) {
            visit(entry);
        }
    }
    for (auto* list : {&_timers, &_pendingTimers}) {
        for (TimerEntry& entry : *list) {
            visit(entry);
        }
    }
}

void Scheduler::eraseRemoved()
{
    if (_updating) {
        // A marked entry may be the one being called; it is erased once the update is over.
        _needsCompaction = true;
        return;
    }
    purgeRemoved();
}

void Scheduler::scheduleUpdate(void* target, int priority, std::function<void(float)> callback, bool paused)
{
    // Keeps at most one live update per target: scheduling again replaces the callback, priority
    // and place in the order. An empty callback therefore just unschedules.
    unscheduleUpdate(target);
    if (!callback) {
        return;
    }
    UpdateEntry entry{target, priority, _nextOrder++, std::move(callback), paused, false};
    if (_updating) {
        _pendingUpdates.push_back(std::move(entry));
        return;
    }
    insertUpdate(std::move(entry));
}

void Scheduler::insertUpdate(UpdateEntry&& entry)
{
    auto runsFirst = [](const UpdateEntry& a, const UpdateEntry& b) {
        return a.priority < b.priority || (a.priority == b.priority && a.order < b.order);
    };
    // The order number breaks ties, so equal priorities run in the order they were scheduled.
    // std::move is only a cast here; upper_bound reads the entry before insert moves from it.
    _updates.insert(std::upper_bound(_updates.begin(), _updates.end(), entry, runsFirst), std::move(entry));
}

void Scheduler::unscheduleUpdate(void* target)
{
    if (UpdateEntry* entry = findUpdate(target)) {
        entry->removed = true;
        eraseRemoved();
    }
}

bool Scheduler::isUpdateScheduled(void* target) const
{
    return const_cast<Scheduler*>(this)->findUpdate(target) != nullptr;
}

void Scheduler::schedule(std::function<void(float)> callback, void* target, const std::string& key, float interval,
                         bool paused)
{
    schedule(std::move(callback), target, key, interval, REPEAT_FOREVER, 0.f, paused);
}

void Scheduler::schedule(std::function<void(float)> callback, void* target, const std::string& key, float interval,
                         unsigned repeat, float delay, bool paused)
{
    // For a key that is already live only the interval changes; the callback passed in is dropped,
    // and the delay, repeat count, pause state and elapsed time stay as they were.
    if (TimerEntry* existing = findTimer(key, target)) {
        existing->interval = interval;
        return;
    }
    if (!callback) {
        return;
    }
    // A positive delay replaces the interval for the first call only; with no delay the first call
    // comes after one full interval.
    TimerEntry entry{target, key, std::move(callback), interval, delay, 0.f, repeat, 0, delay > 0.f, paused, false};
    if (_updating) {
        _pendingTimers.push_back(std::move(entry));
    } else {
        _timers.push_back(std::move(entry));
    }
}

void Scheduler::unschedule(const std::string& key, void* target)
{
    if (TimerEntry* entry = findTimer(key, target)) {
        entry->removed = true;
        eraseRemoved();
    }
}

void Scheduler::unscheduleAllForTarget(void* target)
{
    bool any = false;
    forEachEntry([&](auto& entry) {
        if (entry.target == target && !entry.removed) {
            entry.removed = any = true;
        }
    });
    if (any) {
        eraseRemoved();
    }
}

void Scheduler::unscheduleAll()
{
    forEachEntry([](auto& entry) { entry.removed = true; });
    eraseRemoved();
}

bool Scheduler::isScheduled(const std::string& key, void* target) const
{
    return findTimer(key, target) != nullptr;
}

void Scheduler::pauseTarget(void* target)
{
    setTargetPaused(target, true);
}

void Scheduler::resumeTarget(void* target)
{
    setTargetPaused(target, false);
}

// Affects the entries that exist now, pending ones included. An entry scheduled later starts with
// the paused argument it is given.
void Scheduler::setTargetPaused(void* target, bool paused)
{
    forEachEntry([&](auto& entry) {
        if (entry.target == target) {
            entry.paused = paused;
        }
    });
}

bool Scheduler::isTargetPaused(void* target) const
{
    for (const UpdateEntry& entry : _updates) {
        if (entry.target == target && !entry.removed && entry.paused) {
            return true;
        }
    }
    for (const TimerEntry& entry : _timers) {
        if (entry.target == target && !entry.removed && entry.paused) {
            return true;
        }
    }
    return false;
}

void Scheduler::runTimer(TimerEntry& timer, float dt)
{
    timer.elapsed += dt;
    // An interval of zero is due at once, so such a timer fires on every update.
    float due = timer.useDelay ? timer.delay : timer.interval;
    if (timer.elapsed + kIntervalTolerance < due) {
        return;
    }
    // The callback gets the time accumulated since the last call, not the nominal interval. With
    // an interval of 0.5, 0.4 elapsed and a step of 0.25, it receives 0.65 and 0.15 carries over.
    // A step of 2.0 from zero carries only 0.5, so the timer is due again on the next update but
    // does not fire in a long burst.
    float sinceLast = timer.elapsed;
    // The remainder carries over so the rate holds; a frame longer than several intervals fires only once.
    timer.elapsed = due > 0.f ? std::min(timer.elapsed - due, due) : 0.f;
    // The tolerance can fire a timer slightly early, which makes the remainder negative; it must
    // not lengthen the next interval.
    if (timer.elapsed < 0.f) {
        timer.elapsed = 0.f;
    }
    timer.useDelay = false;
    ++timer.timesRun;
    // repeat counts the calls after the first: 0 fires once, 2 fires three times.
    if (timer.repeat != REPEAT_FOREVER && timer.timesRun > timer.repeat) {
        // Marked before the call so the callback may schedule the same key afresh.
        timer.removed = true;
        _needsCompaction = true;
    }
    timer.callback(sinceLast);
}

template <class Entry>
void Scheduler::bury(std::vector<Entry>& list)
{
    // Callbacks are moved out before the entries are erased, so no captured object is destroyed
    // while the vector is shifting its elements.
    for (Entry& entry : list) {
        if (entry.removed && entry.callback) {
            _graveyard.push_back(std::move(entry.callback));
        }
    }
    std::erase_if(list, [](const Entry& e) { return e.removed; });
}

void Scheduler::purgeRemoved()
{
    bury(_updates);
    bury(_pendingUpdates);
    bury(_timers);
    bury(_pendingTimers);
    // A callback may hold the last reference to an object whose destructor unschedules again; the callbacks die
    // only once the lists are whole, and what they unschedule is buried in a fresh graveyard.
    std::vector<std::function<void(float)>> dying;
    // Taking the callbacks into a local leaves _graveyard empty for any nested purge that their
    // destructors start.
    dying.swap(_graveyard);
    dying.clear();
    // Hands the allocated buffer back for reuse, unless something was buried there in the
    // meantime.
    if (_graveyard.empty()) {
        _graveyard.swap(dying);
    }
}

// Runs after the update loops, so an entry scheduled from a callback is first called in the next
// update. Updates are sorted in by priority, while timers are appended in scheduling order.
void Scheduler::mergePending()
{
    for (UpdateEntry& entry : _pendingUpdates) {
        if (entry.removed) {
            continue;
        }
        insertUpdate(std::move(entry));
    }
    _pendingUpdates.clear();
    for (TimerEntry& entry : _pendingTimers) {
        if (!entry.removed) {
            _timers.push_back(std::move(entry));
        }
    }
    _pendingTimers.clear();
}

void Scheduler::update(float dt)
{
    dt *= _timeScale;
    // From here until it is cleared, references into the active lists stay valid whatever the
    // callbacks schedule or unschedule.
    _updating = true;
    // Index loops over lists that do not grow during the update: new entries wait in the pending lists.
    for (std::size_t i = 0; i < _updates.size(); ++i) {
        UpdateEntry& entry = _updates[i];
        if (!entry.removed && !entry.paused) {
            entry.callback(dt);
        }
    }
    for (std::size_t i = 0; i < _timers.size(); ++i) {
        TimerEntry& timer = _timers[i];
        if (!timer.removed && !timer.paused) {
            runTimer(timer, dt);
        }
    }
    // Cleared before the purge, so what dying callbacks schedule or unschedule takes effect
    // directly.
    _updating = false;
    if (_needsCompaction) {
        _needsCompaction = false;
        purgeRemoved();
    }
    mergePending();
}

} // namespace engine
