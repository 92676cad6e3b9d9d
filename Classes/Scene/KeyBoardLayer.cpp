/*
 * Turns the release of a key, whichever it is, into a call for the exit dialog. The listener is
 * registered for this node and its callback captures the node's pointer, so the destructor must
 * remove it from the dispatcher.
 */
#include "Scene/KeyBoardLayer.h"

#include "Platform/SDKManager.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"

KeyBoardLayer* KeyBoardLayer::create()
{
    return engine::createAndInit<KeyBoardLayer>();
}

KeyBoardLayer::~KeyBoardLayer()
{
    // Asks for an existing director only; when there is none, there is no dispatcher left to
    // unregister from.
    if (engine::Director* director = engine::Director::existingInstance()) {
        director->getEventDispatcher()->removeEventListenersForTarget(this);
    }
}

bool KeyBoardLayer::init()
{
    engine::EventListenerKeyboard* listener = engine::EventListenerKeyboard::create();
    listener->onKeyReleased = [this](engine::EventKeyboard::KeyCode key, engine::Event* event) {
        onKeyReleased(key, event);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void KeyBoardLayer::onKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event*)
{
    engine::log("-----------------onKeyReleased-------------------");
    engine::log("------------------keyCode:%d---------------------", static_cast<int>(key));
    showExitDialog();
}
