// Which SDL renderer draws: chosen by what can be made (Automatic), or forced by a run (the host's --renderer) or
// by the environment (QV_RENDERER=gl|software|null, for tests and scripts). Null is no SDL renderer at all: a
// headless run that draws nothing (engine/render/NullRenderer); the SDL renderers refuse it.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

enum class SdlBackend { Automatic, Gl, Software, Null };

// "gl", "software" or "null"; nothing for any other name.
std::optional<SdlBackend> parseSdlBackend(std::string_view name);
// What QV_RENDERER asks for, else Automatic. Read once; an unknown value is logged and counts as Automatic.
SdlBackend requestedSdlBackend();
const char* sdlBackendName(SdlBackend backend);

} // namespace engine
