/*
 * Maps one progress value onto a row of parts. init turns the durations into end shares; update
 * finds the part that owns the progress, starts, finishes and stops the parts crossed on the way,
 * then drives the part it landed on. The index of the current part is the state that start, update
 * and stop share, with -1 for no part running.
 */
#include "engine/actions/Sequence.h"

#include "engine/base/Director.h"

namespace engine {

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second)
{
    return create(std::vector<FiniteTimeAction*>{first, second});
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions)
{
    return createAndInit<Sequence>(actions);
}

Sequence::~Sequence()
{
    for (FiniteTimeAction* part : _parts) {
        part->release();
    }
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions)
{
    float total = 0.f;
    bool endless = false;
    for (FiniteTimeAction* part : actions) {
        if (part) {
            // Each kept part holds one reference, given back in the destructor.
            part->retain();
            _parts.push_back(part);
            total += part->getDuration();
            endless = endless || part->isEndLess();
        }
    }
    if (_parts.empty()) {
        return false;
    }
    float sum = 0.f;
    for (FiniteTimeAction* part : _parts) {
        sum += part->getDuration();
        // Durations 1 and 3 give ends 0.25 and 1. With no duration at all the ends before the last
        // are 0, so the first update at progress 0 already runs through to the last part.
        _ends.push_back(total > 0.f ? sum / total : 0.f);
    }
    // Set outright, so rounding in the sums cannot leave the last end beside 1.
    _ends.back() = 1.f;
    setEndLess(endless);
    return initWithDuration(total);
}

void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _current = -1;
}

void Sequence::stop()
{
    if (_current >= 0) {
        _parts[_current]->stop();
        _current = -1;
    }
    ActionInterval::stop();
}

float Sequence::partProgress(std::size_t index, float t) const
{
    // With ends 0.25 and 1, progress 0.5 is (0.5 - 0.25) / 0.75, a third of the second part. A
    // part without width is simply complete.
    const float begin = index == 0 ? 0.f : _ends[index - 1];
    const float width = _ends[index] - begin;
    return width > 0.f ? (t - begin) / width : 1.f;
}

float Sequence::endlessPartStep() const
{
    if (_hasLastDt) {
        return _lastDt;
    }
    const Director* director = Director::existingInstance();
    return director ? static_cast<float>(director->getAnimationInterval()) : 0.f;
}

void Sequence::update(float t)
{
    const int last = static_cast<int>(_parts.size()) - 1;
    int found = 0;
    // A progress exactly on a boundary belongs to the next part. The search stops at the last
    // part, which therefore also receives any progress above 1.
    while (found < last && t >= _ends[found]) {
        ++found;
    }
    if (found > _current) {
        // Forward: the current part ends, the parts in between run start to end at once.
        if (_current >= 0) {
            _parts[_current]->update(1.f);
            _parts[_current]->stop();
        }
        for (int i = _current + 1; i < found; ++i) {
            _parts[i]->startWithTarget(_target);
            _parts[i]->update(1.f);
            _parts[i]->stop();
        }
        _parts[found]->startWithTarget(_target);
    } else if (found < _current) {
        // Backward (an ease that swings below a boundary): the parts passed go back to their start.
        _parts[_current]->update(0.f);
        _parts[_current]->stop();
        for (int i = _current - 1; i > found; --i) {
            _parts[i]->startWithTarget(_target);
            _parts[i]->update(0.f);
            _parts[i]->stop();
        }
        _parts[found]->startWithTarget(_target);
    } else if (_parts[found]->isDone()) {
        // An instant last part has already run.
        return;
    }
    // Set before the part runs, so that stop() finds it while it is being updated.
    _current = found;
    FiniteTimeAction* part = _parts[found];
    if (part->isEndLess()) {
        part->step(endlessPartStep());
    } else {
        part->update(partProgress(found, t));
    }
}

Sequence* Sequence::clone() const
{
    std::vector<FiniteTimeAction*> parts;
    parts.reserve(_parts.size());
    for (const FiniteTimeAction* part : _parts) {
        parts.push_back(part->clone());
    }
    return create(parts);
}

Sequence* Sequence::reverse() const
{
    std::vector<FiniteTimeAction*> parts;
    parts.reserve(_parts.size());
    for (auto it = _parts.rbegin(); it != _parts.rend(); ++it) {
        // A part that has no reverse gives null here, and init leaves it out.
        parts.push_back((*it)->reverse());
    }
    return create(parts);
}

} // namespace engine
