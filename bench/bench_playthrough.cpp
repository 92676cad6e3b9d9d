// The figures a player feels over a whole game: the pilot plays a fresh install to the end of its career (the
// game program as a child process, headless, as scripts/playthrough.sh runs it) and the program's --stats summary
// gives the frame-time median and worst and the peak resident memory (aim: under 200 MB). Once with the null
// renderer, which draws nothing, and once drawing offscreen with SDL (GL, or software as QV_RENDERER says).
// A playthrough takes minutes, so each is run once.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

struct Summary {
    long frames = 0;
    double medianMs = 0;
    double worstMs = 0;
    double peakMegabytes = 0;
    int battles = 0;
};

bool runPlaythrough(const std::string& rendererOption, const std::filesystem::path& writable, Summary& summary)
{
    const std::string game = std::string(QV_BINARY_DIR) + "/bin/game";
    const std::string command = "'" + game + "' --headless --assets '" + QV_BINARY_DIR + "/assets' --writable '" +
                                writable.string() + "/' --seed 1 --autoplay --frames 2000000 --stats '" +
                                (writable / "stats.csv").string() + "' " + rendererOption + " 2>/dev/null";
    FILE* out = popen(command.c_str(), "r");
    if (out == nullptr) {
        return false;
    }
    bool summarised = false;
    char line[512];
    while (std::fgets(line, sizeof line, out) != nullptr) {
        const std::string text(line);
        if (text.rfind("mission ", 0) == 0 && text.find(" plane ") != std::string::npos) {
            ++summary.battles;
        }
        summarised = summarised || std::sscanf(line, "stats: frames %ld, frame ms median %lf worst %lf, peak rss MB %lf",
                                               &summary.frames, &summary.medianMs, &summary.worstMs,
                                               &summary.peakMegabytes) == 4;
    }
    return pclose(out) == 0 && summarised;
}

void Playthrough(benchmark::State& state, const char* rendererOption)
{
    const std::filesystem::path writable = std::filesystem::temp_directory_path() / "qv_bench_playthrough";
    Summary summary;
    double wallSeconds = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(writable);
        std::filesystem::create_directories(writable);
        summary = Summary{};
        const auto start = std::chrono::steady_clock::now();
        if (!runPlaythrough(rendererOption, writable, summary)) {
            state.SkipWithError("the playthrough failed or printed no stats line");
            break;
        }
        wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    std::filesystem::remove_all(writable);
    state.counters["frame_ms_median"] = summary.medianMs;
    state.counters["frame_ms_worst"] = summary.worstMs;
    state.counters["peak_rss_MB"] = summary.peakMegabytes;
    state.counters["frames"] = double(summary.frames);
    state.counters["battles"] = summary.battles;
    state.counters["wall_s"] = wallSeconds;
}

BENCHMARK_CAPTURE(Playthrough, null_renderer, "--renderer null")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(Playthrough, sdl_offscreen, "")->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
