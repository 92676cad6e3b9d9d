/*
 * Starts all parts on the same target and, at each update, rescales the spawn's progress to each
 * part's own duration. A running flag per part keeps update and stop from touching a part that has
 * already finished; only startWithTarget sets it again.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

namespace engine {

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second)
{
    return create(std::vector<FiniteTimeAction*>{first, second});
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions)
{
    return createAndInit<Spawn>(actions);
}

Spawn::~Spawn()
{
    for (Part& part : _parts) {
        part.action->release();
    }
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions)
{
    for (FiniteTimeAction* action : actions) {
        if (action) {
            action->retain();
            _parts.push_back({action, false});
            // Must be complete before initWithDuration, and update scales by it later.
            _longest = std::max(_longest, action->getDuration());
        }
    }
    return !_parts.empty() && initWithDuration(_longest);
}

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    for (Part& part : _parts) {
        part.action->startWithTarget(target);
        part.running = true;
    }
}

void Spawn::stop()
{
    for (Part& part : _parts) {
        if (part.running) {
            // Cleared before the call, so a stop() that comes back here from the part does not
            // stop it twice.
            part.running = false;
            part.action->stop();
        }
    }
    ActionInterval::stop();
}

void Spawn::update(float t)
{
    for (Part& part : _parts) {
        if (!part.running) {
            continue;
        }
        const float duration = part.action->getDuration();
        // The test for a duration above 0 matters when all parts are instants: the longest is then
        // 0 too, and they would be updated again and again instead of once.
        if (duration > 0.f && duration >= _longest) {
            // The longest parts take the spawn's own progress, overshoot of an ease included.
            part.action->update(t);
            continue;
        }
        // A part without duration (an instant) runs once, on the first update.
        const float local = duration > 0.f ? t * _longest / duration : 1.f;
        if (local < 1.f) {
            part.action->update(local);
        } else {
            part.action->update(1.f);
            part.running = false;
            part.action->stop();
        }
    }
}

Spawn* Spawn::clone() const
{
    std::vector<FiniteTimeAction*> actions;
    actions.reserve(_parts.size());
    for (const Part& part : _parts) {
        actions.push_back(part.action->clone());
    }
    return create(actions);
}

Spawn* Spawn::reverse() const
{
    std::vector<FiniteTimeAction*> actions;
    actions.reserve(_parts.size());
    for (const Part& part : _parts) {
        // Null for a part without a reverse; init skips it.
        actions.push_back(part.action->reverse());
    }
    return create(actions);
}

} // namespace engine
