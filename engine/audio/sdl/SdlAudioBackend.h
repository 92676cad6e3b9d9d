// The desktop audio backend on SDL_mixer. Sounds are decoded from bytes read through FileUtils.
#pragma once

#include "engine/audio/AudioBackend.h"

#include <memory>

namespace engine {

// Opens the audio device and returns the mixer backend; without a device, a silent backend and one log line.
// The backend closes the device when it goes, so the host puts the silent backend back
// (AudioEngine::setBackend(nullptr)) before it shuts SDL down.
std::unique_ptr<AudioBackend> createDesktopAudioBackend();

} // namespace engine
