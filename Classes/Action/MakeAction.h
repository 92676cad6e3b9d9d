// The create of the game's own timed actions: allocated, initialised and handed to the autorelease pool. Their
// initialisation cannot fail (any duration is taken), so its result is not tested. Owners that start the same kind
// of action again and again keep one and set it up anew.
#pragma once

#include "engine/base/Ref.h"

#include <utility>

template <class T, class... Args>
T* MakeAction(Args&&... args)
{
    auto* action = new T();
    action->initWithDuration(std::forward<Args>(args)...);
    action->autorelease();
    return action;
}

// An action kept from its owner's making, so that even the first use of an owner made ahead of the battle (a pooled
// bullet, a pooled enemy's firing logic) makes none: only the handle holds it, as KeptAction asks.
template <class T>
engine::RefPtr<T> SpareAction()
{
    engine::RefPtr<T> spare(new T());
    spare->release();
    return spare;
}

// The action kept in kept, set up anew with these values when only its keeper holds it (the node it ran on has let
// it go), else a new one kept in its place: an owner used again reuses its action.
template <class T, class... Values>
T* KeptAction(engine::RefPtr<T>& kept, const Values&... values)
{
    if (kept && kept->getReferenceCount() == 1)
        kept->initWithDuration(values...);
    else
        kept = T::create(values...);
    return kept.get();
}
