/*
 * Sets and reads the calling thread's name through pthreads, and pairs a per-thread flag with an
 * atomic total so that a thread is counted at most once however often it attaches.
 */
#include "engine/platform/ThreadNaming.h"

#include <pthread.h>

#include <atomic>

namespace engine {

namespace {

constexpr std::size_t kMaxNameLength = 15;

std::atomic<int> s_attachedThreads{0};
thread_local bool t_attached = false;

} // namespace

void setCurrentThreadName(const std::string& name)
{
    pthread_setname_np(pthread_self(), name.substr(0, kMaxNameLength).c_str());
}

std::string getCurrentThreadName()
{
    char name[kMaxNameLength + 1] = {};
    if (pthread_getname_np(pthread_self(), name, sizeof name) != 0) {
        return {};
    }
    return name;
}

bool attachCurrentThreadToVM(const std::string& name)
{
    setCurrentThreadName(name);
    // A second attach on the same thread renames it but leaves the count alone, so one detach
    // undoes any number of attaches.
    if (!t_attached) {
        t_attached = true;
        ++s_attachedThreads;
    }
    return true;
}

void detachCurrentThreadFromVM()
{
    if (t_attached) {
        t_attached = false;
        --s_attachedThreads;
    }
}

int attachedThreadCount()
{
    return s_attachedThreads.load();
}

} // namespace engine
