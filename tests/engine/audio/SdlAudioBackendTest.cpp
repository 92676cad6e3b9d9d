// Built only with the desktop backend.
#if defined(QV_HAS_SDL)

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/platform/AssetsDirectory.h"
#include "engine/platform/FileUtils.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using engine::AudioEngine;

// Appends the lowest bytes of the value, least significant first, as WAV files store numbers: 36
// in 4 bytes becomes 24 00 00 00 in hex. At most 4 bytes may be asked for, since a 32-bit value
// can't be shifted further.
void putLe(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

// A mono 16-bit PCM WAV of a quiet square wave.
std::string makeWav(int milliseconds)
{
    const std::uint32_t rate = 22050;
    // For 2000 ms this is 44100 samples, or 88200 bytes. The product is formed in 32 bits before
    // the division, so lengths beyond about 194 seconds would overflow.
    const std::uint32_t samples = rate * static_cast<std::uint32_t>(milliseconds) / 1000;
    std::string pcm;
    for (std::uint32_t i = 0; i < samples; ++i) {
        // The sign flips every 50 samples. The cast wraps -2000 to 63536, whose two bytes are the
        // two's complement form that signed 16-bit samples use.
        putLe(pcm, (i / 50) % 2 ? 2000u : static_cast<std::uint16_t>(-2000), 2);
    }
    std::string wav = "RIFF";
    // The size of all that follows this field: 4 bytes for WAVE, 8 + 16 for the format chunk and 8
    // for the data chunk's header make 36, then the samples.
    putLe(wav, 36 + static_cast<std::uint32_t>(pcm.size()), 4);
    wav += "WAVEfmt ";
    putLe(wav, 16, 4);
    putLe(wav, 1, 2);        // PCM
    putLe(wav, 1, 2);        // mono
    putLe(wav, rate, 4);
    putLe(wav, rate * 2, 4); // bytes a second
    putLe(wav, 2, 2);        // block align
    putLe(wav, 16, 2);       // bits
    wav += "data";
    putLe(wav, static_cast<std::uint32_t>(pcm.size()), 4);
    return wav + pcm;
}

// The mixer on SDL's dummy audio driver: real decoding and channels, no sound card needed.
class SdlAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The last argument keeps a driver already chosen in the environment. This must happen
        // before the backend is created, because SDL reads the variable when it opens audio.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        engine::FileUtils::destroyInstance();
        engine::AssetsDirectory::getInstance().setRoot(assets.path().string());
        assets.write("sfx/beep.wav", makeWav(2000));
        assets.write("music/theme.wav", makeWav(2000));
        // Can be read but not decoded, which is a different failure from a missing file.
        assets.write("sfx/noise.wav", "this is not audio");
        auto backend = engine::createDesktopAudioBackend();
        // The factory gives a silent backend when audio can't be opened, and the tests below would
        // then prove nothing about the mixer. Skipping leaves out the test body, but TearDown
        // still runs.
        if (dynamic_cast<engine::SilentAudioBackend*>(backend.get()) != nullptr) {
            GTEST_SKIP() << "no audio device, not even the dummy driver";
        }
        AudioEngine::getInstance()->setBackend(std::move(backend));
    }
    void TearDown() override
    {
        // The mixer goes first, while the temporary directory still exists; the directory is a
        // member and is removed only after TearDown.
        AudioEngine::getInstance()->setBackend(nullptr);
        engine::AssetsDirectory::getInstance().setRoot("");
        engine::FileUtils::destroyInstance();
    }
    static AudioEngine* audio() { return AudioEngine::getInstance(); }
    testing_support::TempDir assets;
};

TEST_F(SdlAudioBackendTest, EffectsPlayFromBytesReadThroughFileUtils)
{
    audio()->preloadEffect("sfx/beep.wav");
    // Looped, so the sound can't run out before it is paused, resumed and stopped. The second play
    // of the same file overlaps it and needs a handle of its own.
    const unsigned first = audio()->playEffect("sfx/beep.wav", true);
    const unsigned second = audio()->playEffect("sfx/beep.wav");
    EXPECT_NE(first, engine::kInvalidEffectHandle);
    EXPECT_NE(second, engine::kInvalidEffectHandle);
    EXPECT_NE(first, second);
    audio()->pauseEffect(first);
    audio()->resumeEffect(first);
    audio()->stopEffect(first);
    audio()->stopEffect(first); // a stale handle does nothing
    audio()->setEffectsVolume(0.5f);
    audio()->stopAllEffects();
    audio()->unloadEffect("sfx/beep.wav");
    EXPECT_NE(audio()->playEffect("sfx/beep.wav"), engine::kInvalidEffectHandle); // loads again
}

TEST_F(SdlAudioBackendTest, UnreadableOrUndecodableEffectsGiveNoHandle)
{
    struct Case {
        const char* path;
        const char* logged;
    };
    const Case cases[] = {
        {"sfx/missing.wav", "cannot read sfx/missing.wav"},
        {"sfx/noise.wav", "sfx/noise.wav is not a playable sound"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so a message logged by an earlier one can't satisfy the
        // check.
        engine::LogCapture capture;
        EXPECT_EQ(audio()->playEffect(c.path), engine::kInvalidEffectHandle) << c.path;
        EXPECT_TRUE(capture.contains(c.logged)) << c.path;
    }
}

TEST_F(SdlAudioBackendTest, MusicPlaysPausesResumesAndStops)
{
    audio()->preloadBackgroundMusic("music/theme.wav");
    // Looped, so a false below comes from the pause or the stop and not from the two-second file
    // ending.
    audio()->playBackgroundMusic("music/theme.wav", true);
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    audio()->pauseBackgroundMusic();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    audio()->resumeBackgroundMusic();
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    audio()->stopBackgroundMusic(true);
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());

    engine::LogCapture capture;
    // Nothing is playing at this point, so the check shows that a file that can't be read doesn't
    // leave the engine reporting music.
    audio()->playBackgroundMusic("music/none.ogg", true);
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    EXPECT_TRUE(capture.contains("cannot read music/none.ogg"));
}

} // namespace

#endif // QV_HAS_SDL
