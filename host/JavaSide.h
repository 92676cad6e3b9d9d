// The desktop's stand-in for the Java side of the phone app: the static methods of the game's helper class
// com/kd/common/AndroidJniHelper and of the engine's helper class (analytics and the exit dialog), registered
// with the JNI bridge, and the calls the Java side makes into the game's native entry points.
//
// - The exit dialog is a real two-button dialog over the window (quit / go on); headless, it is recorded and
//   the game goes on.
// - Analytics events are appended to "analytics.log" in the writable folder, one JSON object a line.
// - RestartApp ends the engine; the program re-executes itself with its own command line when this object goes,
//   after the host has shut down.
// - Device queries answer as a desktop would: online, nothing to download, the program's own version.
// - Coming back to the foreground reports the time spent away to
//   Java_com_kd_common_AndroidJniHelper_millisecondInBackground, and the end of a video (there is none on the
//   desktop, so at once) to Java_com_kd_common_AndroidJniHelper_jniResult. Both belong to the game's platform
//   code, which defines them with C linkage as (engine::JNIEnv*, engine::jobject, engine::jint...); a program
//   without them links and the reports are skipped.
#pragma once

#include "host/CommandLine.h"

#include "engine/platform/JniHelper.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

union SDL_Event;

namespace host {

class JavaSide {
public:
    static constexpr const char* kGameHelperClass = "com/kd/common/AndroidJniHelper";
    static constexpr const char* kAnalyticsFile = "analytics.log";
    static constexpr const char* kVersionName = "1.0.0";

    // commandLine: the program and its arguments, as the restart runs them again.
    JavaSide(const HostOptions& options, std::vector<std::string> commandLine);
    // Takes the methods back out of the bridge; then re-executes the program if a restart was asked for.
    ~JavaSide();
    JavaSide(const JavaSide&) = delete;
    JavaSide& operator=(const JavaSide&) = delete;

    // How the window asks the player; true means quit. The default is the SDL dialog.
    void setExitQuestion(std::function<bool()> ask) { _askToQuit = std::move(ask); }
    // What the restart runs in place of re-executing the process (tests).
    void setRelauncher(std::function<void(const std::vector<std::string>&)> relaunch)
    {
        _relaunch = std::move(relaunch);
    }

    // The game's native entry points the Java side calls; by default the program's own, null when not linked.
    struct NativeEntryPoints {
        void (*jniResult)(engine::JNIEnv*, engine::jobject, engine::jint, engine::jint) = nullptr;
        void (*millisecondInBackground)(engine::JNIEnv*, engine::jobject, engine::jint) = nullptr;
    };
    void setNativeEntryPoints(NativeEntryPoints entryPoints) { _native = entryPoints; }

    // Focus and minimise events of the window, as the host's event watch hands them over.
    void handleWindowEvent(const SDL_Event& event);

    int exitDialogsShown() const { return _exitDialogsShown; }
    bool isRestartRequested() const { return _restartRequested; }
    const std::string& savedVersion() const { return _savedVersion; }
    const std::string& savedResourcesPath() const { return _savedResourcesPath; }

private:
    void add(const char* classPath, const char* name, const char* signature, engine::JniStaticMethod method);
    void registerGameHelper();
    void registerEngineHelper();
    void showExit();
    void appendAnalytics(const std::string& event, const std::string& fields);

    HostOptions _options;
    std::vector<std::string> _commandLine;
    NativeEntryPoints _native;
    std::function<bool()> _askToQuit;
    std::function<void(const std::vector<std::string>&)> _relaunch;
    struct Registered {
        std::string classPath;
        std::string name;
        std::string signature;
    };
    std::vector<Registered> _registered;
    int _exitDialogsShown = 0;
    bool _restartRequested = false;
    std::string _savedVersion;
    std::string _savedResourcesPath;
    // When the window went to the background, by the engine's clock.
    std::optional<int64_t> _backgroundSince;
    bool _watching = false;
};

} // namespace host
