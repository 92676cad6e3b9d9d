// Repetition. Repeat runs its inner action a number of times, restarting it for every round and passing it the
// progress within the round; it is never endless. RepeatForever is endless, has the nominal duration
// 9005.359375 s, is driven by steps only (an update with a progress does nothing) and carries the time that
// overshoots the end of a round into the next round.
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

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
