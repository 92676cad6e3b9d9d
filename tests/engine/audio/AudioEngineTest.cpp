/*
 * Drives the shared AudioEngine against a SilentAudioBackend, which writes each request down as a
 * line of text, and compares those lines and the engine's own state with what is expected. The
 * fixture gives the backend to the engine and keeps a plain pointer, through which the tests read
 * the record. Volumes and backend stay in the engine between tests, so tear-down puts both back.
 * The last test uses a backend without the engine, to check how its record is bounded.
 */
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"

#include <gtest/gtest.h>

namespace {

using engine::AudioEngine;
using engine::SilentAudioBackend;
using Calls = std::vector<std::string>;

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto backend = std::make_unique<SilentAudioBackend>();
        // Taken before the move below, which leaves `backend` empty.
        silent = backend.get();
        audio()->setBackend(std::move(backend));
        // Setting a backend already records two volume calls on it, so without this each expected
        // list would have to begin with them.
        silent->clearCalls();
    }
    void TearDown() override
    {
        // The engine keeps the volumes and passes them to each new backend, so a 0.25 left by one
        // test would carry into the next.
        audio()->setBackgroundMusicVolume(1.0f);
        audio()->setEffectsVolume(1.0f);
        audio()->setBackend(nullptr);
    }
    static AudioEngine* audio() { return AudioEngine::getInstance(); }
    // Not owned: usable only while the engine holds this backend. A test that sets another one
    // reads that one's record through its own pointer.
    SilentAudioBackend* silent = nullptr;
};

TEST_F(AudioEngineTest, MusicCallsAreRecordedInOrder)
{
    audio()->preloadBackgroundMusic("music/menu.ogg");
    audio()->playBackgroundMusic("music/menu.ogg", true);
    audio()->pauseBackgroundMusic();
    audio()->resumeBackgroundMusic();
    audio()->rewindBackgroundMusic();
    audio()->stopBackgroundMusic(true);
    // With the loop argument left out the call is recorded as "once", and stopping without an
    // argument is recorded without "release".
    audio()->playBackgroundMusic("music/boss.ogg");
    audio()->stopBackgroundMusic();
    EXPECT_EQ(silent->calls(), (Calls{
                                   "preloadBackgroundMusic music/menu.ogg",
                                   "playBackgroundMusic music/menu.ogg loop",
                                   "pauseBackgroundMusic",
                                   "resumeBackgroundMusic",
                                   "rewindBackgroundMusic",
                                   "stopBackgroundMusic release",
                                   "playBackgroundMusic music/boss.ogg once",
                                   "stopBackgroundMusic",
                               }));
}

TEST_F(AudioEngineTest, MusicStateFollowsPlayPauseResumeStop)
{
    struct Step {
        void (*act)(AudioEngine*);
        bool playing;
    };
    // The steps run on one engine with no reset between them, so a row's expected state depends on
    // the rows above it. Resume, for example, gives false in the third row, where nothing was
    // started, and true after a play and a pause.
    const Step steps[] = {
        {[](AudioEngine*) {}, false},
        {[](AudioEngine* a) { a->pauseBackgroundMusic(); }, false}, // nothing to pause
        {[](AudioEngine* a) { a->resumeBackgroundMusic(); }, false},
        {[](AudioEngine* a) { a->playBackgroundMusic("m.ogg", true); }, true},
        {[](AudioEngine* a) { a->pauseBackgroundMusic(); }, false},
        {[](AudioEngine* a) { a->resumeBackgroundMusic(); }, true},
        {[](AudioEngine* a) { a->stopBackgroundMusic(false); }, false},
        {[](AudioEngine* a) { a->playBackgroundMusic("m.ogg", false); }, true},
        {[](AudioEngine* a) { a->end(); }, false},
    };
    int index = 0;
    for (const Step& step : steps) {
        step.act(audio());
        EXPECT_EQ(audio()->isBackgroundMusicPlaying(), step.playing) << "step " << index++;
    }
    // Still true after end(), when no music is playing, so this answer does not follow the playing
    // state.
    EXPECT_TRUE(audio()->willPlayBackgroundMusic());
}

TEST_F(AudioEngineTest, EffectsGetDistinctHandlesAndEveryCallIsRecorded)
{
    audio()->preloadEffect("sfx/boom.wav");
    const unsigned first = audio()->playEffect("sfx/boom.wav");
    const unsigned second = audio()->playEffect("sfx/fire.wav", true, 1.0f, 0.0f, 1.0f);
    EXPECT_NE(first, second);
    EXPECT_NE(first, engine::kInvalidEffectHandle);
    audio()->pauseEffect(first);
    audio()->resumeEffect(first);
    audio()->stopEffect(second);
    audio()->pauseAllEffects();
    audio()->resumeAllEffects();
    audio()->stopAllEffects();
    audio()->unloadEffect("sfx/boom.wav");
    // Handles are known only at run time, so the expected lines are built from the returned values
    // and don't rely on fixed numbers.
    const std::string h1 = std::to_string(first);
    const std::string h2 = std::to_string(second);
    EXPECT_EQ(silent->calls(), (Calls{
                                   "preloadEffect sfx/boom.wav",
                                   "playEffect sfx/boom.wav once -> " + h1,
                                   "playEffect sfx/fire.wav loop -> " + h2,
                                   "pauseEffect " + h1,
                                   "resumeEffect " + h1,
                                   "stopEffect " + h2,
                                   "pauseAllEffects",
                                   "resumeAllEffects",
                                   "stopAllEffects",
                                   "unloadEffect sfx/boom.wav",
                               }));
}

TEST_F(AudioEngineTest, EmptyPathsPlayNothing)
{
    EXPECT_EQ(audio()->playEffect(""), engine::kInvalidEffectHandle);
    audio()->playBackgroundMusic("", true);
    audio()->preloadBackgroundMusic("");
    audio()->preloadEffect("");
    audio()->unloadEffect("");
    // The engine drops an empty path before the backend hears of it, so the record has no line at
    // all.
    EXPECT_TRUE(silent->calls().empty());
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, VolumesAreClampedAndPassedOn)
{
    struct Case {
        float asked;
        float kept;
        const char* recorded;
    };
    // One value inside the range 0 to 1, one below and one above: -0.2 is kept as 0 and 1.7 as 1.
    // The backend gets the clamped value, recorded with two decimals.
    const Case cases[] = {{0.5f, 0.5f, "0.50"}, {-0.2f, 0.0f, "0.00"}, {1.7f, 1.0f, "1.00"}};
    for (const Case& c : cases) {
        silent->clearCalls();
        audio()->setBackgroundMusicVolume(c.asked);
        audio()->setEffectsVolume(c.asked);
        EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), c.kept);
        EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), c.kept);
        EXPECT_EQ(silent->calls(), (Calls{std::string("setBackgroundMusicVolume ") + c.recorded,
                                          std::string("setEffectsVolume ") + c.recorded}));
    }
}

TEST_F(AudioEngineTest, ANewBackendGetsTheVolumes)
{
    audio()->setBackgroundMusicVolume(0.25f);
    audio()->setEffectsVolume(0.75f);
    // Created after the volumes were set, so whatever it records can only come from being
    // installed.
    auto next = std::make_unique<SilentAudioBackend>();
    SilentAudioBackend* nextRaw = next.get();
    audio()->setBackend(std::move(next));
    EXPECT_EQ(audio()->getBackend(), nextRaw);
    EXPECT_EQ(nextRaw->calls(), (Calls{"setBackgroundMusicVolume 0.25", "setEffectsVolume 0.75"}));

    audio()->setBackend(nullptr);
    // Null does not leave the engine without a backend: it falls back to a silent one. The cast
    // would also give null if there were none.
    EXPECT_NE(dynamic_cast<SilentAudioBackend*>(audio()->getBackend()), nullptr);
}

} // namespace

namespace {

// A headless run plays sounds for as long as it lasts: the silent backend keeps only its latest calls.
TEST(SilentAudioBackend, KeepsTheLatestCallsInOrderOnceItsRecordIsFull)
{
    SilentAudioBackend silent;
    // Three calls more than the record holds. Handles count up from 1, so the lines for 1, 2 and 3
    // are pushed out and the oldest one left ends in 4, which is extra + 1.
    const unsigned extra = 3;
    for (std::size_t i = 0; i < SilentAudioBackend::kKeptCalls + extra; ++i)
        silent.playEffect("sound/explosion_small.wav", false, 1.0f, 0.0f, 1.0f);
    const Calls& calls = silent.calls();
    ASSERT_EQ(calls.size(), SilentAudioBackend::kKeptCalls);
    EXPECT_EQ(calls.front(), "playEffect sound/explosion_small.wav once -> " + std::to_string(extra + 1));
    EXPECT_EQ(calls.back(),
              "playEffect sound/explosion_small.wav once -> " + std::to_string(SilentAudioBackend::kKeptCalls + extra));
    // Clearing a record that has already overflowed has to start it afresh: the next call is then
    // its only line.
    silent.clearCalls();
    silent.stopAllEffects();
    EXPECT_EQ(silent.calls(), (Calls{"stopAllEffects"}));
}

} // namespace
