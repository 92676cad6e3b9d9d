// Touch events of buttons and check boxes, driven by injected touches through the Director's frame.
#include "UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ShownWidget.h"

#include <gtest/gtest.h>

using namespace engine::ui;
using engine::Size;
using engine::Vec2;
using Events = std::vector<std::string>;

namespace {

// Sends injected touches through the Director's frames to a button on a panel that fills the
// screen, and compares the reported events as an ordered list. The fixture records the button's
// touches in one log, which tests with further widgets supplement with logs of their own. Between
// them the tests cover what blocks a touch, which of two overlapping widgets gets it, and when a
// check box changes state relative to its reports.
class WidgetTouchTest : public ui_test::UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        // The sheet must be loaded before the button is created, because PLIST names are looked up
        // among the loaded sprite frames.
        loadSheet();
        panel = Layout::create();
        panel->setContentSize(Size(480, 800));
        scene->addChild(panel);
        button = Button::create("btn_n.png", "btn_p.png", "", Widget::TextureResType::PLIST);
        button->setPosition(Vec2(240, 400));  // covers 190..290 x 380..420
        panel->addChild(button);
        ui_test::record(button, events);
    }

    Layout* panel = nullptr;
    Button* button = nullptr;
    Events events;
};

TEST_F(WidgetTouchTest, TapInsideReportsBeganThenEnded)
{
    tap(Vec2(240, 400));
    EXPECT_EQ(events, (Events{"BEGAN", "ENDED"}));
}

TEST_F(WidgetTouchTest, ReleaseOutsideReportsCanceled)
{
    // Moves are still reported once the finger has left the button; the place of release decides
    // between ENDED and CANCELED. Here y = 600 is far above the top edge at 420.
    drag(Vec2(240, 400), Vec2(240, 600), 2);
    EXPECT_EQ(events, (Events{"BEGAN", "MOVED", "MOVED", "CANCELED"}));
}

TEST_F(WidgetTouchTest, PressedImageShowsWhileTheTouchIsOver)
{
    EXPECT_EQ(button->getShownState(), 0);
    // Queued touches are delivered when a frame runs, so a frame follows each one. The stages are
    // queued by hand because the shown image has to be read between them, which tap and drag leave
    // no room for.
    input().queueTouchBegan(1, Vec2(240, 400));
    frames(1);
    EXPECT_EQ(button->getShownState(), 1);
    input().queueTouchMoved(1, Vec2(240, 600));
    frames(1);
    EXPECT_EQ(button->getShownState(), 0);
    input().queueTouchEnded(1, Vec2(240, 600));
    frames(1);
}

struct Blocker {
    const char* name;
    void (*apply)(Layout* panel, Button* button);
};

class BlockedTouches : public WidgetTouchTest, public testing::WithParamInterface<Blocker> {};

TEST_P(BlockedTouches, ReachNoHandler)
{
    GetParam().apply(panel, button);
    tap(Vec2(240, 400));
    // A second point far from the button, which must not count as a hit either: a widget scaled to
    // 0 has no usable inverse transform, so a careless hit test could accept a touch anywhere.
    tap(Vec2(10, 10));
    EXPECT_TRUE(events.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Widgets, BlockedTouches,
    testing::Values(Blocker{"hidden", [](Layout*, Button* b) { b->setVisible(false); }},
                    Blocker{"hidden_ancestor", [](Layout* p, Button*) { p->setVisible(false); }},
                    Blocker{"touch_off", [](Layout*, Button* b) { b->setTouchEnabled(false); }},
                    Blocker{"disabled", [](Layout*, Button* b) { b->setEnabled(false); }},
                    // A panel popping out passes through a scale of 0, where nothing is inside it.
                    Blocker{"scaled_to_nothing", [](Layout*, Button* b) { b->setScale(0.f); }},
                    Blocker{"ancestor_scaled_to_nothing", [](Layout* p, Button*) { p->setScaleY(0.f); }},
                    Blocker{"outside_a_clipping_parent",
                            [](Layout* p, Button*) {
                                // The panel now ends at 100 x 100 while the button stays at
                                // 190..290 x 380..420, so clipping leaves no part of the button to
                                // touch.
                                p->setContentSize(Size(100, 100));
                                p->setClippingEnabled(true);
                            }}),
    [](const testing::TestParamInfo<Blocker>& info) { return std::string(info.param.name); });

TEST_F(WidgetTouchTest, TouchEnabledWidgetOnTopSwallows)
{
    ImageView* backdrop = ImageView::create();
    backdrop->ignoreContentAdaptWithSize(false);
    backdrop->setContentSize(Size(480, 800));
    backdrop->setPosition(Vec2(240, 400));
    backdrop->setTouchEnabled(true);
    Events backdropEvents;
    ui_test::record(backdrop, backdropEvents);
    // Added after the button, the backdrop lies on top of it and takes the touch. Once hidden it
    // lets the next tap through, and the button's log, empty until then, holds exactly that one
    // pair.
    panel->addChild(backdrop);
    tap(Vec2(240, 400));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(backdropEvents, (Events{"BEGAN", "ENDED"}));

    backdrop->setVisible(false);
    tap(Vec2(240, 400));
    EXPECT_EQ(events, (Events{"BEGAN", "ENDED"}));
}

TEST_F(WidgetTouchTest, HandlerMayRemoveItsWidget)
{
    // Setting a listener replaces the one that SetUp recorded with, so no BEGAN appears in the
    // log. The handler goes on using its captured pointer after the removal, which means the
    // widget and its listener have to stay alive until the handler returns.
    button->addTouchEventListener([this](engine::Ref*, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::ENDED) {
            button->removeFromParent();
            events.push_back("removed");
        }
    });
    tap(Vec2(240, 400));
    EXPECT_EQ(events, (Events{"removed"}));
    tap(Vec2(240, 400));
    EXPECT_EQ(events, (Events{"removed"}));
}

TEST_F(WidgetTouchTest, CheckBoxReportsTheTapBeforeItTurnsOver)
{
    CheckBox* box = CheckBox::create("ui/box.png", "ui/cross.png");
    box->setPosition(Vec2(100, 100));  // covers 85..115
    panel->addChild(box);
    Events order;
    box->addTouchEventListener([&](engine::Ref*, Widget::TouchEventType type) {
        // The state is read inside the handler to fix the order: on release the touch listener
        // still sees the old state, then the box turns over, then the event listener sees the new
        // one. A release outside the box ends in CANCELED and leaves the state alone.
        order.push_back(std::string("touch ") + ui_test::eventName(type) + (box->isSelected() ? " on" : " off"));
    });
    box->addEventListener([&](engine::Ref*, CheckBox::EventType type) {
        order.push_back(std::string(type == CheckBox::EventType::SELECTED ? "selected" : "unselected") +
                        (box->isSelected() ? " on" : " off"));
    });
    tap(Vec2(100, 100));
    EXPECT_EQ(order, (Events{"touch BEGAN off", "touch ENDED off", "selected on"}));
    order.clear();
    tap(Vec2(100, 100));
    EXPECT_EQ(order, (Events{"touch BEGAN on", "touch ENDED on", "unselected off"}));
    order.clear();
    drag(Vec2(100, 100), Vec2(300, 100), 1);
    EXPECT_EQ(order, (Events{"touch BEGAN off", "touch MOVED off", "touch CANCELED off"}));
    EXPECT_FALSE(box->isSelected());
}

TEST_F(WidgetTouchTest, CheckBoxClearedByItsHandlerEndsSelected)
{
    CheckBox* box = CheckBox::create("ui/box.png", "ui/cross.png");
    box->setPosition(Vec2(100, 100));
    panel->addChild(box);
    box->addTouchEventListener([box](engine::Ref*, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::ENDED) {
            // The box turns over after this handler returns, starting from the state the handler
            // left. With the box selected before, ENDED clears it and the turn selects it again,
            // whereas a plain tap would have left it cleared.
            box->setSelected(false);
        }
    });
    for (bool before : {false, true}) {
        box->setSelected(before);
        tap(Vec2(100, 100));
        EXPECT_TRUE(box->isSelected()) << "selected before: " << before;
    }
}

TEST_F(WidgetTouchTest, SelectingInCodeReportsNothing)
{
    CheckBox* box = CheckBox::create("ui/box.png", "ui/cross.png");
    int reports = 0;
    box->addEventListener([&](engine::Ref*, CheckBox::EventType) { ++reports; });
    // Both calls change the state, yet the listener stays silent: it reports taps, not changes
    // made by code.
    box->setSelected(true);
    box->setSelected(false);
    EXPECT_EQ(reports, 0);
}

// What a finger can find by name: hidden somewhere above, or not taking touches, is not there; of two with one
// name, the one drawn on top is found.
TEST_F(WidgetTouchTest, ShownWidgetIsTheTouchableOneOnTop)
{
    button->setName("go");
    button->setTouchEnabled(true);
    EXPECT_EQ(findShownWidget(scene, "go"), button);
    EXPECT_EQ(findShownWidget(scene, "stop"), nullptr);

    Button* above = Button::create("btn_n.png", "btn_p.png", "", Widget::TextureResType::PLIST);
    above->setName("go");
    // The two buttons do not overlap, so being on top is a matter of drawing order here, not of
    // position.
    above->setPosition(Vec2(100, 700));
    panel->addChild(above);
    EXPECT_EQ(findShownWidget(scene, "go"), above);
    const Vec2 centre = centreOnScreen(above);
    EXPECT_FLOAT_EQ(centre.x, 100);
    EXPECT_FLOAT_EQ(centre.y, 700);

    // With the upper one out of reach the search goes on to the lower one instead of giving up at
    // the first match by name.
    above->setTouchEnabled(false);
    EXPECT_EQ(findShownWidget(scene, "go"), button);
    panel->setVisible(false);
    EXPECT_EQ(findShownWidget(scene, "go"), nullptr);
    EXPECT_EQ(findShownWidget(nullptr, "go"), nullptr);
}

} // namespace
