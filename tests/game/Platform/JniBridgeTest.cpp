// The game's bridge to its Java helper class: what each call passes and returns, the answers when the Java side
// lacks a method, and the Java side's calls back, which reach the game on its main thread.
#include "Platform/JniHelper.h"

#include "engine/base/MainThreadQueue.h"
#include "engine/platform/JniHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

// Puts a fake Java class behind the JNI registry and checks the traffic in both directions. Calls
// out go through CJniHelper to the methods a test has registered, which note the call and return a
// prepared value; with nothing registered the helper falls back on fixed answers. Calls in use the
// exported functions declared here, which queue their work until the main thread runs the queue.
// The registry, the queue and the helper are shared by the whole process, so each test has to undo
// what it sets on them.
extern "C" void Java_com_kd_common_AndroidJniHelper_jniResult(engine::JNIEnv*, engine::jobject, engine::jint,
                                                             engine::jint);
// JNI finds a native method by its symbol, built from Java_, the package, the class and the method
// name; C linkage keeps that name unmangled.
extern "C" void Java_com_kd_common_AndroidJniHelper_millisecondInBackground(engine::JNIEnv*, engine::jobject,
                                                                           engine::jint);

namespace {

using engine::JniArguments;
using engine::JniValue;

// The Java helper class as a test sees it: every call is written down as "name argument".
class JavaHelper : public ::testing::Test {
protected:
    // The registered functions capture this fixture, so they must leave the shared registry before
    // the fixture is destroyed.
    void TearDown() override { engine::JniRegistry::getInstance().unregisterAll(); }

    // Registers one fake method, looked up by name and signature together. Registering the same
    // pair again replaces the earlier answer, which later tests use to change a result. The name
    // is kept as a pointer, so it must outlive the registration, as the literals passed here do.
    void answer(const char* name, const char* signature, JniValue result)
    {
        engine::JniRegistry::getInstance().registerStaticMethod(
            CJniHelper::kJavaHelperClass, name, signature, [this, name, result](const JniArguments& arguments) {
                std::string call = name;
                if (!arguments.empty()) {
                    // Only the first argument is noted. It is read as an integer or else as a
                    // string, so a fake method with another kind of first argument needs its own
                    // case here.
                    call += " " + (std::holds_alternative<engine::jint>(arguments[0])
                                       ? std::to_string(engine::jniIntArgument(arguments, 0))
                                       : engine::jniStringArgument(arguments, 0));
                }
                calls.push_back(call);
                return result;
            });
    }
    void answerEverything()
    {
        for (const char* name : {"SaveVersion", "SaveResourcesPath"}) {
            answer(name, "(Ljava/lang/String;)V", {});
        }
        for (const char* name : {"RestartApp", "stopVibrator"}) {
            answer(name, "()V", {});
        }
        for (const char* name : {"showLoading", "showVideo", "startVibrator"}) {
            answer(name, "(I)V", {});
        }
        answer("getDeviceId", "()Ljava/lang/String;", engine::JniObject::makeString("device-7"));
        answer("getVersionName", "()Ljava/lang/String;", engine::JniObject::makeString("2.1.0"));
        answer("getGateServerIP", "()Ljava/lang/String;", engine::JniObject::makeString("10.0.0.2"));
        answer("CheckNetwork", "()Z", engine::JNI_TRUE);
        // Neither 0 nor 1, so a helper that compared the answer with JNI_TRUE would report false.
        answer("CheckWifi", "()Z", engine::jboolean(7));
        answer("getCountryType", "()I", engine::jint(2));
        answer("getGateServerPort", "()I", engine::jint(9000));
        answer("IsDownLoadPacakge", "()Z", engine::JNI_FALSE);
    }

    std::vector<std::string> calls;
};

TEST_F(JavaHelper, EachCallPassesItsArgumentsAndReturnsTheAnswer)
{
    answerEverything();
    CJniHelper* helper = CJniHelper::getInstance();
    helper->saveVersion("1.4");
    helper->saveResourcesPath("/data/download");
    helper->restartGame();
    // The Java method takes an integer, so true has to arrive as 1 and false as 0.
    helper->showLoading(true);
    helper->showLoading(false);
    helper->showVideo(3);
    helper->startVibrator(250);
    helper->stopVibrator();
    // Compared before the getters are called, because the fake methods write those calls down too.
    EXPECT_EQ(calls, (std::vector<std::string>{"SaveVersion 1.4", "SaveResourcesPath /data/download", "RestartApp",
                                               "showLoading 1", "showLoading 0", "showVideo 3", "startVibrator 250",
                                               "stopVibrator"}));
    EXPECT_EQ(helper->getDeviceId(), "device-7");
    EXPECT_EQ(helper->getVersionName(), "2.1.0");
    EXPECT_EQ(helper->getGateServerIp(), "10.0.0.2");
    EXPECT_TRUE(helper->checkNetWork());
    EXPECT_TRUE(helper->checkWifi()) << "any value but zero is true";
    EXPECT_EQ(helper->getCountryType(), 2);
    EXPECT_EQ(helper->getGateServerPort(), 9000);
    EXPECT_FALSE(helper->isNeedDownloadPackage());
}

TEST_F(JavaHelper, AMissingMethodGivesItsFixedAnswer)
{
    CJniHelper* helper = CJniHelper::getInstance();
    helper->saveVersion("1.4");
    helper->restartGame();
    helper->showLoading(true);
    EXPECT_TRUE(calls.empty());
    // Without a Java method, texts come back empty and the network checks false. The remaining
    // fallbacks, 4, 8888 and true, differ from the registered answers 2, 9000 and false, so the
    // two sources cannot be mistaken for each other.
    EXPECT_EQ(helper->getDeviceId(), "");
    EXPECT_EQ(helper->getVersionName(), "");
    EXPECT_EQ(helper->getGateServerIp(), "");
    EXPECT_FALSE(helper->checkNetWork());
    EXPECT_FALSE(helper->checkWifi());
    EXPECT_EQ(helper->getCountryType(), 4);
    EXPECT_EQ(helper->getGateServerPort(), 8888);
    EXPECT_TRUE(helper->isNeedDownloadPackage());
}

TEST_F(JavaHelper, NullTextsAreNotSentAndANullAnswerIsEmpty)
{
    answerEverything();
    // Replaces the version answer with a null object, as Java returning null would.
    answer("getVersionName", "()Ljava/lang/String;", engine::JniObject());
    CJniHelper::getInstance()->saveVersion(nullptr);
    CJniHelper::getInstance()->saveResourcesPath(nullptr);
    // Both save methods are registered, so the empty list shows that the null text itself stopped
    // the call. The check comes before getVersionName, which would add an entry.
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(CJniHelper::getInstance()->getVersionName(), "");
}

TEST_F(JavaHelper, ReturnedTextsOutliveTheJavaString)
{
    answer("getDeviceId", "()Ljava/lang/String;", engine::JniObject::makeString("first"));
    // The text is copied after the call has returned, so it must still be readable then, and the
    // second call cannot change what is compared.
    const std::string first = c_get_device_id();
    answer("getDeviceId", "()Ljava/lang/String;", engine::JniObject::makeString("second"));
    EXPECT_EQ(first, "first");
    EXPECT_EQ(c_get_device_id(), "second");
}

struct RecordingListener : CJniListener {
    std::vector<std::pair<int, int>> results;
    bool onMainThread = true;
    void onJniResult(int a, int b) override
    {
        results.emplace_back(a, b);
        // Once a result arrives on another thread the flag stays false, so a later correct one
        // cannot hide it.
        onMainThread = onMainThread && engine::isMainThread();
    }
};

TEST_F(JavaHelper, TheJavaSidesResultReachesTheListenerOnTheMainThread)
{
    engine::markMainThread();
    RecordingListener listener;
    // Sent and run while no listener is set, so this result is dropped; it must not turn up in the
    // list once a listener is there.
    Java_com_kd_common_AndroidJniHelper_jniResult(engine::JniHelper::getEnv(), {}, 1, 2);
    engine::MainThreadQueue::getInstance().runAll();
    CJniHelper::getInstance()->setJniListener(&listener);
    std::thread java([] { Java_com_kd_common_AndroidJniHelper_jniResult(engine::JniHelper::getEnv(), {}, 3, 4); });
    // Joining first means the result has been handed over before the list is read, and no other
    // thread can touch it meanwhile.
    java.join();
    EXPECT_TRUE(listener.results.empty()) << "nothing runs on the Java side's thread";
    engine::MainThreadQueue::getInstance().runAll();
    // This call must reach the listener with nothing, so the final list still holds only the pair
    // 3 and 4.
    Java_com_kd_common_AndroidJniHelper_millisecondInBackground(engine::JniHelper::getEnv(), {}, 5000);
    engine::MainThreadQueue::getInstance().runAll();
    // The listener lives on this test's stack while the helper outlives it, so the pointer is
    // cleared before the test returns.
    CJniHelper::getInstance()->setJniListener(nullptr);
    EXPECT_EQ(listener.results, (std::vector<std::pair<int, int>>{{3, 4}}));
    EXPECT_TRUE(listener.onMainThread);
}

} // namespace
