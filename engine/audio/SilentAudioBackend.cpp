/*
 * Plays nothing: it writes each command as a line of text into a ring of fixed size and keeps just
 * enough state to answer whether music is playing. The command methods go through record, which
 * overwrites the oldest line once the ring is full, while calls unrolls the ring into a list from
 * oldest to newest. The two music queries leave no line.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace engine {

namespace {

const char* loopWord(bool loop)
{
    return loop ? "loop" : "once";
}

} // namespace

SilentAudioBackend::SilentAudioBackend() : _lines(kKeptCalls)
{
    // Each line's room is made here, so that a call recorded in a frame allocates nothing.
    for (std::string& line : _lines)
        line.reserve(kLineRoom);
}

// The list is rebuilt only if something was recorded or cleared since the last read. The returned
// reference is to that shared list, so a later call may change its contents.
const std::vector<std::string>& SilentAudioBackend::calls() const
{
    if (_orderedStale) {
        // Until the ring is full the oldest line is at 0; after that it is at _next, the slot to
        // be overwritten next. With room for 4 lines and 6 calls made, _next is 2 and the slots
        // are read as 2, 3, 0, 1.
        const std::size_t oldest = _count < kKeptCalls ? 0 : _next;
        _ordered.clear();
        for (std::size_t i = 0; i < _count; ++i)
            _ordered.push_back(_lines[(oldest + i) % kKeptCalls]);
        _orderedStale = false;
    }
    return _ordered;
}

// Only the counters are reset; the strings keep their reserved room for later calls.
void SilentAudioBackend::clearCalls()
{
    _count = 0;
    _next = 0;
    _orderedStale = true;
}

void SilentAudioBackend::record(const char* format, ...)
{
    char line[kLineRoom];
    va_list arguments;
    va_start(arguments, format);
    // Text that does not fit is cut to kLineRoom - 1 characters, so the assign below stays within
    // the room reserved in the constructor.
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    // Once the record is full the newest line takes the oldest one's room: a long headless run keeps a bounded
    // record.
    _lines[_next].assign(line);
    _next = (_next + 1) % kKeptCalls;
    _count = std::min(_count + 1, kKeptCalls);
    _orderedStale = true;
}

void SilentAudioBackend::preloadBackgroundMusic(const std::string& path)
{
    record("preloadBackgroundMusic %s", path.c_str());
}

void SilentAudioBackend::playBackgroundMusic(const std::string& path, bool loop)
{
    record("playBackgroundMusic %s %s", path.c_str(), loopWord(loop));
    _musicStarted = true;
    _musicPaused = false;
}

void SilentAudioBackend::stopBackgroundMusic(bool releaseData)
{
    record("stopBackgroundMusic%s", releaseData ? " release" : "");
    _musicStarted = false;
    _musicPaused = false;
}

void SilentAudioBackend::pauseBackgroundMusic()
{
    record("pauseBackgroundMusic");
    // Pausing counts only while a track is started.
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

// No track runs out by itself here: even one started without loop counts as playing until it is
// paused, stopped or ended.
bool SilentAudioBackend::isBackgroundMusicPlaying()
{
    return _musicStarted && !_musicPaused;
}

void SilentAudioBackend::setBackgroundMusicVolume(float volume)
{
    record("setBackgroundMusicVolume %.2f", static_cast<double>(volume));
}

unsigned SilentAudioBackend::playEffect(std::string_view path, bool loop, float, float, float)
{
    const unsigned handle = _nextHandle++;
    // The counter skips the value that means failure: after 0xFFFFFFFE is given out, the next
    // handle is 1.
    if (_nextHandle == kInvalidEffectHandle) {
        _nextHandle = 1;
    }
    // A string_view need not end in a null character, so the length is passed along with the
    // pointer.
    record("playEffect %.*s %s -> %u", int(path.size()), path.data(), loopWord(loop), handle);
    return handle;
}

void SilentAudioBackend::pauseEffect(unsigned handle)
{
    record("pauseEffect %u", handle);
}

void SilentAudioBackend::resumeEffect(unsigned handle)
{
    record("resumeEffect %u", handle);
}

void SilentAudioBackend::stopEffect(unsigned handle)
{
    record("stopEffect %u", handle);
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
    record("preloadEffect %s", path.c_str());
}

void SilentAudioBackend::unloadEffect(const std::string& path)
{
    record("unloadEffect %s", path.c_str());
}

void SilentAudioBackend::setEffectsVolume(float volume)
{
    record("setEffectsVolume %.2f", static_cast<double>(volume));
}

// The recorded lines and the handle counter survive, so the calls made before the end can still be
// read.
void SilentAudioBackend::end()
{
    record("end");
    _musicStarted = false;
    _musicPaused = false;
}

} // namespace engine
