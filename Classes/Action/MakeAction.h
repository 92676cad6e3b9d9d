// The create of the game's own timed actions: allocated, initialised and handed to the autorelease pool. Their
// initialisation cannot fail (any duration is taken), so its result is not tested.
#pragma once

#include <utility>

template <class T, class... Args>
T* MakeAction(Args&&... args)
{
    auto* action = new T();
    action->initWithDuration(std::forward<Args>(args)...);
    action->autorelease();
    return action;
}
