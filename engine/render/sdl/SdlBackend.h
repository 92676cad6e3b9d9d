// Which SDL renderer draws: chosen by what can be made (Automatic), or forced by a run (the host's --renderer) or
// by the environment (QV_RENDERER=gl|software, for tests and scripts).
#pragma once

#include <optional>
#include <string_view>

namespace engine {

enum class SdlBackend { Automatic, Gl, Software };

// "gl" or "software"; nothing for any other name.
std::optional<SdlBackend> parseSdlBackend(std::string_view name);
// What QV_RENDERER asks for, else Automatic. Read once; an unknown value is logged and counts as Automatic.
SdlBackend requestedSdlBackend();
const char* sdlBackendName(SdlBackend backend);

} // namespace engine
