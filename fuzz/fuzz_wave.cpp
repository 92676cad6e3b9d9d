// Fuzzes the wave file: any bytes as a mission's wave file, read into batches and then played on a battle scene
// with small tables of its own (an enemy, a boss, a row of an unknown kind): a few seconds of release and
// spawning frame by frame, then frames so long that every batch falls due, with the sky cleared between them so
// waiting batches go out too, and the mission's end with its results.
#include "FuzzStart.h"

#include "DB/DBManager.h"
#include "DataBase/DataBase.h"
#include "ObjectEx/QVObjectManager.h"
#include "Scene/GameScene.h"
#include "Scene/WaveFile.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/Director.h"
#include "engine/platform/AssetsDirectory.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Enough spawns to reach every step; an input asking for more is only read.
constexpr long kMaxSpawns = 3000;

const fs::path& root()
{
    static const fs::path dir = fs::temp_directory_path() / ("qv_fuzz_wave_" + std::to_string(getpid()));
    return dir;
}

void write(const std::string& relative, const std::string& text)
{
    fs::create_directories((root() / relative).parent_path());
    std::ofstream(root() / relative, std::ios::binary) << text;
}

engine::Scene* startBattleData()
{
    static engine::Scene* running = [] {
        startBattleScreen();
        write("db/enemy.txt", "INT\tINT\tINT\tSTRING\tINT\tINT\tINT\tINT\n"
                              "id\tkind\tmodel\tshooter\thp\tscore\tdrop number\tdrop item\n"
                              "0\t0\t1\tnone\t30\t100\t2\t-1\n"
                              "1\t1\t1\tnone\t700\t20000\t10\t-1\n"
                              "2\t7\t1\tnone\t30\t100\t2\t-1\n");
        write("db/plane.txt", "INT\tSTRING\tINT\tINT\tINT\tINT\tSTRING\nid\tstart\tx\ty\tw\th\tdie\n"
                              "1\te01\t-20\t-20\t40\t40\tboom_s\n");
        write("db/boss.txt", "INT\tSTRING\tSTRING\tINT\tSTRING\tSTRING\nid\tfile\tstart\tlevel\trects\tdie\n"
                             "1\tboss1\tg_0\t1\t[-50,-40,100,80]\tbossdeath\n");
        write("db/Parameter.txt", "INT\tINT\tSTRING\nid\tvalue\ttext\n23\t150\t\n35\t12\tmissions\n");
        engine::AssetsDirectory::getInstance().setRoot(root().string());
        engine::FileUtils::getInstance()->setWritablePath(root().string() + "/");
        DataBaseSystem()->Initial(nullptr);
        engine::Scene* scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        return scene;
    }();
    return running;
}

void frame(GameScene* battle, float dt)
{
    engine::Director::getInstance()->mainLoop(dt);
    battle->EnemyBatchTick(dt);
    ObjectManager()->Tick(dt);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    engine::Scene* running = startBattleData();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<BatchInfo> batches;
    ReadWaveBatches(text, "Map/01.map", batches);
    long spawns = 0;
    for (const BatchInfo& batch : batches)
        spawns += batch.num > 0 ? batch.num : 0;
    if (spawns > kMaxSpawns)
        return 0;

    write("Map/01.map", text);
    engine::FileUtils::getInstance()->purgeCachedEntries();
    DBManager()->SetCurrMission(1);
    DBManager()->InitMissonData();
    GameScene* battle = GameScene::create();
    running->addChild(battle);
    ObjectManager()->SetGameSceneNode(battle);
    battle->LoadEnemyBatchInfo("Map/01.map");
    for (int i = 0; i < 180; ++i)
        frame(battle, 1.f / 60.f);
    for (int i = 0; i < 40; ++i) {
        ObjectManager()->CleanAllObject();
        frame(battle, 1.0e6f);
    }
    ObjectManager()->CleanAllObject();
    ObjectManager()->Tick(0.f);
    ObjectManager()->SetGameSceneNode(nullptr);
    engine::Director::getInstance()->getActionManager()->removeAllActions();
    battle->removeFromParent();
    engine::AutoreleasePool::getInstance().clear();
    return 0;
}
