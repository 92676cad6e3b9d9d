/*
 * Reads the system clock in milliseconds unless a pinned value is set; the value is atomic, so one
 * thread may pin while others read.
 */
#include "engine/base/Clock.h"

#include <atomic>
#include <chrono>

namespace engine {
namespace {
// Stands for "not pinned", so this one value cannot itself be pinned.
constexpr int64_t kUnpinned = INT64_MIN;
std::atomic<int64_t> g_fixed{kUnpinned};
} // namespace

int64_t Clock::nowMilliseconds()
{
    int64_t fixed = g_fixed.load();
    if (fixed != kUnpinned) {
        return fixed;
    }
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void Clock::setFixedMilliseconds(std::optional<int64_t> value)
{
    g_fixed.store(value ? *value : kUnpinned);
}

} // namespace engine
