/*
 * Carries calls from the game to static Java methods and brings Java results back. A CJniHelper
 * method forwards to its c_ bridge, which names the Java method and its signature and leaves
 * lookup, call and release of local references to one of the call helpers, chosen by return type.
 * In the other direction the exported jniResult function posts to the main thread, where the
 * singleton passes the two numbers to its listener. Apart from that singleton and its listener no
 * state is kept, so each call repeats the lookup.
 */
#include "Platform/JniHelper.h"

#include "engine/base/MainThreadQueue.h"
#include "engine/platform/JniHelper.h"

namespace {

CJniHelper* s_pInstance = nullptr;

// On success info.classID holds a local reference, which each caller deletes once its call is
// done.
bool findMethod(engine::JniMethodInfo& info, const char* name, const char* signature)
{
    return engine::JniHelper::getStaticMethodInfo(info, CJniHelper::kJavaHelperClass, name, signature);
}

// Calls a static void method; nothing happens when the Java side lacks it.
template <class... Args>
void callVoid(const char* name, const char* signature, Args... arguments)
{
    engine::JniMethodInfo info;
    if (findMethod(info, name, signature)) {
        info.env->CallStaticVoidMethod(info.classID, info.methodID, arguments...);
        info.env->DeleteLocalRef(info.classID);
    }
}

void callWithText(const char* name, const char* text)
{
    // A null text makes no call at all, so the Java side keeps whatever it was last given.
    if (text == nullptr) {
        return;
    }
    engine::JNIEnv* env = engine::JniHelper::getEnv();
    engine::jstring argument = env->NewStringUTF(text);
    callVoid(name, "(Ljava/lang/String;)V", argument);
    // Released here whether or not the method was found, since callVoid only lets go of the class.
    env->DeleteLocalRef(argument);
}

bool callBool(const char* name, bool missing)
{
    engine::JniMethodInfo info;
    if (!findMethod(info, name, "()Z")) {
        // The caller picks the fallback, and it cannot be told from a real answer: false from
        // c_check_network means either no network or no such method.
        return missing;
    }
    const engine::jboolean result = info.env->CallStaticBooleanMethod(info.classID, info.methodID);
    info.env->DeleteLocalRef(info.classID);
    return result != 0;
}

int callInt(const char* name, int missing)
{
    engine::JniMethodInfo info;
    if (!findMethod(info, name, "()I")) {
        return missing;
    }
    const engine::jint result = info.env->CallStaticIntMethod(info.classID, info.methodID);
    info.env->DeleteLocalRef(info.classID);
    return result;
}

std::string callText(const char* name)
{
    engine::JniMethodInfo info;
    if (!findMethod(info, name, "()Ljava/lang/String;")) {
        return {};
    }
    const engine::jstring result = info.env->CallStaticObjectMethod(info.classID, info.methodID);
    std::string text;
    if (result) {
        const char* characters = info.env->GetStringUTFChars(result, nullptr);
        // GetStringUTFChars can fail and give null, and then the text stays empty. Otherwise the
        // characters are copied now, because they are no longer valid after the release.
        if (characters != nullptr) {
            text = characters;
        }
        info.env->ReleaseStringUTFChars(result, characters);
    }
    info.env->DeleteLocalRef(result);
    info.env->DeleteLocalRef(info.classID);
    return text;
}

} // namespace

// The names and signatures below are matched exactly against the Java class, including the mixed
// capitals. A mismatch does not stop the game: the call does nothing or gives its fallback.
void c_save_version(const char* version) { callWithText("SaveVersion", version); }
void c_save_resources_path(const char* path) { callWithText("SaveResourcesPath", path); }
void c_restart_game() { callVoid("RestartApp", "()V"); }
// The Java method takes an int, so true travels as 1 and false as 0. The jint casts keep each
// variadic argument at the width its "I" promises.
void c_show_loading(bool show) { callVoid("showLoading", "(I)V", engine::jint(show ? 1 : 0)); }
void c_show_video(int video) { callVoid("showVideo", "(I)V", engine::jint(video)); }
std::string c_get_device_id() { return callText("getDeviceId"); }
bool c_check_network() { return callBool("CheckNetwork", false); }
bool c_check_wifi() { return callBool("CheckWifi", false); }
std::string c_get_version_name() { return callText("getVersionName"); }
void c_start_vibrator(int milliseconds) { callVoid("startVibrator", "(I)V", engine::jint(milliseconds)); }
void c_stop_vibrator() { callVoid("stopVibrator", "()V"); }
int c_get_country_type() { return callInt("getCountryType", 4); }
std::string c_get_gate_server_ip() { return callText("getGateServerIP"); }
int c_get_gate_server_port() { return callInt("getGateServerPort", 8888); }
// The lookup uses this exact spelling, so it can only change together with the Java method; a
// failed lookup answers true.
bool c_is_need_download_package() { return callBool("IsDownLoadPacakge", true); }

CJniHelper* CJniHelper::getInstance()
{
    // Made on first use and without a lock, so calls belong on one thread. The Java callback below
    // keeps to this by asking for the instance inside its main-thread task.
    if (s_pInstance == nullptr) {
        s_pInstance = new CJniHelper();
    }
    return s_pInstance;
}

void CJniHelper::destroy()
{
    delete s_pInstance;
    // Cleared so that a later getInstance makes a new helper, which starts without a listener.
    s_pInstance = nullptr;
}

void CJniHelper::jniResult(int a, int b)
{
    // The listener is borrowed, not owned, so whoever set it has to reset it to null before it is
    // destroyed.
    if (m_pListener != nullptr) {
        m_pListener->onJniResult(a, b);
    }
}

void CJniHelper::saveVersion(const char* version) { c_save_version(version); }
void CJniHelper::saveResourcesPath(const char* path) { c_save_resources_path(path); }
void CJniHelper::restartGame() { c_restart_game(); }
void CJniHelper::showLoading(bool show) { c_show_loading(show); }
void CJniHelper::showVideo(int video) { c_show_video(video); }
std::string CJniHelper::getDeviceId() { return c_get_device_id(); }
bool CJniHelper::checkNetWork() { return c_check_network(); }
bool CJniHelper::checkWifi() { return c_check_wifi(); }
std::string CJniHelper::getVersionName() { return c_get_version_name(); }
void CJniHelper::startVibrator(int milliseconds) { c_start_vibrator(milliseconds); }
void CJniHelper::stopVibrator() { c_stop_vibrator(); }
int CJniHelper::getCountryType() { return c_get_country_type(); }
std::string CJniHelper::getGateServerIp() { return c_get_gate_server_ip(); }
int CJniHelper::getGateServerPort() { return c_get_gate_server_port(); }
bool CJniHelper::isNeedDownloadPackage() { return c_is_need_download_package(); }

extern "C" {

// The Java side may call from any of its threads; the game hears the result on its main thread.
void Java_com_kd_common_AndroidJniHelper_jniResult(engine::JNIEnv*, engine::jobject, engine::jint a, engine::jint b)
{
    // The numbers are copied into the task, because this call has returned by the time it runs.
    // The helper is looked up then too, so a destroy in between leads to a new helper without a
    // listener, and the result is dropped.
    engine::MainThreadQueue::getInstance().post([a, b] { CJniHelper::getInstance()->jniResult(a, b); });
}

void Java_com_kd_common_AndroidJniHelper_millisecondInBackground(engine::JNIEnv*, engine::jobject, engine::jint) {}

}
