/*
 * Keeps its own vector of items beside the child list and derives every item position from it in
 * refreshView, which runs after each change of items, margin, gravity, scroll or size. Touches
 * enter through handleTouch, where the drag layer decides whether a movement scrolls; a release
 * without a drag completes a selection. The scroll offset grows downward from 0 at the top, while
 * node coordinates grow upward, so a larger offset raises the items.
 */
#include "engine/ui/ListView.h"

#include "engine/input/Touch.h"

#include <algorithm>

namespace engine::ui {

bool ListView::init()
{
    if (!Layout::init()) {
        return false;
    }
    setClippingEnabled(true);
    setTouchEnabled(true);
    return true;
}

void ListView::pushBackCustomItem(Widget* item)
{
    insertCustomItem(item, int(_items.size()));
}

void ListView::insertCustomItem(Widget* item, int index)
{
    // A widget already in the list is ignored, so no item takes two slots and getIndex has a
    // single answer.
    if (!item || getIndex(item) >= 0) {
        return;
    }
    // An index past the end appends and a negative one prepends.
    index = std::clamp(index, 0, int(_items.size()));
    addChild(item);
    _items.insert(_items.begin() + index, item);
    refreshView();
}

void ListView::removeItem(int index)
{
    if (index < 0 || index >= int(_items.size())) {
        return;
    }
    Widget* item = _items[std::size_t(index)];
    // The raw pointer leaves the vector before removeChild can release the item, so refreshView
    // does not touch a dead widget.
    _items.erase(_items.begin() + index);
    if (_selectedIndex == index) {
        _selectedIndex = -1;
    } else if (_selectedIndex > index) {
        // Keeps the selection on the same item: with item 3 selected, removing item 1 makes it 2,
        // while removing item 3 itself leaves -1.
        --_selectedIndex;
    }
    // A touch in progress holds an index that may now name another item, so it is dropped and its
    // release reports no selection.
    _touchedItem = -1;
    removeChild(item);
    refreshView();
}

void ListView::removeLastItem()
{
    // An empty list passes -1, which removeItem ignores.
    removeItem(int(_items.size()) - 1);
}

void ListView::removeAllItems()
{
    while (!_items.empty()) {
        removeLastItem();
    }
}

Widget* ListView::getItem(int index) const
{
    return index >= 0 && index < int(_items.size()) ? _items[std::size_t(index)] : nullptr;
}

int ListView::getIndex(const Widget* item) const
{
    auto found = std::find(_items.begin(), _items.end(), item);
    return found == _items.end() ? -1 : int(found - _items.begin());
}

void ListView::setItemsMargin(float margin)
{
    _itemsMargin = margin;
    refreshView();
}

void ListView::setGravity(Gravity gravity)
{
    _gravity = gravity;
    refreshView();
}

void ListView::jumpToTop()
{
    _scroll = 0.f;
    refreshView();
}

void ListView::jumpToBottom()
{
    _scroll = std::max(0.f, getInnerHeight() - _contentSize.height);
    refreshView();
}

float ListView::getInnerHeight() const
{
    float height = 0.f;
    for (const Widget* item : _items) {
        height += item->getContentSize().height * item->getScaleY();
    }
    // There is one margin fewer than items: three items of height 50 with a margin of 10 give 170.
    if (_items.size() > 1) {
        height += _itemsMargin * float(_items.size() - 1);
    }
    return height;
}

void ListView::onSizeChanged()
{
    Layout::onSizeChanged();
    refreshView();
}

void ListView::refreshView()
{
    // Limits the scroll again on each pass, since a removal or a taller view can shrink the
    // overflow. Inner height 170 in a view of 100 allows 0 to 70; at 70 the first item starts at
    // 170 and the last one ends exactly at 0.
    _scroll = std::clamp(_scroll, 0.f, std::max(0.f, getInnerHeight() - _contentSize.height));
    float top = _contentSize.height + _scroll;
    for (Widget* item : _items) {
        const float width = item->getContentSize().width * item->getScaleX();
        const float height = item->getContentSize().height * item->getScaleY();
        float left = 0.f;
        if (_gravity == Gravity::RIGHT) {
            left = _contentSize.width - width;
        } else if (_gravity == Gravity::CENTER_HORIZONTAL) {
            left = (_contentSize.width - width) * 0.5f;
        }
        const Vec2 anchor = item->getAnchorPoint();
        // A position places the anchor point, so the anchor's share of the scaled size is added to
        // the lower left corner. Items with different anchors then line up alike.
        item->setPosition(Vec2(left + anchor.x * width, top - height + anchor.y * height));
        top -= height + _itemsMargin;
    }
}

void ListView::fire(EventType type)
{
    if (_eventCallback) {
        // The listener may release this list or replace itself, so a reference and a copy of the
        // function are held through the call.
        RefPtr<ListView> keep(this);
        EventCallback callback = _eventCallback;
        callback(this, type);
    }
}

int ListView::itemIndexAt(const Vec2& worldPoint) const
{
    for (std::size_t i = 0; i < _items.size(); ++i) {
        if (_items[i]->isVisible() && _items[i]->hitTest(worldPoint)) {
            return int(i);
        }
    }
    return -1;
}

void ListView::handleTouch(TouchEventType type, Widget* sender, Touch* touch)
{
    const Vec2 location = touch->getLocation();
    switch (type) {
    case TouchEventType::BEGAN:
        beginTouch(touch);
        _touchedItem = itemIndexAt(location);
        if (_touchedItem >= 0) {
            // Stored before the event so that the listener reads the new index. A touch between
            // items leaves the old selection.
            _selectedIndex = _touchedItem;
            fire(EventType::ON_SELECTED_ITEM_START);
        }
        break;
    case TouchEventType::MOVED:
        // Dragging up shows what lies below.
        if (const std::optional<float> step = dragStep(sender, touch)) {
            _scroll += *step;
            refreshView();
        }
        break;
    case TouchEventType::ENDED:
    case TouchEventType::CANCELED:
        // endTouch comes first in the condition because it must run for every release and cancel,
        // whether or not an item was touched.
        if (!endTouch() && _touchedItem >= 0 && type == TouchEventType::ENDED) {
            fire(EventType::ON_SELECTED_ITEM_END);
        }
        _touchedItem = -1;
        break;
    }
}

} // namespace engine::ui
