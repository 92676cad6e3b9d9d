/*
 * Replaces a file by writing its new bytes to a temporary file in the same folder and renaming
 * that over the old one, and clears away the temporaries of writers that died before their rename.
 * Both halves rest on one naming scheme: temporaryPathFor builds the names and isReplaceTemporary
 * recognises them, so a change to one needs the same change in the other.
 */
#include "engine/platform/FileReplace.h"

#include "engine/base/Log.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace engine {

namespace {

constexpr const char* kTag = "files";
constexpr std::string_view kMarker = ".tmp-";

std::atomic<unsigned> s_threadCount{0};

// Numbered from 1 at a thread's first call and kept for its life; the atomic increment gives two
// threads different numbers.
unsigned threadNumber()
{
    thread_local const unsigned number = ++s_threadCount;
    return number;
}

bool allDigits(std::string_view text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        // write may take fewer bytes than asked, so the loop carries on with the rest; a signal
        // that arrives before any byte is taken only repeats the call.
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

std::string temporaryPathFor(const std::string& path)
{
    return path + std::string(kMarker) + std::to_string(::getpid()) + "-" + std::to_string(threadNumber());
}

bool isReplaceTemporary(std::string_view name)
{
    // The last marker counts. "save.dat.tmp-412-2" leaves "412-2", split at the dash into two
    // numbers; "save.dat.tmp-412" has no dash and ".tmp-412-2" no file name before the marker, so
    // neither matches.
    const std::size_t marker = name.rfind(kMarker);
    if (marker == std::string_view::npos || marker == 0) {
        return false;
    }
    const std::string_view numbers = name.substr(marker + kMarker.size());
    const std::size_t dash = numbers.find('-');
    return dash != std::string_view::npos && allDigits(numbers.substr(0, dash)) && allDigits(numbers.substr(dash + 1));
}

ReplaceResult replaceFile(const std::string& path, std::string_view bytes)
{
    const std::string temporary = temporaryPathFor(path);
    // Truncated when a killed writer that had this process id left one; never shared with a live writer.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) {
        logTagged(kTag, "cannot create %s: %s", temporary.c_str(), std::strerror(errno));
        return ReplaceResult::NotOpened;
    }
    const bool written = writeAll(fd, bytes);
    // Kept because close may overwrite errno before the log line reads it.
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        logTagged(kTag, "cannot write %s: %s", temporary.c_str(), std::strerror(written ? errno : writeError));
    } else if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        logTagged(kTag, "cannot rename %s to %s: %s", temporary.c_str(), path.c_str(), std::strerror(errno));
    } else {
        return ReplaceResult::Replaced;
    }
    std::remove(temporary.c_str());
    return ReplaceResult::NotWritten;
}

void removeLeftTemporaries(const std::string& folder)
{
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        // Separate from error, so that a file that cannot be removed does not end the walk over
        // the folder.
        std::error_code fileError;
        if (isReplaceTemporary(name) && entry->symlink_status(fileError).type() == std::filesystem::file_type::regular &&
            std::filesystem::remove(entry->path(), fileError)) {
            logTagged(kTag, "removed %s, left by a writer that was stopped in the middle of a write", name.c_str());
        }
    }
}

} // namespace engine
