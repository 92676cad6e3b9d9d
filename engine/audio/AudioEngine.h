// AudioEngine: the process's one background music track and its sound effects, played by a replaceable
// backend. Sound files are read through FileUtils, so through whatever reading rule the game installed.
// Main thread only.
#pragma once

#include "engine/audio/AudioBackend.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class AudioEngine {
public:
    static AudioEngine* getInstance();

    // The host installs the desktop backend; null puts a silent one back. The new backend gets the volumes.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend* getBackend() const { return _backend.get(); }

    void preloadBackgroundMusic(const std::string& path);
    void playBackgroundMusic(const std::string& path, bool loop = false);
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool willPlayBackgroundMusic();
    bool isBackgroundMusicPlaying();
    // Volumes are clamped to 0..1.
    float getBackgroundMusicVolume() const { return _musicVolume; }
    void setBackgroundMusicVolume(float volume);

    // kInvalidEffectHandle when nothing was started (empty path, unreadable file).
    unsigned playEffect(std::string_view path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    void pauseEffect(unsigned handle);
    void resumeEffect(unsigned handle);
    void stopEffect(unsigned handle);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    void preloadEffect(const std::string& path);
    void unloadEffect(const std::string& path);
    float getEffectsVolume() const { return _effectsVolume; }
    void setEffectsVolume(float volume);

    // Stops and frees every sound; the engine stays usable.
    void end();

private:
    AudioEngine();
    std::unique_ptr<AudioBackend> _backend;
    float _musicVolume = 1.0f;
    float _effectsVolume = 1.0f;
};

} // namespace engine
