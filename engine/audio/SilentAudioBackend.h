// SilentAudioBackend: plays nothing and writes down every call, so tests and headless runs can see what the
// game asked for. It keeps the music's state (playing, paused) so the queries answer as a real one would.
#pragma once

#include "engine/audio/AudioBackend.h"

#include <string>
#include <vector>

namespace engine {

class SilentAudioBackend : public AudioBackend {
public:
    // One line a call, e.g. "playBackgroundMusic music/menu.ogg loop", "playEffect sfx/a.wav once -> 1".
    const std::vector<std::string>& calls() const { return _calls; }
    void clearCalls() { _calls.clear(); }

    void preloadBackgroundMusic(const std::string& path) override;
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic(bool releaseData) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void rewindBackgroundMusic() override;
    bool willPlayBackgroundMusic() override;
    bool isBackgroundMusicPlaying() override;
    void setBackgroundMusicVolume(float volume) override;

    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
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
    void record(std::string line) { _calls.push_back(std::move(line)); }

    std::vector<std::string> _calls;
    bool _musicStarted = false;
    bool _musicPaused = false;
    unsigned _nextHandle = 1;
};

} // namespace engine
