/*
 * Saves the SIGXFSZ action and the file-size limits, then lowers only the soft limit; the
 * destructor restores the limit first, while the signal is still ignored.
 */
#include "support/FileSizeLimit.h"

namespace testing_support {

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &_previousAction);
    getrlimit(RLIMIT_FSIZE, &_previous);
    rlimit limited = _previous;
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
}

FileSizeLimit::~FileSizeLimit()
{
    setrlimit(RLIMIT_FSIZE, &_previous);
    sigaction(SIGXFSZ, &_previousAction, nullptr);
}

} // namespace testing_support
