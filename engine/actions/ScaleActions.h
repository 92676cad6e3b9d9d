// Scaling: to given x and y scales, or by factors of the scales at the start.
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float seconds, float scale);
    static ScaleTo* create(float seconds, float scaleX, float scaleY);
    bool init(float seconds, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;
    // An absolute scale has no reverse: null.
    ScaleTo* reverse() const override;

protected:
    float _endX = 1.f;
    float _endY = 1.f;
    float _startX = 1.f;
    float _startY = 1.f;
    float _deltaX = 0.f;
    float _deltaY = 0.f;
};

class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float seconds, float factor);
    static ScaleBy* create(float seconds, float factorX, float factorY);

    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;
};

} // namespace engine
