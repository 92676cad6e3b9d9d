/*
 * Turns each command into one line of text in a list and plays nothing. Two flags follow the music
 * through play, pause, resume, stop and end, and answer whether it is playing; effects have no
 * state beyond the handle counter. The text of the lines is what readers of the list compare, so
 * changing a format changes what they see.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <cstdio>

namespace engine {

namespace {

const char* loopWord(bool loop)
{
    return loop ? "loop" : "once";
}

std::string formatVolume(const char* call, float volume)
{
    char line[64];
    // Two decimals keep the line stable for values such as 0.1: 0.5 gives "setEffectsVolume 0.50".
    // snprintf cuts at the buffer's size, which the two call names used here fit with room to
    // spare.
    std::snprintf(line, sizeof line, "%s %.2f", call, static_cast<double>(volume));
    return line;
}

} // namespace

void SilentAudioBackend::preloadBackgroundMusic(const std::string& path)
{
    record("preloadBackgroundMusic " + path);
}

void SilentAudioBackend::playBackgroundMusic(const std::string& path, bool loop)
{
    record("playBackgroundMusic " + path + " " + loopWord(loop));
    _musicStarted = true;
    // A new play also ends a pause left from the previous track.
    _musicPaused = false;
}

void SilentAudioBackend::stopBackgroundMusic(bool releaseData)
{
    // The suffix appears only when the data is to be freed: "stopBackgroundMusic release".
    record(std::string("stopBackgroundMusic") + (releaseData ? " release" : ""));
    _musicStarted = false;
    _musicPaused = false;
}

void SilentAudioBackend::pauseBackgroundMusic()
{
    record("pauseBackgroundMusic");
    // A pause with no music started leaves the flag false, so paused implies started.
    _musicPaused = _musicStarted;
}

void SilentAudioBackend::resumeBackgroundMusic()
{
    record("resumeBackgroundMusic");
    _musicPaused = false;
}

void SilentAudioBackend::rewindBackgroundMusic()
{
    record("rewindBackgroundMusic");
}

bool SilentAudioBackend::willPlayBackgroundMusic()
{
    return true;
}

bool SilentAudioBackend::isBackgroundMusicPlaying()
{
    // No time passes here, so a track played once counts as playing until it is stopped or ended.
    return _musicStarted && !_musicPaused;
}

void SilentAudioBackend::setBackgroundMusicVolume(float volume)
{
    record(formatVolume("setBackgroundMusicVolume", volume));
}

unsigned SilentAudioBackend::playEffect(const std::string& path, bool loop, float, float, float)
{
    const unsigned handle = _nextHandle++;
    // The counter skips the failure value: after 0xFFFFFFFE the next handle is 1, and 0 is never
    // given out.
    if (_nextHandle == kInvalidEffectHandle) {
        _nextHandle = 1;
    }
    // Pitch, pan and gain are left out of the line.
    record("playEffect " + path + " " + loopWord(loop) + " -> " + std::to_string(handle));
    return handle;
}

void SilentAudioBackend::pauseEffect(unsigned handle)
{
    record("pauseEffect " + std::to_string(handle));
}

void SilentAudioBackend::resumeEffect(unsigned handle)
{
    record("resumeEffect " + std::to_string(handle));
}

void SilentAudioBackend::stopEffect(unsigned handle)
{
    record("stopEffect " + std::to_string(handle));
}

void SilentAudioBackend::pauseAllEffects()
{
    record("pauseAllEffects");
}

void SilentAudioBackend::resumeAllEffects()
{
    record("resumeAllEffects");
}

void SilentAudioBackend::stopAllEffects()
{
    record("stopAllEffects");
}

void SilentAudioBackend::preloadEffect(const std::string& path)
{
    record("preloadEffect " + path);
}

void SilentAudioBackend::unloadEffect(const std::string& path)
{
    record("unloadEffect " + path);
}

void SilentAudioBackend::setEffectsVolume(float volume)
{
    record(formatVolume("setEffectsVolume", volume));
}

void SilentAudioBackend::end()
{
    record("end");
    // The handle counter is not reset, so effects played after end() get fresh numbers.
    _musicStarted = false;
    _musicPaused = false;
}

} // namespace engine
