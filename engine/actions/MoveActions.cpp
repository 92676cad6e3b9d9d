/*
 * Moves a node along a straight offset while keeping shifts made by others. MoveBy remembers the
 * position it last set and moves its start by any difference it finds. MoveTo reuses this, working
 * out its offset at each start.
 */
#include "engine/actions/MoveActions.h"

#include "engine/scene/Node.h"

namespace engine {

MoveBy* MoveBy::create(float seconds, const Vec2& delta)
{
    return createAndInit<MoveBy>(seconds, delta);
}

bool MoveBy::init(float seconds, const Vec2& delta)
{
    _delta = delta;
    return initWithDuration(seconds);
}

void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
    _previous = _start;
}

void MoveBy::update(float t)
{
    if (!_target) {
        return;
    }
    // For a move of 10 from 0, t = 0.5 sets 5; if something pushes the node to 8, the start
    // becomes 3 and the move ends at 13.
    _start += _target->getPosition() - _previous;
    const Vec2 next = _start + _delta * t;
    _target->setPosition(next);
    _previous = next;
}

MoveBy* MoveBy::clone() const
{
    return create(_duration, _delta);
}

MoveBy* MoveBy::reverse() const
{
    return create(_duration, -_delta);
}

MoveTo* MoveTo::create(float seconds, const Vec2& position)
{
    return createAndInit<MoveTo>(seconds, position);
}

bool MoveTo::init(float seconds, const Vec2& position)
{
    _end = position;
    // The offset stays zero until startWithTarget knows the node's position.
    return MoveBy::init(seconds, Vec2());
}

void MoveTo::startWithTarget(Node* target)
{
    MoveBy::startWithTarget(target);
    _delta = _end - _start;
}

MoveTo* MoveTo::clone() const
{
    return create(_duration, _end);
}

MoveTo* MoveTo::reverse() const
{
    return nullptr;
}

} // namespace engine
