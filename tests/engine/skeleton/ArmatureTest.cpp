// Skeletal exports: the fixture file in the data cache, armatures created by name with their content size, and
// bone poses at sampled times of looping and one-shot movements played through the Director's frames.
#include "../base/DirectorFixture.h"
#include "../scene/SheetFixture.h"
#include "support/TempDir.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/ArmatureDataManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using namespace engine;

// Reads the export from the source tree through the QV_SOURCE_DIR macro. A file that cannot be
// opened gives an empty string without an error here; the trouble then shows when the fixture
// loads the text.
std::string fixtureText()
{
    std::ifstream in(std::string(QV_SOURCE_DIR) + "/tests/fixtures/skeleton/figure.ExportJson");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Builds a small resource tree in a temporary directory, loads the export from it and starts a
// scene for the armatures. The caches it uses are singletons that outlive a test, so they are
// destroyed afterwards.
class ArmatureTest : public engine_test::DirectorFixture {
protected:
    void SetUp() override
    {
        DirectorFixture::SetUp();
        // Starts from a fresh instance so that search paths added earlier cannot lead to other
        // files.
        FileUtils::destroyInstance();
        dir.write("skel/body.png", engine_test::pngHeader(40, 60));
        dir.write("skel/arm.png", engine_test::pngHeader(20, 10));
        dir.write("skel/sheet.png", engine_test::pngHeader(64, 64));
        std::string dot = engine_test::format2Frame("dot.png", "{{0,0},{10,4}}", "{0,0}", false, "{10,4}");
        dir.write("skel/sheet.plist",
                  engine_test::plist(dot, engine_test::metadata(2, "textureFileName", "sheet.png")));
        dir.write("Texture/figure.ExportJson", fixtureText());
        // Must come before the load, because the export is asked for by the relative path
        // Texture/figure.ExportJson.
        FileUtils::getInstance()->addSearchPath(dir.str());
        scene = runScene();
        // A fatal failure in SetUp makes the framework skip the test body, so the tests can rely
        // on the armature data being there.
        ASSERT_TRUE(ArmatureDataManager::getInstance()->addArmatureFileInfo("Texture/figure.ExportJson"));
    }

    void TearDown() override
    {
        // The director is taken down before the caches, so they are still there while the scene
        // goes away.
        DirectorFixture::TearDown();
        ArmatureDataManager::destroyInstance();
        SpriteFrameCache::destroyInstance();
        FileUtils::destroyInstance();
    }

    // A running armature at (200, 300).
    Armature* place(const std::string& name)
    {
        // Gives null for an unknown name, and then nothing is added to the scene. Callers that use
        // the result check it first or rely on a name from the export.
        Armature* armature = Armature::create(name);
        if (armature) {
            armature->setPosition(200.f, 300.f);
            scene->addChild(armature);
        }
        return armature;
    }

    testing_support::TempDir dir;
    Scene* scene = nullptr;
};

TEST_F(ArmatureTest, CreatedByNameWithTheBonesOfItsData)
{
    Armature* figure = place("figure");
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->getName(), "figure");
    for (const char* bone : {"body", "arm", "glow"}) {
        ASSERT_NE(figure->getBone(bone), nullptr) << bone;
    }
    EXPECT_EQ(figure->getBone("arm")->getParent(), figure->getBone("body"));
    // A bone may exist without anything to show, so a null display is valid data and not a failed
    // load.
    EXPECT_EQ(figure->getBone("glow")->getDisplay(), nullptr);
    ASSERT_NE(figure->getBone("arm")->getDisplay(), nullptr);
    EXPECT_EQ(figure->getBone("arm")->getLocalZOrder(), 1);
    EXPECT_EQ(figure->getBone("missing"), nullptr);
    // A display from a sheet the file named.
    Armature* badge = place("badge");
    ASSERT_NE(badge, nullptr);
    ASSERT_NE(badge->getBone("dot")->getDisplay(), nullptr);
    // The size comes from the frame dot.png, which exists only inside the sheet and not as an
    // image file of its own.
    EXPECT_EQ(badge->getBone("dot")->getDisplay()->getContentSize(), Size(10, 4));
}

TEST_F(ArmatureTest, UnknownArmatureIsNullWithALogLine)
{
    LogCapture capture;
    EXPECT_EQ(Armature::create("nobody"), nullptr);
    EXPECT_TRUE(capture.contains("'nobody'"));
}

// The figure spans x from -20 (left of the body) to 50 (end of the arm), which is 70, and y from
// -30 to 30. The origin lies 20 from the left, hence an anchor of 20 / 70, and halfway up. For the
// badge, the 10 x 4 dot turned a quarter gives 4 x 10.
TEST_F(ArmatureTest, ContentSizeIsTheSetUpBoxAndThePositionPlacesTheOrigin)
{
    // Body 40 x 60 around the origin; the arm 20 x 10 from (30, 5); the badge's dot turned a quarter.
    const struct {
        const char* name;
        Size size;
        Vec2 anchor;
    } cases[] = {
        {"figure", Size(70, 60), Vec2(20.f / 70.f, 0.5f)},
        {"badge", Size(4, 10), Vec2(0.5f, 0.5f)},
    };
    for (const auto& c : cases) {
        Armature* armature = place(c.name);
        ASSERT_NE(armature, nullptr);
        EXPECT_NEAR(armature->getContentSize().width, c.size.width, 1e-3) << c.name;
        EXPECT_NEAR(armature->getContentSize().height, c.size.height, 1e-3) << c.name;
        EXPECT_NEAR(armature->getAnchorPoint().x, c.anchor.x, 1e-4) << c.name;
        EXPECT_NEAR(armature->getAnchorPoint().y, c.anchor.y, 1e-4) << c.name;
    }
    Armature* figure = place("figure");
    // The body sits on the armature's origin, so it must land exactly on the position set, (200,
    // 300), and not be shifted by the size or the anchor.
    Vec2 bodyInWorld = figure->getBone("body")->convertToWorldSpace(Vec2());
    EXPECT_NEAR(bodyInWorld.x, 200.f, 1e-3);
    EXPECT_NEAR(bodyInWorld.y, 300.f, 1e-3);
}

// Six Director frames make one frame of the export (60 / 10). The movement is 20 export frames
// long, so 126 Director frames are export frame 21, which wraps to 1: a tenth of the way from the
// first pose to the one at frame 10. That gives x = 31, rotation 9, scale 1.1 and opacity 255 *
// 0.9, about 230.
TEST_F(ArmatureTest, LoopingMovementPosesTheBonesAtSampledTimes)
{
    Armature* figure = place("figure");
    ASSERT_NE(figure, nullptr);
    ASSERT_TRUE(figure->getAnimation()->play("wave"));
    Bone* arm = figure->getBone("arm");
    struct Sample {
        int frames; // Director frames at 60 a second; the export runs at 10 a second
        Vec2 position;
        float rotation;
        float scale;
        int opacity;
    };
    const Sample samples[] = {
        {0, Vec2(30, 10), 0.f, 1.f, 255},    {30, Vec2(35, 15), 45.f, 1.5f, 128}, {60, Vec2(40, 20), 90.f, 2.f, 0},
        {90, Vec2(35, 15), 45.f, 1.5f, 128}, {126, Vec2(31, 11), 9.f, 1.1f, 230}, // frame 21: past the end, looped
    };
    int ran = 0;
    for (const Sample& s : samples) {
        // The armature keeps playing between samples, so only the difference is run: from 90 to
        // 126 that is 36 frames.
        frames(s.frames - ran);
        ran = s.frames;
        EXPECT_NEAR(arm->getPositionX(), s.position.x, 1e-2) << s.frames;
        EXPECT_NEAR(arm->getPositionY(), s.position.y, 1e-2) << s.frames;
        EXPECT_NEAR(arm->getRotation(), s.rotation, 1e-2) << s.frames;
        EXPECT_NEAR(arm->getScaleX(), s.scale, 1e-3) << s.frames;
        EXPECT_NEAR(arm->getScaleY(), s.scale, 1e-3) << s.frames;
        // Opacity gets a tolerance of a whole step because the exact values fall between integers,
        // such as 127.5 halfway.
        EXPECT_NEAR(arm->getDisplay()->getOpacity(), s.opacity, 1) << s.frames;
        // A bone without a track keeps its setup pose.
        EXPECT_EQ(figure->getBone("body")->getPosition(), Vec2()) << s.frames;
    }
    EXPECT_TRUE(figure->getAnimation()->isPlaying());
    EXPECT_EQ(figure->getAnimation()->getCurrentMovementName(), "wave");
}

// The second argument of play chooses the looping: -1 follows the export, 0 plays once and 1
// repeats. The body falls 10 units per export frame for 10 frames. After 30 Director frames it is
// at frame 5 and -50; after 120 it would be at 20, so a single run holds -100; looped, 90 gives
// frame 15, which is 5 again.
TEST_F(ArmatureTest, OneShotMovementStopsOnItsLastFrameUnlessToldToLoop)
{
    const struct {
        int loop;
        int frames;
        float bodyY;
        bool playing;
    } cases[] = {
        {-1, 30, -50.f, true},   // the export's own setting: once
        {-1, 120, -100.f, false},
        {1, 90, -50.f, true},    // told to loop: frame 15 is frame 5 again
        {0, 120, -100.f, false},
    };
    for (const auto& c : cases) {
        Armature* figure = place("figure");
        ASSERT_TRUE(figure->getAnimation()->play("fall", c.loop));
        frames(c.frames);
        EXPECT_NEAR(figure->getBone("body")->getPositionY(), c.bodyY, 1e-2) << c.loop << " " << c.frames;
        EXPECT_EQ(figure->getAnimation()->isPlaying(), c.playing) << c.loop << " " << c.frames;
        // Complete means that a single run has reached its end; while the movement is still
        // running or looping it is false.
        EXPECT_EQ(figure->getAnimation()->isComplete(), !c.playing) << c.loop << " " << c.frames;
        // The arm hangs from the body and falls with it.
        EXPECT_NEAR(figure->getBone("arm")->convertToWorldSpace(Vec2()).y, 310.f + c.bodyY, 1e-2);
        // Takes the figure out of the scene so that the next case begins with a new one whose
        // movement starts at 0.
        figure->removeFromParent();
    }
}

// 30 Director frames bring the wave to export frame 5, where the arm is turned by 45. The refused
// play must leave both the name and the frame alone.
TEST_F(ArmatureTest, UnknownMovementKeepsWhatPlays)
{
    Armature* figure = place("figure");
    ASSERT_TRUE(figure->getAnimation()->play("wave"));
    frames(30);
    LogCapture capture;
    EXPECT_FALSE(figure->getAnimation()->play("dance"));
    EXPECT_TRUE(capture.contains("'dance'"));
    EXPECT_EQ(figure->getAnimation()->getCurrentMovementName(), "wave");
    EXPECT_NEAR(figure->getAnimation()->getCurrentFrame(), 5.f, 1e-3);
    // Stopping freezes the pose where it is. The 30 frames after it would otherwise move on to
    // frame 10 and a rotation of 90.
    figure->getAnimation()->stop();
    frames(30);
    EXPECT_NEAR(figure->getAnimation()->getCurrentFrame(), 5.f, 1e-3);
    EXPECT_NEAR(figure->getBone("arm")->getRotation(), 45.f, 1e-2);
}

// A length of zero leaves nothing to advance through. play still succeeds and the pose of the
// first key is applied, but the movement does not count as playing.
TEST_F(ArmatureTest, MovementWithoutLengthHoldsItsFirstFrame)
{
    Armature* badge = place("badge");
    ASSERT_TRUE(badge->getAnimation()->play("still"));
    frames(10);
    EXPECT_FALSE(badge->getAnimation()->isPlaying());
    EXPECT_NEAR(badge->getBone("dot")->getRotation(), 90.f, 1e-3);
}

TEST_F(ArmatureTest, CacheLoadsAFileOnceAndForgetsItsArmatures)
{
    ArmatureDataManager* cache = ArmatureDataManager::getInstance();
    EXPECT_TRUE(cache->isFileLoaded("Texture/figure.ExportJson"));
    // Loading the export also loaded the sheet it names, so the frame can be found without a
    // separate call.
    EXPECT_NE(SpriteFrameCache::getInstance()->getSpriteFrameByName("dot.png"), nullptr);
    // Held for comparison: the second add must return true yet keep this very object, which shows
    // that the file was not parsed again.
    std::shared_ptr<const ArmatureData> before = cache->getArmatureData("figure");
    EXPECT_TRUE(cache->addArmatureFileInfo("Texture/figure.ExportJson"));
    EXPECT_EQ(cache->getArmatureData("figure"), before);
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before->frameRate, 10.f);
    EXPECT_EQ(before->movements.size(), 2u);

    // Removal is by file and takes both of its armatures. The data held in "before" is still alive
    // at this point, but the cache no longer hands it out, so creating by name fails.
    cache->removeArmatureFileInfo("Texture/figure.ExportJson");
    EXPECT_EQ(cache->getArmatureData("figure"), nullptr);
    EXPECT_EQ(cache->getArmatureData("badge"), nullptr);
    EXPECT_EQ(Armature::create("figure"), nullptr);
}

// Each case breaks one rule of the format. A refused file must add nothing, even where a valid
// part comes first: in "twice" the first armature "a" is fine by itself. Out-of-order keys (3
// before 1) and a key past the end (6 in a movement of 5) are reported alike, as keys that are not
// ascending within the duration.
TEST_F(ArmatureTest, BadFilesAreRefusedWholeWithALogLineNamingThem)
{
    const struct {
        const char* what;
        const char* json;
        const char* reason;
    } cases[] = {
        {"not json", "{\"armatures\": [", "not valid JSON"},
        {"no armatures", "{\"version\": 1}", "no \"armatures\""},
        {"empty armatures", "{\"armatures\": []}", "empty"},
        {"nameless", "{\"armatures\": [{\"bones\": []}]}", "no \"name\""},
        {"unknown parent", "{\"armatures\": [{\"name\": \"a\", \"bones\": [{\"name\": \"b\", \"parent\": \"c\"}]}]}",
         "'c'"},
        {"twice", "{\"armatures\": [{\"name\": \"a\"}, {\"name\": \"a\"}]}", "twice"},
        {"bad position", "{\"armatures\": [{\"name\": \"a\", \"bones\": [{\"name\": \"b\", \"position\": [1]}]}]}",
         "\"position\""},
        {"no duration", "{\"armatures\": [{\"name\": \"a\", \"movements\": [{\"name\": \"m\"}]}]}", "\"duration\""},
        {"track of no bone",
         "{\"armatures\": [{\"name\": \"a\", \"movements\": [{\"name\": \"m\", \"duration\": 5, "
         "\"tracks\": [{\"bone\": \"x\", \"keys\": []}]}]}]}",
         "no bone 'x'"},
        {"keys out of order",
         "{\"armatures\": [{\"name\": \"a\", \"bones\": [{\"name\": \"b\"}], \"movements\": [{\"name\": \"m\", "
         "\"duration\": 5, \"tracks\": [{\"bone\": \"b\", \"keys\": [{\"frame\": 3}, {\"frame\": 1}]}]}]}]}",
         "ascending"},
        {"key past the end",
         "{\"armatures\": [{\"name\": \"a\", \"bones\": [{\"name\": \"b\"}], \"movements\": [{\"name\": \"m\", "
         "\"duration\": 5, \"tracks\": [{\"bone\": \"b\", \"keys\": [{\"frame\": 6}]}]}]}]}",
         "ascending"},
        {"opacity", "{\"armatures\": [{\"name\": \"a\", \"bones\": [{\"name\": \"b\", \"opacity\": 300}]}]}",
         "opacity"},
        {"loop type",
         "{\"armatures\": [{\"name\": \"a\", \"movements\": [{\"name\": \"m\", \"duration\": 1, \"loop\": 1}]}]}",
         "\"loop\""},
    };
    for (const auto& c : cases) {
        // The distance from the start of the table is the case's index, so the files are named
        // bad_0, bad_1 and so on. A path of its own keeps one case from being answered by the
        // record of another.
        std::string path = std::string("Texture/bad_") + std::to_string(&c - cases) + ".ExportJson";
        dir.write(path, c.json);
        // Made anew for each case, so that a line logged for an earlier file cannot satisfy the
        // checks.
        LogCapture capture;
        EXPECT_FALSE(ArmatureDataManager::getInstance()->addArmatureFileInfo(path)) << c.what;
        EXPECT_TRUE(capture.contains(path)) << c.what;
        EXPECT_TRUE(capture.contains(c.reason)) << c.what;
        EXPECT_FALSE(ArmatureDataManager::getInstance()->isFileLoaded(path)) << c.what;
        // The cases that name an armature call it "a", so this one lookup shows that none was
        // registered.
        EXPECT_EQ(ArmatureDataManager::getInstance()->getArmatureData("a"), nullptr) << c.what;
    }
    LogCapture capture;
    EXPECT_FALSE(ArmatureDataManager::getInstance()->addArmatureFileInfo("Texture/none.ExportJson"));
    EXPECT_TRUE(capture.contains("Texture/none.ExportJson"));
}

// Calls the sampling function directly, with no director or files, so the plain test macro is
// enough.
TEST(SamplePoseTest, LinearBetweenKeysHeldOutside)
{
    BonePose setup{Vec2(1, 1), 0.f, 1.f, 1.f, 255.f};
    // With no keys the setup pose comes back unchanged, which is how a bone without a track keeps
    // its place.
    EXPECT_EQ(samplePose({}, setup, 3.f), setup);
    // The values differ from the setup pose, so the case at frame 0 shows that the time before the
    // first key holds that key and does not blend from the setup. Frame 3 is (3 - 2) / (6 - 2) =
    // 0.25 of the way: x = 8 * 0.25 = 2, rotation = -10, scaleX = 1 + 2 * 0.25 = 1.5, scaleY =
    // 0.75 and opacity = 50.
    std::vector<BoneKey> keys = {{2.f, {Vec2(0, 0), 0.f, 1.f, 1.f, 0.f}}, {6.f, {Vec2(8, -4), -40.f, 3.f, 0.f, 200.f}}};
    const struct {
        float frame;
        BonePose pose;
    } cases[] = {
        {0.f, keys[0].pose},
        {2.f, keys[0].pose},
        {3.f, {Vec2(2, -1), -10.f, 1.5f, 0.75f, 50.f}},
        {6.f, keys[1].pose},
        {9.f, keys[1].pose},
    };
    for (const auto& c : cases) {
        BonePose pose = samplePose(keys, setup, c.frame);
        EXPECT_NEAR(pose.position.x, c.pose.position.x, 1e-4) << c.frame;
        EXPECT_NEAR(pose.position.y, c.pose.position.y, 1e-4) << c.frame;
        EXPECT_NEAR(pose.rotation, c.pose.rotation, 1e-4) << c.frame;
        EXPECT_NEAR(pose.scaleX, c.pose.scaleX, 1e-4) << c.frame;
        EXPECT_NEAR(pose.scaleY, c.pose.scaleY, 1e-4) << c.frame;
        EXPECT_NEAR(pose.opacity, c.pose.opacity, 1e-4) << c.frame;
    }
}

} // namespace
