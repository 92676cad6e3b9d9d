// Moves a progress timer's percentage from its value at the start to a target over the duration.
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float seconds, float percentage);
    bool init(float seconds, float percentage);

    // A target that is not a progress timer is left alone.
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ProgressTo* clone() const override;
    // An absolute target has no reverse: null.
    ProgressTo* reverse() const override;

private:
    float _to = 0.f;
    float _from = 0.f;
};

} // namespace engine
