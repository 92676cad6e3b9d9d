// Every boss's bullet patterns from the built data set, fired for a few seconds at a player below and drawn by the
// offscreen SDL renderer at both tall design sizes, so each pattern can be looked at. The bullets are real: the
// game's pattern reader, firing engine, bullet table, bullet animations and the "sucai" sheet.
#include "Common/QVFileUtils.h"
#include "DataBase/DataBase.h"
#include "ObjectEx/Plane/QVPlayerPlane.h"
#include "ObjectEx/QVObjectManager.h"
#include "Scene/GameScene.h"
#include "Shooter/QVShooterLogic.h"
#include "Shooter/QVShooterManager.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/ResolutionPolicy.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::string kTree = std::string(QV_BINARY_DIR) + "/data-tree/";
constexpr int kBosses = 12;
constexpr int kWidth = 480;
constexpr float kFrame = 1.f / 60.f;

struct Picture {
    int enemyBullets = 0;
    int litPixels = 0;
};

class BossVolleys : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(std::filesystem::is_directory(kTree));
        height = GetParam();
        renderer = engine::SdlRenderer::createOffscreen(kWidth, height);
        ASSERT_NE(renderer, nullptr);
        engine::Director* director = engine::Director::getInstance();
        director->setRenderer(renderer.get());
        director->setFrameSize(engine::Size(float(kWidth), float(height)));
        director->setDesignResolutionSize(float(kWidth), float(height), engine::ResolutionPolicy::SHOW_ALL);
        engine::FileUtils::getInstance()->setSearchPaths({kTree});
        DataBaseSystem()->CloseAllDataBase();
        DataBaseSystem()->OpenAllDataBase();
        QVFileUtils::AddSpriteFrameCache("sucai.plist", "sucai.png");
        QVFileUtils::AddSpriteFrameCache("boss.plist", "boss.png");
        QVFileUtils::AddSpriteFrameCache("player.plist", "player.png");
        manager.ParseShootersData();
    }

    void TearDown() override
    {
        ObjectManager()->RigisterPlayer(nullptr);
        ObjectManager()->SetGameSceneNode(nullptr);
        // Pooled bullets keep sprites of this renderer's textures: they go with it.
        ObjectManager()->ReleaseAllObjects();
        DataBaseSystem()->CloseAllDataBase();
        // The sheets' textures belong to this renderer: the next size loads them anew for its own.
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::Director::destroyInstance();
        renderer.reset();
    }

    // Boss b fires every pattern of its group for `seconds`; the frame is saved and counted.
    Picture Volley(int b, float seconds)
    {
        engine::Director* director = engine::Director::getInstance();
        engine::Scene* stage = engine::Scene::create();
        GameScene* battle = GameScene::create();
        stage->addChild(battle);
        director->runWithScene(stage);
        ObjectManager()->SetGameSceneNode(battle);
        const float top = float(height);

        engine::RefPtr<QVPlayerPlane> player = QVPlayerPlane::create();
        player->SetObjectType(OBJECT_PLAYER_PLANE);
        // The player stands still to the right, so the aimed shots show as aimed.
        player->setPosition(300.f, 110.f);
        battle->GetNodeByZOrder(4)->addChild(player.get());
        player->PlayAnimaton("airplane", "g_3", "", 2, false);
        ObjectManager()->RigisterPlayer(player.get());

        engine::RefPtr<QVObject> boss = QVObject::create();
        boss->SetObjectType(OBJECT_BOSS_PLANE);
        boss->SetAttack(100);
        boss->setPosition(240.f, top - 170.f);
        battle->GetNodeByZOrder(1)->addChild(boss.get());
        boss->PlayAnimaton("boss" + std::to_string(b), "g_0", "", 2, false);

        QVShooterGroup* group = manager.GetShooterByName("boss" + std::to_string(b));
        EXPECT_NE(group, nullptr) << b;
        std::vector<QVShooterLogic*> logics;
        if (group)
            group->InitShooterLogic(boss.get(), logics);
        for (QVShooterLogic* logic : logics)
            logic->InitAction();
        for (float t = 0.f; t < seconds; t += kFrame) {
            director->mainLoop(kFrame);
            ObjectManager()->Tick(kFrame);
        }
        director->mainLoop(kFrame);
        Picture picture;
        const auto& bullets = ObjectManager()->GetEnemyBullets();
        for (int i = 0; i < bullets.count; ++i)
            picture.enemyBullets += bullets.slots[std::size_t(i)] != nullptr;
        std::vector<engine::Color4B> pixels;
        EXPECT_TRUE(renderer->readPixels(pixels));
        picture.litPixels = int(std::count_if(pixels.begin(), pixels.end(), [](const engine::Color4B& p) {
            return p.r + p.g + p.b > 150;
        }));
        renderer->saveScreenshot(std::string(QV_BINARY_DIR) + "/boss" + std::to_string(b) + "_volley_" +
                                 std::to_string(kWidth) + "x" + std::to_string(height) + ".png");

        for (QVShooterLogic* logic : logics) {
            logic->StopAction();
            delete logic;
        }
        ObjectManager()->CleanAllObject();
        ObjectManager()->Tick(0.f);
        ObjectManager()->RigisterPlayer(nullptr);
        ObjectManager()->SetGameSceneNode(nullptr);
        return picture;
    }

    int height = 800;
    std::unique_ptr<engine::SdlRenderer> renderer;
    QVShooterManager manager;
};

TEST_P(BossVolleys, EveryBossFillsTheScreenWithItsOwnPattern)
{
    std::vector<int> counts;
    for (int b = 1; b <= kBosses; ++b) {
        SCOPED_TRACE(b);
        Picture picture = Volley(b, 3.f);
        // A staged volley holds dozens of bullets, and they show.
        EXPECT_GE(picture.enemyBullets, 30);
        EXPECT_GT(picture.litPixels, 3000);
        counts.push_back(picture.enemyBullets);
    }
    // The bosses do not all fire the same number of bullets: their patterns differ.
    std::sort(counts.begin(), counts.end());
    EXPECT_GE(std::unique(counts.begin(), counts.end()) - counts.begin(), 6);
}

INSTANTIATE_TEST_SUITE_P(DesignSizes, BossVolleys, ::testing::Values(800, 854));

} // namespace
