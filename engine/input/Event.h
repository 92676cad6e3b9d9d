// The events the dispatcher hands to listeners: touch and keyboard, with the node whose listener is being asked.
#pragma once

#include "engine/input/Touch.h"

namespace engine {

class Node;

class Event {
public:
    enum class Type { TOUCH, KEYBOARD };

    explicit Event(Type type) : _type(type) {}
    virtual ~Event() = default;

    Type getType() const { return _type; }
    // No further listener gets this event.
    void stopPropagation() { _stopped = true; }
    bool isStopped() const { return _stopped; }
    // The node of the scene-graph listener being called (null for fixed-priority listeners).
    Node* getCurrentTarget() const { return _currentTarget; }
    void setCurrentTarget(Node* target) { _currentTarget = target; }
    void resetPropagation() { _stopped = false; }

private:
    Type _type;
    bool _stopped = false;
    Node* _currentTarget = nullptr;
};

class EventTouch : public Event {
public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };

    EventTouch() : Event(Type::TOUCH) {}
    EventCode getEventCode() const { return _code; }
    void setEventCode(EventCode code) { _code = code; }

private:
    EventCode _code = EventCode::BEGAN;
};

class EventKeyboard : public Event {
public:
    enum class KeyCode {
        KEY_NONE = 0,
        // The Escape key of a keyboard and the Back key of a phone.
        KEY_BACK,
        KEY_MENU,
    };
    // The Escape key is the Back key.
    static constexpr KeyCode KEY_ESCAPE = KeyCode::KEY_BACK;

    EventKeyboard(KeyCode key, bool pressed) : Event(Type::KEYBOARD), _key(key), _pressed(pressed) {}
    KeyCode getKeyCode() const { return _key; }
    bool isPressed() const { return _pressed; }

private:
    KeyCode _key;
    bool _pressed;
};

} // namespace engine
