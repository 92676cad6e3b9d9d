/*
 * Applies a whole effect in one step: step ignores the frame time and calls update with 1, and the
 * updates here ignore that value. Show and Hide reverse into each other, while CallFunc has no
 * opposite and reverses into a copy of itself.
 */
#include "engine/actions/ActionInstant.h"

#include "engine/scene/Node.h"

#include <utility>

namespace engine {

void ActionInstant::step(float)
{
    update(1.f);
}

Show* Show::create()
{
    return createAndInit<Show>();
}

void Show::update(float)
{
    if (_target) {
        _target->setVisible(true);
    }
}

Show* Show::clone() const
{
    return Show::create();
}

ActionInstant* Show::reverse() const
{
    return Hide::create();
}

Hide* Hide::create()
{
    return createAndInit<Hide>();
}

void Hide::update(float)
{
    if (_target) {
        _target->setVisible(false);
    }
}

Hide* Hide::clone() const
{
    return Hide::create();
}

ActionInstant* Hide::reverse() const
{
    return Show::create();
}

CallFunc* CallFunc::create(std::function<void()> function)
{
    return createAndInit<CallFunc>(std::move(function));
}

bool CallFunc::init(std::function<void()> function)
{
    _function = std::move(function);
    return true;
}

void CallFunc::update(float)
{
    if (_function) {
        _function();
    }
}

CallFunc* CallFunc::clone() const
{
    // The copy gets its own function object, but whatever that captured by pointer or reference
    // stays shared.
    return CallFunc::create(_function);
}

CallFunc* CallFunc::reverse() const
{
    return clone();
}

} // namespace engine
