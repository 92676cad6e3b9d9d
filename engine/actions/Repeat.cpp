/*
 * Runs an inner action again and again, a fixed number of times or without end. Repeat maps its
 * own t to whole rounds plus a fraction and drives the inner action through update, while
 * RepeatForever steps it with real time and restarts it when done. Both retain the inner action
 * from init to destruction. A budget shared by nested Repeats limits how many rounds one step may
 * run.
 */
#include "engine/actions/Repeat.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct OpenBudget {
    unsigned depth = 0;
    unsigned left = 0;
    bool refused = false;
};

OpenBudget s_budget;

} // namespace

RepeatRoundBudget::RepeatRoundBudget()
{
    // Only the outermost scope refills the budget. Nested Repeats draw on the same rounds, as
    // their counts would otherwise multiply: 1000 times 1000 is a million rounds in one step.
    if (s_budget.depth++ == 0) {
        s_budget.left = ROUNDS;
        s_budget.refused = false;
    }
}

RepeatRoundBudget::~RepeatRoundBudget()
{
    --s_budget.depth;
}

bool RepeatRoundBudget::take()
{
    if (s_budget.left == 0) {
        return false;
    }
    --s_budget.left;
    return true;
}

bool RepeatRoundBudget::firstRefusal()
{
    const bool first = !s_budget.refused;
    s_budget.refused = true;
    return first;
}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times)
{
    return createAndInit<Repeat>(action, times);
}

Repeat::~Repeat()
{
    if (_inner) {
        _inner->release();
    }
}

bool Repeat::init(FiniteTimeAction* action, unsigned times)
{
    if (!action) {
        return false;
    }
    action->retain();
    _inner = action;
    _times = times;
    _innerIsInstant = dynamic_cast<ActionInstant*>(action) != nullptr;
    return initWithDuration(action->getDuration() * static_cast<float>(times));
}

void Repeat::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _rounds = 0;
    // With zero times the inner action is never started, and stop, finding no round left, does not
    // stop it either.
    if (_times > 0) {
        _inner->startWithTarget(target);
    }
}

void Repeat::stop()
{
    // While rounds remain the inner action is started and needs its stop; after the last round
    // update has already stopped it.
    if (_rounds < _times) {
        _inner->stop();
        _rounds = _times;
    }
    ActionInterval::stop();
}

void Repeat::update(float t)
{
    if (_rounds >= _times) {
        return;
    }
    // Inside a manager step this only nests in the open budget; an update from elsewhere gets a
    // full one of its own.
    const RepeatRoundBudget budget;
    const double progress = static_cast<double>(t) * _times;
    // Three times at t = 0.5 gives progress 1.5: one round is completed and the next is updated to
    // 0.5. From t = 1 the count is taken exactly, so rounding cannot lose the last round.
    const unsigned reached =
        t >= 1.f ? _times : static_cast<unsigned>(std::clamp(progress, 0.0, static_cast<double>(_times)));
    // Past the step's budget the rest of the rounds count as done without running them.
    while (_rounds < reached) {
        if (!RepeatRoundBudget::take()) {
            if (RepeatRoundBudget::firstRefusal()) {
                logTagged("actions", "Repeat: one step ran its %u rounds; %u more of this loop count as done",
                          RepeatRoundBudget::ROUNDS, reached - _rounds);
            }
            // Keeps the fraction below right: at progress 500.25 with the budget spent after 200
            // rounds, counting 500 leaves 0.25 for the current round.
            _rounds = reached;
            if (_rounds < _times) {
                _inner->startWithTarget(_target);
            }
            break;
        }
        // Each round reaches its exact end before the restart, so a MoveBy starts its next round
        // from where this one finished.
        _inner->update(1.f);
        _inner->stop();
        ++_rounds;
        if (_rounds < _times) {
            _inner->startWithTarget(_target);
        }
    }
    // An instant has nothing between its start and its end.
    if (_rounds < _times && !_innerIsInstant) {
        _inner->update(static_cast<float>(progress - _rounds));
    }
}

Repeat* Repeat::clone() const
{
    return create(_inner->clone(), _times);
}

Repeat* Repeat::reverse() const
{
    // An inner action without a reverse, such as MoveTo, passes null here, which init refuses.
    return create(_inner->reverse(), _times);
}

RepeatForever* RepeatForever::create(ActionInterval* action)
{
    return createAndInit<RepeatForever>(action);
}

RepeatForever::~RepeatForever()
{
    if (_inner) {
        _inner->release();
    }
}

bool RepeatForever::init(ActionInterval* action)
{
    if (!action) {
        return false;
    }
    action->retain();
    _inner = action;
    setEndLess(true);
    return initWithDuration(NOMINAL_DURATION);
}

void RepeatForever::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void RepeatForever::stop()
{
    _inner->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt)
{
    advance(dt);
    _inner->step(dt);
    if (!_inner->isDone()) {
        return;
    }
    // One restart per frame: what is left beyond a whole round (a frame longer than the round) is dropped.
    const float roundLength = _inner->getDuration();
    // Carries the extra time into the next round to keep the rhythm: a 0.5 second round at 0.6
    // elapsed passes on 0.1. At 1.3 the overshoot of 0.8 is cut to 0.3.
    float overshoot = _inner->getElapsed() - roundLength;
    if (overshoot > roundLength) {
        overshoot = std::fmod(overshoot, roundLength);
    }
    _inner->stop();
    _inner->startWithTarget(_target);
    _inner->step(0.f);
    _inner->step(overshoot);
}

// Empty because step drives the inner action directly, not through a share of this action's
// duration.
void RepeatForever::update(float)
{
}

RepeatForever* RepeatForever::clone() const
{
    return create(_inner->clone());
}

RepeatForever* RepeatForever::reverse() const
{
    return create(_inner->reverse());
}

} // namespace engine
