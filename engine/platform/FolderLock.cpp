/*
 * Holds an exclusive flock on a folder by keeping a descriptor of it open: the constructor tries
 * once without waiting, and closing the descriptor gives the lock up. Moving hands the descriptor
 * over, so one object at a time owns it.
 */
#include "engine/platform/FolderLock.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

FolderLock::FolderLock(const std::string& folder)
{
    _fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (_fd < 0) {
        _reason = "cannot open " + folder + ": " + std::strerror(errno);
        return;
    }
    int result;
    do {
        // The lock belongs to the open descriptor and not to the process, so a second FolderLock
        // on the same folder within this process ends as InUse too.
        result = ::flock(_fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) {
        _state = State::Held;
        return;
    }
    // Saved first, since building the strings may change errno.
    const int error = errno;
    _state = error == EWOULDBLOCK ? State::InUse : State::Unavailable;
    _reason = error == EWOULDBLOCK ? folder + " is in use by another process"
                                   : "cannot lock " + folder + ": " + std::strerror(error);
    release();
}

FolderLock::~FolderLock()
{
    release();
}

FolderLock::FolderLock(FolderLock&& other) noexcept
    : _fd(std::exchange(other._fd, -1)), _state(std::exchange(other._state, State::Unavailable)),
      _reason(std::move(other._reason))
{
}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept
{
    // Without this test a move onto itself would close the descriptor and lose the lock.
    if (this != &other) {
        release();
        _fd = std::exchange(other._fd, -1);
        _state = std::exchange(other._state, State::Unavailable);
        _reason = std::move(other._reason);
    }
    return *this;
}

void FolderLock::release()
{
    if (_fd >= 0) {
        ::close(_fd);
        _fd = -1;
    }
}

} // namespace engine
