// Program start to the hangar shown (normal running: the loading screen gone, the hangar under the daily reward)
// on the default data set, for a fresh install (empty writable folder: the prologue plays first) and for a
// returning player (the folder a first start left), drawn by the null renderer and by SDL's offscreen frame.
// The clock starts before the renderer and the text rasteriser are made, as the program's own set-up does, and
// stops at the first frame of normal running; loading the program and its libraries is not part of it.
//
// Two figures, because the prologue and the loading screen pace themselves by frame time while the loading
// thread works in wall time: paced_s, the seconds to the hangar with frames at 60 a second as on a phone (what a
// player waits), and ms, the milliseconds when the frames run back to back (what the start-up costs in work; its
// frame count then says how long the frames waited for the loading thread).
#include "GameInProcess.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

using bench::GameInProcess;
using bench::GameRenderer;
using Clock = std::chrono::steady_clock;

constexpr long kLongestStart = 100000;

struct StartFigures {
    long frames = 0;
    double milliseconds = 0;
};

// One start from the writable folder as it is; false when it does not reach the hangar.
bool startToTheHangar(const std::filesystem::path& writable, GameRenderer renderer, bool paced, StartFigures& figures)
{
    const Clock::time_point start = Clock::now();
    GameInProcess game(writable, renderer);
    if (!game.started()) {
        return false;
    }
    const auto step = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60.0));
    Clock::time_point next = Clock::now();
    long frames = 0;
    while (game.main()->GetStoryStep() != STORY_RUNNING && frames < kLongestStart) {
        game.frame();
        ++frames;
        if (paced) {
            next += step;
            std::this_thread::sleep_until(next);
        }
    }
    figures.frames = frames;
    figures.milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    return game.main()->GetStoryStep() == STORY_RUNNING;
}

void StartUpToTheHangar(benchmark::State& state)
{
    const bool returning = state.range(0) != 0;
    const auto renderer = state.range(1) != 0 ? GameRenderer::Sdl : GameRenderer::Null;
    state.SetLabel(std::string(returning ? "returning player" : "fresh install") +
                   (renderer == GameRenderer::Sdl ? ", sdl offscreen" : ", null renderer"));
    const std::filesystem::path writable = std::filesystem::temp_directory_path() / "qv_bench_startup";
    engine::setLogSink([](const std::string&) {});
    StartFigures backToBack;
    StartFigures paced;
    for (auto _ : state) {
        bool reached = true;
        for (StartFigures* figures : {&backToBack, &paced}) {
            std::filesystem::remove_all(writable);
            StartFigures first;
            reached = reached && (!returning || startToTheHangar(writable, renderer, false, first)) &&
                      startToTheHangar(writable, renderer, figures == &paced, *figures);
        }
        if (!reached) {
            state.SkipWithError(renderer == GameRenderer::Sdl ? "no offscreen frame here, or no hangar"
                                                              : "the game did not reach the hangar");
            break;
        }
    }
    std::filesystem::remove_all(writable);
    engine::setLogSink({});
    state.counters["paced_s"] = paced.milliseconds / 1000.0;
    state.counters["paced_frames"] = double(paced.frames);
    state.counters["ms"] = backToBack.milliseconds;
    state.counters["frames"] = double(backToBack.frames);
}

// One start-up per run and figure: the effect pools and registries are built once, as on a phone.
BENCHMARK(StartUpToTheHangar)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"returning", "sdl"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
