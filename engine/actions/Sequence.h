// Runs its parts one after another. Each part owns the share of the sequence's time that its duration gives it;
// parts that a step passes over are started, brought to their end (update 1) and stopped, each once. A sequence
// holding an endless part is endless, and while an endless part is current the sequence steps it with the
// sequence's own last time step instead of updating it with a progress.
#pragma once

#include "engine/actions/ActionInterval.h"

#include <vector>

namespace engine {

class Sequence : public ActionInterval {
public:
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    // Null entries are left out; null when nothing is left.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... More>
    static Sequence* create(FiniteTimeAction* first, More... more)
    {
        return create(std::vector<FiniteTimeAction*>{first, more...});
    }
    ~Sequence() override;
    bool init(const std::vector<FiniteTimeAction*>& actions);

    std::size_t getActionCount() const { return _parts.size(); }
    FiniteTimeAction* getActionAt(std::size_t index) const { return _parts[index]; }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Sequence* clone() const override;
    Sequence* reverse() const override;

private:
    float partProgress(std::size_t index, float t) const;
    // The step an endless part is advanced by when the sequence has no step of its own yet (it is updated by
    // a spawn or a repeat, never stepped): the frame interval.
    float endlessPartStep() const;

    std::vector<FiniteTimeAction*> _parts;
    // Where each part ends, as a share of the whole duration; the last is 1.
    std::vector<float> _ends;
    int _current = -1;
};

} // namespace engine
