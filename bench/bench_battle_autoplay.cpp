// Whole battle frames of the game as it runs: the game started in this process on the built default data, a
// mission entered as mission selection enters it and flown by the pilot, each frame the Director's main loop
// with its drawing (the main scene, the battle, its objects and effects, the HUD), drawn by the null renderer and
// by SDL's offscreen frame. Reported per mission and renderer, over the steady battle frames (the battle running
// and not paused, after its first seconds): median and worst frame time, mean processor time, heap allocations
// per frame (with how many frames allocated at all and the most in one frame), median and most draw batches, and
// the objects and effects live on average. The pilot's own work (reading the screen, its finger) is timed and
// counted apart and left out of the game's figures.
//
// As the mission scripts do, mission 1 is first played from a fresh install (prologue, daily reward, the
// tutorial's battle, paused while the guide talks); every measured battle then starts from a copy of the record
// that run left, where the tutorial is done and no guide holds the battle.
#include "AllocationCounter.h"
#include "GameInProcess.h"

#include "ObjectEx/QVObjectManager.h"
#include "Particle/QVEffectManager.h"
#include "Scene/GameScene.h"

#include "host/MissionEntry.h"
#include "host/Pilot.h"

#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using bench::GameInProcess;
using bench::GameRenderer;
using Clock = std::chrono::steady_clock;

constexpr unsigned kSeed = 1;
// The start countdown (3 s) and the first wave's arrival: pools are filled and the first objects set up.
constexpr long kWarmUpFrames = 300;
// A battle the pilot neither wins nor loses in six minutes is cut there.
constexpr long kLongestBattle = 21600;
// Start-up, the daily reward and going into the battle.
constexpr long kLongestWayIn = 20000;
// The heaviest battle by the survey below (EveryMissionOnce): mission 12, the last of the default data's twelve.
// Over four survey runs it was each time among the costliest in processor time per frame, with the most heap
// allocations per frame (about 4.4, against 1.3 in mission 1), the most effects live (about 5, against 3) and
// about 100 objects live (against 60): its waves send the most enemies at once, whose spawns read their scripts
// and whose kills play effects and drop crystals. Now and then a single run of another mission (5, 6, 7) cost
// more, when the pilot let a crowd of 190 to 260 objects pile up; that did not happen again in the next run.
constexpr int kHeaviestMission = 12;

constexpr const char* kPilotKey = "bench::pilot";
// Missions of the default data set (its parameter row 35).
constexpr int kMissions = 12;

const fs::path kWork = fs::temp_directory_path() / "qv_bench_battle_autoplay";

double milliseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// This thread's processor time: on a loaded machine it tells the work of a frame apart from the waits for a core.
double threadCpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1.0e6;
}

// What the steady frames of one battle cost.
struct BattleFigures {
    long frames = 0;
    double medianMs = 0;
    double meanMs = 0;
    // Processor time of the frames.
    double meanCpuMs = 0;
    double worstMs = 0;
    double allocationsPerFrame = 0;
    long allocatingFrames = 0;
    long mostAllocations = 0;
    long medianBatches = 0;
    long mostBatches = 0;
    double pilotMsPerFrame = 0;
    // Objects in the object manager's registries and effects issued, on average over the frames.
    double meanObjects = 0;
    double meanEffects = 0;
};

template <class T>
T medianOf(std::vector<T> values)
{
    if (values.empty()) {
        return T();
    }
    auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// The pilot stepped once a frame, as --autoplay schedules it, with its own time and allocations kept apart.
class TimedPilot {
public:
    explicit TimedPilot(AppDelegate& game) : _pilot(std::make_shared<host::Pilot>(game, kSeed, false))
    {
        std::shared_ptr<host::Pilot> pilot = _pilot;
        engine::Director::getInstance()->getScheduler()->schedule(
            [this, pilot](float dt) {
                const std::size_t allocationsBefore = bench::heapAllocations();
                const double cpuStart = threadCpuMilliseconds();
                const Clock::time_point start = Clock::now();
                pilot->step(dt);
                _time += Clock::now() - start;
                _cpuMs += threadCpuMilliseconds() - cpuStart;
                _allocations += bench::heapAllocations() - allocationsBefore;
            },
            this, kPilotKey, 0.0f, false);
    }
    ~TimedPilot() { engine::Director::getInstance()->getScheduler()->unschedule(kPilotKey, this); }
    TimedPilot(const TimedPilot&) = delete;
    TimedPilot& operator=(const TimedPilot&) = delete;
    // Time and allocations since the last take.
    Clock::duration takeTime() { return std::exchange(_time, Clock::duration::zero()); }
    std::size_t takeAllocations() { return std::exchange(_allocations, 0); }
    double takeCpuMilliseconds() { return std::exchange(_cpuMs, 0.0); }

private:
    std::shared_ptr<host::Pilot> _pilot;
    Clock::duration _time = Clock::duration::zero();
    double _cpuMs = 0;
    std::size_t _allocations = 0;
};

// The record after the tutorial's battle, made once per process.
bool makeBaseRecord()
{
    static const bool made = [] {
        const fs::path base = kWork / "base";
        fs::remove_all(base);
        GameInProcess game(base, GameRenderer::Null);
        if (!game.started() || !game.toNormalRunning()) {
            return false;
        }
        host::scheduleMissionEntry(game.app(), 1, false, 0, true);
        TimedPilot pilot(game.app());
        bool entered = false;
        game.framesUntil(
            [&] {
                entered = entered || game.main()->GetGameScene() != nullptr;
                return entered && game.main()->GetGameScene() == nullptr;
            },
            kLongestWayIn + kLongestBattle);
        // The hangar again, and its record saved.
        game.framesUntil([] { return false; }, 120);
        return entered;
    }();
    return made;
}

// One battle of the mission (its boss mode for boss) from a copy of the base record, flown by the pilot.
bool playBattle(int mission, GameRenderer renderer, BattleFigures& figures, bool boss = false)
{
    const fs::path writable = kWork / "run";
    fs::remove_all(writable);
    fs::copy(kWork / "base", writable, fs::copy_options::recursive);
    GameInProcess game(writable, renderer);
    if (!game.started() || !game.toNormalRunning()) {
        return false;
    }
    host::scheduleMissionEntry(game.app(), mission, boss, 0, true);
    TimedPilot pilot(game.app());
    game.framesUntil([&] { return game.main()->GetGameScene() != nullptr; }, kLongestWayIn);
    if (game.main()->GetGameScene() == nullptr) {
        return false;
    }

    std::vector<double> frameMs;
    std::vector<long> batches;
    frameMs.reserve(std::size_t(kLongestBattle));
    batches.reserve(std::size_t(kLongestBattle));
    double totalMs = 0;
    double totalCpuMs = 0;
    std::size_t totalAllocations = 0;
    Clock::duration pilotTime = Clock::duration::zero();
    double liveObjects = 0;
    double liveEffects = 0;
    for (long frame = 0; frame < kLongestBattle; ++frame) {
        GameScene* battle = game.main()->GetGameScene();
        if (battle == nullptr) {
            break;
        }
        const bool steady = frame >= kWarmUpFrames && !battle->IsPause();
        const std::size_t allocationsBefore = bench::heapAllocations();
        const double cpuStart = threadCpuMilliseconds();
        const Clock::time_point start = Clock::now();
        game.frame();
        const Clock::duration spent = Clock::now() - start;
        const double cpuSpent = threadCpuMilliseconds() - cpuStart;
        const std::size_t allocations = bench::heapAllocations() - allocationsBefore;
        const Clock::duration pilotSpent = pilot.takeTime();
        const std::size_t pilotAllocations = pilot.takeAllocations();
        const double pilotCpuMs = pilot.takeCpuMilliseconds();
        // A frame that left the battle is the hangar's, not the battle's.
        if (!steady || game.main()->GetGameScene() == nullptr) {
            continue;
        }
        const double ms = milliseconds(spent - pilotSpent);
        const long gameAllocations = long(allocations - pilotAllocations);
        frameMs.push_back(ms);
        totalMs += ms;
        totalCpuMs += cpuSpent - pilotCpuMs;
        pilotTime += pilotSpent;
        totalAllocations += std::size_t(gameAllocations);
        figures.allocatingFrames += gameAllocations > 0 ? 1 : 0;
        figures.mostAllocations = std::max(figures.mostAllocations, gameAllocations);
        batches.push_back(long(game.renderer().lastFrameStats().batches));
        liveObjects += double(ObjectManager()->GetLiveCount());
        liveEffects += double(EffectManager()->GetLiveEffectCount());
        figures.mostBatches = std::max(figures.mostBatches, batches.back());
    }
    figures.frames = long(frameMs.size());
    if (figures.frames == 0) {
        return false;
    }
    figures.medianMs = medianOf(frameMs);
    figures.meanMs = totalMs / double(figures.frames);
    figures.meanCpuMs = totalCpuMs / double(figures.frames);
    figures.worstMs = *std::max_element(frameMs.begin(), frameMs.end());
    figures.allocationsPerFrame = double(totalAllocations) / double(figures.frames);
    figures.medianBatches = medianOf(batches);
    figures.pilotMsPerFrame = milliseconds(pilotTime) / double(figures.frames);
    figures.meanObjects = liveObjects / double(figures.frames);
    figures.meanEffects = liveEffects / double(figures.frames);
    return true;
}

void report(benchmark::State& state, const BattleFigures& figures)
{
    state.counters["frames"] = double(figures.frames);
    state.counters["median_ms"] = figures.medianMs;
    state.counters["worst_ms"] = figures.worstMs;
    state.counters["mean_cpu_ms"] = figures.meanCpuMs;
    state.counters["allocs_per_frame"] = figures.allocationsPerFrame;
    state.counters["allocating_frames"] = double(figures.allocatingFrames);
    state.counters["most_allocs"] = double(figures.mostAllocations);
    state.counters["median_batches"] = double(figures.medianBatches);
    state.counters["most_batches"] = double(figures.mostBatches);
    state.counters["pilot_ms"] = figures.pilotMsPerFrame;
    state.counters["mean_objects"] = figures.meanObjects;
    state.counters["mean_effects"] = figures.meanEffects;
}

void BattleFrames(benchmark::State& state)
{
    const int mission = int(state.range(0));
    const GameRenderer renderer = state.range(1) != 0 ? GameRenderer::Sdl : GameRenderer::Null;
    state.SetLabel("mission " + std::to_string(mission) +
                   (renderer == GameRenderer::Sdl ? ", sdl offscreen" : ", null renderer"));
    engine::setLogSink([](const std::string&) {});
    BattleFigures figures;
    for (auto _ : state) {
        if (!makeBaseRecord()) {
            state.SkipWithError("the tutorial's battle could not be played");
            break;
        }
        if (!playBattle(mission, renderer, figures)) {
            state.SkipWithError("no battle frames (no offscreen frame here, or the battle never started)");
            break;
        }
    }
    engine::setLogSink({});
    report(state, figures);
}

BENCHMARK(BattleFrames)
    ->ArgsProduct({{1, kHeaviestMission}, {0, 1}})
    ->ArgNames({"mission", "sdl"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Every mission's battle once with the null renderer, normal and boss mode, one line each: frame times, processor
// time, heap allocations (per steady frame, and the most in one frame), batches and the objects and effects live on
// average; the heaviest by processor time per frame, which a machine shared with other work disturbs less than the
// frame times of these sub-millisecond frames.
void EveryMissionOnce(benchmark::State& state)
{
    engine::setLogSink([](const std::string&) {});
    for (auto _ : state) {
        if (!makeBaseRecord()) {
            state.SkipWithError("the tutorial's battle could not be played");
            break;
        }
        int heaviest = 0;
        double heaviestCpuMs = 0;
        double worstMs = 0;
        double mostAllocationsPerFrame = 0;
        long mostAllocations = 0;
        for (int mission = 1; mission <= kMissions; ++mission) {
            for (bool boss : {false, true}) {
                const char* mode = boss ? "boss" : "normal";
                BattleFigures figures;
                if (!playBattle(mission, GameRenderer::Null, figures, boss)) {
                    std::printf("mission %2d %-6s: no battle frames\n", mission, mode);
                    continue;
                }
                std::printf("mission %2d %-6s: %5ld frames, mean %.3f ms (processor %.3f ms), median %.3f ms, worst "
                            "%.2f ms, %.2f allocs/frame, most allocs in a frame %ld, median batches %ld, objects "
                            "%.0f, effects %.1f\n",
                            mission, mode, figures.frames, figures.meanMs, figures.meanCpuMs, figures.medianMs,
                            figures.worstMs, figures.allocationsPerFrame, figures.mostAllocations,
                            figures.medianBatches, figures.meanObjects, figures.meanEffects);
                if (figures.meanCpuMs > heaviestCpuMs) {
                    heaviestCpuMs = figures.meanCpuMs;
                    heaviest = mission;
                }
                worstMs = std::max(worstMs, figures.worstMs);
                mostAllocationsPerFrame = std::max(mostAllocationsPerFrame, figures.allocationsPerFrame);
                mostAllocations = std::max(mostAllocations, figures.mostAllocations);
            }
        }
        state.counters["heaviest_mission"] = heaviest;
        state.counters["heaviest_cpu_ms"] = heaviestCpuMs;
        state.counters["worst_ms"] = worstMs;
        state.counters["most_allocs_per_frame"] = mostAllocationsPerFrame;
        state.counters["most_allocs"] = double(mostAllocations);
    }
    engine::setLogSink({});
}

BENCHMARK(EveryMissionOnce)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
