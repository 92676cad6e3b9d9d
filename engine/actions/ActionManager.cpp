#include "engine/actions/ActionManager.h"

#include "engine/actions/Action.h"
#include "engine/actions/Repeat.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

#include <unordered_map>

namespace engine {

// Every running action has a slot. The slots sit in one list in the order the actions were added, which is
// the stepping order, and in their target's list for the per-target queries. A removed slot is only marked
// dead (its target cleared) and leaves the order list when no step is under way, so stepping by index stays
// valid whatever an action does during its own step; dead slots are reused for later actions.
struct ActionManager::Impl {
    struct Target;
    struct Slot {
        Action* action = nullptr;
        Target* target = nullptr;
    };
    struct Target {
        Node* node = nullptr;
        bool paused = false;
        std::vector<Slot*> slots;
    };

    std::vector<Slot*> order;
    std::vector<Slot*> spare;
    std::unordered_map<const Node*, Target*> targets;
    std::size_t dead = 0;
    bool updating = false;

    ~Impl()
    {
        for (Slot* slot : order) {
            delete slot;
        }
        for (Slot* slot : spare) {
            delete slot;
        }
    }

    Target* find(const Node* node) const
    {
        auto it = targets.find(node);
        return it == targets.end() ? nullptr : it->second;
    }

    Slot* takeSlot()
    {
        if (spare.empty()) {
            return new Slot();
        }
        Slot* slot = spare.back();
        spare.pop_back();
        return slot;
    }

    void compact()
    {
        std::size_t kept = 0;
        for (Slot* slot : order) {
            if (slot->target) {
                order[kept++] = slot;
            } else {
                spare.push_back(slot);
            }
        }
        order.resize(kept);
        dead = 0;
    }

    // Drops one action of a target, and the target itself when that was its last action. The releases come
    // last, when the lists are consistent again, because they may run destructors that call back in here.
    void detach(Target* target, std::size_t index)
    {
        Slot* slot = target->slots[index];
        target->slots.erase(target->slots.begin() + static_cast<std::ptrdiff_t>(index));
        Action* action = slot->action;
        slot->action = nullptr;
        slot->target = nullptr;
        ++dead;
        Node* node = nullptr;
        if (target->slots.empty()) {
            node = target->node;
            targets.erase(node);
            delete target;
        }
        action->release();
        if (node) {
            node->release();
        }
    }

    void detach(Slot* slot)
    {
        Target* target = slot->target;
        for (std::size_t i = 0; i < target->slots.size(); ++i) {
            if (target->slots[i] == slot) {
                detach(target, i);
                return;
            }
        }
    }

    // Takes a target out of the manager and returns its actions, which the caller releases, then its node.
    std::vector<Action*> unlink(Target* target)
    {
        std::vector<Action*> actions;
        actions.reserve(target->slots.size());
        for (Slot* slot : target->slots) {
            actions.push_back(slot->action);
            slot->action = nullptr;
            slot->target = nullptr;
            ++dead;
        }
        return actions;
    }

    void compactIfIdle()
    {
        if (!updating && dead > 0 && dead * 2 >= order.size()) {
            compact();
        }
    }
};

ActionManager::ActionManager() : _impl(new Impl())
{
}

ActionManager::~ActionManager()
{
    removeAllActions();
    delete _impl;
}

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target) {
        log("ActionManager: an action needs an action and a target (action %p, target %p)",
            static_cast<void*>(action), static_cast<void*>(target));
        return;
    }
    _impl->compactIfIdle();
    Impl::Target*& record = _impl->targets[target];
    if (!record) {
        record = new Impl::Target();
        record->node = target;
        record->paused = paused;
        target->retain();
    }
    Impl::Slot* slot = _impl->takeSlot();
    slot->action = action;
    slot->target = record;
    action->retain();
    record->slots.push_back(slot);
    _impl->order.push_back(slot);
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action)
{
    if (!action) {
        return;
    }
    Impl::Target* target = _impl->find(action->getOriginalTarget());
    if (!target) {
        return;
    }
    for (std::size_t i = 0; i < target->slots.size(); ++i) {
        if (target->slots[i]->action == action) {
            _impl->detach(target, i);
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* node)
{
    Impl::Target* target = _impl->find(node);
    if (!target) {
        return;
    }
    for (std::size_t i = 0; i < target->slots.size(); ++i) {
        if (target->slots[i]->action->getTag() == tag) {
            _impl->detach(target, i);
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* node)
{
    Impl::Target* target = _impl->find(node);
    if (!target) {
        return;
    }
    _impl->targets.erase(node);
    std::vector<Action*> actions = _impl->unlink(target);
    delete target;
    for (Action* action : actions) {
        action->release();
    }
    node->release();
}

void ActionManager::removeAllActions()
{
    std::unordered_map<const Node*, Impl::Target*> all;
    all.swap(_impl->targets);
    std::vector<Action*> actions;
    std::vector<Node*> nodes;
    nodes.reserve(all.size());
    for (auto& entry : all) {
        std::vector<Action*> own = _impl->unlink(entry.second);
        actions.insert(actions.end(), own.begin(), own.end());
        nodes.push_back(entry.second->node);
        delete entry.second;
    }
    for (Action* action : actions) {
        action->release();
    }
    for (Node* node : nodes) {
        node->release();
    }
    _impl->compactIfIdle();
}

Action* ActionManager::getActionByTag(int tag, const Node* node) const
{
    if (const Impl::Target* target = _impl->find(node)) {
        for (const Impl::Slot* slot : target->slots) {
            if (slot->action->getTag() == tag) {
                return slot->action;
            }
        }
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* node) const
{
    const Impl::Target* target = _impl->find(node);
    return target ? target->slots.size() : 0;
}

void ActionManager::pauseTarget(Node* node)
{
    if (Impl::Target* target = _impl->find(node)) {
        target->paused = true;
    }
}

void ActionManager::resumeTarget(Node* node)
{
    if (Impl::Target* target = _impl->find(node)) {
        target->paused = false;
    }
}

PausedTargets ActionManager::pauseAllRunningActions()
{
    PausedTargets paused;
    for (Impl::Slot* slot : _impl->order) {
        Impl::Target* target = slot->target;
        if (target && !target->paused) {
            target->paused = true;
            paused.emplace_back(target->node);
        }
    }
    return paused;
}

void ActionManager::resumeTargets(PausedTargets& targets)
{
    for (const RefPtr<Node>& node : targets) {
        resumeTarget(node.get());
    }
    targets.clear();
}

void ActionManager::update(float dt)
{
    if (_impl->updating) {
        return;
    }
    _impl->updating = true;
    // Actions added during this pass land beyond count and first step in the next frame.
    const std::size_t count = _impl->order.size();
    for (std::size_t i = 0; i < count; ++i) {
        Impl::Slot* slot = _impl->order[i];
        Impl::Target* target = slot->target;
        if (!target || target->paused) {
            continue;
        }
        // Held for the step, so that an action that removes itself or its node can still finish its step.
        Action* action = slot->action;
        Node* node = target->node;
        action->retain();
        node->retain();
        {
            const RepeatRoundBudget budget;
            action->step(dt);
        }
        if (slot->target && action->isDone()) {
            action->stop();
            if (slot->target) {
                _impl->detach(slot);
            }
        }
        node->release();
        action->release();
    }
    _impl->updating = false;
    if (_impl->dead > 0) {
        _impl->compact();
    }
}

} // namespace engine
