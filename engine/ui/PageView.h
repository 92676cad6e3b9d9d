// A page view: full-width pages side by side, one shown at a time. A horizontal drag (on the view or on any widget
// of a page, which then reports canceled) moves the pages with the finger; on release the view settles on the next
// or previous page when the drag went past a quarter of its width, else back on the current one. scrollToPage
// makes the index current at once and slides there over the next frames. Whenever a slide settles, the
// page-turning event is reported. Pages are clipped to the view.
#pragma once

#include "engine/ui/DragLayout.h"

#include <vector>

namespace engine::ui {

class PageView : public DragLayout {
public:
    enum class EventType { TURNING };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;

    // Seconds a slide takes, whatever its distance.
    static constexpr float kSlideSeconds = 0.25f;

    PageView() : DragLayout(Axis::HORIZONTAL) {}
    ENGINE_CREATE_FUNC(PageView)
    bool init() override;

    void addPage(Layout* page);
    void insertPage(Layout* page, int index);
    void removePage(Layout* page);
    void removePageAtIndex(int index);
    void removeAllPages();
    const std::vector<Layout*>& getPages() const { return _pages; }
    Layout* getPage(int index) const;
    int getPageCount() const { return int(_pages.size()); }

    // Clamped to the pages there are.
    void scrollToPage(int index);
    int getCurrentPageIndex() const { return _currentPage; }
    bool isScrolling() const { return _sliding; }

    void addEventListener(EventCallback callback) { _eventCallback = std::move(callback); }

    void update(float dt) override;

protected:
    void onSizeChanged() override;
    void handleTouch(TouchEventType type, Widget* sender, Touch* touch) override;

private:
    void placePages();
    void startSlide(int index);

    std::vector<Layout*> _pages;
    int _currentPage = 0;
    // Horizontal shift of page 0 from the view's left edge (0 or less).
    float _offset = 0.f;
    bool _sliding = false;
    float _slideSpeed = 0.f;
    EventCallback _eventCallback;
};

} // namespace engine::ui
