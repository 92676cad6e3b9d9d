/*
 * Turns gestures into queued touch events on the Director's dispatcher and calls the frame
 * function so that they take effect. A tap by name finds the widget, then its centre, and ends in
 * the tap at a point. The free functions walk the shown nodes to tell what a finger could press.
 */
#include "support/Finger.h"

#include "engine/base/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ShownWidget.h"
#include "engine/ui/Widget.h"

namespace testing_support {

namespace {

engine::EventDispatcher& input()
{
    return *engine::Director::getInstance()->getEventDispatcher();
}

} // namespace

void Finger::tap(const engine::Vec2& at)
{
    input().queueTouchBegan(_id, at);
    input().queueTouchEnded(_id, at);
    _frame();
}

void Finger::tap(const engine::ui::Widget* widget)
{
    tap(engine::ui::centreOnScreen(widget));
}

bool Finger::tapShown(const std::string& name)
{
    const engine::ui::Widget* widget =
        engine::ui::findShownWidget(engine::Director::getInstance()->getRunningScene(), name);
    if (widget == nullptr) {
        return false;
    }
    tap(widget);
    return true;
}

void Finger::drag(const engine::Vec2& from, const engine::Vec2& to, int moves)
{
    input().queueTouchBegan(_id, from);
    _frame();
    for (int i = 1; i <= moves; ++i) {
        // With 4 moves the touch goes to 0.25, 0.5, 0.75 and 1 of the way, over 6 frames with down
        // and up. With 0 moves the loop, and so the division, is skipped.
        input().queueTouchMoved(_id, from + (to - from) * (float(i) / float(moves)));
        _frame();
    }
    input().queueTouchEnded(_id, to);
    _frame();
}

std::vector<engine::ui::Widget*> pressableWidgets(engine::Node* root)
{
    std::vector<engine::ui::Widget*> widgets;
    engine::ui::findShownNode(root, [&widgets](engine::Node* node) {
        auto* widget = dynamic_cast<engine::ui::Widget*>(node);
        if (widget != nullptr && widget->isTouchEnabled() && widget->isEnabled()) {
            widgets.push_back(widget);
        }
        // Answering false to each node keeps the search going, so the lambda collects matches
        // instead of stopping at the first.
        return false;
    });
    return widgets;
}

bool panelButtonAt(engine::Node* panel, const engine::Vec2& at)
{
    for (engine::ui::Widget* widget : pressableWidgets(panel)) {
        // Direct children of the panel are passed over; only deeper widgets count.
        if (widget->getParent() != panel && widget->hitTest(at)) {
            return true;
        }
    }
    return false;
}

} // namespace testing_support
