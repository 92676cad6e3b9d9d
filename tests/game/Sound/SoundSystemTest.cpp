/*
 * Checks which calls the sound system passes to the audio engine, by counting recorded calls that
 * start with a given text. Effects and music go through the sound table, which turns an id into a
 * file and a loop flag. Three pieces of state decide the outcome: the latch on the firing loop
 * (effect 12), the two on/off switches kept in the user store, and the ids of the requested and
 * the playing music. Counts add up within a test until clearCalls.
 */
#include "../DB/GameDataFixture.h"

#include "engine/base/Log.h"

#include <filesystem>

namespace {

class SoundTest : public GameDataFixture {
protected:
    bool storeFileExists() const
    {
        // The file serves as the sign of a write: it is absent until a setting is stored.
        return std::filesystem::exists(writable.path() / engine::UserDefault::kFileName);
    }
};

TEST_F(SoundTest, FiringLoopStartsOnceUntilAllEffectsStop)
{
    const unsigned first = SoundSystem()->playEffect(12);
    EXPECT_NE(first, CSoundSystem::kNoEffect);
    // The loop is still latched, so the second request gives no handle and the recorded count
    // stays at one.
    EXPECT_EQ(SoundSystem()->playEffect(12), CSoundSystem::kNoEffect);
    EXPECT_EQ(callsStartingWith("playEffect sfx/fire.wav loop"), 1u);
    SoundSystem()->stopAllEffects();
    EXPECT_NE(SoundSystem()->playEffect(12), CSoundSystem::kNoEffect);
    // The count includes the first start, so two means exactly one new start after the stop.
    EXPECT_EQ(callsStartingWith("playEffect sfx/fire.wav loop"), 2u);
}

// Stopping the loop by the handle its start gave stops that loop and lets the next start play it again; any other
// handle leaves the latch alone.
TEST_F(SoundTest, FiringLoopStoppedByItsHandleCanStartAgain)
{
    const unsigned loop = SoundSystem()->playEffect(12);
    const unsigned other = SoundSystem()->playEffect(7);
    // This handle belongs to effect 7, so the firing loop stays latched.
    SoundSystem()->stopEffect(other);
    EXPECT_EQ(SoundSystem()->playEffect(12), CSoundSystem::kNoEffect);
    SoundSystem()->stopEffect(loop);
    EXPECT_EQ(callsStartingWith("stopEffect " + std::to_string(loop)), 1u);
    EXPECT_NE(SoundSystem()->playEffect(12), CSoundSystem::kNoEffect);
    EXPECT_EQ(callsStartingWith("playEffect sfx/fire.wav loop"), 2u);
}

TEST_F(SoundTest, EffectsPlayTheirRowWithALogLine)
{
    // Capturing has to begin before the plays, whose log line is looked for below.
    engine::LogCapture capture;
    EXPECT_NE(SoundSystem()->playEffect(7), CSoundSystem::kNoEffect);
    EXPECT_NE(SoundSystem()->playEffect(7), CSoundSystem::kNoEffect) << "only the firing loop is latched";
    EXPECT_EQ(callsStartingWith("playEffect sfx/small.wav once"), 2u);
    EXPECT_TRUE(capture.contains("music :=sfx/small.wav"));
    // No row has the id 99, so there is nothing to play.
    EXPECT_EQ(SoundSystem()->playEffect(99), CSoundSystem::kNoEffect);
}

TEST_F(SoundTest, EffectsOffPlayNothingAndLeaveTheLatch)
{
    SoundSystem()->setEffectState(false);
    EXPECT_EQ(SoundSystem()->playEffect(12), CSoundSystem::kNoEffect);
    EXPECT_EQ(SoundSystem()->playEffect(7), CSoundSystem::kNoEffect);
    SoundSystem()->preloadEffect(7);
    EXPECT_EQ(callsStartingWith("playEffect"), 0u);
    EXPECT_EQ(callsStartingWith("preloadEffect"), 0u);
    SoundSystem()->unloadEffect(7);
    EXPECT_EQ(callsStartingWith("unloadEffect sfx/small.wav"), 1u) << "unloading ignores the switch";
    SoundSystem()->setEffectState(true);
    // A handle here proves that the refused request for 12 did not set the latch; otherwise this
    // one would be refused too.
    EXPECT_NE(SoundSystem()->playEffect(12), CSoundSystem::kNoEffect);
}

TEST_F(SoundTest, MusicAskedForWhileOffStartsWhenSwitchedOn)
{
    SoundSystem()->setBackgroundMusicState(false);
    // Drops what was recorded so far, so the counts below start at the request.
    audio->clearCalls();
    SoundSystem()->playBackgroundMusic(3);
    EXPECT_EQ(callsStartingWith("playBackgroundMusic"), 0u);
    // The request is remembered while music is off; switching on later starts this id.
    EXPECT_EQ(SoundSystem()->getRequestedMusic(), 3);
    SoundSystem()->setBackgroundMusicState(true);
    EXPECT_EQ(callsStartingWith("playBackgroundMusic music/menu.ogg loop"), 1u);
    EXPECT_EQ(SoundSystem()->getPlayingMusic(), 3);
    // The default passed is false, so true can only come from the stored value.
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("BackgroundSound", false));
}

TEST_F(SoundTest, PlayingMusicIsNotRestartedAndSwitchingOffStopsIt)
{
    SoundSystem()->playBackgroundMusic(3);
    SoundSystem()->playBackgroundMusic(3);
    // Asking for the track that is already playing makes no second call.
    EXPECT_EQ(callsStartingWith("playBackgroundMusic"), 1u);
    SoundSystem()->playBackgroundMusic(2);
    EXPECT_EQ(callsStartingWith("playBackgroundMusic music/boss.ogg"), 1u);
    audio->clearCalls();
    SoundSystem()->setBackgroundMusicState(false);
    EXPECT_EQ(callsStartingWith("stopBackgroundMusic release"), 1u);
    EXPECT_EQ(SoundSystem()->getPlayingMusic(), -1);
    // The request outlives the stop: playing goes to -1, but 2 stays as the track to start when
    // music is switched on again.
    EXPECT_EQ(SoundSystem()->getRequestedMusic(), 2);
}

TEST_F(SoundTest, MusicWithoutARowIsRecordedButSilent)
{
    SoundSystem()->playBackgroundMusic(99);
    EXPECT_EQ(callsStartingWith("playBackgroundMusic"), 0u);
    EXPECT_EQ(SoundSystem()->getRequestedMusic(), 99);
    // The id counts as playing although no call was made, so getPlayingMusic does not prove that
    // anything is heard.
    EXPECT_EQ(SoundSystem()->getPlayingMusic(), 99);
}

TEST_F(SoundTest, UnchangedSwitchesWriteNothingToTheStore)
{
    // Both switches start on, so these two calls change nothing and must not create the file.
    SoundSystem()->setBackgroundMusicState(true);
    SoundSystem()->setEffectState(true);
    EXPECT_FALSE(storeFileExists());
    SoundSystem()->setEffectState(false);
    EXPECT_TRUE(storeFileExists());
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("EffectSound", true));
}

TEST_F(SoundTest, PreloadFollowsTheMusicSwitch)
{
    SoundSystem()->preloadBackgroundMusic(3);
    SoundSystem()->setBackgroundMusicState(false);
    // With music off, this preload is dropped, while the one made before the switch went through.
    SoundSystem()->preloadBackgroundMusic(2);
    EXPECT_EQ(callsStartingWith("preloadBackgroundMusic music/menu.ogg"), 1u);
    EXPECT_EQ(callsStartingWith("preloadBackgroundMusic music/boss.ogg"), 0u);
    EXPECT_FALSE(SoundSystem()->willPlayBackgroundMusic());
}

class SoundTableWithoutFiringLoop : public GameDataFixture {
protected:
    // The first line gives the column types, the second their names, then comes the one row.
    // Effect 12 has no row, so it gives no handle and reaches no audio call, before or after
    // stopAllEffects.
    std::string soundTable() const override
    {
        return "INT\tSTRING\tSTRING\tINT\tINT\nid\tname\tfile\tvolume\tloop\n7\tsmall\tsfx/small.wav\t100\t0\n";
    }
};

TEST_F(SoundTableWithoutFiringLoop, TheLatchHoldsUntilAllEffectsStop)
{
    EXPECT_EQ(SoundSystem()->playEffect(12), CSoundSystem::kNoEffect);
    EXPECT_EQ(SoundSystem()->playEffect(12), CSoundSystem::kNoEffect);
    SoundSystem()->stopAllEffects();
    EXPECT_EQ(SoundSystem()->playEffect(12), CSoundSystem::kNoEffect);
    EXPECT_EQ(callsStartingWith("playEffect"), 0u);
}

} // namespace
