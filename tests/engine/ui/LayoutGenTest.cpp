// The layout generator writes one file per design size from a 480 x 800 source, and the reader loads each.
#include "UiFixture.h"

#include "engine/base/Log.h"
#include "engine/ui/LayoutReader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace engine::ui;
using engine::Size;
using engine::Vec2;

namespace {

// Runs the layout generator as a child process and loads its output through the layout reader. The
// first test generates from the fixture source and compares widget positions per size; the second
// hands over sources that must be rejected and checks the exit status. Both go through runTool and
// use the fixture's directory for output.
const std::string kTool = std::string(QV_SOURCE_DIR) + "/tools/layoutgen/layoutgen.py";
const std::string kSource = std::string(QV_SOURCE_DIR) + "/tests/fixtures/layouts/hud.json";

// The paths are single-quoted for the shell, so a path holding a single quote would break the
// command. The result is the raw std::system status; the tests only tell zero from non-zero.
int runTool(const std::string& source, const std::string& outDir)
{
    const std::string command = "python3 '" + kTool + "' '" + source + "' '" + outDir + "' --name fight >/dev/null 2>&1";
    return std::system(command.c_str());
}

class LayoutGenTest : public ui_test::UiFixture {};

struct DesignSize {
    int width, height;
    Vec2 pause;
    Vec2 centre;
};

TEST_F(LayoutGenTest, WritesEveryDesignSizeWithPositionsScaled)
{
    ASSERT_EQ(runTool(kSource, dir.str() + "Texture"), 0);
    // Scaled from 480 x 800 per axis: 450 * 533 / 480 = 499.6875 and 770 * 854 / 800 = 821.975.
    const DesignSize sizes[] = {{480, 800, Vec2(450, 770), Vec2(240, 400)},
                                {533, 800, Vec2(499.688f, 770), Vec2(266.5f, 400)},
                                {600, 800, Vec2(562.5f, 770), Vec2(300, 400)},
                                {480, 854, Vec2(450, 821.975f), Vec2(240, 427)}};
    for (const DesignSize& s : sizes) {
        // Width and height are joined without a separator, as in fight480854.ExportJson.
        const std::string name = "Texture/fight" + std::to_string(s.width) + std::to_string(s.height) + ".ExportJson";
        Widget* root = widgetFromJsonFile(name);
        ASSERT_NE(root, nullptr) << name;
        EXPECT_EQ(root->getContentSize(), Size(float(s.width), float(s.height))) << name;
        EXPECT_NEAR(seekWidgetByName(root, "Button_pause")->getPositionX(), s.pause.x, 0.001f) << name;
        EXPECT_NEAR(seekWidgetByName(root, "Button_pause")->getPositionY(), s.pause.y, 0.001f) << name;
        EXPECT_EQ(seekWidgetByName(root, "centre")->getPosition(), s.centre) << name;
        // Inside a panel nothing moves, and no size changes but the root's.
        EXPECT_EQ(seekWidgetByName(root, "inner")->getPosition(), Vec2(30, 30)) << name;
        EXPECT_EQ(seekWidgetByName(root, "Button_pause")->getContentSize(), Size(60, 60)) << name;
        EXPECT_EQ(seekWidgetByName(root, "unplaced")->getPosition(), Vec2(0, 0)) << name;
    }
}

TEST_F(LayoutGenTest, RefusesASourceThatIsNotALayout)
{
    dir.write("broken.json", "{\"root\": 3}");
    // Has a usable root, so only the width of 600 instead of 480 can get it refused.
    dir.write("other_size.json", "{\"designWidth\": 600, \"designHeight\": 800, \"root\": {\"class\": \"Layout\"}}");
    dir.write("not_json.json", "{");
    for (const char* name : {"broken.json", "other_size.json", "not_json.json", "absent.json"}) {
        EXPECT_NE(runTool(dir.str() + name, dir.str() + "out"), 0) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "out" / "fight480800.ExportJson"));
}

} // namespace
