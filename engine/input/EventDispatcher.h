// Delivers touches and keys to listeners. Order: fixed priorities below 0 (lower first), then scene-graph
// listeners with what is drawn on top asked first (of two listeners on one node, the later one first), then fixed
// priorities above 0 (equal priorities in the order they were added). A scene-graph listener is asked only while
// its node is in the running scene, running, and it and every ancestor are visible; a node that is not running
// gets no touches and no keys. A touch's moved, ended and cancelled go to the listeners that claimed it in began,
// in the order they claimed it. Swallowing applies to claimed touches only. Adding or removing listeners from
// inside a callback is safe; a listener added during a dispatch is first asked on the next event.
//
// Input arrives through the queue functions (host and tests alike) and is delivered when the Director's frame
// calls dispatchQueuedEvents.
#pragma once

#include "engine/input/Event.h"
#include "engine/input/EventListener.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace engine {

class Node;

class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Priority 0 is reserved for scene-graph listeners; it is refused with a log line.
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(Node* node, bool recursive = false);
    void resumeEventListenersForTarget(Node* node, bool recursive = false);
    bool hasEventListener(const EventListener* listener) const;
    std::size_t getListenerCount() const;

    // Main thread only, like every other call here.
    void queueTouchBegan(int id, const Vec2& designLocation);
    void queueTouchMoved(int id, const Vec2& designLocation);
    void queueTouchEnded(int id, const Vec2& designLocation);
    void queueTouchCancelled(int id, const Vec2& designLocation);
    void queueKeyPressed(EventKeyboard::KeyCode key);
    void queueKeyReleased(EventKeyboard::KeyCode key);
    // Delivers everything queued before the call, in queueing order.
    void dispatchQueuedEvents();
    // Cancels every touch in progress (listeners that claimed it get onTouchCancelled).
    void cancelAllTouches();

    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

private:
    struct QueuedEvent {
        enum class Kind { TOUCH, KEY_PRESSED, KEY_RELEASED } kind;
        EventTouch::EventCode code;
        int id;
        Vec2 location;
        EventKeyboard::KeyCode key;
    };
    struct ActiveTouch {
        int id;
        Touch* touch;
        std::vector<EventListenerTouchOneByOne*> claimers;
    };

    bool addListener(EventListener* listener);
    void queueTouch(EventTouch::EventCode code, int id, const Vec2& location);
    void touchBegan(int id, const Vec2& location);
    void touchFollowUp(EventTouch::EventCode code, int id, const Vec2& location);
    void dispatchKey(EventKeyboard::KeyCode key, bool pressed);
    // The listeners of a type in asking order, into the scratch list of the current dispatch depth.
    std::vector<EventListener*>& collectOrdered(EventListener::Type type);
    void collectSceneGraph(Node* node, EventListener::Type type, std::vector<EventListener*>& out) const;
    bool isUsable(const EventListener* listener) const;
    void markRemoved(EventListener* listener);
    void setPausedForTarget(Node* node, bool recursive, bool paused);
    // A live listener on the node, or with recursive on the node or one of its descendants.
    static bool isForTarget(const EventListener* listener, const Node* node, bool recursive);
    void purgeRemoved();
    std::size_t findTouch(int id) const;

    std::vector<EventListener*> _listeners;
    // One scratch list per nesting depth, kept for their capacity; a deque, so that adding a deeper level leaves
    // the outer ones in place.
    std::deque<std::vector<EventListener*>> _orderedByDepth;
    std::vector<QueuedEvent> _queue;
    std::vector<QueuedEvent> _dispatching;
    std::vector<ActiveTouch> _touches;
    uint64_t _nextOrder = 0;
    int _dispatchDepth = 0;
    bool _needsPurge = false;
    bool _enabled = true;
};

} // namespace engine
