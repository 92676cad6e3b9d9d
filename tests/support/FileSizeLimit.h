// While it lives, no file of this process grows past the given number of bytes: a write beyond it fails as it does
// on a full disk (EFBIG in place of ENOSPC), from every thread, root or not. The signal such a write raises is
// ignored meanwhile, so the write only fails.
#pragma once

#include <sys/resource.h>

#include <csignal>

namespace testing_support {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit _previous{};
    struct sigaction _previousAction {};
};

} // namespace testing_support
