// The interval action: an action that runs for its duration, keeps its elapsed time and the last time step it
// was stepped with, and can be moved forward in time with changeElapsed.
#pragma once

#include "engine/actions/Action.h"

namespace engine {

class ActionInterval : public FiniteTimeAction {
public:
    // A duration of 0 becomes the smallest positive float step, so the action ends on the step after its start.
    bool initWithDuration(float seconds);

    float getElapsed() const { return _elapsed; }
    // Adds seconds to the elapsed time; the next step computes its progress from the new time.
    void changeElapsed(float seconds) { _elapsed += seconds; }
    // The dt of the last step; a first tick does not set it, so it is 0 until the action has run two steps.
    float getLastDt() const { return _lastDt; }
    bool hasLastDt() const { return _hasLastDt; }

    // Done once the elapsed time reaches the duration, unless the action is endless.
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;

    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override = 0;

protected:
    // The time keeping of one step: the first tick stays at the elapsed time, later ones add dt and keep it.
    // Returns the progress, elapsed over duration within [0, 1].
    float advance(float dt);

    float _elapsed = 0.f;
    bool _firstTick = true;
    float _lastDt = 0.f;
    bool _hasLastDt = false;
};

} // namespace engine
