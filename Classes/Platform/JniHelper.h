// CJniHelper: the game's calls to the static methods of its Java helper class, and the class's calls back.
// Each bridge (c_save_version and its siblings) looks one method up by class path, name and signature, calls it
// and gives a fixed answer when the Java side lacks the method; CJniHelper wraps them for the game. Texts that
// come back are copied out of the Java string before it is released, and a null string reads as empty.
#pragma once

#include <string>

class CJniListener {
public:
    virtual void onJniResult(int a, int b) = 0;

protected:
    ~CJniListener() = default;
};

class CJniHelper {
public:
    static constexpr const char* kJavaHelperClass = "com/kd/common/AndroidJniHelper";

    static CJniHelper* getInstance();
    static void destroy();

    void setJniListener(CJniListener* listener) { m_pListener = listener; }
    // Hands the result to the listener, when one is set.
    void jniResult(int a, int b);

    void saveVersion(const char* version);
    void saveResourcesPath(const char* path);
    void restartGame();
    void showLoading(bool show);
    void showVideo(int video);
    std::string getDeviceId();
    bool checkNetWork();
    bool checkWifi();
    std::string getVersionName();
    void startVibrator(int milliseconds);
    void stopVibrator();
    int getCountryType();
    std::string getGateServerIp();
    int getGateServerPort();
    bool isNeedDownloadPackage();

private:
    CJniHelper() = default;

    CJniListener* m_pListener = nullptr;
};

// The bridges, one per static method of the Java helper class; the answer for a missing method follows "or".
void c_save_version(const char* version);
void c_save_resources_path(const char* path);
void c_restart_game();
void c_show_loading(bool show);
void c_show_video(int video);
std::string c_get_device_id();          // or empty
bool c_check_network();                 // or false
bool c_check_wifi();                    // or false
std::string c_get_version_name();       // or empty
void c_start_vibrator(int milliseconds);
void c_stop_vibrator();
int c_get_country_type();               // or 4
std::string c_get_gate_server_ip();     // or empty
int c_get_gate_server_port();           // or 8888
bool c_is_need_download_package();      // or true
