// A folder held by one process at a time: an advisory lock on the folder itself, kept for the lock object's life
// and let go by the system when the process ends, however it ends. Folders that cannot be written are held too.
#pragma once

#include <string>

namespace engine {

class FolderLock {
public:
    enum class State {
        Held,
        // Another process holds the folder.
        InUse,
        // The folder cannot be opened or its file system takes no locks; nothing is held.
        Unavailable,
    };

    FolderLock() = default;
    // Tries once, without waiting.
    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    State state() const { return _state; }
    // Why the folder is not held; empty when it is.
    const std::string& reason() const { return _reason; }

private:
    void release();

    int _fd = -1;
    State _state = State::Unavailable;
    std::string _reason;
};

} // namespace engine
