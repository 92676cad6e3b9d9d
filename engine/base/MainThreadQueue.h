// The queue of functions that other threads hand to the main thread; the Director runs them once a frame.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    static MainThreadQueue& getInstance();

    // Safe from any thread.
    void post(std::function<void()> function);
    // Runs what was posted before the call, in posting order; functions posted meanwhile wait for the next call.
    void runAll();
    std::size_t pendingCount() const;
    // Drops everything queued (tests and shutdown).
    void clear();

private:
    MainThreadQueue();
    mutable std::mutex _mutex;
    std::vector<std::function<void()>> _pending;
    std::vector<std::function<void()>> _running;
};

// The main thread is the one that first called Director::getInstance, unless markMainThread named another.
bool isMainThread();
void markMainThread();
// Marks the calling thread unless a main thread is already known (the Director's first getInstance).
void markMainThreadIfUnset();

} // namespace engine
