/*
 * Checks string splitting, scaling to the design resolution, resource path prefixes and small
 * geometry helpers against tables of inputs and expected results. The path helpers change the
 * string passed to them, so the tables hold constant inputs that are copied before a call. The
 * design size and the writable folder live in shared engine objects, which the tests that set them
 * destroy at the end, so that later tests do not start from their values.
 */
#include "Common/QVFileUtils.h"
#include "Common/Utils.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The text is cut at runs of delimiters and empty tokens are dropped. A maxSplits of 0 sets no
// limit; otherwise the rest stays whole once that many cuts are made. A leading delimiter uses up
// a cut although it yields no token: ",a,b" with one cut gives "a,b". Without delimiters the whole
// text is one token, and an empty text gives none.
struct SplitCase {
    std::string text;
    std::string delims;
    unsigned maxSplits;
    std::vector<std::string> tokens;
};

TEST(Split, AppendsTheTokensBetweenDelimiterRuns)
{
    const SplitCase cases[] = {
        {"a,,b", ",", 0, {"a", "b"}},
        {",a", ",", 0, {"a"}},
        {"a,b,", ",", 0, {"a", "b"}},
        {",,,", ",", 0, {}},
        {"", ",", 0, {}},
        {"", "", 0, {}},
        {"", ",", 1, {}},
        {"abc", "", 0, {"abc"}},
        {"a b\tc", " \t", 0, {"a", "b", "c"}},
        {"a,b,c", ",", 1, {"a", "b,c"}},
        {"a,b,c,d", ",", 2, {"a", "b", "c,d"}},
        {",a,b", ",", 1, {"a,b"}},
        {"a;b,c", ",;", 0, {"a", "b", "c"}},
    };
    for (const SplitCase& c : cases) {
        std::vector<std::string> out;
        Utils()->split(c.text, out, c.delims, c.maxSplits);
        EXPECT_EQ(out, c.tokens) << "'" << c.text << "' on '" << c.delims << "' max " << c.maxSplits;
    }
}

TEST(Split, KeepsWhatTheOutputHeld)
{
    // split adds to the vector it is given and does not clear it, so a caller that reuses one
    // keeps the old tokens in front.
    std::vector<std::string> out = {"x"};
    Utils()->split("a,b", out, ",", 0);
    EXPECT_EQ(out, (std::vector<std::string>{"x", "a", "b"}));
}

TEST(ForEachPiece, GivesThePiecesSplitKeepsOnOneDelimiter)
{
    // split is the reference here. Pieces are not trimmed: "[1,2,,3]" gives "[1", "2" and "3]",
    // brackets included.
    for (const char* text : {"a,,b", ",a", "a,b,", ",,,", "", "abc", "boss,fly", "[1,2,,3]"}) {
        std::vector<std::string> split;
        Utils()->split(text, split, ",", 0);
        std::vector<std::string> pieces;
        ForEachPiece(text, ',', [&pieces](std::string_view piece) { pieces.emplace_back(piece); });
        EXPECT_EQ(pieces, split) << "'" << text << "'";
    }
}

TEST(PieceToInt, ReadsTheNumberAPieceBeginsWithAsAtoiDoes)
{
    const std::pair<std::string_view, int> cases[] = {{"12", 12}, {"-3", -3}, {" 5", 5}, {"7x", 7}, {"x", 0}, {"", 0}};
    for (auto [piece, number] : cases)
        EXPECT_EQ(PieceToInt(piece), number) << "'" << piece << "'";
    const std::string_view list = "4,5";
    EXPECT_EQ(PieceToInt(list.substr(0, 1)), 4) << "a piece ends where its view ends";
}

TEST(SplitPairs, ReadsPairsAndSkipsItemsWithoutASeparator)
{
    const struct {
        const char* text;
        std::vector<std::pair<int, int>> pairs;
    } cases[] = {
        {"1,2;3,4", {{1, 2}, {3, 4}}},
        {"1,2;;x;5,6", {{1, 2}, {5, 6}}},
        {"1;2", {}},
        {"", {}},
        {" 7, 8", {{7, 8}}},
    };
    for (const auto& c : cases) {
        // The pair already in the vector has to be gone afterwards: unlike split, this call
        // replaces what the output held. It returns the number of pairs, so "1;2", with no inner
        // separator, gives 0.
        std::vector<std::pair<int, int>> out = {{9, 9}};
        EXPECT_EQ(Utils()->SplitPairStringToVector(c.text, out, ";", ","), static_cast<int>(c.pairs.size())) << c.text;
        EXPECT_EQ(out, c.pairs) << c.text;
    }
    std::vector<std::pair<int, int>> out;
    EXPECT_EQ(Utils()->SplitPairStringToVector("1,2", out, "", ","), 0);
}

TEST(SplitPairs, MapFormLetsLaterItemsWin)
{
    std::map<std::string, std::string> out;
    // Four items give a count of 2: "c" has no separator and is skipped, and the second "a"
    // overwrites the first, so keys are counted and not items read.
    EXPECT_EQ(Utils()->SplitPairStringToVector("a=1&b=2&a=3&c", out, "&", "="), 2);
    EXPECT_EQ(out["a"], "3");
    EXPECT_EQ(out["b"], "2");
}

class Scaling : public ::testing::Test {
protected:
    void design(float w, float h)
    {
        engine::Director::getInstance()->setDesignResolutionSize(w, h, engine::ResolutionPolicy::SHOW_ALL);
    }
    void TearDown() override { engine::Director::destroyInstance(); }
};

TEST_F(Scaling, PositionsScaleToTheDesignResolution)
{
    design(533, 800);
    EXPECT_FLOAT_EQ(Utils()->GetFixedX(480), 533);
    EXPECT_FLOAT_EQ(Utils()->GetFixedY(800), 800);
    EXPECT_FLOAT_EQ(Utils()->GetXRate(), 533.0f / 480.0f);
    design(480, 854);
    // The axes scale separately from a 480 x 800 layout: at 480 x 854, x stays 240 while y becomes
    // 400 * 854 / 800 = 427.
    const engine::Vec2 p = Utils()->GetFixedPosion(240, 400);
    EXPECT_FLOAT_EQ(p.x, 240);
    EXPECT_FLOAT_EQ(p.y, 427);
    EXPECT_FLOAT_EQ(Utils()->GetYRate(), 854.0f / 800.0f);
    EXPECT_FLOAT_EQ(Utils()->GetDesignWidth(), 480);
    EXPECT_FLOAT_EQ(Utils()->GetDesignHeight(), 854);
}

TEST_F(Scaling, LayoutNamesCarryTheDesignSize)
{
    const struct {
        float w, h;
        const char* name;
    } cases[] = {{480, 800, "Texture/zhujiemian480800.ExportJson"},
                 {533, 800, "Texture/zhujiemian533800.ExportJson"},
                 {600, 800, "Texture/zhujiemian600800.ExportJson"},
                 {480, 854, "Texture/zhujiemian480854.ExportJson"}};
    for (const auto& c : cases) {
        design(c.w, c.h);
        std::string name = "zhujiemian";
        QVFileUtils::Get_UI_Json_FullPath(name);
        EXPECT_EQ(name, c.name);
        std::string empty;
        QVFileUtils::Get_UI_Json_FullPath(empty);
        EXPECT_EQ(empty, "");
    }
}

TEST(ResourcePaths, PutTheirPrefixInFront)
{
    const struct {
        void (*op)(std::string&);
        const char* in;
        const char* out;
    } cases[] = {
        {QVFileUtils::GetEffectFullPath, "p0/hurt.p", "particle/p0/hurt.p"},
        {QVFileUtils::GetTexturePath, "a.png", "Texture/Res/a.png"},
        {QVFileUtils::GetAnimationFullPath, "x", "animation/x"},
        {QVFileUtils::GetActionFullPath, "x.json", "action/x.json"},
        {QVFileUtils::GetMapFullPath, "m1", "Map/m1"},
        {QVFileUtils::GetMapBgFullPath, "bg.png", "Texture/Res/scene/bg.png"},
        {QVFileUtils::GetShooterFullPath, "s", "shooters/s"},
        {QVFileUtils::GetParticleFullPath, "p.png", "Texture/Res/particleAtlas0/p.png"},
        {QVFileUtils::GetBloodBarFullPath, "b.png", "Texture/Res/ui/play/b.png"},
    };
    for (const auto& c : cases) {
        std::string path = c.in;
        c.op(path);
        EXPECT_EQ(path, c.out);
    }
    // The prefix is added without a look at what the path begins with, so a path must go through
    // such a function once.
    std::string twice = "x.json";
    QVFileUtils::GetActionFullPath(twice);
    QVFileUtils::GetActionFullPath(twice);
    EXPECT_EQ(twice, "action/action/x.json");
}

TEST(ResourcePaths, SpriteSheetsLoadUnderTextureRes)
{
    engine::LogCapture capture;
    const std::string plist = "a.plist";
    const std::string texture = "a.png";
    // The call's result is not returned, so the path it used is read from the log; the capture has
    // to exist before it runs.
    QVFileUtils::AddSpriteFrameCache(plist, texture);
    EXPECT_TRUE(capture.contains("Texture/Res/a.plist"));
    EXPECT_EQ(plist, "a.plist");
    EXPECT_EQ(texture, "a.png");
}

TEST(WritableDirectory, DirectoriesAndAppFilesLiveThere)
{
    testing_support::TempDir dir;
    engine::FileUtils::getInstance()->setWritablePath(dir.str());
    Utils()->createDir("cache");
    Utils()->createDir("cache");
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "cache"));
    std::string path = "a.png";
    QVFileUtils::GetTexturePathTavrin(path);
    EXPECT_EQ(path, dir.str() + "a.png");
    engine::FileUtils::destroyInstance();
}

TEST(Geometry, ContainRect)
{
    // Either shape is enough. The circle at (-1, -1) is about 1.41 from the corner (0, 0), inside
    // its radius of 2; at (-5, -5) it is about 7.07 away, and the rectangle at 100 misses too.
    const engine::Rect b(0, 0, 10, 10);
    // A circle near a corner, a rectangle overlapping b, and neither.
    EXPECT_TRUE(Utils()->isContainRect(engine::Rect(100, 100, 1, 1), engine::Vec2(-1, -1), 2, b));
    EXPECT_TRUE(Utils()->isContainRect(engine::Rect(5, 5, 1, 1), engine::Vec2(50, 50), 1, b));
    EXPECT_FALSE(Utils()->isContainRect(engine::Rect(100, 100, 1, 1), engine::Vec2(-5, -5), 2, b));
    float x = 0, y = 0;
    // The vector (-3, 4) has length 5, and the results are its unit parts with the sign dropped: 3
    // / 5 and 4 / 5.
    Utils()->getXYdisFromVec(x, y, engine::Vec2(-3, 4));
    EXPECT_FLOAT_EQ(x, 0.6f);
    EXPECT_FLOAT_EQ(y, 0.8f);
}

} // namespace
