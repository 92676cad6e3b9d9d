/*
 * Queues touch and key input and hands it to listeners once dispatchQueuedEvents runs. For a new
 * touch or a key, the listeners are gathered into an ordered list: negative fixed priorities, then
 * scene nodes from the topmost down, then positive priorities. Those that claim a new touch are
 * remembered with it, and its later moves and end go to them alone. A depth count is raised while
 * callbacks run; removal meanwhile only marks a listener, and the purge after the dispatch drops
 * the references.
 */
#include "engine/input/EventDispatcher.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace engine {

namespace {

// A node counts as visible only if it and its whole parent chain are, since hiding a parent leaves
// the child's own flag unchanged.
bool visibleUpTheTree(const Node* node)
{
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

// Climbs from the node towards the root, so the cost is the depth of the node and not the size of
// the ancestor's subtree. A null ancestor matches nothing.
bool isDescendantOrSelf(const Node* node, const Node* ancestor)
{
    for (; node; node = node->getParent()) {
        if (node == ancestor) {
            return true;
        }
    }
    return false;
}

// Keeps a dispatch depth count that survives early returns.
class DepthGuard {
public:
    explicit DepthGuard(int& depth) : _depth(depth) { ++_depth; }
    ~DepthGuard() { --_depth; }
    // A copy would lower the count a second time, and a purge could then run in the middle of a
    // dispatch.
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    int& _depth;
};

} // namespace

EventDispatcher::EventDispatcher()
{
    _listeners.reserve(32);
    _queue.reserve(32);
    _dispatching.reserve(32);
    // Slot 0 must exist even before the first dispatch, because purgeRemoved uses it as its work
    // list; gathered listeners use the slots from 1 up.
    _orderedByDepth.resize(4);
    for (auto& list : _orderedByDepth) {
        list.reserve(32);
    }
}

EventDispatcher::~EventDispatcher()
{
    for (ActiveTouch& active : _touches) {
        active.touch->release();
    }
    for (EventListener* listener : _listeners) {
        listener->_registered = false;
        listener->release();
    }
}

// Shared first step of both ways to add. The false result matters: it keeps the callers from
// overwriting the node or priority of a listener that is already registered.
bool EventDispatcher::addListener(EventListener* listener)
{
    if (!listener) {
        log("EventDispatcher: null listener refused");
        return false;
    }
    if (listener->_registered) {
        log("EventDispatcher: a listener can be added only once");
        return false;
    }
    // The dispatcher holds its own reference from here until the purge or its destructor releases
    // it.
    listener->retain();
    listener->_registered = true;
    // A listener may be added again after a removal, so flags left from its earlier use are reset.
    listener->_removed = false;
    listener->_paused = false;
    listener->_order = _nextOrder++;
    _listeners.push_back(listener);
    return true;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node)
{
    if (!node) {
        log("EventDispatcher: scene-graph listener without a node refused");
        return;
    }
    if (addListener(listener)) {
        // A set node is what marks a listener as belonging to the scene graph; the priority of 0
        // keeps it out of both fixed groups.
        listener->_node = node;
        listener->_fixedPriority = 0;
    }
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority)
{
    if (fixedPriority == 0) {
        log("EventDispatcher: fixed priority 0 is kept for scene-graph listeners; refused");
        return;
    }
    if (addListener(listener)) {
        listener->_node = nullptr;
        listener->_fixedPriority = fixedPriority;
    }
}

// Only flags change here, so this may be called while _listeners or an ordered list is being
// walked. The pointer stays in the lists and the reference is kept until purgeRemoved runs.
void EventDispatcher::markRemoved(EventListener* listener)
{
    listener->_removed = true;
    listener->_registered = false;
    _needsPurge = true;
}

void EventDispatcher::removeEventListener(EventListener* listener)
{
    if (!listener || !listener->_registered) {
        return;
    }
    markRemoved(listener);
    purgeRemoved();
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive)
{
    if (!node) {
        return;
    }
    for (EventListener* listener : _listeners) {
        if (isForTarget(listener, node, recursive)) {
            markRemoved(listener);
        }
    }
    purgeRemoved();
}

void EventDispatcher::removeAllEventListeners()
{
    for (EventListener* listener : _listeners) {
        if (!listener->_removed) {
            markRemoved(listener);
        }
    }
    purgeRemoved();
}

void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive)
{
    setPausedForTarget(node, recursive, true);
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive)
{
    setPausedForTarget(node, recursive, false);
}

void EventDispatcher::setPausedForTarget(Node* node, bool recursive, bool paused)
{
    // Only listeners registered now are touched; one added to the node later starts unpaused.
    for (EventListener* listener : _listeners) {
        if (isForTarget(listener, node, recursive)) {
            listener->_paused = paused;
        }
    }
}

bool EventDispatcher::isForTarget(const EventListener* listener, const Node* node, bool recursive)
{
    // Only the listener's own flags and the node address are compared: the node may be mid-destruction.
    if (listener->_removed || !listener->_node) {
        return false;
    }
    return listener->_node == node || (recursive && isDescendantOrSelf(listener->_node, node));
}

bool EventDispatcher::hasEventListener(const EventListener* listener) const
{
    return listener && listener->_registered;
}

// Listeners marked during a dispatch stay in _listeners until the purge, so the size of the list
// could be too high.
std::size_t EventDispatcher::getListenerCount() const
{
    return std::size_t(std::count_if(_listeners.begin(), _listeners.end(),
                                     [](const EventListener* l) { return !l->_removed; }));
}

void EventDispatcher::purgeRemoved()
{
    // During a dispatch the lists being walked must stay put; the purge waits until it is over.
    while (_dispatchDepth == 0 && _needsPurge) {
        // Cleared before the releases below, so a removal made by a destructor sets it again and
        // brings another round.
        _needsPurge = false;
        // Touches keep plain pointers without a reference of their own, so these must go before
        // the listeners are released.
        for (ActiveTouch& active : _touches) {
            std::erase_if(active.claimers, [](const EventListener* l) { return l->_removed; });
        }
        std::vector<EventListener*>& dying = _orderedByDepth[0];
        dying.clear();
        for (EventListener* listener : _listeners) {
            if (listener->_removed) {
                dying.push_back(listener);
            }
        }
        std::erase_if(_listeners, [](const EventListener* l) { return l->_removed; });
        // A listener's callbacks may own nodes whose destructors remove more listeners: those wait for the next
        // round of this loop, so the list being released here stays whole.
        DepthGuard guard(_dispatchDepth);
        for (EventListener* listener : dying) {
            // Someone else may still hold a reference to the listener; it must not keep pointing
            // to a node that may soon be gone.
            listener->_node = nullptr;
            listener->release();
        }
        dying.clear();
    }
}

// Asked right before each call and not while gathering, because an earlier callback for the same
// event may have removed, paused or disabled the listener, or hidden its node.
bool EventDispatcher::isUsable(const EventListener* listener) const
{
    if (listener->_removed || !listener->_registered || !listener->_enabled || listener->_paused) {
        return false;
    }
    const Node* node = listener->_node;
    return !node || (node->isRunning() && visibleUpTheTree(node));
}

// Appends listeners in drawing order: children with negative z, the node itself, then the other
// children. This relies on children being sorted by z, as the first loop stops at the first
// non-negative one. A hidden node cuts off its whole subtree.
void EventDispatcher::collectSceneGraph(Node* node, EventListener::Type type, std::vector<EventListener*>& out) const
{
    if (!node->isVisible()) {
        return;
    }
    const auto& children = node->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        collectSceneGraph(children[i], type, out);
    }
    for (EventListener* listener : _listeners) {
        if (listener->_node == node && listener->_type == type && !listener->_removed) {
            out.push_back(listener);
        }
    }
    for (; i < children.size(); ++i) {
        collectSceneGraph(children[i], type, out);
    }
}

// Builds the calling order for one event. With fixed priorities 3, -1 and -5 and one node
// listener, the result is -5, -1, the node, 3. Equal priorities keep the order of adding.
// Listeners added by a callback are not in this list and first take part in a later event.
std::vector<EventListener*>& EventDispatcher::collectOrdered(EventListener::Type type)
{
    if (std::size_t(_dispatchDepth) >= _orderedByDepth.size()) {
        _orderedByDepth.resize(std::size_t(_dispatchDepth) + 1);
    }
    std::vector<EventListener*>& out = _orderedByDepth[std::size_t(_dispatchDepth)];
    out.clear();
    auto fixedOrder = [](const EventListener* a, const EventListener* b) {
        return a->_fixedPriority < b->_fixedPriority ||
               (a->_fixedPriority == b->_fixedPriority && a->_order < b->_order);
    };
    for (EventListener* listener : _listeners) {
        if (listener->_type == type && !listener->_removed && !listener->_node && listener->_fixedPriority < 0) {
            out.push_back(listener);
        }
    }
    std::sort(out.begin(), out.end(), fixedOrder);
    std::size_t sceneStart = out.size();
    bool anyOnNodes = std::any_of(_listeners.begin(), _listeners.end(), [type](const EventListener* l) {
        return l->_type == type && !l->_removed && l->_node;
    });
    Director* director = Director::existingInstance();
    Scene* scene = director ? director->getRunningScene() : nullptr;
    // The tree is walked only if some listener of this type sits on a node. Without a running
    // scene, node listeners are left out.
    if (anyOnNodes && scene) {
        collectSceneGraph(scene, type, out);
    }
    // Drawing order puts the topmost last; it is asked first.
    std::reverse(out.begin() + std::ptrdiff_t(sceneStart), out.end());
    std::size_t positiveStart = out.size();
    for (EventListener* listener : _listeners) {
        if (listener->_type == type && !listener->_removed && !listener->_node && listener->_fixedPriority > 0) {
            out.push_back(listener);
        }
    }
    std::sort(out.begin() + std::ptrdiff_t(positiveStart), out.end(), fixedOrder);
    return out;
}

void EventDispatcher::queueTouch(EventTouch::EventCode code, int id, const Vec2& location)
{
    QueuedEvent event{};
    event.kind = QueuedEvent::Kind::TOUCH;
    event.code = code;
    event.id = id;
    event.location = location;
    _queue.push_back(event);
}

void EventDispatcher::queueTouchBegan(int id, const Vec2& designLocation)
{
    queueTouch(EventTouch::EventCode::BEGAN, id, designLocation);
}

void EventDispatcher::queueTouchMoved(int id, const Vec2& designLocation)
{
    queueTouch(EventTouch::EventCode::MOVED, id, designLocation);
}

void EventDispatcher::queueTouchEnded(int id, const Vec2& designLocation)
{
    queueTouch(EventTouch::EventCode::ENDED, id, designLocation);
}

void EventDispatcher::queueTouchCancelled(int id, const Vec2& designLocation)
{
    queueTouch(EventTouch::EventCode::CANCELLED, id, designLocation);
}

void EventDispatcher::queueKeyPressed(EventKeyboard::KeyCode key)
{
    QueuedEvent event{};
    event.kind = QueuedEvent::Kind::KEY_PRESSED;
    event.key = key;
    _queue.push_back(event);
}

void EventDispatcher::queueKeyReleased(EventKeyboard::KeyCode key)
{
    QueuedEvent event{};
    event.kind = QueuedEvent::Kind::KEY_RELEASED;
    event.key = key;
    _queue.push_back(event);
}

// Does nothing when called from inside a callback, so one batch is finished before another starts.
void EventDispatcher::dispatchQueuedEvents()
{
    if (_queue.empty() || _dispatchDepth > 0) {
        return;
    }
    // Events queued by the callbacks wait for the next frame.
    _dispatching.swap(_queue);
    for (std::size_t i = 0; i < _dispatching.size(); ++i) {
        const QueuedEvent& event = _dispatching[i];
        // Checked for each event, so the rest of the batch is dropped if a callback turns
        // dispatching off.
        if (!_enabled) {
            continue;
        }
        switch (event.kind) {
        case QueuedEvent::Kind::TOUCH:
            if (event.code == EventTouch::EventCode::BEGAN) {
                touchBegan(event.id, event.location);
            } else {
                touchFollowUp(event.code, event.id, event.location);
            }
            break;
        case QueuedEvent::Kind::KEY_PRESSED:
            dispatchKey(event.key, true);
            break;
        case QueuedEvent::Kind::KEY_RELEASED:
            dispatchKey(event.key, false);
            break;
        }
    }
    _dispatching.clear();
}

// Returns the size of _touches when the id is not down.
std::size_t EventDispatcher::findTouch(int id) const
{
    for (std::size_t i = 0; i < _touches.size(); ++i) {
        if (_touches[i].id == id) {
            return i;
        }
    }
    return _touches.size();
}

// Offers a new touch to the listeners in order. Several may claim it, until one that swallows
// touches does; those after it are not asked. The touch is kept only if a claimer is left at the
// end.
void EventDispatcher::touchBegan(int id, const Vec2& location)
{
    if (findTouch(id) != _touches.size()) {
        // A second press of a finger that is still down: the first one is over.
        touchFollowUp(EventTouch::EventCode::CANCELLED, id, location);
    }
    // The reference from creation belongs to the entry in _touches and is released when that entry
    // is erased.
    auto* touch = new Touch();
    touch->setTouchInfo(id, location);
    _touches.push_back(ActiveTouch{id, touch, {}});
    std::size_t touchIndex = _touches.size() - 1;

    EventTouch event;
    event.setEventCode(EventTouch::EventCode::BEGAN);
    {
        DepthGuard guard(_dispatchDepth);
        std::vector<EventListener*>& ordered = collectOrdered(EventListener::Type::TOUCH_ONE_BY_ONE);
        for (std::size_t i = 0; i < ordered.size() && !event.isStopped(); ++i) {
            auto* listener = static_cast<EventListenerTouchOneByOne*>(ordered[i]);
            if (!isUsable(listener) || !listener->onTouchBegan) {
                continue;
            }
            event.setCurrentTarget(listener->_node);
            bool claimed = listener->onTouchBegan(touch, &event);
            // A listener that removed itself inside its callback must not become a claimer, even
            // if it returned true.
            if (claimed && !listener->_removed) {
                _touches[touchIndex].claimers.push_back(listener);
                if (listener->_swallowTouches) {
                    break;
                }
            }
        }
    }
    // Runs after the guard's scope has closed, as it does nothing at a depth above 0. It also
    // drops claimers removed by later callbacks, so the check below sees only the remaining ones.
    purgeRemoved();
    if (_touches[touchIndex].claimers.empty()) {
        // Nobody follows this touch: its moves and its end go nowhere.
        touch->release();
        _touches.erase(_touches.begin() + std::ptrdiff_t(touchIndex));
    }
}

// Sends a move, end or cancel to the claimers in the order they claimed. An id that is not being
// followed is ignored.
void EventDispatcher::touchFollowUp(EventTouch::EventCode code, int id, const Vec2& location)
{
    std::size_t index = findTouch(id);
    if (index == _touches.size()) {
        return;
    }
    Touch* touch = _touches[index].touch;
    touch->moveTo(location);
    EventTouch event;
    event.setEventCode(code);
    {
        DepthGuard guard(_dispatchDepth);
        // Claimers only grow in began, so this list stays where it is while the callbacks run.
        auto& claimers = _touches[index].claimers;
        for (std::size_t i = 0; i < claimers.size() && !event.isStopped(); ++i) {
            EventListenerTouchOneByOne* listener = claimers[i];
            // Visibility is not asked here, unlike in isUsable: a claimer whose node was hidden
            // during the touch still learns how it ended.
            if (listener->_removed || !listener->_enabled || listener->_paused) {
                continue;
            }
            const auto& callback = code == EventTouch::EventCode::MOVED   ? listener->onTouchMoved
                                   : code == EventTouch::EventCode::ENDED ? listener->onTouchEnded
                                                                          : listener->onTouchCancelled;
            if (callback) {
                event.setCurrentTarget(listener->_node);
                callback(touch, &event);
            }
        }
    }
    // An end or a cancel is final even if a callback stopped the event, so the entry goes and the
    // id is free for a new touch.
    if (code != EventTouch::EventCode::MOVED) {
        _touches.erase(_touches.begin() + std::ptrdiff_t(index));
        touch->release();
    }
    purgeRemoved();
}

// During a dispatch the cancels are only queued, since erasing entries now would shift _touches
// under the running callbacks. They arrive with the next batch.
void EventDispatcher::cancelAllTouches()
{
    if (_dispatchDepth > 0) {
        for (const ActiveTouch& active : _touches) {
            queueTouchCancelled(active.id, active.touch->getLocation());
        }
        return;
    }
    // Each cancel erases its own entry, which is what ends this loop.
    while (!_touches.empty()) {
        const ActiveTouch& active = _touches.back();
        touchFollowUp(EventTouch::EventCode::CANCELLED, active.id, active.touch->getLocation());
    }
}

// Keys have no claimers: a press and its release each gather the listeners anew, so a release can
// reach a listener that never saw the press. An event goes on to the next listener until one stops
// it.
void EventDispatcher::dispatchKey(EventKeyboard::KeyCode key, bool pressed)
{
    EventKeyboard event(key, pressed);
    {
        DepthGuard guard(_dispatchDepth);
        std::vector<EventListener*>& ordered = collectOrdered(EventListener::Type::KEYBOARD);
        for (std::size_t i = 0; i < ordered.size() && !event.isStopped(); ++i) {
            auto* listener = static_cast<EventListenerKeyboard*>(ordered[i]);
            if (!isUsable(listener)) {
                continue;
            }
            const auto& callback = pressed ? listener->onKeyPressed : listener->onKeyReleased;
            if (callback) {
                event.setCurrentTarget(listener->_node);
                callback(key, &event);
            }
        }
    }
    purgeRemoved();
}

} // namespace engine
