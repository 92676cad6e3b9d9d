#include "engine/actions/ActionEase.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float HALF_PI = std::numbers::pi_v<float> / 2.f;
constexpr float BACK_OVERSHOOT = 1.70158f;

} // namespace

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
    _inner->update(ease(t));
}

EaseSineIn* EaseSineIn::create(ActionInterval* inner)
{
    return createAndInit<EaseSineIn>(inner);
}

EaseSineIn* EaseSineIn::clone() const
{
    return create(_inner->clone());
}

ActionEase* EaseSineIn::reverse() const
{
    return EaseSineOut::create(_inner->reverse());
}

float EaseSineIn::ease(float t) const
{
    return 1.f - std::cos(t * HALF_PI);
}

EaseSineOut* EaseSineOut::create(ActionInterval* inner)
{
    return createAndInit<EaseSineOut>(inner);
}

EaseSineOut* EaseSineOut::clone() const
{
    return create(_inner->clone());
}

ActionEase* EaseSineOut::reverse() const
{
    return EaseSineIn::create(_inner->reverse());
}

float EaseSineOut::ease(float t) const
{
    return std::sin(t * HALF_PI);
}

EaseBackIn* EaseBackIn::create(ActionInterval* inner)
{
    return createAndInit<EaseBackIn>(inner);
}

EaseBackIn* EaseBackIn::clone() const
{
    return create(_inner->clone());
}

ActionEase* EaseBackIn::reverse() const
{
    return EaseBackOut::create(_inner->reverse());
}

float EaseBackIn::ease(float t) const
{
    return t * t * ((BACK_OVERSHOOT + 1.f) * t - BACK_OVERSHOOT);
}

EaseBackOut* EaseBackOut::create(ActionInterval* inner)
{
    return createAndInit<EaseBackOut>(inner);
}

EaseBackOut* EaseBackOut::clone() const
{
    return create(_inner->clone());
}

ActionEase* EaseBackOut::reverse() const
{
    return EaseBackIn::create(_inner->reverse());
}

float EaseBackOut::ease(float t) const
{
    const float u = t - 1.f;
    return u * u * ((BACK_OVERSHOOT + 1.f) * u + BACK_OVERSHOOT) + 1.f;
}

EaseQuadraticActionIn* EaseQuadraticActionIn::create(ActionInterval* inner)
{
    return createAndInit<EaseQuadraticActionIn>(inner);
}

EaseQuadraticActionIn* EaseQuadraticActionIn::clone() const
{
    return create(_inner->clone());
}

ActionEase* EaseQuadraticActionIn::reverse() const
{
    return EaseQuadraticActionOut::create(_inner->reverse());
}

float EaseQuadraticActionIn::ease(float t) const
{
    return t * t;
}

EaseQuadraticActionOut* EaseQuadraticActionOut::create(ActionInterval* inner)
{
    return createAndInit<EaseQuadraticActionOut>(inner);
}

EaseQuadraticActionOut* EaseQuadraticActionOut::clone() const
{
    return create(_inner->clone());
}

ActionEase* EaseQuadraticActionOut::reverse() const
{
    return EaseQuadraticActionIn::create(_inner->reverse());
}

float EaseQuadraticActionOut::ease(float t) const
{
    return -t * (t - 2.f);
}

} // namespace engine
