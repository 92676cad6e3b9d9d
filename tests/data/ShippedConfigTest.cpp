// The configuration file beside the pack ships enciphered and the game reads the data set's settings from it.
#include "Resource/GameFileUtils.h"
#include "config/VMConfig.h"

#include "engine/base/Log.h"
#include "engine/platform/AssetsDirectory.h"
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

const std::string kAssets = std::string(QV_BINARY_DIR) + "/assets";

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ShippedConfig, IsEncipheredAndLoadsTheDataSetsSettings)
{
    const std::string shipped = readFile(kAssets + "/" + vormis::VMConfig::kConfigFile);
    // A missing file reads as an empty string, and substr(0, 4) of that is empty too, so it fails
    // here without throwing.
    ASSERT_EQ(shipped.substr(0, 4), "#VM#");

    // The root is set before the shared objects are dropped, so the file utilities and the
    // configuration created afterwards start with it and keep no values from an earlier test.
    engine::AssetsDirectory::getInstance().setRoot(kAssets);
    engine::FileUtils::destroyInstance();
    GameFileUtils::install();
    vormis::VMConfig::destroy();
    engine::LogCapture capture;
    EXPECT_TRUE(vormis::VMConfig::getInstance()->loadConfigFile());
    const vormis::VMConfigValues& values = vormis::VMConfig::getInstance()->values();
    EXPECT_EQ(values.product_id, "skyshooter");
    EXPECT_EQ(values.channel_id, "desktop");
    EXPECT_TRUE(values.about_us);
    EXPECT_TRUE(values.quit_game);
    EXPECT_TRUE(values.sound_switch);
    // Looks for this one text only; other log lines do not fail the test.
    EXPECT_FALSE(capture.contains("function:loadConfigFile"));
    // Leaves no loaded settings, root or file utilities behind for the next test.
    vormis::VMConfig::destroy();
    engine::AssetsDirectory::getInstance().setRoot("");
    engine::FileUtils::destroyInstance();
}

} // namespace
