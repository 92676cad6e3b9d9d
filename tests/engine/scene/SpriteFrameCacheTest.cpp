/*
 * Loads small generated property lists through the shared SpriteFrameCache and checks which
 * frames, textures and log lines result. The fixture writes a 64 x 32 sheet.png into a temporary
 * directory; each sheet test then writes its own lists beside it and loads them by full path.
 * Parameterised suites run one body over both frame formats and over a table of broken sheets. The
 * remaining tests cover repeated loads, the choice of texture, removal of sheets whose frame names
 * overlap, and the texture cache underneath.
 */
#include "engine/scene/SpriteFrameCache.h"

#include "../base/DirectorFixture.h"
#include "SheetFixture.h"
#include "support/TempDir.h"
#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/TextureCache.h"

#include <gtest/gtest.h>

using engine::Rect;
using engine::Size;
using engine::SpriteFrame;
using engine::SpriteFrameCache;
using engine::Vec2;
using namespace engine_test;

namespace {

class SpriteFrameCacheTest : public engine_test::DirectorFixture {
protected:
    void SetUp() override
    {
        // The base set-up runs first because the tests use the director and the caches it
        // prepares.
        DirectorFixture::SetUp();
        dir.write("sheet.png", pngHeader(64, 32));
    }
    // Joins without adding a separator, so dir.str() has to end in one.
    std::string path(const std::string& name) const { return dir.str() + name; }

    testing_support::TempDir dir;
};

// One row per property-list format. The frame pointer selects the builder, and format is the
// number written to the metadata; the two have to agree.
struct FormatCase {
    const char* name;
    int format;
    // Default arguments do not carry through a function pointer, so calls through this field pass
    // all five values.
    std::string (*frame)(const std::string&, const std::string&, const std::string&, bool, const std::string&);
};

class SheetFormats : public SpriteFrameCacheTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(SheetFormats, ReadsRectOffsetRotationAndOriginalSize)
{
    const FormatCase& c = GetParam();
    // The two frames differ on purpose: the first is trimmed and shifted but upright, the second
    // is turned but untrimmed. The rect, offset and source size of the first hold different
    // numbers, so mixing up two fields would show.
    dir.write("s.plist", plist(c.frame("trim.png", "{{2,4},{10,20}}", "{1,-2}", false, "{14,26}") +
                                                c.frame("turned.png", "{{20,0},{8,6}}", "{0,0}", true, "{8,6}"),
                                            metadata(c.format, "textureFileName", "sheet.png")));
    auto* cache = SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile(path("s.plist"));
    EXPECT_TRUE(cache->isSheetLoaded(path("s.plist")));
    SpriteFrame* trim = cache->getSpriteFrameByName("trim.png");
    ASSERT_NE(trim, nullptr);
    EXPECT_EQ(trim->getRect(), Rect(2, 4, 10, 20));
    EXPECT_EQ(trim->getOffset(), Vec2(1, -2));
    EXPECT_EQ(trim->getOriginalSize(), Size(14, 26));
    EXPECT_FALSE(trim->isRotated());
    ASSERT_NE(trim->getTexture(), nullptr);
    // The width can only come from the PNG header, so this shows that the image named in the
    // metadata was really opened.
    EXPECT_EQ(trim->getTexture()->getPixelsWide(), 64);
    SpriteFrame* turned = cache->getSpriteFrameByName("turned.png");
    ASSERT_NE(turned, nullptr);
    EXPECT_TRUE(turned->isRotated());
    // Compares pointers: the frames of one sheet share a single texture object.
    EXPECT_EQ(turned->getTexture(), trim->getTexture());
}

INSTANTIATE_TEST_SUITE_P(Formats, SheetFormats,
                         ::testing::Values(FormatCase{"two", 2, format2Frame},
                                           FormatCase{"three", 3, format3Frame}),
                         [](const ::testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

// The second add has to be skipped as a whole. If it were read again, the frame from the sheet
// would replace the one set by hand.
TEST_F(SpriteFrameCacheTest, AddingASheetTwiceDoesNothingAndMissingFramesAreNull)
{
    dir.write("s.plist", plist(plainFrame("a.png"),
                                            metadata(2, "textureFileName", "sheet.png")));
    auto* cache = SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile(path("s.plist"));
    SpriteFrame* first = cache->getSpriteFrameByName("a.png");
    // A frame set by hand under the same name must survive a second add of the sheet.
    SpriteFrame* manual = SpriteFrame::create(first->getTexture(), Rect(0, 0, 1, 1));
    // Replaces the entry under that name and adds no second one, which is why the count below is
    // still 1.
    cache->addSpriteFrame(manual, "a.png");
    cache->addSpriteFramesWithFile(path("s.plist"));
    EXPECT_EQ(cache->getSpriteFrameByName("a.png"), manual);
    EXPECT_EQ(cache->getSpriteFrameCount(), 1u);
    EXPECT_EQ(cache->getSpriteFrameByName("nope.png"), nullptr);
}

// Covers three sources for the texture. The images are 8, 16 and 64 pixels wide, so the width
// alone tells which file was used.
TEST_F(SpriteFrameCacheTest, TextureNameComesFromMetadataOrTheSheetName)
{
    dir.write("sub/real.png", pngHeader(8, 8));
    // The metadata gives a bare file name, and the image lies in sub/ next to the list, so the
    // name is resolved against the folder of the list.
    dir.write("sub/real.plist", plist(plainFrame("r.png"),
                                                   metadata(2, "realTextureFileName", "real.png")));
    dir.write("sub/bare.png", pngHeader(16, 16));
    // With no texture entry in the metadata, the sheet's own path supplies the name:
    // sub/bare.plist leads to sub/bare.png.
    dir.write("sub/bare.plist", plist(format3Frame("b.png", "{{0,0},{2,2}}", "{0,0}", false, "{2,2}"),
                                                   metadata(3, "", "")));
    auto* cache = SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile(path("sub/real.plist"));
    cache->addSpriteFramesWithFile(path("sub/bare.plist"));
    ASSERT_NE(cache->getSpriteFrameByName("r.png"), nullptr);
    ASSERT_NE(cache->getSpriteFrameByName("b.png"), nullptr);
    EXPECT_EQ(cache->getSpriteFrameByName("r.png")->getTexture()->getPixelsWide(), 8);
    EXPECT_EQ(cache->getSpriteFrameByName("b.png")->getTexture()->getPixelsWide(), 16);
    // An explicit texture wins over the metadata.
    dir.write("other.plist", plist(plainFrame("o.png"),
                                                metadata(2, "textureFileName", "missing.png")));
    // missing.png is never written, so the load could not succeed if the metadata were consulted
    // in place of the second argument.
    cache->addSpriteFramesWithFile(path("other.plist"), path("sheet.png"));
    ASSERT_NE(cache->getSpriteFrameByName("o.png"), nullptr);
    EXPECT_EQ(cache->getSpriteFrameByName("o.png")->getTexture()->getPixelsWide(), 64);
}

// One sheet that must be refused, with a piece of the log line expected for it. The name becomes
// part of the test name, so it may hold only letters and digits.
struct BadSheetCase {
    const char* name;
    std::string text;  // empty: no file at all
    const char* logFragment;
};

class BadSheets : public SpriteFrameCacheTest, public ::testing::WithParamInterface<BadSheetCase> {};

TEST_P(BadSheets, AreRefusedWithALogLineNamingTheFileAndAddNothing)
{
    const BadSheetCase& c = GetParam();
    if (!c.text.empty()) {
        dir.write("bad.plist", c.text);
    }
    // Created before the load so that the lines logged by the load are caught.
    engine::LogCapture capture;
    auto* cache = SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile(path("bad.plist"));
    // Several cases place a good frame ahead of the broken one. A count of 0 shows that a sheet is
    // taken whole or not at all, with no frames left over from before the error.
    EXPECT_EQ(cache->getSpriteFrameCount(), 0u);
    EXPECT_FALSE(cache->isSheetLoaded(path("bad.plist")));
    EXPECT_TRUE(capture.contains(path("bad.plist"))) << "log names the file";
    EXPECT_TRUE(capture.contains(c.logFragment));
}

// Valid parts shared by the cases below, so that a case built from them fails for its one broken
// piece and not for something else.
const std::string kGood = plainFrame("g.png");
const std::string kMeta = metadata(2, "textureFileName", "sheet.png");

// What breaks each case: "badRect" has a size with one number, "infiniteSize" has a width that
// parses as a number but is not finite, "badFlag" gives rotated as the string yes where a true or
// false element is needed, and "missingTexture" names an image that was never written. The
// malformed-frame cases also require the log to name the frame at fault.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSheets,
    ::testing::Values(
        BadSheetCase{"missing", "", "cannot read"},
        BadSheetCase{"notXml", "<plist><dict>", "not XML"},
        BadSheetCase{"noFrames", "<plist><dict><key>metadata</key><dict/></dict></plist>", "no frames"},
        BadSheetCase{"unknownFormat", plist(kGood, metadata(0, "textureFileName", "sheet.png")), "format"},
        BadSheetCase{"badRect", plist(kGood + plainFrame("x.png", "{{0,0},{2}}"), kMeta), "malformed frame 'x.png'"},
        BadSheetCase{"infiniteSize", plist(kGood + plainFrame("n.png", "{{0,0},{inf,2}}"), kMeta),
                     "malformed frame 'n.png'"},
        BadSheetCase{"badFlag",
                     plist("<key>f.png</key><dict>"
                           "<key>frame</key><string>{{0,0},{2,2}}</string><key>offset</key><string>{0,0}</string>"
                           "<key>rotated</key><string>yes</string><key>sourceSize</key><string>{2,2}</string></dict>",
                           kMeta),
                     "malformed frame 'f.png'"},
        BadSheetCase{"missingTexture", plist(kGood, metadata(2, "textureFileName", "gone.png")), "gone.png"}),
    [](const ::testing::TestParamInfo<BadSheetCase>& info) { return std::string(info.param.name); });

// Both sheets define shared.png, and the one loaded later owns the name. The rects start at (0,0)
// in a.plist and (4,4) in b.plist, which tells them apart.
TEST_F(SpriteFrameCacheTest, RemovingASheetKeepsFramesThatOthersTookOver)
{
    dir.write("a.plist", plist(plainFrame("shared.png") +
                                                plainFrame("onlyA.png"),
                                            kMeta));
    dir.write("b.plist", plist(plainFrame("shared.png", "{{4,4},{2,2}}"),
                                            kMeta));
    auto* cache = SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile(path("a.plist"));
    cache->addSpriteFramesWithFile(path("b.plist"));
    // Only frames that still belong to a.plist may go: onlyA.png disappears, while shared.png
    // stays because b.plist replaced it.
    cache->removeSpriteFramesFromFile(path("a.plist"));
    EXPECT_FALSE(cache->isSheetLoaded(path("a.plist")));
    EXPECT_EQ(cache->getSpriteFrameByName("onlyA.png"), nullptr);
    ASSERT_NE(cache->getSpriteFrameByName("shared.png"), nullptr);
    EXPECT_EQ(cache->getSpriteFrameByName("shared.png")->getRect(), Rect(4, 4, 2, 2));
    // Once removed, the sheet loads again.
    cache->addSpriteFramesWithFile(path("a.plist"));
    EXPECT_NE(cache->getSpriteFrameByName("onlyA.png"), nullptr);
    // Clearing the frames also forgets which sheets were loaded. Otherwise a later add of b.plist
    // would be skipped and its frames would stay absent.
    cache->removeSpriteFrames();
    EXPECT_EQ(cache->getSpriteFrameCount(), 0u);
    EXPECT_FALSE(cache->isSheetLoaded(path("b.plist")));
}

TEST_F(SpriteFrameCacheTest, TextureCacheKeepsOneTexturePerFileAndRefusesNonImages)
{
    engine::TextureCache* textures = director->getTextureCache();
    engine::Texture2D* first = textures->addImage(path("sheet.png"));
    ASSERT_NE(first, nullptr);
    // The same path gives back the same object, so a file is not turned into a second texture.
    EXPECT_EQ(textures->addImage(path("sheet.png")), first);
    EXPECT_EQ(textures->getTextureForKey(path("sheet.png")), first);
    EXPECT_EQ(first->getContentSize(), Size(64, 32));

    dir.write("text.png", "not an image at all");
    engine::LogCapture capture;
    // Two ways to fail, a file that is no image and a file that does not exist. Both give null and
    // a log line with the name.
    EXPECT_EQ(textures->addImage(path("text.png")), nullptr);
    EXPECT_EQ(textures->addImage(path("absent.png")), nullptr);
    EXPECT_TRUE(capture.contains("text.png"));
    EXPECT_TRUE(capture.contains("absent.png"));
    // Only sheet.png counts; the failed loads leave no entry behind.
    EXPECT_EQ(textures->getTextureCount(), 1u);
    textures->removeAllTextures();
    EXPECT_EQ(textures->getTextureForKey(path("sheet.png")), nullptr);
}

} // namespace
