/*
 * Sound ids are resolved to file paths through the sound table and handed to the audio engine,
 * with music and effects each gated by a switch. Two ids describe the music: the one asked for and
 * the one started last. Stopping clears only the second, so the switch can bring a track back. The
 * firing loop has a flag and a handle that playEffect sets and the stop methods clear. Pause,
 * resume and volume calls pass straight to the engine and leave this state alone.
 */
#include "Sound/QVSoundSystem.h"

#include "DataBase/DBCStructs.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"

namespace {

engine::AudioEngine* audio()
{
    return engine::AudioEngine::getInstance();
}

// The table is looked up on each call rather than kept, and callers must handle null.
const CDataBase* soundTable()
{
    const CDataBase* pDBC = DataBaseSystem()->GetDataBase(DBC_SOUND);
    if (pDBC == nullptr) {
        engine::log("the sound table is not loaded; sounds stay silent");
    }
    return pDBC;
}

} // namespace

CSoundSystem* SoundSystem()
{
    static CSoundSystem system;
    return &system;
}

// Only the fields change: the engine is not told to stop anything, and the stored switch settings
// stay as they are.
void CSoundSystem::Reset()
{
    _requestedMusic = -1;
    _playingMusic = -1;
    _musicOn = true;
    _effectsOn = true;
    _firingLoopStarted = false;
    _firingLoopHandle = kNoEffect;
}

const _DBC_SOUND* CSoundSystem::GetSoundDefine(int soundId) const
{
    const CDataBase* pDBC = soundTable();
    return pDBC != nullptr ? pDBC->SearchRow<_DBC_SOUND>(soundId) : nullptr;
}

const char* CSoundSystem::GetSoundFile(const _DBC_SOUND* row) const
{
    const CDataBase* pDBC = soundTable();
    // The row holds only a reference to its path, which the table must resolve, so both have to be
    // present.
    return row != nullptr && pDBC != nullptr ? pDBC->GetString(row->szFileName) : "";
}

void CSoundSystem::preloadBackgroundMusic(int soundId)
{
    const _DBC_SOUND* row = _musicOn ? GetSoundDefine(soundId) : nullptr;
    if (row != nullptr) {
        audio()->preloadBackgroundMusic(GetSoundFile(row));
    }
}

void CSoundSystem::playBackgroundMusic(int soundId)
{
    // While music is off a request is only noted, and a later one replaces it: after requests for
    // 3 and then 7, switching music on starts 7.
    if (!_musicOn) {
        _requestedMusic = soundId;
        return;
    }
    // Asking again for the current track lets it run on instead of starting it over.
    if (soundId == _playingMusic) {
        return;
    }
    // This resets _playingMusic to -1, so it has to come before the new id is recorded below.
    stopBackgroundMusic(true);
    if (const _DBC_SOUND* row = GetSoundDefine(soundId)) {
        audio()->playBackgroundMusic(GetSoundFile(row), row->nLoop.Int() != 0);
    }
    _playingMusic = soundId;
    _requestedMusic = soundId;
}

void CSoundSystem::stopBackgroundMusic(bool releaseData)
{
    audio()->stopBackgroundMusic(releaseData);
    // _requestedMusic keeps its value here, which is what lets the music switch restart the same
    // track.
    _playingMusic = -1;
}

void CSoundSystem::pauseBackgroundMusic() { audio()->pauseBackgroundMusic(); }
void CSoundSystem::resumeBackgroundMusic() { audio()->resumeBackgroundMusic(); }
void CSoundSystem::rewindBackgroundMusic() { audio()->rewindBackgroundMusic(); }
bool CSoundSystem::willPlayBackgroundMusic() { return _musicOn && audio()->willPlayBackgroundMusic(); }
bool CSoundSystem::isBackgroundMusicPlaying() { return audio()->isBackgroundMusicPlaying(); }
float CSoundSystem::getBackgroundMusicVolume() { return audio()->getBackgroundMusicVolume(); }
void CSoundSystem::setBackgroundMusicVolume(float volume) { audio()->setBackgroundMusicVolume(volume); }
float CSoundSystem::getEffectsVolume() { return audio()->getEffectsVolume(); }
void CSoundSystem::setEffectsVolume(float volume) { audio()->setEffectsVolume(volume); }

unsigned CSoundSystem::playEffect(int soundId)
{
    if (!_effectsOn) {
        return kNoEffect;
    }
    if (soundId == kFiringLoopId) {
        // A repeated start gets kNoEffect, so only the first caller holds the handle that stops
        // the loop.
        if (_firingLoopStarted) {
            return kNoEffect;
        }
        _firingLoopStarted = true;
    }
    const _DBC_SOUND* row = GetSoundDefine(soundId);
    if (row == nullptr) {
        return kNoEffect;
    }
    const char* file = GetSoundFile(row);
    engine::log("music :=%s", file);
    const unsigned handle = audio()->playEffect(file, row->nLoop.Int() != 0, 1.0f, 0.0f, 1.0f);
    // Remembering the handle lets stopEffect tell the firing loop from other effects.
    if (soundId == kFiringLoopId) {
        _firingLoopHandle = handle;
    }
    return handle;
}

void CSoundSystem::pauseEffect(unsigned handle) { audio()->pauseEffect(handle); }
void CSoundSystem::resumeEffect(unsigned handle) { audio()->resumeEffect(handle); }
void CSoundSystem::stopEffect(unsigned handle)
{
    // Stopping the firing loop by its own handle lets the next start play it again.
    if (_firingLoopStarted && handle == _firingLoopHandle) {
        _firingLoopStarted = false;
        _firingLoopHandle = kNoEffect;
    }
    audio()->stopEffect(handle);
}
void CSoundSystem::pauseAllEffects() { audio()->pauseAllEffects(); }
void CSoundSystem::resumeAllEffects() { audio()->resumeAllEffects(); }

void CSoundSystem::stopAllEffects()
{
    _firingLoopStarted = false;
    _firingLoopHandle = kNoEffect;
    audio()->stopAllEffects();
}

void CSoundSystem::preloadEffect(int soundId)
{
    const _DBC_SOUND* row = _effectsOn ? GetSoundDefine(soundId) : nullptr;
    if (row != nullptr) {
        audio()->preloadEffect(GetSoundFile(row));
    }
}

// This does not depend on the effect switch, so data loaded earlier can be released after effects
// are turned off.
void CSoundSystem::unloadEffect(int soundId)
{
    if (const _DBC_SOUND* row = GetSoundDefine(soundId)) {
        audio()->unloadEffect(GetSoundFile(row));
    }
}

void CSoundSystem::setBackgroundMusicState(bool on)
{
    if (on == _musicOn) {
        return;
    }
    // The switch must change before playBackgroundMusic runs, since that method only notes the id
    // while _musicOn is false. If no music was ever requested, -1 equals _playingMusic and nothing
    // starts.
    _musicOn = on;
    if (on) {
        playBackgroundMusic(_requestedMusic);
    } else {
        stopBackgroundMusic(true);
    }
    engine::UserDefault::getInstance()->setBoolForKey("BackgroundSound", on);
    engine::UserDefault::getInstance()->flush();
}

// The switch gates later playEffect and preloadEffect calls; it sends nothing to effects that are
// already running.
void CSoundSystem::setEffectState(bool on)
{
    if (on == _effectsOn) {
        return;
    }
    _effectsOn = on;
    engine::UserDefault::getInstance()->setBoolForKey("EffectSound", on);
    engine::UserDefault::getInstance()->flush();
}
