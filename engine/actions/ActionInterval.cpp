/*
 * Turns frame times into progress: step passes the result of advance to update, and each start
 * rewinds the elapsed time but keeps the last dt.
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>
#include <cfloat>

namespace engine {

bool ActionInterval::initWithDuration(float seconds)
{
    // advance divides by the duration, so a zero would give 0 / 0 on the first tick.
    _duration = seconds == 0.f ? FLT_EPSILON : seconds;
    _elapsed = 0.f;
    _firstTick = true;
    return true;
}

bool ActionInterval::isDone() const
{
    return !_endLess && _elapsed >= _duration;
}

void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0.f;
    _firstTick = true;
}

float ActionInterval::advance(float dt)
{
    if (_firstTick) {
        _firstTick = false;
    } else {
        _elapsed += dt;
        _lastDt = dt;
        _hasLastDt = true;
    }
    return std::clamp(_elapsed / _duration, 0.f, 1.f);
}

void ActionInterval::step(float dt)
{
    update(advance(dt));
}

} // namespace engine
