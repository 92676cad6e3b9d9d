// A vertical list: items stacked from the top in order with a margin between them (a negative margin overlaps
// them), scrolled by dragging within the list's bounds and clipped to the view. A touch that begins on an item and
// ends without a drag selects it: the selection events report its start and end, and getCurSelectedIndex gives
// the item's index.
#pragma once

#include "engine/ui/DragLayout.h"

#include <vector>

namespace engine::ui {

class ListView : public DragLayout {
public:
    enum class EventType { ON_SELECTED_ITEM_START, ON_SELECTED_ITEM_END };
    enum class Gravity { LEFT, RIGHT, CENTER_HORIZONTAL };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;

    ListView() : DragLayout(Axis::VERTICAL) {}
    ENGINE_CREATE_FUNC(ListView)
    bool init() override;

    void pushBackCustomItem(Widget* item);
    void insertCustomItem(Widget* item, int index);
    // Out-of-range indexes do nothing.
    void removeItem(int index);
    void removeLastItem();
    void removeAllItems();
    Widget* getItem(int index) const;
    const std::vector<Widget*>& getItems() const { return _items; }
    // -1 when the widget is not an item of this list.
    int getIndex(const Widget* item) const;

    void setItemsMargin(float margin);
    float getItemsMargin() const { return _itemsMargin; }
    void setGravity(Gravity gravity);

    void jumpToTop();
    void jumpToBottom();
    // How far the list is scrolled down from its top, 0 to the overflow.
    float getScrollOffset() const { return _scroll; }
    // Height of the items with their margins.
    float getInnerHeight() const;
    int getCurSelectedIndex() const { return _selectedIndex; }

    void addEventListener(EventCallback callback) { _eventCallback = std::move(callback); }

protected:
    void onSizeChanged() override;
    void handleTouch(TouchEventType type, Widget* sender, Touch* touch) override;

private:
    void refreshView();
    void fire(EventType type);
    int itemIndexAt(const Vec2& worldPoint) const;

    std::vector<Widget*> _items;
    float _itemsMargin = 0.f;
    Gravity _gravity = Gravity::LEFT;
    float _scroll = 0.f;
    int _selectedIndex = -1;
    int _touchedItem = -1;
    EventCallback _eventCallback;
};

} // namespace engine::ui
