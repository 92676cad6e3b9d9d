// Runs every action in the order it was started, per target, and survives actions that stop themselves, their
// target or their whole tree, or start new actions, during their own step (new actions first step next frame).
#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

#include <cstddef>
#include <vector>

namespace engine {

class Action;

// Targets held by a pause-all: each stays alive until the list is resumed or dropped, so a node removed while the
// game stands still is never touched through a stale pointer.
using PausedTargets = std::vector<RefPtr<Node>>;

class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Retains the action and the target until the action is done or removed, and starts it on the target.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    // Stops the first action of the target with this tag.
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    std::size_t getNumberOfRunningActionsInTargetByTag(const Node* target, int tag) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    // Pauses every target that has running, unpaused actions and returns exactly those targets.
    PausedTargets pauseAllRunningActions();
    // Resumes the targets and lets go of them: the list is empty afterwards.
    void resumeTargets(PausedTargets& targets);

    // Grows the stores ahead so that up to `targets` nodes running up to `actions` actions in all allocate nothing
    // when they start them (a battle's pools are built before its first frame; its bullets start actions later).
    void reserve(std::size_t targets, std::size_t actions);

    // Steps every running action by dt, in the order the actions were added.
    void update(float dt);

private:
    struct Impl;
    Impl* _impl;
};

} // namespace engine
