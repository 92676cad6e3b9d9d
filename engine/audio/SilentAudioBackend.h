// SilentAudioBackend: plays nothing and writes down every call, so tests and headless runs can see what the
// game asked for. It keeps the music's state (playing, paused) so the queries answer as a real one would.
#pragma once

#include "engine/audio/AudioBackend.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SilentAudioBackend : public AudioBackend {
public:
    // The calls kept, at most the last kKeptCalls, each cut to kLineRoom - 1 characters.
    static constexpr std::size_t kKeptCalls = 1024;
    static constexpr std::size_t kLineRoom = 128;

    SilentAudioBackend();

    // One line a call, oldest first, e.g. "playBackgroundMusic music/menu.ogg loop", "playEffect sfx/a.wav once -> 1".
    // Put in order when asked after a call was recorded.
    const std::vector<std::string>& calls() const;
    void clearCalls();

    void preloadBackgroundMusic(const std::string& path) override;
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic(bool releaseData) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void rewindBackgroundMusic() override;
    bool willPlayBackgroundMusic() override;
    bool isBackgroundMusicPlaying() override;
    void setBackgroundMusicVolume(float volume) override;

    unsigned playEffect(std::string_view path, bool loop, float pitch, float pan, float gain) override;
    void pauseEffect(unsigned handle) override;
    void resumeEffect(unsigned handle) override;
    void stopEffect(unsigned handle) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void preloadEffect(const std::string& path) override;
    void unloadEffect(const std::string& path) override;
    void setEffectsVolume(float volume) override;

    void end() override;

private:
    void record(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // A ring of kKeptCalls lines: _count of them hold calls, the next call goes to _next.
    std::vector<std::string> _lines;
    std::size_t _count = 0;
    std::size_t _next = 0;
    mutable std::vector<std::string> _ordered;
    mutable bool _orderedStale = false;
    bool _musicStarted = false;
    bool _musicPaused = false;
    unsigned _nextHandle = 1;
};

} // namespace engine
