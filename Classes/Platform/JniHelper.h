// CJniHelper: the bridge to the Java side. Until the real bridge arrives every call goes through a replaceable
// hook, which by default writes the call to the log.
#pragma once

#include <functional>
#include <string>

class CJniHelper {
public:
    // method: the Java method's name; arguments: its arguments as text.
    using CallHook = std::function<void(const std::string& method, const std::string& arguments)>;

    static CJniHelper* getInstance();
    static void destroy();
    // An empty hook puts the logging one back.
    static void setCallHook(CallHook hook);

    // Asks the Java side to restart the app (RestartApp).
    void restartGame();
    void callStaticVoid(const std::string& method, const std::string& arguments);

private:
    CJniHelper() = default;
};
