// The desktop audio backend on SDL_mixer. Sounds are decoded from bytes read through FileUtils.
#pragma once

#include "engine/audio/AudioBackend.h"

#include <memory>

namespace engine {

// Opens the audio device and returns the mixer backend; without a device, a silent backend and one log line.
std::unique_ptr<AudioBackend> createDesktopAudioBackend();

} // namespace engine
