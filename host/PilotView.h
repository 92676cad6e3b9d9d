// What the pilot sees and how its finger meets the screen: widgets found by name among those a player can see,
// their places on the screen, the numbers that text atlases show, and a finger that taps and swipes by injecting
// touches through the same queue as the mouse, one step a frame.
#pragma once

#include "engine/base/Types.h"

#include <string>

namespace engine {
class Node;
namespace ui {
class Widget;
}
} // namespace engine

namespace host {

// The first widget of that name under root that a player can see: shown with all its ancestors, touchable.
engine::ui::Widget* shownWidget(engine::Node* root, const std::string& name);
// The same among the running scene's nodes.
engine::ui::Widget* shownWidget(const std::string& name);
// The first node of that name under root that a player can see, touchable or not.
engine::Node* shownNode(engine::Node* root, const std::string& name);
// The node's own rectangle on the screen.
engine::Rect screenRect(const engine::Node* node);
// The number a shown text atlas of that name under root reads; -1 when none is shown.
int shownNumber(engine::Node* root, const std::string& name);
int shownNumber(const std::string& name);

class Finger {
public:
    explicit Finger(int touchId) : m_touchId(touchId) {}

    void tapAt(const engine::Vec2& at);
    // Taps the widget's middle; false, and nothing touched, when the widget is null.
    bool tap(engine::ui::Widget* widget, const std::string& what);
    bool tap(const std::string& name) { return tap(shownWidget(name), name); }
    // Presses at from and drags to to over the given seconds of frames, then lifts.
    void swipe(const engine::Vec2& from, const engine::Vec2& to, float seconds);
    // True while a swipe is under way.
    bool busy() const { return m_swipeLeft > 0; }
    void step(float dt);
    long taps() const { return m_taps; }

private:
    int m_touchId;
    long m_taps = 0;
    engine::Vec2 m_from;
    engine::Vec2 m_to;
    float m_swipeSeconds = 0;
    float m_swipeLeft = 0;
};

} // namespace host
