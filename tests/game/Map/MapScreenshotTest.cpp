// Every map of the default data drawn by the offscreen SDL renderer at both design heights, at the start and
// after the background pair has leapfrogged: the strip covers the whole screen. The pictures are saved as
// map_<id>_<width>x<height>.png in the build folder. Needs the SDL backend and the built data tree.
#if defined(QV_HAS_SDL)

#include "UI/MapLayer.h"

#include "engine/base/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::string kTree = std::string(QV_BINARY_DIR) + "/data-tree/";

struct Size {
    int width;
    int height;
};

class MapScreenshot : public testing::TestWithParam<Size> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(std::filesystem::exists(kTree + "Map/0.json")) << kTree;
        const Size size = GetParam();
        renderer = engine::SdlRenderer::createOffscreen(size.width, size.height);
        ASSERT_TRUE(renderer);
        engine::Director* director = engine::Director::getInstance();
        director->setRenderer(renderer.get());
        director->setFrameSize(engine::Size(float(size.width), float(size.height)));
        director->setDesignResolutionSize(float(size.width), float(size.height), engine::ResolutionPolicy::SHOW_ALL);
        engine::FileUtils::destroyInstance();
        engine::FileUtils::getInstance()->setSearchPaths({kTree});
    }

    void TearDown() override
    {
        engine::Director::destroyInstance();
        engine::FileUtils::destroyInstance();
        renderer.reset();
    }

    // Rows of the frame that show nothing but the black clear colour, from a column near each edge and the middle.
    std::vector<int> uncoveredRows(const engine::Scene* scene)
    {
        renderer->beginFrame(engine::Color4B(0, 0, 0, 255));
        const_cast<engine::Scene*>(scene)->visit(*renderer, engine::AffineTransform::IDENTITY, true);
        renderer->endFrame();
        std::vector<engine::Color4B> pixels;
        EXPECT_TRUE(renderer->readPixels(pixels));
        const Size size = GetParam();
        std::vector<int> rows;
        for (int y = 0; y < size.height; ++y) {
            for (int x : {2, size.width / 2, size.width - 3}) {
                const engine::Color4B& p = pixels[std::size_t(y) * std::size_t(size.width) + std::size_t(x)];
                if (p.r + p.g + p.b < 12) {
                    rows.push_back(y);
                    break;
                }
            }
        }
        return rows;
    }

    std::unique_ptr<engine::SdlRenderer> renderer;
};

TEST_P(MapScreenshot, EveryMapCoversTheScreenBeforeAndAfterItsPairsLeapfrog)
{
    const Size size = GetParam();
    for (int id = 0; id < MapLayer::kMapCount; ++id) {
        engine::Scene* scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        MapLayer* map = MapLayer::create();
        scene->addChild(map);
        ASSERT_TRUE(map->SetMapId(id));
        EXPECT_GT(map->GetDecorationNum(), 0) << "map " << id;
        for (int frame = 0; frame < 300; ++frame)
            map->Tick(1.f / 60.f);
        EXPECT_EQ(uncoveredRows(scene), std::vector<int>()) << "map " << id << " after 300 frames";
        renderer->saveScreenshot(std::string(QV_BINARY_DIR) + "/map_" + std::to_string(id) + "_" +
                                 std::to_string(size.width) + "x" + std::to_string(size.height) + ".png");
        // Past the first leapfrog of the background (its image is under 1000 points high).
        for (int frame = 0; frame < 2400; ++frame)
            map->Tick(1.f / 60.f);
        EXPECT_EQ(uncoveredRows(scene), std::vector<int>()) << "map " << id << " after 2700 frames";
        scene->removeAllChildren();
    }
}

INSTANTIATE_TEST_SUITE_P(DesignSizes, MapScreenshot, testing::Values(Size{480, 800}, Size{480, 854}),
                         [](const testing::TestParamInfo<Size>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

} // namespace

#endif // QV_HAS_SDL
