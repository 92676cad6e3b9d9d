/*
 * Neither factory adds setup of its own: construction and init are both left to createAndInit.
 */
#include "engine/input/EventListener.h"

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create()
{
    return createAndInit<EventListenerTouchOneByOne>();
}

EventListenerKeyboard* EventListenerKeyboard::create()
{
    return createAndInit<EventListenerKeyboard>();
}

} // namespace engine
