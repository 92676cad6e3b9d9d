// Delivers touches and keys to listeners. Order: fixed priorities below 0 (lower first), then scene-graph
// listeners with what is drawn on top asked first, then fixed priorities above 0. A scene-graph listener is asked
// only while its node is running and it and every ancestor are visible. Swallowing applies to claimed touches
// only. Adding or removing listeners from inside a callback is safe; a listener added during a dispatch is first
// asked on the next event.
//
// Input arrives through the queue functions (host and tests alike) and is delivered when the Director's frame
// calls dispatchQueuedEvents.
#pragma once

#include "engine/input/Event.h"
#include "engine/input/EventListener.h"

#include <cstdint>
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
    };

    void addListener(EventListener* listener);
    void dispatchTouch(EventTouch::EventCode code, int id, const Vec2& location);
    void dispatchKey(EventKeyboard::KeyCode key, bool pressed);
    void collectOrdered(EventListener::Type type);
    bool isListenerLive(const EventListener* listener) const;
    void purgeRemoved();
    Touch* findTouch(int id) const;
    void forgetTouch(int id);

    std::vector<EventListener*> _listeners;
    std::vector<EventListener*> _ordered;
    std::vector<QueuedEvent> _queue;
    std::vector<QueuedEvent> _dispatching;
    std::vector<ActiveTouch> _touches;
    uint64_t _nextOrder = 0;
    int _dispatchDepth = 0;
    bool _enabled = true;
};

} // namespace engine
