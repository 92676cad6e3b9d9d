// A layout scrolled by dragging along one axis, the ground of the list and page views: it takes its own touches
// and those its widgets pass up, and a touch becomes a drag once it has gone past a threshold, which cancels the
// touch of the widget it began on so that the widget reports no click.
#pragma once

#include "engine/ui/Layout.h"

#include <optional>

namespace engine::ui {

class DragLayout : public Layout {
public:
    // Points a touch moves before it becomes a drag.
    static constexpr float kDragThreshold = 10.f;

    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;

protected:
    enum class Axis { HORIZONTAL, VERTICAL };
    explicit DragLayout(Axis axis) : _axis(axis) {}

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    // A touch on the view itself (the sender is then the view) or on one of its widgets.
    virtual void handleTouch(TouchEventType type, Widget* sender, Touch* touch) = 0;

    // On BEGAN: a new touch, not yet a drag.
    void beginTouch(const Touch* touch);
    // On MOVED: how far the drag moves the view along its axis, or nothing while the touch has not gone past the
    // threshold. The move that starts the drag takes the whole way the finger went, the part below the threshold
    // included.
    std::optional<float> dragStep(Widget* sender, const Touch* touch);
    // On ENDED or CANCELED: whether the touch was a drag; either way it is over.
    bool endTouch();
    bool isDragging() const { return _dragging; }

private:
    float alongAxis(const Vec2& point) const { return _axis == Axis::HORIZONTAL ? point.x : point.y; }

    Axis _axis;
    bool _dragging = false;
    float _touchStart = 0.f;
};

} // namespace engine::ui
