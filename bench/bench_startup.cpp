// Start-up from a fresh writable folder to normal running (stage 5) over the default data set: the frames it
// takes at 1/60 s each, run back to back, and the wall-clock milliseconds, loading thread included.
#include "AppDelegate.h"
#include "DB/DBManager.h"
#include "DataBase/DataBase.h"
#include "Resource/PackManager.h"
#include "Scene/MainScene.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/Director.h"
#include "engine/platform/AssetsDirectory.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace {

void StartUpToNormalRunning(benchmark::State& state)
{
    const std::filesystem::path writable = std::filesystem::temp_directory_path() / "qv_bench_startup";
    double frames = 0;
    double milliseconds = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(writable);
        std::filesystem::create_directories(writable);
        engine::AssetsDirectory::getInstance().setRoot(std::string(QV_BINARY_DIR) + "/assets");
        engine::FileUtils::getInstance()->setWritablePath(writable.string() + "/");
        engine::Director* director = engine::Director::getInstance();
        director->setFrameSize(engine::Size(480, 800));
        engine::AudioEngine::getInstance()->setBackend(std::make_unique<engine::SilentAudioBackend>());

        const auto start = std::chrono::steady_clock::now();
        auto app = std::make_unique<AppDelegate>();
        if (!app->applicationDidFinishLaunching() || app->getMainScene() == nullptr) {
            state.SkipWithError("the application did not start");
            break;
        }
        int count = 0;
        while (app->getMainScene()->GetStoryStep() != STORY_RUNNING && count < 100000) {
            director->mainLoop(1.0f / 60.0f);
            ++count;
        }
        const auto end = std::chrono::steady_clock::now();
        frames = count;
        milliseconds = std::chrono::duration<double, std::milli>(end - start).count();

        app.reset();
        engine::Director::destroyInstance();
        PackManager()->close();
        DataBaseSystem()->Release();
        DBManager()->Reset();
        engine::AudioEngine::getInstance()->setBackend(nullptr);
        engine::UserDefault::destroyInstance();
        engine::FileUtils::destroyInstance();
    }
    std::filesystem::remove_all(writable);
    state.counters["frames"] = frames;
    state.counters["ms"] = milliseconds;
}

// One start-up per process: the effect pools and registries are built once, as on a phone.
BENCHMARK(StartUpToNormalRunning)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
