// --stats FILE: what a long run costs, for the soak and playthrough scripts. Once a second of wall time (and after
// the first frame and at the end) one CSV line goes to the file:
//   seconds,frame,rss_kb,objects_live,objects_pooled,effects_live,effects_pooled,batches
// (wall seconds since the first frame, frames run, VmRSS, the object manager's registered and pooled objects, the
// effect manager's issued and idle effects, draw batches of the last frame), after a header line of those names.
// When the run ends one line goes to stdout:
//   stats: frames F, frame ms median M worst W, peak rss MB P, batches median B
// Frame times are the Director's whole frame with its drawing. A frame costs two clock reads and two histogram
// bumps: nothing is allocated per frame, however long the run.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace engine {
struct RenderStats;
}

namespace host {

class RunStats {
public:
    RunStats() = default;
    ~RunStats();
    RunStats(const RunStats&) = delete;
    RunStats& operator=(const RunStats&) = delete;

    // Creates the file and writes the header; false, with nothing written, when it cannot be created.
    bool open(const std::string& path);
    bool isOpen() const { return _file != nullptr; }

    // One frame done: how long it took and what the renderer drew; now is the wall clock in seconds.
    void addFrame(double frameMilliseconds, const engine::RenderStats& drawn, double now);
    // Writes the last CSV line and prints the summary line; false when the file could not be written.
    bool finish(double now);

    // VmRSS and VmHWM of this process in kB from /proc/self/status, 0 when it cannot be read.
    static long residentKilobytes();
    static long peakResidentKilobytes();
    // The summary line without its newline.
    std::string summary() const;

    // Frame times are kept in bins of this many milliseconds up to the last bin, which holds every longer frame.
    static constexpr double kFrameBinMs = 0.01;
    static constexpr std::size_t kFrameBins = 100000;
    static constexpr std::size_t kBatchBins = 8192;

private:
    void writeLine(double now);
    // The index of the bin that holds the middle frame.
    static std::size_t medianBin(const std::vector<std::uint32_t>& bins, long count);

    std::FILE* _file = nullptr;
    bool _writeFailed = false;
    double _start = -1;
    long _nextSecond = 1;
    long _frames = 0;
    double _worstMs = 0;
    std::size_t _lastBatches = 0;
    std::vector<std::uint32_t> _frameBins;
    std::vector<std::uint32_t> _batchBins;
};

} // namespace host
