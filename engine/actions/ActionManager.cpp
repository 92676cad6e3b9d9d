#include "engine/actions/ActionManager.h"

#include "engine/actions/Action.h"
#include "engine/actions/Repeat.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

// Every running action has a slot. The slots sit in one list in the order the actions were added, which is
// the stepping order, and in their target's list for the per-target queries. A removed slot is only marked
// dead (its target cleared) and leaves the order list when no step is under way, so stepping by index stays
// valid whatever an action does during its own step; dead slots are reused for later actions. Target records,
// the map's nodes and the list of a removed target's actions are kept for reuse too, so a steady stream of nodes
// that run actions and are cleaned up (bullets) allocates nothing once the stores have grown.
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

    using TargetMap = std::unordered_map<const Node*, Target*>;

    std::vector<Slot*> order;
    std::vector<Slot*> spare;
    TargetMap targets;
    std::vector<Target*> spareTargets;
    std::vector<TargetMap::node_type> spareEntries;
    std::vector<Action*> unlinked;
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
        for (Target* target : spareTargets) {
            delete target;
        }
    }

    // The record of a node that has no action yet, entered in the map.
    Target* addTarget(Node* node, bool paused)
    {
        Target* target = nullptr;
        if (spareTargets.empty()) {
            target = new Target();
        } else {
            target = spareTargets.back();
            spareTargets.pop_back();
        }
        target->node = node;
        target->paused = paused;
        if (spareEntries.empty()) {
            targets.emplace(node, target);
        } else {
            TargetMap::node_type entry = std::move(spareEntries.back());
            spareEntries.pop_back();
            entry.key() = node;
            entry.mapped() = target;
            targets.insert(std::move(entry));
        }
        return target;
    }

    // Takes a record out of the map and keeps it, and its map entry, for later targets.
    void removeTarget(Target* target)
    {
        spareEntries.push_back(targets.extract(target->node));
        target->node = nullptr;
        target->slots.clear();
        spareTargets.push_back(target);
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
            removeTarget(target);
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

    // Marks a target's slots dead and appends its actions to the list, for the caller to release.
    void unlink(Target* target, std::vector<Action*>& actions)
    {
        for (Slot* slot : target->slots) {
            actions.push_back(slot->action);
            slot->action = nullptr;
            slot->target = nullptr;
            ++dead;
        }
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
    Impl::Target* record = _impl->find(target);
    if (!record) {
        record = _impl->addTarget(target, paused);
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

void ActionManager::reserve(std::size_t targets, std::size_t actions)
{
    Impl& impl = *_impl;
    impl.order.reserve(actions);
    impl.targets.reserve(targets);
    impl.unlinked.reserve(actions);
    std::size_t slots = impl.order.size() + impl.spare.size();
    for (; slots < actions; ++slots) {
        impl.spare.push_back(new Impl::Slot());
    }
    for (std::size_t records = impl.targets.size() + impl.spareTargets.size(); records < targets; ++records) {
        auto* record = new Impl::Target();
        record->slots.reserve(4);
        impl.spareTargets.push_back(record);
    }
    // Map entries are made for keys that are never nodes (odd addresses) and kept for later targets.
    impl.spareEntries.reserve(targets);
    for (std::size_t entries = impl.targets.size() + impl.spareEntries.size(); entries < targets; ++entries) {
        const auto* key = reinterpret_cast<const Node*>(entries * 2 + 1);
        impl.targets.emplace(key, nullptr);
        impl.spareEntries.push_back(impl.targets.extract(key));
    }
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
    // The releases may run destructors that remove actions again: they find the list taken and use one of their own.
    std::vector<Action*> actions;
    actions.swap(_impl->unlinked);
    _impl->unlink(target, actions);
    _impl->removeTarget(target);
    for (Action* action : actions) {
        action->release();
    }
    node->release();
    actions.clear();
    if (_impl->unlinked.capacity() < actions.capacity()) {
        _impl->unlinked.swap(actions);
    }
}

void ActionManager::removeAllActions()
{
    std::unordered_map<const Node*, Impl::Target*> all;
    all.swap(_impl->targets);
    std::vector<Action*> actions;
    std::vector<Node*> nodes;
    nodes.reserve(all.size());
    for (auto& entry : all) {
        _impl->unlink(entry.second, actions);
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

std::size_t ActionManager::getNumberOfRunningActionsInTargetByTag(const Node* node, int tag) const
{
    const Impl::Target* target = _impl->find(node);
    if (!target) {
        return 0;
    }
    return static_cast<std::size_t>(std::count_if(target->slots.begin(), target->slots.end(),
                                                   [tag](const Impl::Slot* slot) { return slot->action->getTag() == tag; }));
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
