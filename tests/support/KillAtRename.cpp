/*
 * Defines the program's rename, which counts down while armed and kills at zero; armed with 2, the
 * first call passes and the second dies. RTLD_NEXT avoids calling itself.
 */
#include "support/KillAtRename.h"

#include <atomic>
#include <csignal>
#include <dlfcn.h>

namespace {

std::atomic<int> renamesUntilTheKill{0};

} // namespace

namespace testing_support {

void killAtRename(int count)
{
    renamesUntilTheKill = count;
}

} // namespace testing_support

extern "C" int rename(const char* from, const char* to)
{
    static const auto realRename = reinterpret_cast<int (*)(const char*, const char*)>(dlsym(RTLD_NEXT, "rename"));
    if (renamesUntilTheKill.load() > 0 && --renamesUntilTheKill == 0) {
        std::raise(SIGKILL);
    }
    return realRename(from, to);
}
