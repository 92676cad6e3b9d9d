// The Java bridge stand-in: lookup with its log line, the four call kinds, argument conversion by signature,
// mismatched calls refused, strings as values.
#include "engine/base/Log.h"
#include "engine/platform/JniHelper.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using namespace engine;

// Written with slashes, as JNI names classes. The log joins class, method and signature into one
// text, such as "com/example/Helper.absent()V".
constexpr const char* kClass = "com/example/Helper";

// Registers C++ handlers in place of Java methods and calls them through the JNI-style
// environment.
class JniHelperTest : public ::testing::Test {
protected:
    // The registry is shared by the whole process, and several handlers capture a test's locals by
    // reference, so no entry may outlive its test.
    void TearDown() override { JniRegistry::getInstance().unregisterAll(); }

    // Uses EXPECT because GoogleTest's ASSERT cannot be used in a function that returns a value.
    // After a failed lookup the caller therefore still gets info back and goes on.
    JniMethodInfo lookUp(const char* name, const char* signature)
    {
        JniMethodInfo info;
        EXPECT_TRUE(JniHelper::getStaticMethodInfo(info, kClass, name, signature)) << name << signature;
        return info;
    }
};

// A method is identified by class, name and signature together. A failed lookup leaves methodID
// null, and a null name is answered with false.
TEST_F(JniHelperTest, MissingMethodGivesFalseAndALogLineNamingIt)
{
    JniRegistry::getInstance().registerStaticMethod(kClass, "present", "()V", [](const JniArguments&) {
        return JniValue();
    });
    LogCapture capture;
    JniMethodInfo info;
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, kClass, "absent", "()V"));
    EXPECT_TRUE(capture.contains("com/example/Helper.absent()V"));
    // The same name with another signature is another method.
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, kClass, "present", "(I)V"));
    EXPECT_EQ(info.methodID, nullptr);
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, kClass, nullptr, "()V"));
}

TEST_F(JniHelperTest, VoidCallPassesStringIntAndBooleanAsTheSignatureReadsThem)
{
    JniArguments seen;
    JniRegistry::getInstance().registerStaticMethod(kClass, "record", "(Ljava/lang/String;IZ)V",
                                                    [&](const JniArguments& arguments) {
                                                        // Copied out, so the checks can read the arguments
                                                        // after the call has returned.
                                                        seen = arguments;
                                                        return JniValue();
                                                    });
    JniMethodInfo info = lookUp("record", "(Ljava/lang/String;IZ)V");
    // Stops the test here, as the following lines go through env.
    ASSERT_NE(info.env, nullptr);
    EXPECT_EQ(info.classID.text(), kClass);
    jstring level = info.env->NewStringUTF("关卡 7");
    info.env->CallStaticVoidMethod(info.classID, info.methodID, level, 1500, 2);
    // The recorded copy must stay readable after the local reference is gone; the text is checked
    // below.
    info.env->DeleteLocalRef(level);
    info.env->DeleteLocalRef(info.classID);

    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(jniStringArgument(seen, 0), "关卡 7");
    EXPECT_EQ(jniIntArgument(seen, 1), 1500);
    EXPECT_TRUE(jniBoolArgument(seen, 2));
    // The 2 must have been stored as a jboolean and reduced to JNI_TRUE, not kept as an int. The
    // ASSERT also guards std::get, which throws on another alternative.
    ASSERT_TRUE(std::holds_alternative<jboolean>(seen[2]));
    EXPECT_EQ(std::get<jboolean>(seen[2]), JNI_TRUE);
}

TEST_F(JniHelperTest, BooleanIntAndObjectResults)
{
    JniRegistry& registry = JniRegistry::getInstance();
    // Any non-zero boolean comes back as JNI_TRUE, so 7 reads as 1.
    registry.registerStaticMethod(kClass, "check", "()Z", [](const JniArguments&) { return JniValue(jboolean(7)); });
    registry.registerStaticMethod(kClass, "port", "()I", [](const JniArguments&) { return JniValue(jint(8080)); });
    registry.registerStaticMethod(kClass, "name", "()Ljava/lang/String;",
                                  [](const JniArguments&) { return JniValue(JniObject::makeString("1.0.3")); });

    JniMethodInfo check = lookUp("check", "()Z");
    EXPECT_EQ(check.env->CallStaticBooleanMethod(check.classID, check.methodID), JNI_TRUE);
    JniMethodInfo port = lookUp("port", "()I");
    EXPECT_EQ(port.env->CallStaticIntMethod(port.classID, port.methodID), 8080);
    JniMethodInfo name = lookUp("name", "()Ljava/lang/String;");
    jstring text = name.env->CallStaticObjectMethod(name.classID, name.methodID);
    const char* chars = name.env->GetStringUTFChars(text, nullptr);
    ASSERT_NE(chars, nullptr);
    EXPECT_STREQ(chars, "1.0.3");
    name.env->ReleaseStringUTFChars(text, chars);
    EXPECT_EQ(JniHelper::jstring2string(text), "1.0.3");
}

// A call must match its method in kind, number and type of arguments. Otherwise the handler is not
// entered, a line is logged and the result is 0.
TEST_F(JniHelperTest, MismatchedCallsCallNothingAndGiveTheKindsZero)
{
    int calls = 0;
    JniRegistry::getInstance().registerStaticMethod(kClass, "port", "(I)I", [&](const JniArguments&) {
        ++calls;
        return JniValue(jint(5));
    });
    JniMethodInfo info = lookUp("port", "(I)I");
    struct Case {
        const char* what;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"wrong kind", [&] { EXPECT_EQ(info.env->CallStaticBooleanMethod(info.classID, info.methodID, 1), 0); }},
        {"too few", [&] { EXPECT_EQ(info.env->CallStaticIntMethod(info.classID, info.methodID), 0); }},
        {"too many", [&] { EXPECT_EQ(info.env->CallStaticIntMethod(info.classID, info.methodID, 1, 2), 0); }},
        {"string for int",
         [&] {
             jstring text = info.env->NewStringUTF("x");
             EXPECT_EQ(info.env->CallStaticIntMethod(info.classID, info.methodID, text), 0);
         }},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case, so that one case's log line cannot satisfy the next.
        LogCapture capture;
        c.call();
        EXPECT_EQ(calls, 0) << c.what;
        EXPECT_FALSE(capture.lines().empty()) << c.what;
    }
    // A correct call still works after the refused ones and is the first to raise the counter.
    EXPECT_EQ(info.env->CallStaticIntMethod(info.classID, info.methodID, 1), 5);
    EXPECT_EQ(calls, 1);
}

// The signature promises an int but the handler returns an empty value; the caller gets 0.
TEST_F(JniHelperTest, ResultOfAnotherKindReadsAsZero)
{
    JniRegistry::getInstance().registerStaticMethod(kClass, "port", "()I",
                                                    [](const JniArguments&) { return JniValue(); });
    JniMethodInfo info = lookUp("port", "()I");
    EXPECT_EQ(info.env->CallStaticIntMethod(info.classID, info.methodID), 0);
}

TEST_F(JniHelperTest, BadSignaturesAreRefused)
{
    // Among these are a missing argument list, a missing return type, void as a parameter, an
    // empty class name, an unclosed list, text after the return type and an object type without
    // its semicolon. J is a valid JNI type, but this registry does not accept it.
    const char* signatures[] = {"", "V", "()", "(V)V", "(J)V", "(L;)V", "(I", "()II", "()Ljava/lang/String"};
    for (const char* signature : signatures) {
        LogCapture capture;
        EXPECT_FALSE(JniRegistry::getInstance().registerStaticMethod(kClass, "m", signature,
                                                                      [](const JniArguments&) { return JniValue(); }))
            << signature;
        EXPECT_TRUE(capture.contains("cannot register")) << signature;
    }
}

// A method id outlives its registration. While nothing is registered under it, a call gives 0, and
// registering the same class, name and signature again brings the same id back to life, so an info
// looked up earlier works again.
TEST_F(JniHelperTest, UnregisteredIdCallsNothingAndReRegisteringKeepsTheId)
{
    int version = 0;
    JniRegistry& registry = JniRegistry::getInstance();
    registry.registerStaticMethod(kClass, "v", "()I", [](const JniArguments&) { return JniValue(jint(1)); });
    JniMethodInfo first = lookUp("v", "()I");
    registry.unregisterStaticMethod(kClass, "v", "()I");
    JniMethodInfo info;
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, kClass, "v", "()I"));
    EXPECT_EQ(first.env->CallStaticIntMethod(first.classID, first.methodID), 0);

    registry.registerStaticMethod(kClass, "v", "()I", [&](const JniArguments&) { return JniValue(jint(++version)); });
    JniMethodInfo again = lookUp("v", "()I");
    EXPECT_EQ(again.methodID, first.methodID);
    EXPECT_EQ(first.env->CallStaticIntMethod(first.classID, first.methodID), 1);
}

// A null C string becomes a null jstring, which reads back as a null pointer through the
// environment and as an empty string through the helper.
TEST_F(JniHelperTest, NullStringsAndEachThreadsOwnEnvironment)
{
    JNIEnv* env = JniHelper::getEnv();
    jstring none = env->NewStringUTF(nullptr);
    EXPECT_TRUE(none.isNull());
    EXPECT_EQ(env->GetStringUTFChars(none, nullptr), nullptr);
    EXPECT_EQ(JniHelper::jstring2string(none), "");

    JNIEnv* other = nullptr;
    // Joined before other is read. The pointer is only compared, since the thread it belonged to
    // has ended.
    std::thread([&] { other = JniHelper::getEnv(); }).join();
    EXPECT_NE(other, env);
    EXPECT_EQ(JniHelper::getEnv(), env);
}

} // namespace
