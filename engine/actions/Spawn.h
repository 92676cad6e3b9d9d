// Runs its parts together; it lasts as long as its longest part. A shorter part is padded with a wait: it reaches
// its end state (update 1) and stops when its own duration is over, and stays stopped until the spawn ends. A
// spawn is never endless and passes progress to its parts, never steps them.
#pragma once

#include "engine/actions/ActionInterval.h"

#include <vector>

namespace engine {

class Spawn : public ActionInterval {
public:
    static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    // Null entries are left out; null when nothing is left.
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... More>
    static Spawn* create(FiniteTimeAction* first, More... more)
    {
        return create(std::vector<FiniteTimeAction*>{first, more...});
    }
    ~Spawn() override;
    bool init(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Spawn* clone() const override;
    Spawn* reverse() const override;

private:
    struct Part {
        FiniteTimeAction* action;
        bool running;
    };
    std::vector<Part> _parts;
    float _longest = 0.f;
};

} // namespace engine
