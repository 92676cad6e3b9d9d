/*
 * Starts the game through AppDelegate on temporary folders and checks what start-up leaves behind:
 * the installed pack, the search paths, the running scene and the log. The StartUp fixture plays
 * the device: one folder holds the packaged assets, another is the writable path, and launch()
 * runs the start-up between them. What a test looks at lives mostly in engine singletons that
 * outlive an AppDelegate, so folders, frame size and audio backend must be in place before
 * launch(). A test that launches in a loop has to drop the delegate and the Director between
 * rounds.
 */
#include "PackFixture.h"

#include "AppDelegate.h"
#include "Common/GameSettings.h"
#include "Platform/JniHelper.h"
#include "Resource/PackManager.h"
#include "Resource/ResourcesDecode.h"
#include "Scene/MainScene.h"
#include "config/VMConfig.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/AssetsDirectory.h"
#include "engine/platform/FileReplace.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JniHelper.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace pack_fixture;
using testing_support::TempDir;

TEST(DesignResolution, FollowsTheScreenShape)
{
    // Each row is a frame and the design size expected for it. 768x1024 is 3:4 and gets 600x800;
    // 320x480 is 2:3 and gets 533x800, 533 being 800 * 2 / 3 cut to a whole number. Shapes outside
    // the known ones get 480x800: 1:2, landscape, an empty frame, and also 10000x14999, which
    // misses 2:3 by a hair.
    const struct {
        float w, h, designW, designH;
    } cases[] = {
        {768, 1024, 600, 800},  {1536, 2048, 600, 800}, {320, 480, 533, 800},  {640, 960, 533, 800},
        {480, 800, 480, 800},   {800, 1280, 480, 800},  {480, 854, 480, 854},  {540, 960, 480, 854},
        {600, 1024, 480, 854},  {720, 1280, 480, 854},  {1080, 1920, 480, 854}, {1080, 2160, 480, 800},
        {1280, 720, 480, 800},  {10000, 14999, 480, 800}, {0, 0, 480, 800},    {1, 100000, 480, 800},
    };
    for (const auto& c : cases) {
        const engine::Size design = AppDelegate::designSizeForFrame(engine::Size(c.w, c.h));
        EXPECT_EQ(design, engine::Size(c.designW, c.designH)) << c.w << "x" << c.h;
    }
}

// Members are destroyed after TearDown, so the temporary folders still exist while the delegate
// and the singletons are taken down.
class StartUp : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The entry is named with backslashes and a leading "data", while the tests read
        // "db/enemy.txt"; the "data" search path and the lookup in the pack have to bridge the
        // two. The bytes are kept so that an installed copy can be compared with them.
        packBytes = readFile(makePack(work, {{"data\\db\\enemy.txt", "packed rows"}}));
        assets.write(AppDelegate::kPackName, packBytes);
        // Two entries, of which start-up takes the first: the launch test expects channel_id
        // "desktop", not "ignored".
        assets.write("vormis_res/vm_config.json", R"({"config": [{"channel_id": "desktop", "splash_channel_time": 3}, {"channel_id": "ignored"}]})");
        engine::AssetsDirectory::getInstance().setRoot(assets.path().string());
        // The next getInstance() makes a new FileUtils, so search paths an earlier test added do
        // not reach this one. The writable path is set on that new instance, hence the order.
        engine::FileUtils::destroyInstance();
        engine::FileUtils::getInstance()->setWritablePath(writable.str());
        engine::Director::getInstance()->setFrameSize(engine::Size(480, 800));
        auto backend = std::make_unique<engine::SilentAudioBackend>();
        // The engine takes over the backend in the move below, so the plain pointer must be
        // fetched first. It only observes and is of no use once TearDown has replaced the backend.
        audio = backend.get();
        engine::AudioEngine::getInstance()->setBackend(std::move(backend));
    }
    void TearDown() override
    {
        // The delegate goes first, while the pack manager, the audio engine and the Director it
        // worked with are still there.
        app.reset();
        PackManager()->close();
        engine::AudioEngine::getInstance()->setBackend(nullptr);
        engine::Director::destroyInstance();
        engine::AssetsDirectory::getInstance().setRoot("");
        engine::FileUtils::destroyInstance();
    }
    std::string installedPack() const { return (writable.path() / AppDelegate::kPackName).string(); }
    std::string read(const std::string& name) const { return engine::FileUtils::getInstance()->getStringFromFile(name); }
    // The ASSERT leaves only this helper, not the test that called it. make_unique builds the new
    // delegate before the assignment destroys an old one, so a test that launches again resets app
    // first to keep two from living at once.
    void launch()
    {
        app = std::make_unique<AppDelegate>();
        ASSERT_TRUE(app->applicationDidFinishLaunching());
    }

    TempDir assets, writable, work;
    std::string packBytes;
    engine::SilentAudioBackend* audio = nullptr;
    std::unique_ptr<AppDelegate> app;
};

// The full path of a first start: an empty writable folder, then half a second of frames, so that
// the scene has also been run and not merely created.
TEST_F(StartUp, FreshLaunchInstallsThePackAndRunsTheMainScene)
{
    engine::LogCapture capture;
    launch();
    for (int frame = 0; frame < 30; ++frame) {
        engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
    }
    EXPECT_EQ(readFile(installedPack()), packBytes);
    // An install that ended well leaves nothing under the temporary name that belongs to the
    // pack's path.
    EXPECT_FALSE(std::filesystem::exists(engine::temporaryPathFor(installedPack())));
    EXPECT_TRUE(std::filesystem::is_directory(writable.path() / "download"));
    EXPECT_TRUE(capture.contains("screenSize--------width:480.000000----height:800.000000"));
    EXPECT_TRUE(capture.contains("DesignSize--------width:480.000000----height:800.000000"));
    EXPECT_TRUE(capture.contains("path:==" + installedPack()));
    EXPECT_TRUE(capture.contains("_pConfig->loadConfigFile()"));

    engine::Director* director = engine::Director::getInstance();
    EXPECT_EQ(director->getWinSize(), engine::Size(480, 800));
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);
    ASSERT_NE(director->getRunningScene(), nullptr);
    // The child's name is spelled "mainSence" in the scene too; the lookup goes by that exact
    // text.
    EXPECT_EQ(director->getRunningScene()->getChildByName("mainSence"), app->getMainScene());
    EXPECT_NE(app->getMainScene(), nullptr);
    // The order is the rule here: the writable download folder comes before "data", which is how a
    // downloaded file wins over the pack's entry of the same name.
    EXPECT_EQ(engine::FileUtils::getInstance()->getSearchPaths(),
              (std::vector<std::string>{writable.str() + "download", "download", "data"}));
    EXPECT_TRUE(ResourcesDecode::sharedDecode()->enabled());
    EXPECT_EQ(read("db/enemy.txt"), "packed rows");
    EXPECT_EQ(vormis::VMConfig::getInstance()->values().channel_id, "desktop");
    EXPECT_EQ(vormis::VMConfig::getInstance()->values().splash_channel_time, 3.0f);
}

// Whatever is wrong with the file, the values must equal a default-built VMConfigValues as a
// whole, and the log must name the file.
TEST_F(StartUp, AMissingOrMalformedConfigurationKeepsTheDefaults)
{
    // The empty text stands for no file at all. The next four are valid JSON of the wrong shape,
    // such as an object where the list belongs, and the last does not parse.
    const char* const texts[] = {"",   "[1, 2]", R"({"config": 5})", R"({"config": []})", R"({"config": {"channel_id": "x"}})",
                                 "{not json"};
    for (const char* text : texts) {
        std::filesystem::remove(assets.path() / vormis::VMConfig::kConfigFile);
        if (*text != 0) {
            assets.write(vormis::VMConfig::kConfigFile, text);
        }
        // The configuration is a singleton; without this a round would see the values read in the
        // round before.
        vormis::VMConfig::destroy();
        engine::LogCapture capture;
        launch();
        EXPECT_EQ(vormis::VMConfig::getInstance()->values(), vormis::VMConfigValues()) << text;
        EXPECT_TRUE(capture.contains(vormis::VMConfig::kConfigFile)) << text;
        app.reset();
        engine::Director::destroyInstance();
        // The frame size went with the destroyed Director, so the new one needs it before the next
        // launch picks a design size.
        engine::Director::getInstance()->setFrameSize(engine::Size(480, 800));
    }
}

TEST_F(StartUp, AFileInTheDownloadFolderReplacesThePackEntry)
{
    launch();
    EXPECT_EQ(read("db/enemy.txt"), "packed rows");
    // Written after the launch and after a first read of the same name, so the second read shows
    // that neither a restart nor a remembered result stands in the way.
    writable.write("download/db/enemy.txt", "downloaded rows");
    EXPECT_EQ(read("db/enemy.txt"), "downloaded rows");
}

TEST_F(StartUp, AnInstalledPackIsKept)
{
    // Different rows from the packaged pack, so the two checks below can tell a kept pack from one
    // that was copied over.
    const std::string other = readFile(makePack(work, {{"data\\db\\enemy.txt", "installed rows"}}, 4096, "o.qv"));
    writable.write(AppDelegate::kPackName, other);
    launch();
    EXPECT_EQ(readFile(installedPack()), other);
    EXPECT_EQ(read("db/enemy.txt"), "installed rows");
}

TEST_F(StartUp, AnEmptyOrBrokenInstalledPackIsCopiedAgain)
{
    // A file of no length and one with bytes that are no pack: being present is not enough to be
    // kept, the installed file must also open.
    for (const std::string& broken : {std::string(), std::string("not a pack at all")}) {
        writable.write(AppDelegate::kPackName, broken);
        launch();
        EXPECT_EQ(readFile(installedPack()), packBytes);
        EXPECT_EQ(read("db/enemy.txt"), "packed rows");
        app.reset();
        engine::Director::destroyInstance();
        engine::Director::getInstance()->setFrameSize(engine::Size(480, 800));
    }
}

TEST_F(StartUp, WithoutAPackagedPackNothingIsInstalled)
{
    // With no source to copy from, the install must not create its target, and the failed open is
    // logged without stopping the launch.
    std::filesystem::remove(assets.path() / AppDelegate::kPackName);
    engine::LogCapture capture;
    launch();
    EXPECT_FALSE(std::filesystem::exists(installedPack())) << "no empty file is left behind";
    EXPECT_TRUE(capture.contains(" CPackManager::open fault"));
    EXPECT_NE(engine::Director::getInstance()->getRunningScene(), nullptr) << "start-up goes on";
}

TEST_F(StartUp, BackgroundPausesTheLoopAndTheMusicOnly)
{
    launch();
    engine::AudioEngine::getInstance()->playBackgroundMusic("music/menu.ogg", true);
    // Drops what the launch and the start of the music recorded, so the exact list below holds the
    // background step alone. One entry in it also means that sound effects were not paused.
    audio->clearCalls();
    app->applicationDidEnterBackground();
    EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
    EXPECT_EQ(audio->calls(), (std::vector<std::string>{"pauseBackgroundMusic"}));
    app->applicationWillEnterForeground();
    EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
    EXPECT_EQ(audio->calls().back(), "resumeBackgroundMusic");
}

TEST_F(StartUp, DesignSizeFollowsTheFrame)
{
    // Replaces the size from SetUp and has to come before launch(), which chooses the design size:
    // 720x1280 is 9:16 and gives 480x854.
    engine::Director::getInstance()->setFrameSize(engine::Size(720, 1280));
    engine::LogCapture capture;
    launch();
    EXPECT_EQ(engine::Director::getInstance()->getWinSize(), engine::Size(480, 854));
    EXPECT_TRUE(capture.contains("DesignSize--------width:480.000000----height:854.000000"));
}

TEST_F(StartUp, UpdateEndRestartsOrGoesToTheGame)
{
    launch();
    std::vector<std::string> calls;
    engine::JniRegistry::getInstance().registerStaticMethod(CJniHelper::kJavaHelperClass, "RestartApp", "()V",
                                                            [&](const engine::JniArguments&) {
                                                                calls.push_back("RestartApp");
                                                                return engine::JniValue();
                                                            });
    MainScene* first = app->getMainScene();
    // Without a restart the delegate moves on to a new main scene; with one it calls into Java and
    // ends the Director instead.
    app->updateVersionEnd(false);
    EXPECT_NE(app->getMainScene(), first);
    EXPECT_TRUE(calls.empty());
    engine::LogCapture capture;
    app->updateVersionEnd(true);
    engine::JniRegistry::getInstance().unregisterAll();
    EXPECT_EQ(calls, (std::vector<std::string>{"RestartApp"}));
    EXPECT_TRUE(engine::Director::getInstance()->isEnded());
    EXPECT_TRUE(capture.contains("[ INFO ]"));
}

TEST_F(StartUp, ResourceKeyIsASetting)
{
    // The key has to be set before the launch, which hands it to the decoder. Resetting the
    // setting afterwards keeps it from later tests, while the decoder goes on with the key it was
    // given.
    GameSettings::setResourceKey("another");
    launch();
    GameSettings::reset();
    long length = 0;
    unsigned char* out = ResourcesDecode::sharedDecode()->encodeData(reinterpret_cast<const unsigned char*>("x"), 1, &length);
    // Puts another key in place between encoding and decoding, so the data no longer fits and
    // decodeData answers null.
    ResourcesDecode::sharedDecode()->setXXTeaKey("q316w2097", 9, "qv", 2);
    long plainLength = 0;
    out = ResourcesDecode::sharedDecode()->decodeData(out, length, &plainLength);
    EXPECT_EQ(out, nullptr) << "data made with another key does not decipher with the default";
    // free accepts null, so this line serves the expected result as well as a buffer returned by
    // mistake.
    std::free(out);
}

} // namespace
