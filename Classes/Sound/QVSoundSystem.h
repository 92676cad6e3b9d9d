// CSoundSystem: music and sound effects by sound-table id, under the music and effect switches. It remembers
// the music asked for while music is off, and starts the firing loop (id 12) only once until all effects stop.
#pragma once

#include <cstdint>

struct _DBC_SOUND;

class CSoundSystem {
public:
    static constexpr int kFiringLoopId = 12;
    static constexpr unsigned kNoEffect = 0xFFFFFFFFu;

    virtual ~CSoundSystem() = default;
    virtual void Initial(void*) {}
    virtual void Release() {}
    virtual void Tick() {}

    // The sound table's row, or null.
    const _DBC_SOUND* GetSoundDefine(int soundId) const;
    // The row's file path; "" without a row.
    const char* GetSoundFile(const _DBC_SOUND* row) const;

    void preloadBackgroundMusic(int soundId);
    void playBackgroundMusic(int soundId);
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool willPlayBackgroundMusic();
    bool isBackgroundMusicPlaying();
    float getBackgroundMusicVolume();
    void setBackgroundMusicVolume(float volume);
    float getEffectsVolume();
    void setEffectsVolume(float volume);

    // The started effect's handle, or kNoEffect.
    unsigned playEffect(int soundId);
    void pauseEffect(unsigned handle);
    void resumeEffect(unsigned handle);
    void stopEffect(unsigned handle);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    void preloadEffect(int soundId);
    void unloadEffect(int soundId);

    void setBackgroundMusicState(bool on);
    void setEffectState(bool on);
    bool getBackgroundMusicState() const { return _musicOn; }
    bool getEffectState() const { return _effectsOn; }
    int getRequestedMusic() const { return _requestedMusic; }
    int getPlayingMusic() const { return _playingMusic; }

    // Back to the state of a new sound system (both switches on, no music), for tests.
    void Reset();

private:
    int _requestedMusic = -1;
    int _playingMusic = -1;
    bool _musicOn = true;
    bool _effectsOn = true;
    bool _firingLoopStarted = false;
    unsigned _firingLoopHandle = kNoEffect;
};

CSoundSystem* SoundSystem();
