// Instant actions: done as soon as they run, with no duration. Show and Hide set the target's visibility;
// CallFunc calls a function.
#pragma once

#include "engine/actions/Action.h"

#include <functional>

namespace engine {

class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return true; }
    // An instant runs its whole effect on its one step.
    void step(float dt) override;

    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override = 0;
};

class Show : public ActionInstant {
public:
    static Show* create();
    bool init() { return true; }
    void update(float t) override;
    Show* clone() const override;
    ActionInstant* reverse() const override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    bool init() { return true; }
    void update(float t) override;
    Hide* clone() const override;
    ActionInstant* reverse() const override;
};

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    bool init(std::function<void()> function);
    // Calls the function on every update; a sequence updates a passed call once.
    void update(float t) override;
    CallFunc* clone() const override;
    CallFunc* reverse() const override;

private:
    std::function<void()> _function;
};

} // namespace engine
