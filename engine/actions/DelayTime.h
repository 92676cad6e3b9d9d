// A wait: an interval action that changes nothing.
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float seconds);
    bool init(float seconds) { return initWithDuration(seconds); }
    void update(float t) override;
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
};

} // namespace engine
