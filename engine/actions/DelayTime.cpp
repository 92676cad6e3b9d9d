/*
 * Lets time pass without touching the target; with no direction to it, its reverse is simply a
 * copy.
 */
#include "engine/actions/DelayTime.h"

namespace engine {

DelayTime* DelayTime::create(float seconds)
{
    return createAndInit<DelayTime>(seconds);
}

void DelayTime::update(float)
{
}

DelayTime* DelayTime::clone() const
{
    return create(_duration);
}

DelayTime* DelayTime::reverse() const
{
    return clone();
}

} // namespace engine
