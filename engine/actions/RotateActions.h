// Turning, in degrees clockwise on screen: by an angle, or to an angle the short way round.
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float seconds, float degrees);
    bool init(float seconds, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

protected:
    float _delta = 0.f;
    float _start = 0.f;
};

// Turns by the short way from the node's angle at the start to the target angle.
class RotateTo : public RotateBy {
public:
    static RotateTo* create(float seconds, float degrees);
    bool init(float seconds, float degrees);

    void startWithTarget(Node* target) override;
    RotateTo* clone() const override;
    // An absolute angle has no reverse: null.
    RotateTo* reverse() const override;

private:
    float _end = 0.f;
};

} // namespace engine
