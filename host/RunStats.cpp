/*
 * Gathers the cost of a run in two histograms and a running worst time, and samples memory, object
 * and effect counts into a CSV file. The run goes through open, then addFrame for each frame, then
 * finish; without an open file the last two do nothing. The medians come from the histograms, so
 * memory use does not grow with the number of frames.
 */
#include "host/RunStats.h"

#include "ObjectEx/QVObjectManager.h"
#include "Particle/QVEffectManager.h"

#include "engine/render/Renderer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace host {

namespace {

// The kB figure of one "Name:   1234 kB" line of /proc/self/status.
long statusKilobytes(const char* name)
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) {
        return 0;
    }
    const std::size_t length = std::strlen(name);
    long kilobytes = 0;
    char line[256];
    while (std::fgets(line, sizeof line, status)) {
        // The colon test demands the whole name, so a longer field that merely starts with it is
        // not taken. The strtol call then skips the blanks and stops at the unit.
        if (std::strncmp(line, name, length) == 0 && line[length] == ':') {
            kilobytes = std::strtol(line + length + 1, nullptr, 10);
            break;
        }
    }
    std::fclose(status);
    return kilobytes;
}

} // namespace

RunStats::~RunStats()
{
    // After finish the pointer is null, so this closes only a file whose run was never finished.
    if (_file) {
        std::fclose(_file);
    }
}

bool RunStats::open(const std::string& path)
{
    _file = std::fopen(path.c_str(), "w");
    if (!_file) {
        return false;
    }
    _frameBins.assign(kFrameBins, 0);
    _batchBins.assign(kBatchBins, 0);
    std::fputs("seconds,frame,rss_kb,objects_live,objects_pooled,effects_live,effects_pooled,batches\n", _file);
    return true;
}

void RunStats::addFrame(double frameMilliseconds, const engine::RenderStats& drawn, double now)
{
    if (!_file) {
        return;
    }
    ++_frames;
    _worstMs = std::max(_worstMs, frameMilliseconds);
    _lastBatches = drawn.batches;
    // A frame of 16.675 ms gives 1667.5 and lands in bin 1667. The limit is tested while the value
    // is still a double, so a huge time is never converted to an index.
    const double bin = std::max(frameMilliseconds, 0.0) / kFrameBinMs;
    ++_frameBins[bin < double(kFrameBins - 1) ? std::size_t(bin) : kFrameBins - 1];
    ++_batchBins[std::min(drawn.batches, kBatchBins - 1)];
    if (_start < 0) {
        _start = now;
        writeLine(now);
    } else if (now - _start >= double(_nextSecond)) {
        writeLine(now);
        // Counting from the time elapsed, not from the previous mark, makes a long stall cost one
        // line: a frame ending at 3.7 s sets the next mark to 4.
        _nextSecond = long(now - _start) + 1;
    }
}

bool RunStats::finish(double now)
{
    if (!_file) {
        return true;
    }
    if (_frames > 0) {
        writeLine(now);
    }
    // The close comes first in the expression so that it runs even after an earlier write failed.
    _writeFailed = std::fclose(_file) != 0 || _writeFailed;
    _file = nullptr;
    std::printf("%s\n", summary().c_str());
    std::fflush(stdout);
    return !_writeFailed;
}

void RunStats::writeLine(double now)
{
    QVObjectManager* objects = ObjectManager();
    QVEffectManager* effects = EffectManager();
    const int written =
        std::fprintf(_file, "%.3f,%ld,%ld,%d,%d,%d,%d,%zu\n", _start < 0 ? 0.0 : now - _start, _frames,
                     residentKilobytes(), objects->GetLiveCount(), objects->GetPooledCount(),
                     effects->GetLiveEffectCount(), effects->GetPooledEffectCount(), _lastBatches);
    // Flushed every line: a killed or crashed run leaves its figures up to the last second.
    _writeFailed = written < 0 || std::fflush(_file) != 0 || _writeFailed;
}

long RunStats::residentKilobytes()
{
    return statusKilobytes("VmRSS");
}

long RunStats::peakResidentKilobytes()
{
    return statusKilobytes("VmHWM");
}

std::size_t RunStats::medianBin(const std::vector<std::uint32_t>& bins, long count)
{
    // The lower middle frame of an even count.
    long seen = 0;
    // Four frames give 2 and five give 3. Bins are summed upwards until that many frames have been
    // seen.
    const long middle = (count + 1) / 2;
    for (std::size_t i = 0; i < bins.size(); ++i) {
        seen += bins[i];
        if (seen >= middle) {
            return i;
        }
    }
    return 0;
}

std::string RunStats::summary() const
{
    // Half a bin is added to report the middle of the bin: bin 1667 reads as 16.675 ms.
    const double medianMs = _frames > 0 ? (double(medianBin(_frameBins, _frames)) + 0.5) * kFrameBinMs : 0.0;
    const std::size_t medianBatches = _frames > 0 ? medianBin(_batchBins, _frames) : 0;
    char line[200];
    std::snprintf(line, sizeof line, "stats: frames %ld, frame ms median %.2f worst %.2f, peak rss MB %.1f, "
                  "batches median %zu", _frames, medianMs, _worstMs, double(peakResidentKilobytes()) / 1024.0,
                  medianBatches);
    return line;
}

} // namespace host
