/*
 * Runs an inner action under a bent clock: the ease takes its duration from the inner action,
 * keeps the time itself, and hands over only the reshaped progress through update. The inner
 * action's own step is never called here, so starts and stops must be forwarded to it.
 */
#include "engine/actions/ActionEase.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float HALF_PI = std::numbers::pi_v<float> / 2.f;
constexpr float BACK_OVERSHOOT = 1.70158f;

} // namespace

float easeCurve(EaseCurve curve, float t)
{
    switch (curve) {
    case EaseCurve::SineIn:
        return 1.f - std::cos(t * HALF_PI);
    case EaseCurve::SineOut:
        return std::sin(t * HALF_PI);
    case EaseCurve::BackIn:
        // Halfway, 0.25 * (1.35079 - 1.70158) gives about -0.088; BackOut gives 1.088 there.
        return t * t * ((BACK_OVERSHOOT + 1.f) * t - BACK_OVERSHOOT);
    case EaseCurve::BackOut: {
        const float u = t - 1.f;
        return u * u * ((BACK_OVERSHOOT + 1.f) * u + BACK_OVERSHOOT) + 1.f;
    }
    case EaseCurve::QuadraticIn:
        return t * t;
    case EaseCurve::QuadraticOut:
        return -t * (t - 2.f);
    }
    return t;
}

ActionEase::~ActionEase()
{
    if (_inner) {
        _inner->release();
    }
}

bool ActionEase::init(ActionInterval* inner)
{
    if (!inner) {
        return false;
    }
    // This reference is held until the destructor releases it.
    inner->retain();
    _inner = inner;
    return initWithDuration(inner->getDuration());
}

void ActionEase::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void ActionEase::stop()
{
    _inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t)
{
    _inner->update(easeCurve(curve(), t));
}

} // namespace engine
