/*
 * Places pages in a row, one view width apart, and moves the whole row by a single offset, which
 * at rest is minus the current page times the width. Dragging changes the offset directly; a
 * release or scrollToPage only starts a slide, which update then carries to the target frame by
 * frame before reporting the turn. Each change of the offset is followed by placePages, which
 * turns it into page positions.
 */
#include "engine/ui/PageView.h"

#include "engine/input/Touch.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

bool PageView::init()
{
    if (!Layout::init()) {
        return false;
    }
    setClippingEnabled(true);
    setTouchEnabled(true);
    // Slides advance only in update; without the schedule they would neither move nor report.
    scheduleUpdate();
    return true;
}

void PageView::addPage(Layout* page)
{
    insertPage(page, int(_pages.size()));
}

void PageView::insertPage(Layout* page, int index)
{
    if (!page || std::find(_pages.begin(), _pages.end(), page) != _pages.end()) {
        return;
    }
    index = std::clamp(index, 0, int(_pages.size()));
    addChild(page);
    _pages.insert(_pages.begin() + index, page);
    placePages();
}

void PageView::removePage(Layout* page)
{
    auto found = std::find(_pages.begin(), _pages.end(), page);
    if (found != _pages.end()) {
        removePageAtIndex(int(found - _pages.begin()));
    }
}

void PageView::removePageAtIndex(int index)
{
    if (index < 0 || index >= int(_pages.size())) {
        return;
    }
    Layout* page = _pages[std::size_t(index)];
    _pages.erase(_pages.begin() + index);
    removeChild(page);
    // Removing the last of three pages while it is current makes page 1 current. The inner max
    // keeps the upper bound at 0 when no page is left, as clamp needs ordered bounds.
    _currentPage = std::clamp(_currentPage, 0, std::max(0, int(_pages.size()) - 1));
    // The row jumps to its rest position, so a slide under way finds itself at its target in the
    // next active update and ends there with its event.
    _offset = -float(_currentPage) * _contentSize.width;
    placePages();
}

void PageView::removeAllPages()
{
    while (!_pages.empty()) {
        removePageAtIndex(int(_pages.size()) - 1);
    }
}

Layout* PageView::getPage(int index) const
{
    return index >= 0 && index < int(_pages.size()) ? _pages[std::size_t(index)] : nullptr;
}

void PageView::scrollToPage(int index)
{
    if (_pages.empty()) {
        return;
    }
    startSlide(std::clamp(index, 0, int(_pages.size()) - 1));
}

void PageView::startSlide(int index)
{
    _currentPage = index;
    const float distance = std::fabs(-float(index) * _contentSize.width - _offset);
    // Speed follows distance to keep the duration fixed: two pages of width 400 give 800 / 0.25 =
    // 3200 per second. A zero distance still starts a slide, which ends and reports at the next
    // update.
    _slideSpeed = distance / kSlideSeconds;
    _sliding = true;
}

void PageView::update(float dt)
{
    // A drag owns the offset while it lasts; the slide waits, and the release starts it afresh.
    if (!_sliding || isDragging()) {
        return;
    }
    const float target = -float(_currentPage) * _contentSize.width;
    const float step = _slideSpeed * dt;
    // Lands exactly on the target once a step would reach or pass it, so the row does not swing
    // around it.
    if (std::fabs(target - _offset) <= step || _slideSpeed <= 0.f) {
        _offset = target;
        _sliding = false;
    } else {
        _offset += target > _offset ? step : -step;
    }
    placePages();
    // Reported after the pages are placed and the flag is cleared, so the listener sees the
    // settled state and can start another slide.
    if (!_sliding && _eventCallback) {
        RefPtr<PageView> keep(this);
        EventCallback callback = _eventCallback;
        callback(this, EventType::TURNING);
    }
}

void PageView::placePages()
{
    for (std::size_t i = 0; i < _pages.size(); ++i) {
        Layout* page = _pages[i];
        const Vec2 anchor = page->getAnchorPointInPoints();
        page->setPosition(Vec2(float(i) * _contentSize.width + _offset + anchor.x, anchor.y));
    }
}

void PageView::onSizeChanged()
{
    Layout::onSizeChanged();
    _offset = -float(_currentPage) * _contentSize.width;
    placePages();
}

void PageView::handleTouch(TouchEventType type, Widget* sender, Touch* touch)
{
    switch (type) {
    case TouchEventType::BEGAN:
        beginTouch(touch);
        break;
    case TouchEventType::MOVED: {
        const std::optional<float> moved = dragStep(sender, touch);
        if (!moved) {
            break;
        }
        const float last = -float(std::max(0, int(_pages.size()) - 1)) * _contentSize.width;
        // The row can be pulled half a view past either end: three pages of width 400 allow
        // offsets from -1000 to 200.
        _offset = std::clamp(_offset + *moved, last - _contentSize.width * 0.5f, _contentSize.width * 0.5f);
        placePages();
        break;
    }
    case TouchEventType::ENDED:
    case TouchEventType::CANCELED: {
        const bool dragged = endTouch();
        // A plain tap changes nothing at rest, but one that lands during a slide restarts it from
        // the present offset.
        if (_pages.empty() || (!dragged && !_sliding)) {
            break;
        }
        // Distance from the current page's rest position. On page 1 with width 400, an offset of
        // -520 gives -120, beyond the quarter of 100, so page 2 follows.
        const float moved = _offset + float(_currentPage) * _contentSize.width;
        int page = _currentPage;
        if (dragged && moved < -_contentSize.width * 0.25f) {
            page = std::min(page + 1, int(_pages.size()) - 1);
        } else if (dragged && moved > _contentSize.width * 0.25f) {
            page = std::max(page - 1, 0);
        }
        startSlide(page);
        break;
    }
    }
}

} // namespace engine::ui
