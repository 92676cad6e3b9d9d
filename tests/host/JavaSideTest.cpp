// The desktop's Java side: the helper methods' desktop answers, analytics lines as JSON, the exit dialog
// windowed and headless, the restart, and the reports into the game's native entry points.
#include "host/JavaSide.h"

#include "engine/base/Clock.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JniHelper.h"

#include "support/TempDir.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <sstream>

namespace {

using namespace engine;
using host::JavaSide;

// The tests act as the game's native code does: they look up a static Java method by class path,
// name and signature through JniHelper and call it, while a JavaSide object supplies the answers.
// Its methods can be found only while that object lives, so each test builds one before any
// lookup. Reports in the other direction go to the recording functions below, which store them in
// the fixture's NativeCalls. Time, the writable folder, the director and the main thread queue are
// shared by the whole process, so the fixture sets them up and resets them around each test.
struct NativeCalls {
    std::vector<std::pair<jint, jint>> results;
    std::vector<jint> backgroundTimes;
};
// The entry points are plain functions and can capture nothing, so they find the running test's
// record through this pointer. It is null between tests, and they must not be called then.
NativeCalls* s_native = nullptr;

void recordResult(JNIEnv*, jobject, jint a, jint b)
{
    s_native->results.emplace_back(a, b);
}

void recordBackground(JNIEnv*, jobject, jint milliseconds)
{
    s_native->backgroundTimes.push_back(milliseconds);
}

class JavaSideTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Starting from a new director and an empty queue keeps an ended state or a waiting task
        // from another test out of this one.
        Director::destroyInstance();
        MainThreadQueue::getInstance().clear();
        Director::getInstance();
        FileUtils::getInstance()->setWritablePath(writable.str());
        // This fixed time is the value that the analytics test expects in each line.
        Clock::setFixedMilliseconds(1700000000000);
        s_native = &native;
    }
    void TearDown() override
    {
        // The empty value lifts the fixed time, so later tests in the same process do not inherit
        // it.
        Clock::setFixedMilliseconds(std::nullopt);
        Director::destroyInstance();
        MainThreadQueue::getInstance().clear();
        // The file utilities still hold the path of this test's temporary folder, so they are
        // dropped as well.
        FileUtils::destroyInstance();
        s_native = nullptr;
    }

    static host::HostOptions options(bool headless)
    {
        host::HostOptions result;
        result.headless = headless;
        return result;
    }

    // A failed lookup is reported but does not stop the test, since the fatal assertions of
    // googletest work only in functions that return void. Callers may thus get an info without a
    // method.
    static JniMethodInfo method(const char* classPath, const char* name, const char* signature)
    {
        JniMethodInfo info;
        EXPECT_TRUE(JniHelper::getStaticMethodInfo(info, classPath, name, signature)) << name << signature;
        return info;
    }

    // The arguments go on as they are, so their number and types must fit the signature string: a
    // jstring for Ljava/lang/String; and an int for I. After a failed lookup the call is left out.
    template <class... Args>
    static void callVoid(const char* classPath, const char* name, const char* signature, Args... arguments)
    {
        JniMethodInfo info = method(classPath, name, signature);
        if (info.methodID) {
            info.env->CallStaticVoidMethod(info.classID, info.methodID, arguments...);
        }
    }

    testing_support::TempDir writable;
    NativeCalls native;
};

TEST_F(JavaSideTest, GameHelperAnswersAsADesktop)
{
    JavaSide side(options(true), {"game"});
    const char* helper = JavaSide::kGameHelperClass;
    const struct {
        const char* name;
        const char* signature;
        int expected;
    } numbers[] = {
        {"CheckNetwork", "()Z", 1}, {"CheckWifi", "()Z", 1},           {"IsDownLoadPacakge", "()Z", 0},
        {"getCountryType", "()I", 4}, {"getGateServerPort", "()I", 8888},
    };
    for (const auto& c : numbers) {
        JniMethodInfo info = method(helper, c.name, c.signature);
        int answer = c.signature[2] == 'Z' ? info.env->CallStaticBooleanMethod(info.classID, info.methodID)
                                           : info.env->CallStaticIntMethod(info.classID, info.methodID);
        EXPECT_EQ(answer, c.expected) << c.name;
    }
    const std::pair<const char*, const char*> texts[] = {
        {"getVersionName", JavaSide::kVersionName}, {"getDeviceId", "desktop"}, {"getGateServerIP", "127.0.0.1"}};
    for (const auto& [name, expected] : texts) {
        JniMethodInfo info = method(helper, name, "()Ljava/lang/String;");
        EXPECT_EQ(JniHelper::jstring2string(info.env->CallStaticObjectMethod(info.classID, info.methodID)), expected)
            << name;
    }
    JNIEnv* env = JniHelper::getEnv();
    callVoid(helper, "SaveVersion", "(Ljava/lang/String;)V", env->NewStringUTF("1.4"));
    callVoid(helper, "SaveResourcesPath", "(Ljava/lang/String;)V", env->NewStringUTF("/w/download"));
    EXPECT_EQ(side.savedVersion(), "1.4");
    EXPECT_EQ(side.savedResourcesPath(), "/w/download");
    // These are only looked up, not called; the check is that the game would find them under these
    // signatures.
    for (const char* name : {"showLoading", "startVibrator", "showVideo"}) {
        method(helper, name, "(I)V");
    }
    method(helper, "stopVibrator", "()V");
}

TEST_F(JavaSideTest, MethodsLeaveTheBridgeWithTheJavaSide)
{
    {
        // The lookup succeeds inside this block, so the failures after it come from the object's
        // destruction and not from a misspelt name or signature.
        JavaSide side(options(true), {"game"});
        method(JavaSide::kGameHelperClass, "CheckWifi", "()Z");
    }
    LogCapture capture;
    JniMethodInfo info;
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, JavaSide::kGameHelperClass, "CheckWifi", "()Z"));
    // The engine's own helper class loses its methods too, not just the game's.
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, kEngineJavaHelperClass, "ShowExit", "()V"));
}

TEST_F(JavaSideTest, AnalyticsEventsAreJsonLinesInTheWritableFolder)
{
    JavaSide side(options(true), {"game"});
    const char* helper = kEngineJavaHelperClass;
    JNIEnv* env = JniHelper::getEnv();
    callVoid(helper, "startLevel", "(Ljava/lang/String;)V", env->NewStringUTF("7"));
    callVoid(helper, "finishLevel", "(Ljava/lang/String;)V", env->NewStringUTF("7"));
    callVoid(helper, "failLevel", "(Ljava/lang/String;)V", env->NewStringUTF("12"));
    callVoid(helper, "use", "(Ljava/lang/String;II)V", env->NewStringUTF("Buy_Life"), 2, 0);
    // There are two methods named bonus; the signature alone decides between this one and the one
    // that takes an item.
    callVoid(helper, "bonus", "(II)V", 1500, 3);
    // The quotes, the line break and the backslash must be escaped. A raw line break would split
    // the record in two, and the reading loop below would fail on the first half.
    callVoid(helper, "buy", "(Ljava/lang/String;II)V", env->NewStringUTF("say \"hi\"\n\\"), 1, 6);
    // GBK bytes are not UTF-8; the line must stay valid all the same.
    callVoid(helper, "bonus", "(Ljava/lang/String;III)V", env->NewStringUTF("\xb2\xe2 \xc0\x80\xed\xa0\x80"), 3, 2, 4);
    // Flushing adds no record of its own: eight calls, seven lines. The file is read while the
    // JavaSide is still alive, so the lines must already be there.
    callVoid(helper, "flush", "()V");

    std::istringstream lines(writable.read(JavaSide::kAnalyticsFile));
    // U+FFFD for each byte that is not part of a well-formed sequence.
    auto replaced = [](int count) {
        std::string text;
        for (int i = 0; i < count; ++i) {
            text += "\xef\xbf\xbd";
        }
        return text;
    };
    // The last item has two stray bytes before the space, giving two replacements. After it come
    // an overlong two-byte form and a three-byte surrogate, neither allowed in UTF-8, giving 2 + 3
    // = 5.
    const struct {
        const char* event;
        std::vector<std::pair<const char*, std::string>> texts;
        std::vector<std::pair<const char*, int>> numbers;
    } expected[] = {
        {"startLevel", {{"level", "7"}}, {}},
        {"finishLevel", {{"level", "7"}}, {}},
        {"failLevel", {{"level", "12"}}, {}},
        {"use", {{"item", "Buy_Life"}}, {{"count", 2}, {"price", 0}}},
        {"bonus", {}, {{"amount", 1500}, {"source", 3}}},
        {"buy", {{"item", "say \"hi\"\n\\"}}, {{"count", 1}, {"price", 6}}},
        {"bonus", {{"item", replaced(2) + " " + replaced(5)}}, {{"count", 3}, {"price", 2}, {"source", 4}}},
    };
    std::string line;
    std::size_t index = 0;
    while (std::getline(lines, line)) {
        // An extra line stops the test here, before the table is read past its end.
        ASSERT_LT(index, std::size(expected)) << line;
        rapidjson::Document document;
        // RapidJSON checks the encoding of strings only when this flag is set; without it, badly
        // formed bytes would pass.
        document.Parse<rapidjson::kParseValidateEncodingFlag>(line.c_str());
        ASSERT_FALSE(document.HasParseError()) << line;
        ASSERT_TRUE(document.IsObject()) << line;
        const auto& want = expected[index++];
        EXPECT_STREQ(document["event"].GetString(), want.event) << line;
        EXPECT_EQ(document["time"].GetInt64(), 1700000000000) << line;
        for (const auto& [key, value] : want.texts) {
            EXPECT_EQ(document[key].GetString(), value) << line;
        }
        for (const auto& [key, value] : want.numbers) {
            EXPECT_EQ(document[key].GetInt(), value) << line;
        }
        // The 2 are event and time. A "use" line thus has 2 + 1 + 2 = 5 members, and any
        // unexpected member fails.
        EXPECT_EQ(document.MemberCount(), 2 + want.texts.size() + want.numbers.size()) << line;
    }
    // Catches lines that are missing at the end, which the loop alone would not notice.
    EXPECT_EQ(index, std::size(expected));
}

// In the headless case the question would answer "quit", yet the engine must go on: this shows
// that the question is not asked at all.
TEST_F(JavaSideTest, ExitDialogQuitsOrGoesOnAndIsOnlyRecordedHeadless)
{
    const struct {
        bool headless;
        bool playerQuits;
        bool ended;
    } cases[] = {{true, true, false}, {false, false, false}, {false, true, true}};
    for (const auto& c : cases) {
        // Each case gets its own director, so an ended state cannot carry over to the next.
        Director::destroyInstance();
        Director::getInstance();
        JavaSide side(options(c.headless), {"game"});
        int asked = 0;
        side.setExitQuestion([&] {
            ++asked;
            return c.playerQuits;
        });
        callVoid(kEngineJavaHelperClass, "ShowExit", "()V");
        // The dialog is counted in both modes, even where no question is put to the player.
        EXPECT_EQ(side.exitDialogsShown(), 1);
        EXPECT_EQ(asked, c.headless ? 0 : 1);
        EXPECT_EQ(Director::getInstance()->isEnded(), c.ended) << c.headless << c.playerQuits;
    }
}

TEST_F(JavaSideTest, RestartEndsTheEngineAndRunsTheProgramAgainAfterwards)
{
    // Declared outside the block because the relauncher writes to it while the JavaSide is being
    // destroyed.
    std::vector<std::string> relaunched;
    {
        JavaSide side(options(true), {"/opt/game", "--seed", "5"});
        side.setRelauncher([&](const std::vector<std::string>& commandLine) { relaunched = commandLine; });
        callVoid(JavaSide::kGameHelperClass, "RestartApp", "()V");
        EXPECT_TRUE(side.isRestartRequested());
        EXPECT_TRUE(Director::getInstance()->isEnded());
        // The request only ends the engine and is remembered. The program is started again when
        // the JavaSide goes, with the command line it was built with.
        EXPECT_TRUE(relaunched.empty());
    }
    EXPECT_EQ(relaunched, (std::vector<std::string>{"/opt/game", "--seed", "5"}));
}

TEST_F(JavaSideTest, NativeEntryPointsHearTheVideoEndAndTheTimeAway)
{
    JavaSide side(options(true), {"game"});
    side.setNativeEntryPoints({recordResult, recordBackground});
    callVoid(JavaSide::kGameHelperClass, "showVideo", "(I)V", 3);
    // The end of the video is queued for the main thread, not reported from within the call, so
    // nothing arrives until the queue runs. The code 3 then comes back with a 0 beside it.
    EXPECT_TRUE(native.results.empty());
    MainThreadQueue::getInstance().runAll();
    EXPECT_EQ(native.results, (std::vector<std::pair<jint, jint>>{{3, 0}}));

    auto window = [&](Uint8 what, int64_t at) {
        // The clock is set before the event is handled, since the time away is worked out from it.
        Clock::setFixedMilliseconds(at);
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        side.handleWindowEvent(event);
    };
    // Gaining focus without having left reports nothing. The absence starts with the minimising at
    // 2000, and the focus loss at 2100 does not restart it. The restore at 4500 reports 4500 -
    // 2000 = 2500, and the focus gain at 4600 adds no second report.
    window(SDL_WINDOWEVENT_FOCUS_GAINED, 1000);
    window(SDL_WINDOWEVENT_MINIMIZED, 2000);
    window(SDL_WINDOWEVENT_FOCUS_LOST, 2100);
    window(SDL_WINDOWEVENT_RESTORED, 4500);
    window(SDL_WINDOWEVENT_FOCUS_GAINED, 4600);
    EXPECT_EQ(native.backgroundTimes, std::vector<jint>{2500});
}

TEST_F(JavaSideTest, WithoutTheGamesEntryPointsTheReportsAreSkipped)
{
    JavaSide side(options(true), {"game"});
    // Both entry points are null here. Each report must check for that, so getting through the
    // video and the trip to the background without calling a null function is the main point.
    side.setNativeEntryPoints({});
    callVoid(JavaSide::kGameHelperClass, "showVideo", "(I)V", 3);
    MainThreadQueue::getInstance().runAll();
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    side.handleWindowEvent(event);
    event.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    side.handleWindowEvent(event);
    EXPECT_TRUE(native.results.empty());
    EXPECT_TRUE(native.backgroundTimes.empty());
}

} // namespace
