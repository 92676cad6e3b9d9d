/*
 * Checks how packaged assets are opened by name, read in order and closed, and which names are
 * turned away. The fixture supplies a temporary assets folder and a writable folder outside it.
 * Names are tidied before use, and any that could leave the root are refused instead of being
 * resolved.
 */
#include "PlatformFixture.h"

#include "engine/base/Log.h"

#include <optional>

namespace {

using engine::Asset;
using engine::AssetsDirectory;

TEST_F(PlatformFixture, AssetIsOpenedMeasuredReadAndClosed)
{
    assets.write("data/sheet.plist", "0123456789");
    Asset* asset = AssetsDirectory::getInstance().open("data/sheet.plist");
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->getLength(), 10);
    char buffer[8] = {};
    EXPECT_EQ(asset->read(buffer, 6), 6);
    EXPECT_EQ(std::string(buffer, 6), "012345");
    // Six of the ten bytes are already read, so a request for 8 gives the remaining 4.
    EXPECT_EQ(asset->read(buffer, 8), 4); // what is left
    EXPECT_EQ(asset->read(buffer, 8), 0); // at the end
    AssetsDirectory::close(asset);
}

TEST_F(PlatformFixture, MissingAssetsAndDirectoriesDoNotOpen)
{
    assets.write("data/a.txt", "a");
    EXPECT_EQ(AssetsDirectory::getInstance().open("data/b.txt"), nullptr);
    EXPECT_EQ(AssetsDirectory::getInstance().open("data"), nullptr);
    EXPECT_TRUE(AssetsDirectory::getInstance().isDirectory("data"));
    EXPECT_TRUE(AssetsDirectory::getInstance().exists("./data/a.txt"));

    AssetsDirectory::getInstance().setRoot("");
    EXPECT_EQ(AssetsDirectory::getInstance().open("data/a.txt"), nullptr);
}

TEST_F(PlatformFixture, NamesOutsideTheRootAreRefusedWithALogLine)
{
    writable.write("private.txt", "keep out");
    // The file really exists outside the assets root. "data/.." is refused too, although it leads
    // no further than the root itself, and the last name is absolute.
    const std::string escapes[] = {
        "../private.txt",
        "data/../../private.txt",
        "data/..",
        writable.str() + "private.txt",
    };
    for (const std::string& name : escapes) {
        engine::LogCapture capture;
        EXPECT_EQ(AssetsDirectory::getInstance().open(name), nullptr) << name;
        EXPECT_TRUE(capture.contains("refused")) << name;
    }
}

TEST(AssetsDirectoryNames, Normalize)
{
    struct Case {
        std::string name;
        // No value means the name is refused.
        std::optional<std::string> expected;
    };
    // Empty and "." parts are dropped, so "./data//x.png" becomes "data/x.png". A ".." part is not
    // resolved: "a/../b" would stay inside the root and is refused all the same.
    const Case cases[] = {
        {"data/x.png", "data/x.png"},
        {"./data//x.png", "data/x.png"},
        {"data/./x.png/", "data/x.png"},
        {"", ""},
        {".", ""},
        {"..", std::nullopt},
        {"a/../b", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"..hidden", "..hidden"}, // only a whole ".." part climbs
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AssetsDirectory::normalize(c.name), c.expected) << c.name;
    }
}

} // namespace
