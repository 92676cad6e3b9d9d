/*
 * Keeps a touch's three points in step, so that getDelta is zero until the first moveTo.
 */
#include "engine/input/Touch.h"

namespace engine {

void Touch::setTouchInfo(int id, const Vec2& location)
{
    _id = id;
    _location = _previousLocation = _startLocation = location;
}

void Touch::moveTo(const Vec2& location)
{
    _previousLocation = _location;
    _location = location;
}

} // namespace engine
