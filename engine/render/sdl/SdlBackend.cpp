/*
 * Turns a backend's name into its value and back, and reads the choice the environment makes.
 */
#include "engine/render/sdl/SdlBackend.h"

#include "engine/base/Log.h"

#include <cstdlib>

namespace engine {

namespace {

constexpr const char* kVariable = "QV_RENDERER";

} // namespace

// Matches whole lower-case names only; "automatic" is not one of them.
std::optional<SdlBackend> parseSdlBackend(std::string_view name)
{
    if (name == "gl") {
        return SdlBackend::Gl;
    }
    if (name == "software") {
        return SdlBackend::Software;
    }
    if (name == "null") {
        return SdlBackend::Null;
    }
    return std::nullopt;
}

SdlBackend requestedSdlBackend()
{
    // The lambda runs at the first call alone, so a later change of the variable has no effect and
    // a wrong value is logged once.
    static const SdlBackend requested = [] {
        const char* value = std::getenv(kVariable);
        // A variable set to nothing counts as unset and is not logged.
        if (!value || value[0] == '\0') {
            return SdlBackend::Automatic;
        }
        std::optional<SdlBackend> parsed = parseSdlBackend(value);
        if (!parsed) {
            logTagged("render", "%s=%s is not gl, software or null; choosing by what can be made", kVariable, value);
        }
        return parsed.value_or(SdlBackend::Automatic);
    }();
    return requested;
}

const char* sdlBackendName(SdlBackend backend)
{
    switch (backend) {
    case SdlBackend::Gl:
        return "gl";
    case SdlBackend::Software:
        return "software";
    case SdlBackend::Null:
        return "null";
    case SdlBackend::Automatic:
        break;
    }
    return "automatic";
}

} // namespace engine
