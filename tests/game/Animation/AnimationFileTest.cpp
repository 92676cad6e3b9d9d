// Loading frame-animation files into the registry: keys, the adjustments made while loading, the file's own
// rules (a null item ends a list, a repeated name drops the rest of the file) and the refusal of bad files.
#include "Animation/AnimationManager.h"
#include "Animation/QVAnimation.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "game/JsonText.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using game_test::ParseJson;

// Feeds animation JSON to a CAnimationManager and checks what GetAnimation then finds under
// "path@name". Most tests hand parsed text straight to parseAnimationFile; the last two go through
// LoadAnimation and real files in a temporary directory, which adds the rule of when a file is
// read again. The text is built from the inside out: this element goes into Frame, that into
// Animation, and the test adds the array brackets. Every test makes a manager of its own, the
// table tests one for each case, so that a key found or missing comes from the file just given.
const char* kOneElement = R"({"res_dir":"sheet","res_name":"img","name":"e"})";

// Gives one object, not a file: the caller joins several with commas and adds the brackets. Both
// arguments are pasted in unescaped, which lets a test pass broken frames as easily as good ones.
std::string Animation(const std::string& name, const std::string& frames)
{
    return R"({"name":")" + name + R"(","w":100,"h":50,"originX":10,"originY":20,"frames":[)" + frames + "]}";
}

// The elements are pasted in as they come, so a null or a malformed item can be put in the list.
// With the default delay a frame lasts one tick.
std::string Frame(const std::string& elements, int delay = 1)
{
    return R"({"delay":)" + std::to_string(delay) + R"(,"elements":[)" + elements + "]}";
}

TEST(AnimationFile, RegistersAnimationsByPathAndNameWithTheirFields)
{
    // Two animations in one array, the first with two frames of different delays, so that a mix-up
    // of animations or frames would show in the numbers below.
    CAnimationManager manager;
    manager.parseAnimationFile(
        "ships", ParseJson("[" + Animation("fly", Frame(kOneElement, 2) + "," + Frame(kOneElement, 3)) + "," +
                           Animation("die", Frame(kOneElement)) + "]"));
    QVAnimation* fly = manager.GetAnimation("ships@fly");
    ASSERT_NE(fly, nullptr);
    EXPECT_EQ(fly->GetPath(), "ships");
    EXPECT_EQ(fly->GetName(), "fly");
    EXPECT_EQ(fly->GetWidth(), 100.f);
    EXPECT_EQ(fly->GetHeight(), 50.f);
    EXPECT_EQ(fly->GetOriginX(), 10.f);
    EXPECT_EQ(fly->GetOriginY(), 20.f);
    ASSERT_EQ(fly->GetFrameCount(), 2);
    // Frames count from 1: 2 is the second frame, with delay 3, while 0 and 3 lie just outside the
    // two frames and give null. Elements count from 0.
    EXPECT_EQ(fly->GetFrame(2)->GetDelay(), 3);
    EXPECT_EQ(fly->GetFrame(0), nullptr);
    EXPECT_EQ(fly->GetFrame(3), nullptr);
    const QVElement* element = fly->GetFrame(1)->GetElement(0);
    // The same two names make both keys: an underscore joins them for the image in a sheet, an at
    // sign for an entry of this registry.
    EXPECT_EQ(element->GetFrameKey(), "sheet_img");
    EXPECT_EQ(element->GetAnimationKey(), "sheet@img");
    EXPECT_NE(manager.GetAnimation("ships@die"), nullptr);
}

TEST(AnimationFile, FileRulesOfNullItemsAndRepeatedNames)
{
    // The names are given without the path; the loops below put "f@" in front. The text in "what"
    // is printed when a case fails.
    struct Case {
        const char* what;
        std::string json;
        std::vector<std::string> present;
        std::vector<std::string> missing;
    } cases[] = {
        {"a null item ends the file", "[" + Animation("a", Frame(kOneElement)) + ",null," +
                                          Animation("b", Frame(kOneElement)) + "]",
         {"a"}, {"b"}},
        {"a repeated name keeps the first and drops the rest",
         "[" + Animation("a", Frame(kOneElement, 7)) + "," + Animation("a", Frame(kOneElement)) + "," +
             Animation("c", Frame(kOneElement)) + "]",
         {"a"}, {"c"}},
    };
    for (const Case& c : cases) {
        CAnimationManager manager;
        engine::LogCapture log;
        manager.parseAnimationFile("f", ParseJson(c.json));
        for (const std::string& name : c.present)
            EXPECT_NE(manager.GetAnimation("f@" + name), nullptr) << c.what;
        for (const std::string& name : c.missing)
            EXPECT_EQ(manager.GetAnimation("f@" + name), nullptr) << c.what;
    }
    // The table can only tell that "a" exists, not which of the two was kept. The delays tell: 7
    // belongs to the first, 1 to the second.
    CAnimationManager manager;
    manager.parseAnimationFile("f", ParseJson("[" + Animation("a", Frame(kOneElement, 7)) + "," +
                                              Animation("a", Frame(kOneElement)) + "]"));
    EXPECT_EQ(manager.GetAnimation("f@a")->GetFrame(1)->GetDelay(), 7);
}

TEST(AnimationFile, NullFramesAndElementsEndTheirListsAndMissingDelayGivesNoTicks)
{
    // The items behind the nulls are bait. {"bad":1} has no "res_name" and {"x":1} has no
    // "elements", and either would get the whole file refused if it were read, so finding the
    // animation at all proves that reading stopped at the null.
    CAnimationManager manager;
    manager.parseAnimationFile(
        "f", ParseJson("[" + Animation("a", R"({"elements":[)" + std::string(kOneElement) + "," + kOneElement +
                                                R"(,null,{"bad":1}]},null,{"x":1})") + "]"));
    QVAnimation* animation = manager.GetAnimation("f@a");
    ASSERT_NE(animation, nullptr);
    ASSERT_EQ(animation->GetFrameCount(), 1);
    // The frame was written without a delay. It still counts as a frame, but with 0 it fills no
    // ticks in playback.
    EXPECT_EQ(animation->GetFrame(1)->GetDelay(), 0);
    EXPECT_EQ(animation->GetFrame(1)->GetElementCount(), 2);
}

TEST(AnimationFile, ElementAdjustmentsWhileLoading)
{
    // The first four cases differ only in transMode, which mirrors the pivot inside the 40 x 30
    // element: 1 turns x into 40 - 10 = 30, 2 turns y into 30 - 5 = 25, and 3 does both. A
    // rotation of exactly 360 becomes 0, while 359.5 stays. With res_type 2 the element's own
    // directory gives way to the path of the file being loaded; with res_type 1 it is kept.
    struct Case {
        const char* element;
        float originX, originY, rotation;
        const char* resDir;
        const char* animationKey;
    } cases[] = {
        {R"({"res_dir":"s","res_name":"n","name":"e","w":40,"h":30,"originX":10,"originY":5})", 10, 5, 0, "s", "s@n"},
        {R"({"res_dir":"s","res_name":"n","name":"e","w":40,"h":30,"originX":10,"originY":5,"transMode":1})", 30, 5, 0,
         "s", "s@n"},
        {R"({"res_dir":"s","res_name":"n","name":"e","w":40,"h":30,"originX":10,"originY":5,"transMode":2})", 10, 25, 0,
         "s", "s@n"},
        {R"({"res_dir":"s","res_name":"n","name":"e","w":40,"h":30,"originX":10,"originY":5,"transMode":3})", 30, 25, 0,
         "s", "s@n"},
        {R"({"res_dir":"s","res_name":"n","name":"e","rotation":360})", 0, 0, 0, "s", "s@n"},
        {R"({"res_dir":"s","res_name":"n","name":"e","rotation":359.5})", 0, 0, 359.5f, "s", "s@n"},
        {R"({"res_dir":"elsewhere","res_name":"boom","name":"e","res_type":2})", 0, 0, 0, "dijiall", "dijiall@boom"},
        {R"({"res_dir":"other","res_name":"boom","name":"e","res_type":1})", 0, 0, 0, "other", "other@boom"},
    };
    for (const Case& c : cases) {
        CAnimationManager manager;
        // The path matters here: it is what the res_type 2 case must find in place of "elsewhere".
        manager.parseAnimationFile("dijiall", ParseJson("[" + Animation("a", Frame(c.element)) + "]"));
        QVAnimation* animation = manager.GetAnimation("dijiall@a");
        ASSERT_NE(animation, nullptr) << c.element;
        const QVElement* e = animation->GetFrame(1)->GetElement(0);
        EXPECT_EQ(e->GetOriginX(), c.originX) << c.element;
        EXPECT_EQ(e->GetOriginY(), c.originY) << c.element;
        EXPECT_EQ(e->GetRotation(), c.rotation) << c.element;
        EXPECT_EQ(e->GetResDir(), c.resDir) << c.element;
        EXPECT_EQ(e->GetAnimationKey(), c.animationKey) << c.element;
    }
}

TEST(AnimationFile, ColourWordsKeepTheir32Bits)
{
    // A colour may be written unsigned or signed. 4286611584 is above the largest int, so its bits
    // 0xFF808080 are kept and read back as -8355712; -2139062144 is the signed form of 0x80808080.
    struct Case {
        const char* argb;
        int stored;
    } cases[] = {{"-1", -1}, {"0", 0}, {"2147483647", 2147483647}, {"4286611584", int(0xFF808080u)},
                 {"-2139062144", int(0x80808080u)}};
    for (const Case& c : cases) {
        CAnimationManager manager;
        // The number is held as text so that it reaches the parser exactly as written, on either
        // side of the int range.
        std::string element = R"({"res_dir":"s","res_name":"n","name":"e","argb":)" + std::string(c.argb) + "}";
        manager.parseAnimationFile("f", ParseJson("[" + Animation("a", Frame(element)) + "]"));
        ASSERT_NE(manager.GetAnimation("f@a"), nullptr) << c.argb;
        EXPECT_EQ(manager.GetAnimation("f@a")->GetFrame(1)->GetElement(0)->GetArgb(), c.stored) << c.argb;
    }
}

// Commas go between the items only, so a count of 0 gives an empty string and the list around it
// stays valid JSON.
std::string Repeated(const std::string& item, int count)
{
    std::string out;
    for (int i = 0; i < count; ++i)
        out += (i ? "," : "") + item;
    return out;
}

TEST(AnimationFile, BadFilesAreRefusedWholeWithALineNamingFileAndFault)
{
    // The fault must appear word for word in the log. Mind the counting in these lines: "animation
    // 1" is the second animation and "element 0" the first element, but "frame 1" is the first
    // frame. The value 4294967296 is 2^32, one more than 32 bits can hold, and 101 is one more
    // than the limit on frames and on elements.
    struct Case {
        std::string json;
        const char* fault;
    } cases[] = {
        {R"({"name":"a"})", "the top level is not an array"},
        {"[" + Animation("ok", Frame(kOneElement)) + R"(,{"frames":[]}])", "animation 1 has no \"name\""},
        {R"([{"name":"a","frames":{}}])", "\"frames\" is not an array"},
        {R"([{"name":7,"frames":[]}])", "\"name\" is not a string"},
        {R"([{"name":"a","w":"wide","frames":[]}])", "\"w\" is not a number"},
        {"[" + Animation("a", "3") + "]", "frame 1 is not an object"},
        {"[" + Animation("a", R"({"delay":1.5,"elements":[]})") + "]", "\"delay\" is not an integer"},
        {"[" + Animation("a", R"({"delay":1})") + "]", "frame 1 has no \"elements\""},
        {"[" + Animation("a", Frame(R"({"res_dir":"s","name":"e"})")) + "]", "element 0 has no \"res_name\""},
        {"[" + Animation("a", Frame(R"({"res_dir":"s","res_name":"n","name":"e","argb":4294967296})")) + "]",
         "\"argb\" is not a 32-bit integer"},
        {"[" + Animation("a", Frame(R"({"res_dir":"s","res_name":"n","name":"e","transMode":"x"})")) + "]",
         "\"transMode\" is not an integer"},
        {"[" + Animation("a", Repeated(Frame(kOneElement), 101)) + "]", "has 101 frames, more than 100"},
        {"[" + Animation("a", Frame(Repeated(kOneElement, 101))) + "]", "has 101 elements, more than 100"},
    };
    for (const Case& c : cases) {
        CAnimationManager manager;
        engine::LogCapture log;
        manager.parseAnimationFile("bad", ParseJson(c.json));
        EXPECT_TRUE(log.contains("animation/bad.json refused")) << c.fault;
        EXPECT_TRUE(log.contains(c.fault)) << c.fault;
        // Refusal covers the whole file: in the second case the sound animation "ok" comes before
        // the faulty one and must not stay registered. The other cases are caught by the check on
        // "a".
        EXPECT_EQ(manager.GetAnimation("bad@ok"), nullptr) << c.fault;
        EXPECT_EQ(manager.GetAnimation("bad@a"), nullptr) << c.fault;
    }
}

TEST(AnimationFile, CapacitiesAreAcceptedUpToTheLimit)
{
    // The other side of the 101 cases: 100 frames of 100 elements, both limits reached at once,
    // 10,000 elements in all.
    CAnimationManager manager;
    manager.parseAnimationFile(
        "f", ParseJson("[" + Animation("a", Repeated(Frame(Repeated(kOneElement, 100)), 100)) + "]"));
    ASSERT_NE(manager.GetAnimation("f@a"), nullptr);
    EXPECT_EQ(manager.GetAnimation("f@a")->GetFrameCount(), 100);
    // Frame 100 is the last one because frames count from 1.
    EXPECT_EQ(manager.GetAnimation("f@a")->GetFrame(100)->GetElementCount(), 100);
}

TEST(AnimationFile, AMissingKeyLogsAndGivesNull)
{
    CAnimationManager manager;
    engine::LogCapture log;
    EXPECT_EQ(manager.GetAnimation("none@such"), nullptr);
    EXPECT_TRUE(log.contains("none@such"));
}

// Points the file search at a temporary directory, so "animation/later.json" resolves to a file
// the test wrote itself. Destroying the FileUtils instance afterwards keeps that search path from
// reaching later tests.
class AnimationFileLoading : public ::testing::Test {
protected:
    void SetUp() override { engine::FileUtils::getInstance()->setSearchPaths({dir.str()}); }
    void TearDown() override { engine::FileUtils::destroyInstance(); }
    // As a member it exists before SetUp asks for its path, and it goes away only after TearDown
    // has dropped the search path.
    testing_support::TempDir dir;
};

TEST_F(AnimationFileLoading, LoadsAFileOnceAndRetriesOneThatCouldNotBeRead)
{
    CAnimationManager manager;
    // Nothing has been written yet. A failed read must leave the name unmarked, or the second call
    // below would do nothing.
    manager.LoadAnimation("later");
    EXPECT_FALSE(manager.isAnimationFileLoaded("later"));

    dir.write("animation/later.json", "[" + Animation("a", Frame(kOneElement)) + "]");
    manager.LoadAnimation("later");
    EXPECT_TRUE(manager.isAnimationFileLoaded("later"));
    ASSERT_NE(manager.GetAnimation("later@a"), nullptr);

    // A second load does not read the file again: a changed file changes nothing.
    dir.write("animation/later.json", "[" + Animation("b", Frame(kOneElement)) + "]");
    manager.LoadAnimation("later");
    EXPECT_EQ(manager.GetAnimation("later@b"), nullptr);
}

// Broken text counts as not loaded, just like a file that is absent, so a repaired file can be
// picked up by the same manager.
TEST_F(AnimationFileLoading, AFileThatIsNotJsonIsLoggedAndTriedAgain)
{
    CAnimationManager manager;
    // The text stops in the middle of an object, so the JSON parser itself fails before the rules
    // for animations are looked at.
    dir.write("animation/broken.json", "[{\"name\":");
    engine::LogCapture log;
    manager.LoadAnimation("broken");
    EXPECT_TRUE(log.contains("animation/broken.json is not valid JSON"));
    EXPECT_FALSE(manager.isAnimationFileLoaded("broken"));
    dir.write("animation/broken.json", "[" + Animation("a", Frame(kOneElement)) + "]");
    manager.LoadAnimation("broken");
    EXPECT_NE(manager.GetAnimation("broken@a"), nullptr);
}

} // namespace
