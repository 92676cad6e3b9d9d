// The swallowing one-by-one touch listener the guide and the login panel open over every screen: at most one per
// node, removed again with every listener of the node.
#pragma once

#include <functional>

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Node;
class Touch;
} // namespace engine

namespace touch_listener {

// Opens the node's listener unless `listener` already holds one.
void Open(engine::Node* node, engine::EventListenerTouchOneByOne*& listener,
          std::function<bool(engine::Touch*, engine::Event*)> began,
          std::function<void(engine::Touch*, engine::Event*)> ended);
// Removes the node's listeners and forgets `listener`; nothing when none is open.
void Close(engine::Node* node, engine::EventListenerTouchOneByOne*& listener);

} // namespace touch_listener
