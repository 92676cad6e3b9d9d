// What makes two runs the same run: the seed of the game's random numbers, and a frame count that does not depend
// on how long the loading thread takes.
#include "SceneFixture.h"

#include "Common/GameSettings.h"
#include "Resource/GameFileUtils.h"

#include "engine/base/Clock.h"

#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

namespace {

// The game's reading rule, slowed down on every thread but the one that made it: the loading thread of a loaded
// machine.
class SlowLoadingReads : public GameFileUtils {
public:
    engine::Data getData(const std::string& filename, bool forString) override
    {
        slowOffMain();
        return GameFileUtils::getData(filename, forString);
    }
    unsigned char* getFileData(const std::string& filename, const char* mode, long* size) override
    {
        slowOffMain();
        return GameFileUtils::getFileData(filename, mode, size);
    }

private:
    void slowOffMain() const
    {
        if (std::this_thread::get_id() != m_main) {
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
    }

    std::thread::id m_main = std::this_thread::get_id();
};

class SameRun : public SceneFixture {
protected:
    void TearDown() override
    {
        SceneFixture::TearDown();
        GameSettings::reset();
        engine::Clock::setFixedMilliseconds(std::nullopt);
    }
};

struct SeedCase {
    std::optional<long> setting;
    int64_t clock;
    long seed;
};

class StartUpSeed : public SameRun, public ::testing::WithParamInterface<SeedCase> {};

TEST_P(StartUpSeed, SeedsTheRandomNumbersWithTheSettingOrElseTheClock)
{
    const SeedCase& c = GetParam();
    GameSettings::setRandomSeed(c.setting);
    engine::Clock::setFixedMilliseconds(c.clock);
    srand48(c.seed + 1);
    launch();
    const long drawn = lrand48();
    srand48(c.seed);
    EXPECT_EQ(drawn, lrand48());
}

INSTANTIATE_TEST_SUITE_P(SettingOrClock, StartUpSeed,
                         ::testing::Values(SeedCase{7, 1000, 7}, SeedCase{7, 2000, 7},
                                           SeedCase{std::nullopt, 1234, 1234}, SeedCase{std::nullopt, 98765, 98765}));

// With the wait, the loading stage is over in the frame that starts the thread, however slow the thread is; without
// it the frames go on beside the thread, as many as it takes.
class LoadingWait : public SameRun, public ::testing::WithParamInterface<bool> {};

TEST_P(LoadingWait, DecidesWhetherASlowLoadingThreadCostsFrames)
{
    const bool wait = GetParam();
    GameSettings::setWaitForLoading(wait);
    launch();
    engine::FileUtils::setDelegate(new SlowLoadingReads());
    for (int i = 0; i < MainScene::kLoadUISteps; ++i) {
        frame();
    }
    ASSERT_TRUE(main()->IsUILoaded());
    EXPECT_EQ(main()->GetStoryStep() == STORY_LOADED, wait);
    EXPECT_TRUE(framesUntil([this] { return main()->GetStoryStep() == STORY_RUNNING; }));
}

INSTANTIATE_TEST_SUITE_P(WaitOrNot, LoadingWait, ::testing::Bool());

} // namespace
