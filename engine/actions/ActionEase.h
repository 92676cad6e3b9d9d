// Eases: an inner interval action whose progress is reshaped by a curve. Each curve comes as an in and an out
// version, which are each other's reverse.
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;
    bool init(ActionInterval* inner);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    virtual float ease(float t) const = 0;

    ActionInterval* _inner = nullptr;
};

// 1 - cos(t * pi / 2)
class EaseSineIn : public ActionEase {
public:
    static EaseSineIn* create(ActionInterval* inner);
    EaseSineIn* clone() const override;
    ActionEase* reverse() const override;

protected:
    float ease(float t) const override;
};

class EaseSineOut : public ActionEase {
public:
    static EaseSineOut* create(ActionInterval* inner);
    EaseSineOut* clone() const override;
    ActionEase* reverse() const override;

protected:
    float ease(float t) const override;
};

// Pulls back below 0 before it starts: t * t * ((s + 1) * t - s) with s = 1.70158.
class EaseBackIn : public ActionEase {
public:
    static EaseBackIn* create(ActionInterval* inner);
    EaseBackIn* clone() const override;
    ActionEase* reverse() const override;

protected:
    float ease(float t) const override;
};

class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* inner);
    EaseBackOut* clone() const override;
    ActionEase* reverse() const override;

protected:
    float ease(float t) const override;
};

// t * t
class EaseQuadraticActionIn : public ActionEase {
public:
    static EaseQuadraticActionIn* create(ActionInterval* inner);
    EaseQuadraticActionIn* clone() const override;
    ActionEase* reverse() const override;

protected:
    float ease(float t) const override;
};

class EaseQuadraticActionOut : public ActionEase {
public:
    static EaseQuadraticActionOut* create(ActionInterval* inner);
    EaseQuadraticActionOut* clone() const override;
    ActionEase* reverse() const override;

protected:
    float ease(float t) const override;
};

} // namespace engine
