/*
 * Moves a node's x and y scales in a straight line from the values read at start. ScaleTo::update
 * does this for both classes; they differ only in the deltas their startWithTarget leaves behind.
 */
#include "engine/actions/ScaleActions.h"

#include "engine/scene/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float seconds, float scale)
{
    return create(seconds, scale, scale);
}

ScaleTo* ScaleTo::create(float seconds, float scaleX, float scaleY)
{
    return createAndInit<ScaleTo>(seconds, scaleX, scaleY);
}

bool ScaleTo::init(float seconds, float scaleX, float scaleY)
{
    _endX = scaleX;
    _endY = scaleY;
    return initWithDuration(seconds);
}

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
    _deltaX = _endX - _startX;
    _deltaY = _endY - _startY;
}

void ScaleTo::update(float t)
{
    if (_target) {
        _target->setScaleX(_startX + _deltaX * t);
        _target->setScaleY(_startY + _deltaY * t);
    }
}

ScaleTo* ScaleTo::clone() const
{
    return create(_duration, _endX, _endY);
}

ScaleTo* ScaleTo::reverse() const
{
    return nullptr;
}

ScaleBy* ScaleBy::create(float seconds, float factor)
{
    return create(seconds, factor, factor);
}

ScaleBy* ScaleBy::create(float seconds, float factorX, float factorY)
{
    return createAndInit<ScaleBy>(seconds, factorX, factorY);
}

void ScaleBy::startWithTarget(Node* target)
{
    // The base call reads the start scales but also sets deltas that treat the factors as absolute
    // scales, so the deltas are replaced after it. From scale 2 with factor 3 the delta is 2 * 3 -
    // 2 = 4, which ends at 6.
    ScaleTo::startWithTarget(target);
    _deltaX = _startX * _endX - _startX;
    _deltaY = _startY * _endY - _startY;
}

ScaleBy* ScaleBy::clone() const
{
    return create(_duration, _endX, _endY);
}

ScaleBy* ScaleBy::reverse() const
{
    // The inverse factor undoes the scaling: 4 becomes 0.25.
    return create(_duration, 1.f / _endX, 1.f / _endY);
}

} // namespace engine
