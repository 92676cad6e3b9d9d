// Turning, in degrees clockwise on screen: to an angle the short way round, or by an angle.
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float seconds, float degrees);
    bool init(float seconds, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;
    // An absolute angle has no reverse: null.
    RotateTo* reverse() const override;

private:
    float _end = 0.f;
    float _start = 0.f;
    float _delta = 0.f;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float seconds, float degrees);
    bool init(float seconds, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

private:
    float _delta = 0.f;
    float _start = 0.f;
};

} // namespace engine
