/*
 * Blends a progress timer's percentage from its value at the start to a fixed end: from 20 to 80,
 * t = 0.5 sets 50. Both startWithTarget and update check the target's type, so other nodes keep
 * running the action without being changed.
 */
#include "engine/actions/ProgressTo.h"

#include "engine/scene/ProgressTimer.h"

namespace engine {

ProgressTo* ProgressTo::create(float seconds, float percentage)
{
    return createAndInit<ProgressTo>(seconds, percentage);
}

bool ProgressTo::init(float seconds, float percentage)
{
    _to = percentage;
    return initWithDuration(seconds);
}

void ProgressTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (auto* timer = dynamic_cast<ProgressTimer*>(target)) {
        _from = timer->getPercentage();
    }
}

void ProgressTo::update(float t)
{
    if (auto* timer = dynamic_cast<ProgressTimer*>(_target)) {
        timer->setPercentage(_from + (_to - _from) * t);
    }
}

ProgressTo* ProgressTo::clone() const
{
    return create(_duration, _to);
}

ProgressTo* ProgressTo::reverse() const
{
    return nullptr;
}

} // namespace engine
