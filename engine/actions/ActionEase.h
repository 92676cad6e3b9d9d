// Eases: an inner interval action whose progress is reshaped by a curve. Each curve comes as an in and an out
// version, which are each other's reverse.
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

enum class EaseCurve {
    SineIn,        // 1 - cos(t * pi / 2)
    SineOut,       // sin(t * pi / 2)
    BackIn,        // pulls back below 0 before it starts: t * t * ((s + 1) * t - s) with s = 1.70158
    BackOut,       // overshoots 1 before it settles
    QuadraticIn,   // t * t
    QuadraticOut,  // t * (2 - t)
};

// The curve's value at progress t.
float easeCurve(EaseCurve curve, float t);

// The in curve of an out curve and the other way round.
constexpr EaseCurve mirrorOf(EaseCurve curve)
{
    switch (curve) {
    case EaseCurve::SineIn: return EaseCurve::SineOut;
    case EaseCurve::SineOut: return EaseCurve::SineIn;
    case EaseCurve::BackIn: return EaseCurve::BackOut;
    case EaseCurve::BackOut: return EaseCurve::BackIn;
    case EaseCurve::QuadraticIn: return EaseCurve::QuadraticOut;
    case EaseCurve::QuadraticOut: return EaseCurve::QuadraticIn;
    }
    return curve;
}

class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;
    bool init(ActionInterval* inner);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    virtual EaseCurve curve() const = 0;

    ActionInterval* _inner = nullptr;
};

template <EaseCurve Curve>
class EaseAction : public ActionEase {
public:
    static EaseAction* create(ActionInterval* inner) { return createAndInit<EaseAction>(inner); }
    EaseAction* clone() const override { return create(_inner->clone()); }
    ActionEase* reverse() const override { return EaseAction<mirrorOf(Curve)>::create(_inner->reverse()); }

protected:
    EaseCurve curve() const override { return Curve; }
};

using EaseSineIn = EaseAction<EaseCurve::SineIn>;
using EaseSineOut = EaseAction<EaseCurve::SineOut>;
using EaseBackIn = EaseAction<EaseCurve::BackIn>;
using EaseBackOut = EaseAction<EaseCurve::BackOut>;
using EaseQuadraticActionIn = EaseAction<EaseCurve::QuadraticIn>;
using EaseQuadraticActionOut = EaseAction<EaseCurve::QuadraticOut>;

} // namespace engine
