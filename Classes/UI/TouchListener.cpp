/*
 * Gives a node one touch listener and takes it away again, with the caller's pointer, passed by
 * reference, as the record of whether one is open.
 */
#include "UI/TouchListener.h"

#include "engine/base/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"

namespace touch_listener {

void Open(engine::Node* node, engine::EventListenerTouchOneByOne*& listener,
          std::function<bool(engine::Touch*, engine::Event*)> began,
          std::function<void(engine::Touch*, engine::Event*)> ended)
{
    if (listener != nullptr) {
        return;
    }
    listener = engine::EventListenerTouchOneByOne::create();
    // A touch that the began callback accepts goes no further, which keeps it from the listeners
    // behind this node.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = std::move(began);
    listener->onTouchEnded = std::move(ended);
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
}

void Close(engine::Node* node, engine::EventListenerTouchOneByOne*& listener)
{
    if (listener == nullptr) {
        return;
    }
    engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(node);
    // Null marks the node as free, so that Open can create a listener again.
    listener = nullptr;
}

} // namespace touch_listener
