// Layout files: a fixture layout becomes the right widget tree, bad files are refused with a log line naming them.
#include "UiFixture.h"

#include "engine/base/Log.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextField.h"

#include <gtest/gtest.h>

using namespace engine::ui;
using engine::Color3B;
using engine::Size;
using engine::Vec2;

namespace {

// Loads layout JSON from files and strings and checks either the widget tree or the refusal. Tests
// of the good case call load(), which fills root from the fixture file and attaches it to the
// scene, then fetch widgets with find(). Tests of the bad cases build small inputs of their own,
// start a log capture before the call, and expect null plus a telling log text. A missing image is
// the milder case: the widget survives and only the log reports it.
const std::string kFixture = std::string(QV_SOURCE_DIR) + "/tests/fixtures/layouts/panel480800.ExportJson";

class LayoutReaderTest : public ui_test::UiFixture {
protected:
    // Needs load() first, since the search starts at root. dynamic_cast passes null through, so an
    // unknown name and a wrong class both end in the same recorded failure. That failure does not
    // stop the test, and null is returned.
    template <class T>
    T* find(const std::string& name)
    {
        auto* widget = dynamic_cast<T*>(seekWidgetByName(root, name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // Returns void because ASSERT_NE needs that; its early return keeps a null root from being
    // added to the scene.
    void load()
    {
        root = widgetFromJsonFile(kFixture);
        ASSERT_NE(root, nullptr);
        scene->addChild(root);
    }

    Widget* root = nullptr;
};

TEST_F(LayoutReaderTest, FixtureBuildsEveryNamedWidgetWithItsClass)
{
    load();
    EXPECT_NE(dynamic_cast<Layout*>(root), nullptr);
    EXPECT_EQ(root->getName(), "Panel_root");
    // The returned pointers are dropped from here on, because the check sits inside find(). The
    // cast also accepts a class derived from the one named.
    find<Button>("Button_ok");
    find<CheckBox>("CheckBox_music");
    find<ImageView>("Image_logo");
    find<ImageView>("Image_area");
    find<Text>("Label_info");
    find<TextAtlas>("AtlasLabel_score");
    find<TextField>("TextField_name");
    find<LoadingBar>("ProgressBar_blood");
    find<PageView>("PageView");
    find<ListView>("ListView");
    find<Layout>("Panel_nested");
    find<Layout>("Panel_deep");
    find<Button>("star0");
    find<Layout>("item1");
}

TEST_F(LayoutReaderTest, CommonPropertiesAreApplied)
{
    load();
    Button* ok = find<Button>("Button_ok");
    EXPECT_EQ(ok->getTag(), 7);
    EXPECT_EQ(ok->getLocalZOrder(), 2);
    EXPECT_EQ(ok->getPosition(), Vec2(240, 100));
    EXPECT_EQ(ok->getContentSize(), Size(100, 40));
    EXPECT_EQ(ok->getParent(), root);

    ImageView* logo = find<ImageView>("Image_logo");
    EXPECT_EQ(logo->getAnchorPoint(), Vec2(0, 1));
    // Exact comparison works for these scales because 0.5 and 0.25 have exact float
    // representations.
    EXPECT_EQ(logo->getScaleX(), 0.5f);
    EXPECT_EQ(logo->getScaleY(), 0.25f);
    EXPECT_EQ(logo->getOpacity(), 128);
    EXPECT_EQ(logo->getColor(), Color3B(255, 0, 0));
    EXPECT_FALSE(logo->isVisible());
    EXPECT_EQ(logo->getContentSize(), Size(200, 100));

    ImageView* area = find<ImageView>("Image_area");
    EXPECT_EQ(area->getContentSize(), Size(80, 400));
    EXPECT_TRUE(area->isTouchEnabled());
}

TEST_F(LayoutReaderTest, TypeSpecificPropertiesAreApplied)
{
    load();
    EXPECT_TRUE(find<CheckBox>("CheckBox_music")->isSelected());
    EXPECT_EQ(find<CheckBox>("CheckBox_music")->getContentSize(), Size(30, 30));
    Text* info = find<Text>("Label_info");
    EXPECT_EQ(info->getString(), "Hello");
    EXPECT_EQ(info->getFontSize(), 20.f);
    // The alignment is read from the label inside the widget, which shows that the value got past
    // the widget itself.
    EXPECT_EQ(info->getLabel()->getHorizontalAlignment(), engine::TextHAlignment::CENTER);
    TextAtlas* score = find<TextAtlas>("AtlasLabel_score");
    EXPECT_EQ(score->getString(), "123");
    // Three characters in 30 points make cells 10 wide and 16 high.
    EXPECT_EQ(score->getContentSize(), Size(30, 16));
    EXPECT_EQ(score->getRenderer()->getStartChar(), '0');
    TextField* name = find<TextField>("TextField_name");
    EXPECT_TRUE(name->isMaxLengthEnabled());
    EXPECT_EQ(name->getMaxLength(), 11);
    EXPECT_EQ(name->getContentSize(), Size(394, 50));
    LoadingBar* bar = find<LoadingBar>("ProgressBar_blood");
    EXPECT_EQ(bar->getPercent(), 40.f);
    EXPECT_EQ(bar->getDirection(), LoadingBar::Direction::RIGHT);
    EXPECT_EQ(bar->getContentSize(), Size(200, 20));
    PageView* pages = find<PageView>("PageView");
    // Fatal on a wrong count, so that getPage(1) below is only reached when a second page exists.
    ASSERT_EQ(pages->getPageCount(), 2);
    EXPECT_EQ(pages->getPage(1)->getName(), "page1");
    ListView* list = find<ListView>("ListView");
    ASSERT_EQ(list->getItems().size(), 2u);
    EXPECT_EQ(list->getItemsMargin(), -5.f);
    // The item is found by name from the root, so the search also descends into list items, and
    // getIndex then matches it by pointer.
    EXPECT_EQ(list->getIndex(find<Layout>("item1")), 1);
}

TEST_F(LayoutReaderTest, SeekIsExactAndDepthFirst)
{
    load();
    // The "dup" deep in the first branch comes before the one on the root.
    EXPECT_EQ(find<ImageView>("dup")->getTag(), 1);
    // A prefix of "Button_ok" is no match, and on the next line neither is the same name in
    // another case.
    EXPECT_EQ(seekWidgetByName(root, "Button"), nullptr);
    EXPECT_EQ(seekWidgetByName(root, "button_ok"), nullptr);
    // The search includes the widget it starts from, and a null start gives null instead of a
    // crash.
    EXPECT_EQ(seekWidgetByName(root, "Panel_root"), root);
    EXPECT_EQ(seekWidgetByName(nullptr, "Panel_root"), nullptr);
}

// One refused file. The name becomes part of the test name, so it must be unique and consist of
// letters, digits and underscores; reason is a piece of text that the log must contain.
struct BadLayout {
    const char* name;
    const char* json;
    const char* reason;
};

class BadLayouts : public ui_test::UiFixture, public testing::WithParamInterface<BadLayout> {};

TEST_P(BadLayouts, AreRefusedWithALogLineNamingTheFile)
{
    const BadLayout& c = GetParam();
    // The file is written below the fixture's directory, while the reader gets the relative path.
    // That same relative path is what the log has to show.
    dir.write("Texture/bad480800.ExportJson", c.json);
    engine::LogCapture log;
    EXPECT_EQ(widgetFromJsonFile("Texture/bad480800.ExportJson"), nullptr);
    EXPECT_TRUE(log.contains("Texture/bad480800.ExportJson")) << c.name;
    EXPECT_TRUE(log.contains(c.reason)) << c.name;
}

// The rows run from unreadable files, through a wrong top level, to single bad properties.
// "bad_child_deep" puts the unknown class two levels below the root and still expects null for the
// whole file, so one bad descendant discards the tree. Where a widget has a name, as 's' and
// 'deep' do, the expected message quotes it.
INSTANTIATE_TEST_SUITE_P(
    Files, BadLayouts,
    testing::Values(
        BadLayout{"empty", "", "missing or empty"},
        BadLayout{"not_json", "{\"root\": {\"class\": ", "not valid JSON"},
        BadLayout{"array_on_top", "[1, 2]", "top level is not an object"},
        BadLayout{"no_root", "{\"version\": 1}", "no \"root\""},
        BadLayout{"no_class", "{\"root\": {\"name\": \"a\"}}", "no \"class\""},
        BadLayout{"unknown_class", "{\"root\": {\"class\": \"Slider\", \"name\": \"s\"}}", "widget 's': unknown class"},
        BadLayout{"position_not_pair", "{\"root\": {\"class\": \"Layout\", \"position\": [1]}}", "\"position\""},
        BadLayout{"tag_not_integer", "{\"root\": {\"class\": \"Layout\", \"tag\": \"x\"}}", "\"tag\" is not an integer"},
        BadLayout{"opacity_out_of_range", "{\"root\": {\"class\": \"Layout\", \"opacity\": 300}}", "0..255"},
        BadLayout{"image_without_source", "{\"root\": {\"class\": \"ImageView\", \"image\": {}}}",
                  "neither \"frame\" nor \"file\""},
        BadLayout{"bad_child_deep", "{\"root\": {\"class\": \"Layout\", \"children\": [{\"class\": \"Layout\", "
                                    "\"children\": [{\"class\": \"Nope\", \"name\": \"deep\"}]}]}}",
                  "widget 'deep': unknown class"},
        BadLayout{"page_not_layout", "{\"root\": {\"class\": \"PageView\", \"pages\": [{\"class\": \"Button\"}]}}",
                  "a page is not a Layout"},
        BadLayout{"items_on_panel", "{\"root\": {\"class\": \"Layout\", \"items\": []}}", "\"items\" on a widget"},
        BadLayout{"unknown_alignment", "{\"root\": {\"class\": \"Text\", \"hAlign\": \"middle\"}}", "'middle'"}),
    [](const testing::TestParamInfo<BadLayout>& info) { return std::string(info.param.name); });

TEST_F(LayoutReaderTest, DeeplyNestedFilesAreRefused)
{
    std::string widgets = "{\"class\": \"Layout\"}";
    // Each pass wraps the previous text in one more Layout, giving 101 nested widgets at the end.
    // The JSON is valid and the class is known, so depth alone can cause the refusal.
    for (int i = 0; i < 100; ++i) {
        widgets = "{\"class\": \"Layout\", \"children\": [" + widgets + "]}";
    }
    // The brackets are balanced, so this is valid JSON too. A parser that recursed once per
    // bracket without a limit would need 100000 nested calls, which risks running out of stack.
    const std::string arrays = std::string(100000, '[') + std::string(100000, ']');
    engine::LogCapture log;
    EXPECT_EQ(widgetFromJsonString("{\"root\": " + widgets + "}", "deep.ExportJson"), nullptr);
    EXPECT_TRUE(log.contains("deeper than"));
    EXPECT_EQ(widgetFromJsonString("{\"root\": " + arrays + "}", "arrays.ExportJson"), nullptr);
    // Both calls share one capture, so this looks for the second source name; the first message
    // cannot satisfy it.
    EXPECT_TRUE(log.contains("arrays.ExportJson"));
}

TEST_F(LayoutReaderTest, MissingFileGivesNullAndALogLine)
{
    engine::LogCapture log;
    EXPECT_EQ(widgetFromJsonFile("Texture/nothere480800.ExportJson"), nullptr);
    EXPECT_TRUE(log.contains("Texture/nothere480800.ExportJson"));
}

TEST_F(LayoutReaderTest, MissingImageKeepsTheWidgetWithALogLine)
{
    // The description is well formed and only the frame it names is absent, unlike
    // "image_without_source", where the description itself is refused.
    dir.write("Texture/img.ExportJson",
              "{\"root\": {\"class\": \"ImageView\", \"name\": \"i\", \"image\": {\"frame\": \"gone.png\"}}}");
    engine::LogCapture log;
    Widget* image = widgetFromJsonFile("Texture/img.ExportJson");
    ASSERT_NE(image, nullptr);
    // With no image to take a size from, and none given in the file, the widget stays at zero.
    EXPECT_EQ(image->getContentSize(), Size(0, 0));
    EXPECT_TRUE(log.contains("gone.png"));
}

} // namespace
