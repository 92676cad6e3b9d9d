/*
 * Sends game events to static Java methods, keeping no state of its own. QVSDKManager cuts double
 * amounts to int and passes each event to a um function, which supplies the Java method name and
 * signature; callJava or callJavaWithText then does the lookup and the call. The order of the
 * arguments has to follow the signature string, since the compiler cannot check one against the
 * other.
 */
#include "Platform/SDKManager.h"

#include "engine/platform/JniHelper.h"

#include <cstdint>

namespace {

// Looks the method up on the engine's helper class and calls it; local references are let go afterwards, as on
// a phone. A text goes first, as a Java string.
template <class... Args>
void callJava(const char* method, const char* signature, Args... arguments)
{
    engine::JniMethodInfo info;
    if (!engine::JniHelper::getStaticMethodInfo(info, engine::kEngineJavaHelperClass, method, signature)) {
        return;
    }
    info.env->CallStaticVoidMethod(info.classID, info.methodID, arguments...);
    info.env->DeleteLocalRef(info.classID);
}

// Numbers follow the text in the order given. A null text is sent as an empty string, so the event
// still goes out.
template <class... Ints>
void callJavaWithText(const char* method, const char* signature, const char* text, Ints... numbers)
{
    engine::JNIEnv* env = engine::JniHelper::getEnv();
    engine::jstring string = env->NewStringUTF(text != nullptr ? text : "");
    callJava(method, signature, string, numbers...);
    env->DeleteLocalRef(string);
}

// Cuts toward zero: 12.9 gives 12 and -3.7 gives -3.
int truncated(double amount)
{
    // Out-of-range amounts (and NaN) would be undefined to convert; they saturate instead.
    if (!(amount > -2147483648.0)) {
        // NaN fails every ordered comparison, so the negated test above brings it here. It is the
        // one value unequal to itself and gives 0; -3e9 gives INT32_MIN.
        return amount != amount ? 0 : INT32_MIN;
    }
    // Only values strictly between the two limits reach the cast; 3e9 gives INT32_MAX.
    return amount < 2147483647.0 ? static_cast<int>(amount) : INT32_MAX;
}

} // namespace

QVSDKManager* SDKManager()
{
    static QVSDKManager manager;
    return &manager;
}

void QVSDKManager::startLevel(const char* level) { umstartLevel(level); }
void QVSDKManager::finishLevel(const char* level) { umfinishLevel(level); }
void QVSDKManager::failLevel(const char* level) { umfailLevel(level); }
void QVSDKManager::use(const char* item, int count, double price) { umuse(item, count, truncated(price)); }
void QVSDKManager::bonus(double amount, int source) { umbonus(truncated(amount), source); }
void QVSDKManager::buy(const char* item, int count, double price) { umbuy(item, count, truncated(price)); }
void QVSDKManager::bonus(const char* item, int count, double price, int source)
{
    umbonus(item, count, truncated(price), source);
}
void QVSDKManager::flush() { umflush(); }

void umstartLevel(const char* level) { callJavaWithText("startLevel", "(Ljava/lang/String;)V", level); }
void umfinishLevel(const char* level) { callJavaWithText("finishLevel", "(Ljava/lang/String;)V", level); }
void umfailLevel(const char* level) { callJavaWithText("failLevel", "(Ljava/lang/String;)V", level); }
void umuse(const char* item, int count, int price) { callJavaWithText("use", "(Ljava/lang/String;II)V", item, count, price); }
// Java overloads are told apart by signature: this "bonus" takes two ints, while the one with an
// item takes a string and three.
void umbonus(int amount, int source) { callJava("bonus", "(II)V", amount, source); }
void umbuy(const char* item, int count, int price) { callJavaWithText("buy", "(Ljava/lang/String;II)V", item, count, price); }
void umbonus(const char* item, int count, int price, int source)
{
    callJavaWithText("bonus", "(Ljava/lang/String;III)V", item, count, price, source);
}
void umflush() { callJava("flush", "()V"); }
void showExitDialog() { callJava("ShowExit", "()V"); }
