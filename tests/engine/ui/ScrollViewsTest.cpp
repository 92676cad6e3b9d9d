// Page view and list view: paging and swipes, items and their placement, selection, drags over child buttons.
#include "UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"

#include <gtest/gtest.h>

using namespace engine::ui;
using engine::Size;
using engine::Vec2;
using Events = std::vector<std::string>;

namespace {

// Drives page views and list views with simulated taps, drags and frames, and checks positions and
// events. The page tests start with three pages and collect the current index in turns whenever
// the view reports an event; the list tests start with an empty list, add items themselves and
// collect start and end events in selections. Touch points are world points while item and page
// positions are relative to the view, so the view's own position has to be added when choosing
// where to touch. Slides need settle() before their outcome can be read.
class PageViewTest : public ui_test::UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        loadSheet();
        view = PageView::create();
        view->setContentSize(Size(480, 400));
        view->setPosition(Vec2(0, 200));
        for (int i = 0; i < 3; ++i) {
            Layout* page = Layout::create();
            page->setContentSize(Size(480, 400));
            view->addPage(page);
        }
        scene->addChild(view);
        // The index is read when the event arrives, so turns shows which page was current at that
        // moment.
        view->addEventListener([this](engine::Ref*, PageView::EventType) {
            turns.push_back(view->getCurrentPageIndex());
        });
    }

    // Frames enough for any slide to settle.
    void settle() { frames(int(PageView::kSlideSeconds * 60.f) + 3); }

    PageView* view = nullptr;
    std::vector<int> turns;
};

TEST_F(PageViewTest, ScrollToPageMakesTheIndexCurrentAtOnceAndTurnsWhenSettled)
{
    view->scrollToPage(2);
    // The index changes with the call, whereas the event waits until the slide has ended.
    EXPECT_EQ(view->getCurrentPageIndex(), 2);
    EXPECT_TRUE(view->isScrolling());
    frames(3);
    EXPECT_TRUE(turns.empty());
    // Page 0 is heading for -2 * 480 = -960; after three frames it must be strictly between start
    // and target, which rules out a jump.
    EXPECT_GT(view->getPage(0)->getPositionX(), -960.f);
    EXPECT_LT(view->getPage(0)->getPositionX(), 0.f);
    settle();
    EXPECT_EQ(turns, std::vector<int>{2});
    EXPECT_EQ(view->getPage(2)->getPositionX(), 0.f);
    EXPECT_EQ(view->getPage(0)->getPositionX(), -960.f);
}

TEST_F(PageViewTest, ScrollTargetsAreClampedToThePages)
{
    view->scrollToPage(7);
    // Three pages allow 0 to 2, so 7 becomes 2, and below -1 becomes 0.
    EXPECT_EQ(view->getCurrentPageIndex(), 2);
    view->scrollToPage(-1);
    EXPECT_EQ(view->getCurrentPageIndex(), 0);
}

// dx is the horizontal drag in points, negative to the left. A quarter of the 480 wide view is
// 120, and the distance has to exceed that to turn the page.
struct Swipe {
    const char* name;
    int startPage;
    float dx;
    int expectedPage;
};

class PageSwipes : public PageViewTest, public testing::WithParamInterface<Swipe> {};

TEST_P(PageSwipes, SettleOnTheNeighbourPastAQuarterWidth)
{
    const Swipe& c = GetParam();
    view->scrollToPage(c.startPage);
    settle();
    // Drops any event from moving to the start page, so that only the drag's own event is
    // compared.
    turns.clear();
    drag(Vec2(240, 400), Vec2(240 + c.dx, 400));
    EXPECT_EQ(view->getCurrentPageIndex(), c.expectedPage);
    settle();
    // An event comes even if the view slides back to the page it started from.
    EXPECT_EQ(turns, std::vector<int>{c.expectedPage});
    EXPECT_EQ(view->getPage(c.expectedPage)->getPositionX(), 0.f);
}

// The 100 point drag is under the 120 needed and springs back. The 300 point drags are long enough
// but have no neighbour on that side, so the first and last page stay.
INSTANTIATE_TEST_SUITE_P(Drags, PageSwipes,
                         testing::Values(Swipe{"left_goes_next", 0, -200.f, 1},
                                         Swipe{"right_goes_back", 1, 200.f, 0},
                                         Swipe{"short_drag_stays", 1, -100.f, 1},
                                         Swipe{"past_the_last_stays", 2, -300.f, 2},
                                         Swipe{"before_the_first_stays", 0, 300.f, 0}),
                         [](const testing::TestParamInfo<Swipe>& info) { return std::string(info.param.name); });

TEST_F(PageViewTest, SwipeThatStartsOnAButtonCancelsTheButton)
{
    Button* star = Button::create("btn_n.png", "", "", Widget::TextureResType::PLIST);
    // Relative to the page; with the view at y 200 this is world (240, 400), where the drag
    // begins.
    star->setPosition(Vec2(240, 200));
    view->getPage(0)->addChild(star);
    Events events;
    ui_test::record(star, events);
    drag(Vec2(240, 400), Vec2(40, 400));
    settle();
    // The button sees the press but loses the touch to the view, so it gets CANCELED and no ENDED,
    // which would count as a click.
    EXPECT_EQ(events, (Events{"BEGAN", "CANCELED"}));
    EXPECT_EQ(view->getCurrentPageIndex(), 1);
    EXPECT_EQ(turns, std::vector<int>{1});

    // A plain tap still reaches the button, and the view does not turn.
    view->scrollToPage(0);
    settle();
    // Cleared after settling, because the way back to page 0 reports a turn of its own.
    events.clear();
    turns.clear();
    tap(Vec2(240, 400));
    settle();
    EXPECT_EQ(events, (Events{"BEGAN", "ENDED"}));
    EXPECT_TRUE(turns.empty());
}

class ListViewTest : public ui_test::UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        loadSheet();
        list = ListView::create();
        list->setContentSize(Size(400, 250));
        list->setPosition(Vec2(40, 100));  // covers 40..440 x 100..350
        scene->addChild(list);
        list->addEventListener([this](engine::Ref*, ListView::EventType type) {
            // Gives texts such as "start 1" and "end 1", so one comparison covers both the order
            // of events and the selected index.
            selections.push_back((type == ListView::EventType::ON_SELECTED_ITEM_START ? "start " : "end ") +
                                 std::to_string(list->getCurSelectedIndex()));
        });
    }

    // The item is as wide as the list, so only its height and the margin affect the stacking.
    Layout* addItem(int tag, float height = 100.f)
    {
        Layout* item = Layout::create();
        item->setContentSize(Size(400, height));
        item->setTag(tag);
        list->pushBackCustomItem(item);
        return item;
    }

    ListView* list = nullptr;
    Events selections;
};

// bottoms holds the expected y of the items' lower edges in list coordinates, first item first.
struct MarginCase {
    float margin;
    std::vector<float> bottoms;
};

class ListMargins : public ListViewTest, public testing::WithParamInterface<MarginCase> {};

TEST_P(ListMargins, ItemsStackFromTheTop)
{
    list->setItemsMargin(GetParam().margin);
    for (int i = 0; i < 3; ++i) {
        addItem(i);
    }
    std::vector<float> bottoms;
    for (Widget* item : list->getItems()) {
        bottoms.push_back(item->getPositionY());
    }
    EXPECT_EQ(bottoms, GetParam().bottoms);
}

// The first item hangs from the top at 250, so its bottom is at 150 whatever the margin. Each
// further one lies 100 + margin lower: margin 10 gives 150 - 110 = 40 and then -70. A margin of -5
// makes neighbours overlap: 55 and -40.
INSTANTIATE_TEST_SUITE_P(Margins, ListMargins,
                         testing::Values(MarginCase{0.f, {150.f, 50.f, -50.f}},
                                         MarginCase{10.f, {150.f, 40.f, -70.f}},
                                         MarginCase{-5.f, {150.f, 55.f, -40.f}}));

TEST_F(ListViewTest, IndexesFollowInsertionAndRemoval)
{
    Layout* a = addItem(10);
    Layout* b = addItem(11);
    Layout* c = addItem(12);
    EXPECT_EQ(list->getIndex(b), 1);
    list->removeItem(list->getIndex(b));
    EXPECT_EQ(list->getIndex(b), -1);
    // The last item moves up into the gap, in index as well as in position.
    EXPECT_EQ(list->getIndex(c), 1);
    EXPECT_EQ(c->getPositionY(), 50.f);
    EXPECT_EQ(list->getItem(0), a);
    // Indexes outside the list are ignored, so the two remaining items stay.
    list->removeItem(5);
    list->removeItem(-1);
    EXPECT_EQ(list->getItems().size(), 2u);
    EXPECT_EQ(c->getParent(), list);
    list->removeAllItems();
    EXPECT_TRUE(list->getItems().empty());
    EXPECT_EQ(list->getItem(0), nullptr);
}

TEST_F(ListViewTest, DragScrollsWithinBoundsAndJumpToTopReturns)
{
    for (int i = 0; i < 4; ++i) {
        addItem(i);  // 400 high in a 250 high view
    }
    // Dragging upwards by 100 moves the content up by the same amount and reveals later items.
    drag(Vec2(200, 150), Vec2(200, 250));
    EXPECT_EQ(list->getScrollOffset(), 100.f);
    drag(Vec2(200, 150), Vec2(200, 340));
    // 190 more would make 290, but content of 400 in a view of 250 can scroll by no more than 150.
    // The last item's bottom then rests on the view's bottom edge.
    EXPECT_EQ(list->getScrollOffset(), 150.f);
    EXPECT_EQ(list->getItem(3)->getPositionY(), 0.f);
    list->jumpToTop();
    EXPECT_EQ(list->getScrollOffset(), 0.f);
    EXPECT_EQ(list->getItem(0)->getPositionY(), 150.f);
}

TEST_F(ListViewTest, TapOnAnItemSelectsItAndADragDoesNot)
{
    addItem(0);
    addItem(1);
    addItem(2);
    tap(Vec2(200, 200));  // list y 100: the second item
    EXPECT_EQ(selections, (Events{"start 1", "end 1"}));
    selections.clear();
    // Starts at list y 200, inside the first item. The press is reported, but once the list
    // scrolls there is no end event and so no selection.
    drag(Vec2(200, 300), Vec2(200, 330));
    EXPECT_EQ(selections, (Events{"start 0"}));
}

TEST_F(ListViewTest, ButtonOnAnItemWorksUnlessTheListIsDragged)
{
    Layout* item = addItem(0);
    Button* claim = Button::create("btn_n.png", "", "", Widget::TextureResType::PLIST);
    // The item's bottom is at list y 150, so the button's position is list (200, 200), world (240,
    // 300).
    claim->setPosition(Vec2(200, 50));
    item->addChild(claim);
    addItem(1);
    addItem(2);
    Events events;
    ui_test::record(claim, events);
    tap(Vec2(240, 300));
    EXPECT_EQ(events, (Events{"BEGAN", "ENDED"}));
    // The button does not swallow the tap: the list still selects the item under it.
    EXPECT_EQ(selections, (Events{"start 0", "end 0"}));
    events.clear();
    drag(Vec2(240, 300), Vec2(240, 330));
    // The first move stays below the drag threshold and still reaches the button.
    EXPECT_EQ(events, (Events{"BEGAN", "MOVED", "CANCELED"}));
    // The whole 30 points count, including the part moved before the drag was recognised.
    EXPECT_EQ(list->getScrollOffset(), 30.f);
}

TEST_F(ListViewTest, ItemsScrolledOutOfTheViewTakeNoTaps)
{
    addItem(0);
    addItem(1);
    Layout* third = addItem(2);
    Button* claim = Button::create("btn_n.png", "", "", Widget::TextureResType::PLIST);
    claim->setPosition(Vec2(200, 50));
    third->addChild(claim);
    Events events;
    ui_test::record(claim, events);
    // The third item lies at list y -50..50, its button at world y 80..120: below the view.
    tap(Vec2(240, 90));
    // The button's upper half, world y 100..120, is still inside the view, so it is the touch
    // point and not the button's visibility that decides.
    EXPECT_TRUE(events.empty());
}

} // namespace
