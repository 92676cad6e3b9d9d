// How a screen gets at its layout: the widget tree of a layout name for the current design size, and its widgets
// by name and class. A missing widget, or one of another class, is logged with the layout's name so a broken
// layout file is easy to find; the screen decides whether it can go on without it.
#pragma once

#include "engine/ui/LayoutReader.h"
#include "engine/ui/Widget.h"

#include <string>

namespace ui_layout {

// The root of the layout's tree for the design size, or null (logged by the reader).
engine::ui::Widget* Load(const std::string& layoutName);

// The root of a panel's layout: a panel lies over another screen, so its root takes every touch that misses the
// panel's own widgets and nothing beneath is pressed through it.
engine::ui::Widget* LoadPanel(const std::string& layoutName);

// Logs that the layout has no usable widget of that name.
void ReportMissing(const std::string& layoutName, const std::string& widgetName);

template <class T>
T* Find(engine::ui::Widget* root, const std::string& layoutName, const std::string& widgetName)
{
    T* widget = dynamic_cast<T*>(engine::ui::seekWidgetByName(root, widgetName));
    if (widget == nullptr) {
        ReportMissing(layoutName, widgetName);
    }
    return widget;
}

using TouchEventType = engine::ui::Widget::TouchEventType;

// Binds a screen's touch handler to a widget; a null widget binds nothing. Handlers act on the end of a tap.
template <class Owner>
void Bind(engine::ui::Widget* widget, Owner* owner, void (Owner::*handler)(engine::Ref*, TouchEventType))
{
    if (widget == nullptr) {
        return;
    }
    widget->addTouchEventListener(
        [owner, handler](engine::Ref* sender, TouchEventType type) { (owner->*handler)(sender, type); });
}

inline bool IsTapEnd(TouchEventType type)
{
    return type == TouchEventType::ENDED;
}

} // namespace ui_layout
