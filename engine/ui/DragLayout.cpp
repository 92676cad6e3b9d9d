/*
 * Touches on the layout itself and those passed up from child widgets both end in handleTouch,
 * next to the base class handling. The remaining methods keep the drag state: beginTouch resets
 * it, dragStep turns movement along the axis into steps, and endTouch reports whether a drag took
 * place.
 */
#include "engine/ui/DragLayout.h"

#include "engine/input/Touch.h"

#include <cmath>

namespace engine::ui {

void DragLayout::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch)
{
    handleTouch(type, sender, touch);
    Layout::interceptTouchEvent(type, sender, touch);
}

bool DragLayout::onTouchBegan(Touch* touch, Event* event)
{
    const bool claimed = Layout::onTouchBegan(touch, event);
    if (claimed) {
        // A touch the base class did not claim starts no drag.
        handleTouch(TouchEventType::BEGAN, this, touch);
    }
    return claimed;
}

void DragLayout::onTouchMoved(Touch* touch, Event* event)
{
    Layout::onTouchMoved(touch, event);
    handleTouch(TouchEventType::MOVED, this, touch);
}

void DragLayout::onTouchEnded(Touch* touch, Event* event)
{
    Layout::onTouchEnded(touch, event);
    handleTouch(TouchEventType::ENDED, this, touch);
}

void DragLayout::onTouchCancelled(Touch* touch, Event* event)
{
    Layout::onTouchCancelled(touch, event);
    handleTouch(TouchEventType::CANCELED, this, touch);
}

void DragLayout::beginTouch(const Touch* touch)
{
    _dragging = false;
    _touchStart = alongAxis(touch->getLocation());
}

std::optional<float> DragLayout::dragStep(Widget* sender, const Touch* touch)
{
    if (_dragging) {
        return alongAxis(touch->getDelta());
    }
    const float moved = alongAxis(touch->getLocation()) - _touchStart;
    // No value means the touch may still be a tap, which differs from a step of 0.
    if (std::fabs(moved) <= kDragThreshold) {
        return std::nullopt;
    }
    _dragging = true;
    // Once the drag starts, a child that received the touch is told to cancel it.
    if (sender != this) {
        sender->cancelTouch();
    }
    // The first step covers the whole distance from the start, so movement below the threshold is
    // not lost.
    return moved;
}

bool DragLayout::endTouch()
{
    const bool dragged = _dragging;
    _dragging = false;
    return dragged;
}

} // namespace engine::ui
