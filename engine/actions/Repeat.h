// Repetition. Repeat runs its inner action a number of times, restarting it for every round and passing it the
// progress within the round; it is never endless. RepeatForever is endless, has the nominal duration
// 9005.359375 s, is driven by steps only (an update with a progress does nothing) and carries the time that
// overshoots the end of a round into the next round.
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// The rounds that one step may run, shared by every repeat that step reaches however deeply they nest: counts up
// to 2^32 come from data, and passing over nested loops in one step must not run the product of their counts.
// The action manager opens a budget for each action it steps; a repeat updated outside any budget opens its own.
// Main thread only, like every action.
class RepeatRoundBudget {
public:
    static constexpr unsigned ROUNDS = 100000;

    RepeatRoundBudget();
    ~RepeatRoundBudget();
    RepeatRoundBudget(const RepeatRoundBudget&) = delete;
    RepeatRoundBudget& operator=(const RepeatRoundBudget&) = delete;

    // Takes one round; false once the open budget is spent.
    static bool take();
    // True only the first time the open budget refuses a round, so that a step says so once.
    static bool firstRefusal();
};

class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;
    bool init(FiniteTimeAction* action, unsigned times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Repeat* clone() const override;
    Repeat* reverse() const override;

private:
    FiniteTimeAction* _inner = nullptr;
    unsigned _times = 0;
    unsigned _rounds = 0;
    bool _innerIsInstant = false;
};

class RepeatForever : public ActionInterval {
public:
    static constexpr float NOMINAL_DURATION = 9005.359375f;

    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;
    bool init(ActionInterval* action);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float t) override;
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;

private:
    ActionInterval* _inner = nullptr;
};

} // namespace engine
