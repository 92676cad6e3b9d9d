/*
 * Plays the Java half of the game's JNI calls: the constructor registers a handler for each static
 * method in the JniRegistry and the destructor removes them. Handlers log the call, return a fixed
 * answer, keep what they were told or append an analytics line to a file in the writable folder.
 * Calls in the other direction, for a finished video and for time spent in the background, go
 * through the function pointers in _native. A restart is only noted when asked for and carried out
 * at the end of the destructor, so whatever must shut down before it has to be destroyed earlier.
 */
#include "host/JavaSide.h"

#include "engine/base/Clock.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/platform/FileUtils.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

extern "C" {
// Defined by the game's platform code when it is linked in.
__attribute__((weak)) void Java_com_kd_common_AndroidJniHelper_jniResult(engine::JNIEnv* env, engine::jobject caller,
                                                                         engine::jint a, engine::jint b);
// Because both declarations are weak, the program links without a definition and the address is
// then null, so each pointer is tested before it is called.
__attribute__((weak)) void Java_com_kd_common_AndroidJniHelper_millisecondInBackground(engine::JNIEnv* env,
                                                                                       engine::jobject caller,
                                                                                       engine::jint milliseconds);
}

namespace host {

namespace {

using engine::JniArguments;
using engine::JniValue;
using engine::jniIntArgument;
using engine::jniStringArgument;

constexpr const char* kTag = "java";

// The length of the well-formed UTF-8 sequence at text[i] (no overlong forms, surrogates or values past
// U+10FFFF), or 0.
std::size_t utf8SequenceLength(const std::string& text, std::size_t i)
{
    // The cast matters where char is signed: a lead byte such as 0xE2 would otherwise be negative
    // and fail every comparison. Offsets above 0 may be read only after the length check below.
    auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
    unsigned char lead = at(0);
    if (lead < 0x80) {
        return 1;
    }
    // Lead bytes 0xC0 and 0xC1 could only start overlong forms, 0xF5 and up lie past the last code
    // point, and 0x80 to 0xBF are continuation bytes; all of these give 0.
    std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                         : lead >= 0xE0 && lead <= 0xEF ? 3
                         : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                        : 0;
    if (length == 0 || i + length > text.size()) {
        return 0;
    }
    // For four lead bytes the second byte has a narrower range, which is what rules out the
    // remaining bad forms. ED A0 80 would be the surrogate U+D800 and fails because A0 is above
    // 9F.
    unsigned char low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    unsigned char high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    if (at(1) < low || at(1) > high) {
        return 0;
    }
    // The bytes from the third on have no special ranges and need only the continuation pattern
    // 10xxxxxx.
    for (std::size_t k = 2; k < length; ++k) {
        if ((at(k) & 0xC0) != 0x80) {
            return 0;
        }
    }
    return length;
}

// A JSON string of the text; bytes that are not UTF-8 become U+FFFD, so every line stays valid JSON.
std::string jsonString(const std::string& text)
{
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = utf8SequenceLength(text, i);
        auto byte = static_cast<unsigned char>(text[i]);
        if (length == 0) {
            // Only one byte is skipped, so good text after a broken sequence survives: E2 82
            // followed by a quote gives two replacement characters and then an escaped quote.
            out += "\\ufffd";
            ++i;
            continue;
        }
        if (byte == '"' || byte == '\\') {
            out += '\\';
            out += char(byte);
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out.append(text, i, length);
        }
        i += length;
    }
    return out + "\"";
}

// The leading comma means that the result can only follow another member of the object. The value
// must already be JSON, and the name is put in unescaped.
std::string field(const char* name, const std::string& jsonValue)
{
    return std::string(",\"") + name + "\":" + jsonValue;
}

std::string intField(const char* name, engine::jint value)
{
    return field(name, std::to_string(value));
}

// Replaces the running program with a fresh copy that has the same arguments, and returns only if
// that fails. The running binary is tried first, then the program name through the search path.
void relaunchProcess(const std::vector<std::string>& commandLine)
{
    std::vector<char*> argv;
    for (const std::string& argument : commandLine) {
        // The pointers refer to the caller's strings, which stay alive through the calls; exec
        // takes char* for historical reasons and does not write through them.
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    // A successful exec discards whatever is still in the stdio buffers, so they are written out
    // first.
    std::fflush(nullptr);
    ::execv("/proc/self/exe", argv.data());
    ::execvp(argv[0], argv.data());
    engine::logTagged(kTag, "RestartApp: cannot run %s again", commandLine.empty() ? "" : commandLine[0].c_str());
}

bool askInTheWindow()
{
    // Escape and Return both choose "Go on", so leaving the game takes a deliberate press of the
    // other button.
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 0, "Go on"},
        {0, 1, "Quit"},
    };
    const SDL_MessageBoxData box = {SDL_MESSAGEBOX_INFORMATION, SDL_GetKeyboardFocus(), "Exit",
                                    "Do you want to quit the game?", SDL_arraysize(buttons), buttons, nullptr};
    int pressed = 0;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) {
        engine::logTagged(kTag, "the exit dialog cannot be shown: %s", SDL_GetError());
        // If the dialog fails, the game goes on rather than quitting unasked.
        return false;
    }
    return pressed == 1;
}

// A watch sees each event as it is being queued and does not remove it, so the host's loop still
// receives it. SDL ignores the value a watch returns.
int SDLCALL watchWindow(void* user, SDL_Event* event)
{
    static_cast<JavaSide*>(user)->handleWindowEvent(*event);
    return 0;
}

} // namespace

// The handlers and the event watch hold this object's address, so it must stay where it was built
// until the destructor has removed them.
JavaSide::JavaSide(const HostOptions& options, std::vector<std::string> commandLine)
    : _options(options),
      _commandLine(std::move(commandLine)),
      _native{Java_com_kd_common_AndroidJniHelper_jniResult,
              Java_com_kd_common_AndroidJniHelper_millisecondInBackground},
      _askToQuit(askInTheWindow),
      _relaunch(relaunchProcess)
{
    registerGameHelper();
    registerEngineHelper();
    if (!_options.headless) {
        // The destructor must pass the same function and pointer again, as SDL finds the watch by
        // that pair.
        SDL_AddEventWatch(watchWindow, this);
        _watching = true;
    }
}

JavaSide::~JavaSide()
{
    if (_watching) {
        SDL_DelEventWatch(watchWindow, this);
    }
    for (const Registered& method : _registered) {
        engine::JniRegistry::getInstance().unregisterStaticMethod(method.classPath, method.name, method.signature);
    }
    // Last of all, because a successful relaunch does not return: later statements and the
    // destructors of objects still alive would never run.
    if (_restartRequested) {
        _relaunch(_commandLine);
    }
}

// A method is remembered only if the registry accepted it, so the destructor does not remove an
// entry that was not added here.
void JavaSide::add(const char* classPath, const char* name, const char* signature, engine::JniStaticMethod method)
{
    if (engine::JniRegistry::getInstance().registerStaticMethod(classPath, name, signature, std::move(method))) {
        _registered.push_back({classPath, name, signature});
    }
}

void JavaSide::registerGameHelper()
{
    const char* helper = kGameHelperClass;
    // Makes a handler that only logs its number. It keeps the bare pointer to the text, so the
    // argument must outlive the registration, as a string literal does.
    auto note = [](const char* what) {
        return [what](const JniArguments& arguments) {
            engine::logTagged(kTag, "%s %d (nothing to do on the desktop)", what, jniIntArgument(arguments, 0));
            return JniValue();
        };
    };
    add(helper, "SaveVersion", "(Ljava/lang/String;)V", [this](const JniArguments& arguments) {
        _savedVersion = jniStringArgument(arguments, 0);
        engine::logTagged(kTag, "SaveVersion %s", _savedVersion.c_str());
        return JniValue();
    });
    add(helper, "SaveResourcesPath", "(Ljava/lang/String;)V", [this](const JniArguments& arguments) {
        _savedResourcesPath = jniStringArgument(arguments, 0);
        engine::logTagged(kTag, "SaveResourcesPath %s", _savedResourcesPath.c_str());
        return JniValue();
    });
    add(helper, "RestartApp", "()V", [this](const JniArguments&) {
        engine::logTagged(kTag, "RestartApp: the program starts again once the engine has ended");
        // The flag is all that sets this apart from a normal quit: end() lets the host's loop
        // finish in the usual way, and the destructor then reads the flag.
        _restartRequested = true;
        engine::Director::getInstance()->end();
        return JniValue();
    });
    add(helper, "showLoading", "(I)V", note("showLoading"));
    add(helper, "showVideo", "(I)V", [this](const JniArguments& arguments) {
        engine::jint video = jniIntArgument(arguments, 0);
        engine::logTagged(kTag, "showVideo %d: no video on the desktop, it ends at once", video);
        // The Java side reports the end after the call has returned; here it comes with the next frame.
        engine::MainThreadQueue::getInstance().post([report = _native.jniResult, video] {
            if (report) {
                report(engine::JniHelper::getEnv(), engine::JniObject::makeClass(kGameHelperClass), video, 0);
            }
        });
        return JniValue();
    });
    add(helper, "startVibrator", "(I)V", note("startVibrator"));
    add(helper, "stopVibrator", "()V", note("stopVibrator"));
    add(helper, "getDeviceId", "()Ljava/lang/String;",
        [](const JniArguments&) { return JniValue(engine::JniObject::makeString("desktop")); });
    add(helper, "getVersionName", "()Ljava/lang/String;",
        [](const JniArguments&) { return JniValue(engine::JniObject::makeString(kVersionName)); });
    // Both network answers are fixed, and no connection is tried.
    add(helper, "CheckNetwork", "()Z", [](const JniArguments&) { return JniValue(engine::JNI_TRUE); });
    add(helper, "CheckWifi", "()Z", [](const JniArguments&) { return JniValue(engine::JNI_TRUE); });
    add(helper, "getCountryType", "()I", [](const JniArguments&) { return JniValue(engine::jint(4)); });
    add(helper, "getGateServerIP", "()Ljava/lang/String;",
        [](const JniArguments&) { return JniValue(engine::JniObject::makeString("127.0.0.1")); });
    add(helper, "getGateServerPort", "()I", [](const JniArguments&) { return JniValue(engine::jint(8888)); });
    // The desktop program carries its data; there is no package to fetch first.
    add(helper, "IsDownLoadPacakge", "()Z", [](const JniArguments&) { return JniValue(engine::JNI_FALSE); });
}

void JavaSide::registerEngineHelper()
{
    const char* helper = engine::kEngineJavaHelperClass;
    // The three methods differ only in name, and that name is also written as the event. The
    // lambda keeps a copy of the pointer, which stays valid because it refers to a literal.
    for (const char* level : {"startLevel", "finishLevel", "failLevel"}) {
        add(helper, level, "(Ljava/lang/String;)V", [this, level](const JniArguments& arguments) {
            appendAnalytics(level, field("level", jsonString(jniStringArgument(arguments, 0))));
            return JniValue();
        });
    }
    for (const char* purchase : {"use", "buy"}) {
        add(helper, purchase, "(Ljava/lang/String;II)V", [this, purchase](const JniArguments& arguments) {
            // A purchase of 2 "bomb" at 50 is written as
            // {"event":"buy","time":...,"item":"bomb","count":2,"price":50}.
            appendAnalytics(purchase, field("item", jsonString(jniStringArgument(arguments, 0))) +
                                          intField("count", jniIntArgument(arguments, 1)) +
                                          intField("price", jniIntArgument(arguments, 2)));
            return JniValue();
        });
    }
    add(helper, "bonus", "(II)V", [this](const JniArguments& arguments) {
        appendAnalytics("bonus", intField("amount", jniIntArgument(arguments, 0)) +
                                     intField("source", jniIntArgument(arguments, 1)));
        return JniValue();
    });
    // Shares its name with the method above and differs in its signature, which is why the
    // signature is kept for unregistering too.
    add(helper, "bonus", "(Ljava/lang/String;III)V", [this](const JniArguments& arguments) {
        appendAnalytics("bonus", field("item", jsonString(jniStringArgument(arguments, 0))) +
                                     intField("count", jniIntArgument(arguments, 1)) +
                                     intField("price", jniIntArgument(arguments, 2)) +
                                     intField("source", jniIntArgument(arguments, 3)));
        return JniValue();
    });
    // Every event is on disk as soon as it is sent, so there is nothing to flush.
    add(helper, "flush", "()V", [](const JniArguments&) { return JniValue(); });
    add(helper, "ShowExit", "()V", [this](const JniArguments&) {
        showExit();
        return JniValue();
    });
}

void JavaSide::showExit()
{
    // Counted before the headless test, so requests that show no dialog are included.
    ++_exitDialogsShown;
    if (_options.headless) {
        engine::logTagged(kTag, "exit dialog asked for; headless, so it is only recorded and the game goes on");
        return;
    }
    // The dialog holds up the frame until it is answered; the host's limit on a step keeps the
    // game from jumping ahead afterwards.
    if (_askToQuit()) {
        engine::logTagged(kTag, "exit dialog: quit");
        engine::Director::getInstance()->end();
    } else {
        engine::logTagged(kTag, "exit dialog: go on");
    }
}

// The event and the time come first, so the extra fields must be empty or start with a comma, as
// field() makes them.
void JavaSide::appendAnalytics(const std::string& event, const std::string& fields)
{
    std::string path = engine::FileUtils::getInstance()->getWritablePath() + kAnalyticsFile;
    std::string line = "{\"event\":" + jsonString(event) +
                       field("time", std::to_string(engine::Clock::nowMilliseconds())) + fields + "}\n";
    // Append mode keeps the events of earlier runs. The file is opened and closed for each event,
    // so no handle or buffer outlives the call.
    std::FILE* file = std::fopen(path.c_str(), "ab");
    // A failed write costs only this event: it is logged and the game carries on.
    if (!file || std::fwrite(line.data(), 1, line.size(), file) != line.size()) {
        engine::logTagged(kTag, "cannot append the analytics event %s to %s", event.c_str(), path.c_str());
    }
    if (file) {
        std::fclose(file);
    }
}

// Measures the time away on its own, apart from InputPump's background flag. The watch passes in
// events of every type, so all but window events are turned away first.
void JavaSide::handleWindowEvent(const SDL_Event& event)
{
    if (event.type != SDL_WINDOWEVENT) {
        return;
    }
    switch (event.window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
        // Only the first of several events starts the clock: focus lost at 1000 and minimised at
        // 1010, then restored at 6000, counts as 5000 milliseconds.
        if (!_backgroundSince) {
            _backgroundSince = engine::Clock::nowMilliseconds();
        }
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
        if (_backgroundSince) {
            int64_t away = engine::Clock::nowMilliseconds() - *_backgroundSince;
            // Cleared before the report, so a focus event that follows a restore finds nothing to
            // report a second time.
            _backgroundSince.reset();
            if (_native.millisecondInBackground) {
                _native.millisecondInBackground(engine::JniHelper::getEnv(),
                                                engine::JniObject::makeClass(kGameHelperClass),
                                                engine::jint(std::min<int64_t>(away, INT32_MAX)));
            }
        }
        break;
    default:
        break;
    }
}

} // namespace host
