/*
 * Turns a node by setting its angle to the start angle plus a delta scaled by the progress.
 * RotateBy gets its delta at init; RotateTo works it out at start and then reuses RotateBy's
 * update, so startWithTarget has to run before the first update.
 */
#include "engine/actions/RotateActions.h"

#include "engine/scene/Node.h"

#include <cmath>

namespace engine {

RotateBy* RotateBy::create(float seconds, float degrees)
{
    return createAndInit<RotateBy>(seconds, degrees);
}

bool RotateBy::init(float seconds, float degrees)
{
    _delta = degrees;
    return initWithDuration(seconds);
}

void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _start = target->getRotation();
}

void RotateBy::update(float t)
{
    if (_target) {
        _target->setRotation(_start + _delta * t);
    }
}

RotateBy* RotateBy::clone() const
{
    return create(_duration, _delta);
}

RotateBy* RotateBy::reverse() const
{
    return create(_duration, -_delta);
}

RotateTo* RotateTo::create(float seconds, float degrees)
{
    return createAndInit<RotateTo>(seconds, degrees);
}

bool RotateTo::init(float seconds, float degrees)
{
    _end = degrees;
    // The 0 is a placeholder delta, replaced at start once the node's angle is known.
    return RotateBy::init(seconds, 0.f);
}

void RotateTo::startWithTarget(Node* target)
{
    RotateBy::startWithTarget(target);
    _start = std::fmod(_start, 360.f);
    // From 350 to 10 the difference is -340, so 360 is added and the node turns 20 forward, ending
    // at 370.
    _delta = _end - _start;
    if (_delta > 180.f) {
        _delta -= 360.f;
    } else if (_delta < -180.f) {
        _delta += 360.f;
    }
}

RotateTo* RotateTo::clone() const
{
    return create(_duration, _end);
}

RotateTo* RotateTo::reverse() const
{
    return nullptr;
}

} // namespace engine
