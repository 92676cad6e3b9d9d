// The base of every timed action (target node, tag, flags, per-frame step, progress update) and the finite-time
// action, which adds a duration and the endless flag: an endless action never reports that it is done.
#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    virtual Action* clone() const = 0;
    virtual Action* reverse() const = 0;
    virtual bool isDone() const;
    // Every start goes through here, also each round of a repeat.
    virtual void startWithTarget(Node* target);
    // The action forgets its target; the manager calls it once the action is done.
    virtual void stop();
    // One frame of dt seconds.
    virtual void step(float dt);
    // Progress from 0 to 1; an ease may pass values outside that range.
    virtual void update(float t);

    Node* getTarget() const { return _target; }
    void setTarget(Node* target) { _target = target; }
    // The node the action was started on; it stays set after stop.
    Node* getOriginalTarget() const { return _originalTarget; }
    void setOriginalTarget(Node* target) { _originalTarget = target; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }
    unsigned getFlags() const { return _flags; }
    void setFlags(unsigned flags) { _flags = flags; }

protected:
    Node* _target = nullptr;
    Node* _originalTarget = nullptr;
    int _tag = INVALID_TAG;
    unsigned _flags = 0;
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }
    void setDuration(float seconds) { _duration = seconds; }
    virtual bool isEndLess() const { return _endLess; }
    void setEndLess(bool endless) { _endLess = endless; }

    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override = 0;

protected:
    float _duration = 0.f;
    bool _endLess = false;
};

} // namespace engine
