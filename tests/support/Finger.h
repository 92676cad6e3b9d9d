// A finger on the running scene: taps and drags injected through the Director's touch queue, the way the host
// hands on the mouse and real touches. Each gesture runs the frames it takes through the frame function it was
// given, so a test sees the screen as it is after the gesture.
#pragma once

#include "engine/base/Types.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Node;
}
namespace engine::ui {
class Widget;
}

namespace testing_support {

class Finger {
public:
    explicit Finger(std::function<void()> frame, int id = 1) : _frame(std::move(frame)), _id(id) {}

    // Down and up at one point within one frame.
    void tap(const engine::Vec2& at);
    // A tap at the centre of the widget's box on the screen.
    void tap(const engine::ui::Widget* widget);
    // A tap on the shown widget of that name (engine::ui::findShownWidget over the running scene); false, with no
    // touch, when none is shown.
    bool tapShown(const std::string& name);
    // Down at `from`, `moves` moves to `to` (one frame each), up at `to`: a finger sliding across the glass.
    void drag(const engine::Vec2& from, const engine::Vec2& to, int moves = 4);

private:
    std::function<void()> _frame;
    int _id;
};

// Every widget shown under root that a finger can press (it takes touches and is enabled), in drawing order.
std::vector<engine::ui::Widget*> pressableWidgets(engine::Node* root);
// A widget of the panel's own under the point: one that a finger can press, below the layout root that the panel
// (a layer) holds.
bool panelButtonAt(engine::Node* panel, const engine::Vec2& at);

} // namespace testing_support
