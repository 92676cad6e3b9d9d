#include "Platform/JniHelper.h"

#include "engine/base/Log.h"

namespace {

CJniHelper* s_instance = nullptr;

CJniHelper::CallHook& hook()
{
    static CJniHelper::CallHook current;
    return current;
}

} // namespace

CJniHelper* CJniHelper::getInstance()
{
    if (s_instance == nullptr) {
        s_instance = new CJniHelper();
    }
    return s_instance;
}

void CJniHelper::destroy()
{
    delete s_instance;
    s_instance = nullptr;
}

void CJniHelper::setCallHook(CallHook callHook)
{
    hook() = std::move(callHook);
}

void CJniHelper::callStaticVoid(const std::string& method, const std::string& arguments)
{
    if (hook()) {
        hook()(method, arguments);
        return;
    }
    engine::logTagged("JniHelper", "%s(%s)", method.c_str(), arguments.c_str());
}

void CJniHelper::restartGame()
{
    callStaticVoid("RestartApp", "");
}
