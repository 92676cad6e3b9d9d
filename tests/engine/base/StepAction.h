// An endless test action that hands every step to a callback.
#pragma once

#include "engine/actions/Action.h"

#include <functional>

namespace engine_test {

class StepAction : public engine::Action {
public:
    static StepAction* create(std::function<void(float)> onStep)
    {
        auto* action = new StepAction();
        action->_onStep = std::move(onStep);
        action->autorelease();
        return action;
    }
    // The copy gets its own callback object, but whatever that callback captured by reference is
    // shared with the original.
    StepAction* clone() const override { return create(_onStep); }
    StepAction* reverse() const override { return create(_onStep); }
    // Never finishes by itself, so it keeps stepping until something else stops it.
    bool isDone() const override { return false; }
    // The callback must not be empty, since calling an empty std::function throws.
    void step(float dt) override { _onStep(dt); }

private:
    std::function<void(float)> _onStep;
};

} // namespace engine_test
