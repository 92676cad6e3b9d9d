// Widgets as a player sees them: a widget is there for a finger when it and every node above it are visible and
// it takes touches. Drivers that act through touches (the desktop pilot, tests) find buttons this way.
#pragma once

#include "engine/base/Types.h"

#include <functional>
#include <string>

namespace engine {
class Node;
}

namespace engine::ui {

class Widget;

// The first node shown under root, root included, that wanted accepts. Later children are drawn on top, so they
// are what a finger meets first and are looked at first.
Node* findShownNode(Node* root, const std::function<bool(Node*)>& wanted);

// The first touchable widget of that name shown under root, in the same order.
Widget* findShownWidget(Node* root, const std::string& name);

// The centre of the widget's box on the screen, where a tap on it lands.
Vec2 centreOnScreen(const Widget* widget);

} // namespace engine::ui
