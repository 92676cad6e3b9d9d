// The scrolling map: which maps build, the leapfrogging pairs and their per-frame steps, the decoration file
// (mirroring, scaling, wrapping, bad files, more than ten elements) and images that do not load.
#include "UI/MapLayer.h"

#include "../../engine/base/DirectorFixture.h"
#include "../../engine/scene/SheetFixture.h"
#include "support/TempDir.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Starts each test with a running scene and a fresh FileUtils that searches the temporary folder,
// so images and map files written to dir are found by relative path.
class MapLayerTest : public engine_test::DirectorFixture {
protected:
    void SetUp() override
    {
        DirectorFixture::SetUp();
        engine::FileUtils::destroyInstance();
        engine::FileUtils::getInstance()->addSearchPath(dir.str());
        scene = runScene();
    }

    void TearDown() override
    {
        DirectorFixture::TearDown();
        engine::FileUtils::destroyInstance();
    }

    // Background, fog and clouds of a map, each of the given height, and decoration images 1 and 2.
    void writeMap(int id, int height = 854, bool fog = true, bool clouds = true)
    {
        std::string folder = "Texture/Res/scene/bg" + std::to_string(id) + "/";
        dir.write(folder + "bg.png", engine_test::pngHeader(600, height));
        if (fog)
            dir.write(folder + "fog.png", engine_test::pngHeader(600, height));
        if (clouds)
            dir.write(folder + "clouds.png", engine_test::pngHeader(600, height));
        for (int dec = 1; dec <= 2; ++dec)
            dir.write("Texture/Res/scene/dec" + std::to_string(id) + "/" + std::to_string(dec) + ".png",
                      engine_test::pngHeader(100, 50));
    }

    static std::string decoration(int id, int x, int y, int transMode = 0, int rotation = 0)
    {
        return "{\"exDat\":\"\",\"id\":" + std::to_string(id) + ",\"rotation\":" + std::to_string(rotation) +
               ",\"transMode\":" + std::to_string(transMode) + ",\"x\":" + std::to_string(x) + ",\"y\":" +
               std::to_string(y) + "}";
    }

    static std::string decorationFile(const std::string& elements)
    {
        return "{\"name\":\"test\",\"id\":3,\"description\":\"\",\"data\":[" + elements + "]}";
    }

    // Puts the map in the running scene and expects the id to build; tests of refused ids call
    // SetMapId themselves.
    MapLayer* build(int id)
    {
        MapLayer* map = MapLayer::create();
        scene->addChild(map);
        EXPECT_TRUE(map->SetMapId(id));
        return map;
    }

    testing_support::TempDir dir;
    engine::Scene* scene = nullptr;
};

// Six children are the pairs of background, fog and clouds; no decoration file is written here, so
// nothing else is added. A refused id leaves the layer without children.
TEST_F(MapLayerTest, OnlyMapsZeroToFiveBuild)
{
    struct Case {
        int id;
        bool builds;
    };
    for (int id = 0; id <= 5; ++id)
        writeMap(id);
    for (const Case& c : {Case{-1, false}, Case{0, true}, Case{5, true}, Case{6, false}, Case{1000, false}}) {
        MapLayer* map = MapLayer::create();
        EXPECT_EQ(map->SetMapId(c.id), c.builds) << c.id;
        EXPECT_EQ(map->getChildrenCount(), c.builds ? 6u : 0u) << c.id;
    }
}

// Images are 854 high, and the second starts at 852, overlapping the first by 2 points. At 0.5 a
// tick, 1703 ticks cover 851.5 and leave it at 0.5. The next tick brings it to 0, and the first
// jumps from below to 854 above it. Steps of 0.5 are exact in float, so plain equality works.
TEST_F(MapLayerTest, PairsStartStackedAndLeapfrogAtZero)
{
    writeMap(3);
    MapLayer* map = build(3);
    engine::Sprite* first = map->GetBackground(0);
    engine::Sprite* second = map->GetBackground(1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->getPositionX(), 240.f);
    EXPECT_EQ(first->getPositionY(), 0.f);
    EXPECT_EQ(second->getPositionY(), 852.f);

    for (int frame = 0; frame < 1703; ++frame)
        map->Tick(1.f);
    EXPECT_EQ(second->getPositionY(), 0.5f);
    map->Tick(1.f);
    EXPECT_EQ(second->getPositionY(), 0.f);
    EXPECT_EQ(first->getPositionY(), 854.f);

    // Fog and clouds step a whole point a frame, whatever the frame time.
    engine::Sprite* fog = map->GetFog(0);
    engine::Sprite* clouds = map->GetClouds(1);
    float fogY = fog->getPositionY();
    float cloudsY = clouds->getPositionY();
    map->Tick(0.5f);
    EXPECT_EQ(fog->getPositionY(), fogY - 1.f);
    EXPECT_EQ(clouds->getPositionY(), cloudsY - 1.f);
}

// At design width 600 the scale is 1.25, so x 100 becomes 125, while y stays 300. A transMode of 1
// or 2 mirrors the image, 0 does not, and the rotation of 90 is not applied.
TEST_F(MapLayerTest, DecorationsArePlacedMirroredScaledAndWrapped)
{
    writeMap(3);
    dir.write("Map/3.json", decorationFile(decoration(1, 100, 300) + "," + decoration(2, 40, -853, 2, 90) + "," +
                                           decoration(1, 0, 500, 1)));
    // Set before build, since the positions are worked out as the map loads.
    director->setDesignResolutionSize(600, 800, engine::ResolutionPolicy::SHOW_ALL);
    MapLayer* map = build(3);
    ASSERT_EQ(map->GetDecorationNum(), 3);

    engine::Sprite* plain = map->GetDecoration(0);
    EXPECT_FLOAT_EQ(plain->getPositionX(), 125.f);
    EXPECT_FLOAT_EQ(plain->getPositionY(), 300.f);
    EXPECT_FLOAT_EQ(plain->getScaleX(), 1.25f);
    EXPECT_FALSE(plain->isFlippedX());
    EXPECT_TRUE(map->GetDecoration(1)->isFlippedX());
    EXPECT_TRUE(map->GetDecoration(2)->isFlippedX());
    EXPECT_EQ(map->GetDecoration(1)->getRotation(), 0.f);

    engine::Sprite* low = map->GetDecoration(1);
    // Decorations drop 2 points a tick even with a frame time of 0. From -853 the low one goes to
    // -855, past -854; the next tick places it at 1708, twice 854, instead of moving it, and it
    // then goes on to 1706.
    map->Tick(0.f);
    EXPECT_EQ(low->getPositionY(), -855.f);
    EXPECT_EQ(plain->getPositionY(), 298.f);
    map->Tick(0.f);
    EXPECT_EQ(low->getPositionY(), 1708.f);
    map->Tick(0.f);
    EXPECT_EQ(low->getPositionY(), 1706.f);
}

// SetMapId accepts the map whatever its decoration file holds. LoadMapJson tells only whether the
// text is valid JSON, so data of the wrong kind still gives true with no decorations.
TEST_F(MapLayerTest, BadDecorationFilesLeaveTheMapWithoutDecorations)
{
    struct Case {
        const char* what;
        const char* text;  // null: no file
        bool parses;
    };
    const Case cases[] = {
        {"missing", nullptr, false},
        {"empty", "", false},
        {"not JSON", "{\"data\": [", false},
        {"empty data", "{\"data\": []}", true},
        {"data not an array", "{\"data\": 7}", true},
        {"not an object", "[1, 2]", true},
        {"elements of the wrong kind", "{\"data\": [3, \"x\", null, {\"id\": \"1\", \"x\": 2.5}]}", true},
    };
    writeMap(2);
    for (const Case& c : cases) {
        // The cases reuse one path, so remembered lookups are dropped before the file is removed
        // and written anew.
        engine::FileUtils::getInstance()->purgeCachedEntries();
        std::filesystem::remove(dir.path() / "Map/2.json");
        if (c.text)
            dir.write("Map/2.json", c.text);
        MapLayer* map = MapLayer::create();
        ASSERT_TRUE(map->SetMapId(2)) << c.what;
        EXPECT_EQ(map->GetDecorationNum(), 0) << c.what;
        EXPECT_EQ(map->LoadMapJson("Map/2.json"), c.parses) << c.what;
        EXPECT_NE(map->GetBackground(1), nullptr) << c.what;
    }
}

// Of 13 elements the first has no image and takes no slot, so slot i holds the element made with
// that i: slot 9 is at y 900. The two after that find all ten slots taken.
TEST_F(MapLayerTest, ElementsPastTheTenthAndImagesThatDoNotLoadAreLeftOutWithALogLine)
{
    writeMap(4);
    std::string elements = decoration(9, 0, 0);  // no image 9: left out, takes no slot
    for (int i = 0; i < 12; ++i)
        elements += "," + decoration(1 + i % 2, 10 * i, 100 * i);
    dir.write("Map/4.json", decorationFile(elements));
    engine::LogCapture log;
    MapLayer* map = build(4);
    EXPECT_EQ(map->GetDecorationNum(), MapLayer::kMaxDecorations);
    EXPECT_EQ(map->GetDecoration(0)->getPositionX(), 0.f);
    EXPECT_EQ(map->GetDecoration(9)->getPositionY(), 900.f);
    EXPECT_EQ(map->GetDecoration(10), nullptr);
    EXPECT_TRUE(log.contains("Map/4.json: 13 decorations, only the first 10 are shown"));
    EXPECT_TRUE(log.contains("Map/4.json: decoration 0 (image Texture/Res/scene/dec4/9.png) did not load"));
    // At 2 points a tick this is 6000 points, enough for each decoration to wrap more than once
    // with all ten slots in use.
    for (int frame = 0; frame < 3000; ++frame)
        map->Tick(1.f / 60.f);
}

// One missing image leaves both sprites of its pair null, while the map still builds and the
// clouds keep their step of 1 a tick.
TEST_F(MapLayerTest, APairWithAMissingImageStandsStillAndIsNamedInTheLog)
{
    writeMap(1, 800, false, true);
    engine::LogCapture log;
    MapLayer* map = build(1);
    EXPECT_EQ(map->GetFog(0), nullptr);
    EXPECT_EQ(map->GetFog(1), nullptr);
    EXPECT_TRUE(log.contains("Texture/Res/scene/bg1/fog.png"));
    EXPECT_TRUE(log.contains("map====1"));
    float clouds = map->GetClouds(0)->getPositionY();
    map->Tick(1.f);
    EXPECT_EQ(map->GetClouds(0)->getPositionY(), clouds - 1.f);
}

} // namespace
