/*
 * Queues a gesture's touch events on the Director's dispatcher and calls the frame function so the
 * scene can act on them. Both other ways to tap end in the tap at a point, and drag runs a frame
 * after each event.
 */
#include "support/Finger.h"

#include "engine/base/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ShownWidget.h"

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
        // Measured from the start point each time, so rounding does not add up: 4 moves use the
        // fractions 0.25, 0.5, 0.75 and 1.
        input().queueTouchMoved(_id, from + (to - from) * (float(i) / float(moves)));
        _frame();
    }
    input().queueTouchEnded(_id, to);
    _frame();
}

} // namespace testing_support
