/*
 * Plays music and effects through SDL_mixer, keeping decoded sounds by path so that a repeated
 * play reads no file. The factory at the end opens the device before it makes the backend, whose
 * destructor closes it again. An effect takes a free mixer channel and gets a fresh handle, which
 * pause, resume and stop turn back into a channel through a per-channel table. Music has no
 * handle; the backend remembers the current track's path instead.
 */
#include "engine/audio/sdl/SdlAudioBackend.h"

#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

namespace {

constexpr int kChannels = 32;

// Adding 0.5 before the cast rounds to the nearest step: 0.7 of 128 is 89.6, which becomes 90
// where truncation would give 89. The clamp matters because the mixer takes a negative volume as a
// query and changes nothing.
int mixerVolume(float volume)
{
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

// A decoded music track keeps its file bytes: the mixer streams from them while it plays.
struct LoadedMusic {
    Data bytes;
    Mix_Music* music = nullptr;
};

class SdlAudioBackend : public AudioBackend {
public:
    SdlAudioBackend() : _channelHandles(kChannels, kInvalidEffectHandle), _channelGains(kChannels, 1.0f)
    {
        Mix_AllocateChannels(kChannels);
    }

    // Undoes the factory's steps in reverse: sounds are freed while the mixer is still open, then
    // the device closes, then the SDL subsystem.
    ~SdlAudioBackend() override
    {
        end();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void preloadBackgroundMusic(const std::string& path) override { loadMusic(path); }

    void playBackgroundMusic(const std::string& path, bool loop) override
    {
        Mix_Music* music = loadMusic(path);
        if (music == nullptr) {
            return;
        }
        // Recorded before the play attempt, so a later stop with releaseData can free this track
        // even if the mixer refused to start it.
        _currentMusic = path;
        // One pass is 1 for the mixer (0 would also play once); -1 repeats for ever.
        if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
            logTagged("audio", "cannot play %s: %s", path.c_str(), Mix_GetError());
        }
    }

    void stopBackgroundMusic(bool releaseData) override
    {
        Mix_HaltMusic();
        if (releaseData) {
            freeMusic(_currentMusic);
        }
        _currentMusic.clear();
    }

    void pauseBackgroundMusic() override { Mix_PauseMusic(); }
    void resumeBackgroundMusic() override { Mix_ResumeMusic(); }
    void rewindBackgroundMusic() override { Mix_RewindMusic(); }
    bool willPlayBackgroundMusic() override { return true; }
    // The mixer counts paused music as playing, hence the second test.
    bool isBackgroundMusicPlaying() override { return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0; }
    void setBackgroundMusicVolume(float volume) override { Mix_VolumeMusic(mixerVolume(volume)); }

    unsigned playEffect(std::string_view path, bool loop, float, float pan, float gain) override
    {
        Mix_Chunk* chunk = loadEffect(path);
        if (chunk == nullptr) {
            return kInvalidEffectHandle;
        }
        // The first -1 asks for any free channel. The loop count here means extra repeats, so 0
        // plays once, unlike the count of the music call.
        const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0 || channel >= kChannels) {
            logTagged("audio", "no channel for %.*s: %s", int(path.size()), path.data(), Mix_GetError());
            return kInvalidEffectHandle;
        }
        const unsigned handle = _nextHandle++;
        if (_nextHandle == kInvalidEffectHandle) {
            _nextHandle = 1;
        }
        // Overwriting the entry retires the handle that used this channel before. If handle 5
        // ended on channel 3 and handle 9 now starts there, stopEffect(5) finds nothing and leaves
        // 9 playing.
        _channelHandles[channel] = handle;
        // Kept without the effects volume, so that setEffectsVolume can work out the product
        // afresh.
        _channelGains[channel] = gain;
        Mix_Volume(channel, mixerVolume(gain * _effectsVolume));
        // Panning lowers the far side and leaves the near one full: a pan of 0.5 gives 0.5 and
        // 1.0, sent as 127 and 255.
        const float left = pan > 0.0f ? 1.0f - pan : 1.0f;
        const float right = pan < 0.0f ? 1.0f + pan : 1.0f;
        Mix_SetPanning(channel, static_cast<Uint8>(left * 255), static_cast<Uint8>(right * 255));
        return handle;
    }

    void pauseEffect(unsigned handle) override
    {
        if (const int channel = channelOf(handle); channel >= 0) {
            Mix_Pause(channel);
        }
    }

    void resumeEffect(unsigned handle) override
    {
        if (const int channel = channelOf(handle); channel >= 0) {
            Mix_Resume(channel);
        }
    }

    void stopEffect(unsigned handle) override
    {
        if (const int channel = channelOf(handle); channel >= 0) {
            Mix_HaltChannel(channel);
        }
    }
    void pauseAllEffects() override { Mix_Pause(-1); }
    void resumeAllEffects() override { Mix_Resume(-1); }
    void stopAllEffects() override { Mix_HaltChannel(-1); }
    void preloadEffect(const std::string& path) override { loadEffect(path); }

    void unloadEffect(const std::string& path) override
    {
        const auto found = _effects.find(path);
        if (found != _effects.end()) {
            Mix_FreeChunk(found->second); // halts the channels playing it
            _effects.erase(found);
        }
    }

    void setEffectsVolume(float volume) override
    {
        // Stored unclamped, since mixerVolume clamps the product: a volume of 1.5 with a gain of
        // 0.5 gives 0.75, or 96 of 128.
        _effectsVolume = volume;
        for (int channel = 0; channel < kChannels; ++channel) {
            Mix_Volume(channel, mixerVolume(_channelGains[channel] * _effectsVolume));
        }
    }

    void end() override
    {
        // Playback halts before anything is freed. The maps end up empty, so the destructor can
        // run this again after the host did, and a later play loads its file anew.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [path, chunk] : _effects) {
            Mix_FreeChunk(chunk);
        }
        _effects.clear();
        for (auto& [path, loaded] : _music) {
            Mix_FreeMusic(loaded.music);
        }
        _music.clear();
        _currentMusic.clear();
    }

private:
    // A handle names its channel only while that channel still plays the effect it started; else -1.
    int channelOf(unsigned handle) const
    {
        // A paused channel still counts as playing, so a paused effect can be found and resumed. A
        // finished one fails the test although its handle stays in the table.
        for (int channel = 0; channel < kChannels; ++channel) {
            if (_channelHandles[channel] == handle && Mix_Playing(channel) != 0) {
                return channel;
            }
        }
        return -1;
    }

    static Data readSound(const std::string& path)
    {
        Data bytes = FileUtils::getInstance()->getDataFromFile(path);
        if (bytes.isNull()) {
            logTagged("audio", "cannot read %s", path.c_str());
        }
        return bytes;
    }

    // The map owns the track; the returned pointer holds until freeMusic or end(). A failure is
    // not cached, so the next request tries the file again.
    Mix_Music* loadMusic(const std::string& path)
    {
        const auto found = _music.find(path);
        if (found != _music.end()) {
            return found->second.music;
        }
        LoadedMusic loaded;
        loaded.bytes = readSound(path);
        if (loaded.bytes.isNull()) {
            return nullptr;
        }
        SDL_RWops* stream = SDL_RWFromConstMem(loaded.bytes.getBytes(), static_cast<int>(loaded.bytes.getSize()));
        // The 1 hands the stream over to the mixer to close, so there is no close call here.
        loaded.music = stream != nullptr ? Mix_LoadMUS_RW(stream, 1) : nullptr;
        if (loaded.music == nullptr) {
            logTagged("audio", "%s is not playable music: %s", path.c_str(), Mix_GetError());
            return nullptr;
        }
        Mix_Music* music = loaded.music;
        _music.emplace(path, std::move(loaded));
        return music;
    }

    void freeMusic(const std::string& path)
    {
        const auto found = _music.find(path);
        if (found != _music.end()) {
            // The track must go before erase destroys the bytes it streams from.
            Mix_FreeMusic(found->second.music);
            _music.erase(found);
        }
    }

    Mix_Chunk* loadEffect(std::string_view name)
    {
        const auto found = _effects.find(name);
        if (found != _effects.end()) {
            return found->second;
        }
        const std::string path(name);
        // Local bytes are enough, unlike for music: the whole sound is decoded into the chunk
        // before this method returns.
        const Data bytes = readSound(path);
        if (bytes.isNull()) {
            return nullptr;
        }
        SDL_RWops* stream = SDL_RWFromConstMem(bytes.getBytes(), static_cast<int>(bytes.getSize()));
        Mix_Chunk* chunk = stream != nullptr ? Mix_LoadWAV_RW(stream, 1) : nullptr;
        if (chunk == nullptr) {
            logTagged("audio", "%s is not a playable sound: %s", path.c_str(), Mix_GetError());
            return nullptr;
        }
        _effects.emplace(path, chunk);
        return chunk;
    }

    std::map<std::string, LoadedMusic> _music;
    // Looked up by any text, so that playing a loaded sound makes no string.
    std::map<std::string, Mix_Chunk*, std::less<>> _effects;
    std::string _currentMusic;
    std::vector<unsigned> _channelHandles;
    std::vector<float> _channelGains;
    float _effectsVolume = 1.0f;
    unsigned _nextHandle = 1;
};

} // namespace

std::unique_ptr<AudioBackend> createDesktopAudioBackend()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logTagged("audio", "no audio device (%s); sound is off", SDL_GetError());
        return std::make_unique<SilentAudioBackend>();
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logTagged("audio", "no audio device (%s); sound is off", Mix_GetError());
        // No backend exists yet whose destructor would do this, so the subsystem started above is
        // closed by hand.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<SilentAudioBackend>();
    }
    return std::make_unique<SdlAudioBackend>();
}

} // namespace engine
