// Makes a screen of a scene and hangs it under its parent. A screen is not made when its layout cannot be loaded
// (damaged data); the scene then goes on without it, and every call on that screen checks for it first.
#pragma once

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

template <class Screen>
Screen* AddScreen(engine::Node* parent, int z, bool shown, const char* scene, const char* what)
{
    Screen* screen = Screen::create();
    if (screen == nullptr) {
        engine::log("%s: the %s cannot be made", scene, what);
        return nullptr;
    }
    screen->setVisible(shown);
    parent->addChild(screen, z);
    return screen;
}
