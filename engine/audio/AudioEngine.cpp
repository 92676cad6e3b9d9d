/*
 * Forwards music and effect calls to the one installed backend, after turning away empty paths and
 * clamping volumes, pan and gain. A backend is present from construction on, because the
 * constructor and setBackend both fall back to a silent one, so the methods use it without a null
 * check. The two volumes are kept here as well as sent on, which lets them outlive a change of
 * backend.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/SilentAudioBackend.h"

#include <algorithm>

namespace engine {

// The instance is built on the first call, already with a silent backend, so sound calls work
// before a host installs one.
AudioEngine* AudioEngine::getInstance()
{
    static AudioEngine instance;
    return &instance;
}

AudioEngine::AudioEngine() : _backend(std::make_unique<SilentAudioBackend>())
{
}

// The old backend is ended before it is replaced, so its sounds stop and handles it gave out mean
// nothing to the new one.
void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend)
{
    if (_backend) {
        _backend->end();
    }
    _backend = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
    // A fresh backend knows nothing of earlier volume calls; without these two lines it would play
    // at its own defaults while the getters still report the stored values.
    _backend->setBackgroundMusicVolume(_musicVolume);
    _backend->setEffectsVolume(_effectsVolume);
}

void AudioEngine::preloadBackgroundMusic(const std::string& path)
{
    if (!path.empty()) {
        _backend->preloadBackgroundMusic(path);
    }
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop)
{
    if (!path.empty()) {
        _backend->playBackgroundMusic(path, loop);
    }
}

void AudioEngine::stopBackgroundMusic(bool releaseData)
{
    _backend->stopBackgroundMusic(releaseData);
}

void AudioEngine::pauseBackgroundMusic()
{
    _backend->pauseBackgroundMusic();
}

void AudioEngine::resumeBackgroundMusic()
{
    _backend->resumeBackgroundMusic();
}

void AudioEngine::rewindBackgroundMusic()
{
    _backend->rewindBackgroundMusic();
}

bool AudioEngine::willPlayBackgroundMusic()
{
    return _backend->willPlayBackgroundMusic();
}

bool AudioEngine::isBackgroundMusicPlaying()
{
    return _backend->isBackgroundMusicPlaying();
}

void AudioEngine::setBackgroundMusicVolume(float volume)
{
    _musicVolume = std::clamp(volume, 0.0f, 1.0f);
    _backend->setBackgroundMusicVolume(_musicVolume);
}

// Pan and gain are limited here, so a pan of -2 reaches the backend as -1; pitch goes through as
// given.
unsigned AudioEngine::playEffect(std::string_view path, bool loop, float pitch, float pan, float gain)
{
    if (path.empty()) {
        return kInvalidEffectHandle;
    }
    return _backend->playEffect(path, loop, pitch, std::clamp(pan, -1.0f, 1.0f), std::clamp(gain, 0.0f, 1.0f));
}

void AudioEngine::pauseEffect(unsigned handle)
{
    _backend->pauseEffect(handle);
}

void AudioEngine::resumeEffect(unsigned handle)
{
    _backend->resumeEffect(handle);
}

void AudioEngine::stopEffect(unsigned handle)
{
    _backend->stopEffect(handle);
}

void AudioEngine::pauseAllEffects()
{
    _backend->pauseAllEffects();
}

void AudioEngine::resumeAllEffects()
{
    _backend->resumeAllEffects();
}

void AudioEngine::stopAllEffects()
{
    _backend->stopAllEffects();
}

void AudioEngine::preloadEffect(const std::string& path)
{
    if (!path.empty()) {
        _backend->preloadEffect(path);
    }
}

void AudioEngine::unloadEffect(const std::string& path)
{
    if (!path.empty()) {
        _backend->unloadEffect(path);
    }
}

void AudioEngine::setEffectsVolume(float volume)
{
    _effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    _backend->setEffectsVolume(_effectsVolume);
}

// The backend stays installed and the stored volumes are kept.
void AudioEngine::end()
{
    _backend->end();
}

} // namespace engine
