/*
 * Collects functions from any thread in _pending and runs them in batches on the thread that calls
 * runAll. The mutex guards _pending; _running belongs to the runAll caller alone, so a posted
 * function must not call runAll itself.
 */
#include "engine/base/MainThreadQueue.h"

#include <atomic>
#include <thread>

namespace engine {

namespace {

std::atomic<std::thread::id>& mainThreadId()
{
    static std::atomic<std::thread::id> id{};
    return id;
}

} // namespace

MainThreadQueue::MainThreadQueue()
{
    _pending.reserve(16);
    _running.reserve(16);
}

MainThreadQueue& MainThreadQueue::getInstance()
{
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::post(std::function<void()> function)
{
    if (!function) {
        return;
    }
    std::lock_guard<std::mutex> lock(_mutex);
    _pending.push_back(std::move(function));
}

void MainThreadQueue::runAll()
{
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (_pending.empty()) {
            return;
        }
        // _running is empty here, so the swap takes the whole batch and leaves _pending an empty
        // vector that keeps its capacity.
        _running.swap(_pending);
    }
    // Run outside the lock: a function may post again (it then waits for the next frame).
    for (auto& function : _running) {
        function();
    }
    _running.clear();
}

std::size_t MainThreadQueue::pendingCount() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _pending.size();
}

void MainThreadQueue::clear()
{
    std::lock_guard<std::mutex> lock(_mutex);
    // Drops only what has not been picked up; a batch already being run is untouched.
    _pending.clear();
}

bool isMainThread()
{
    return mainThreadId().load() == std::this_thread::get_id();
}

void markMainThread()
{
    mainThreadId().store(std::this_thread::get_id());
}

void markMainThreadIfUnset()
{
    // A default-constructed id means no thread. The exchange succeeds only while that is stored,
    // so the first caller wins and later calls change nothing.
    std::thread::id none{};
    mainThreadId().compare_exchange_strong(none, std::this_thread::get_id());
}

} // namespace engine
