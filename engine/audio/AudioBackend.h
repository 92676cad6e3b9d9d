// AudioBackend: what plays sound for the AudioEngine (the desktop mixer, or the silent recorder).
#pragma once

#include <string>
#include <string_view>

namespace engine {

// The handle of an effect that could not be started.
constexpr unsigned kInvalidEffectHandle = 0xFFFFFFFFu;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual void preloadBackgroundMusic(const std::string& path) = 0;
    virtual void playBackgroundMusic(const std::string& path, bool loop) = 0;
    // releaseData frees the decoded track; otherwise it stays cached for the next play.
    virtual void stopBackgroundMusic(bool releaseData) = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual void rewindBackgroundMusic() = 0;
    virtual bool willPlayBackgroundMusic() = 0;
    // Started and neither paused nor finished.
    virtual bool isBackgroundMusicPlaying() = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;

    // kInvalidEffectHandle when the effect could not be started.
    virtual unsigned playEffect(std::string_view path, bool loop, float pitch, float pan, float gain) = 0;
    virtual void pauseEffect(unsigned handle) = 0;
    virtual void resumeEffect(unsigned handle) = 0;
    virtual void stopEffect(unsigned handle) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
    virtual void preloadEffect(const std::string& path) = 0;
    virtual void unloadEffect(const std::string& path) = 0;
    virtual void setEffectsVolume(float volume) = 0;

    // Stops everything and frees every loaded sound.
    virtual void end() = 0;
};

} // namespace engine
