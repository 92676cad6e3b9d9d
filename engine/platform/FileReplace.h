// Replacing a whole file so that a kill at any moment leaves either the old file or the whole new one: the new
// bytes go to a temporary file beside it, which is then renamed over it. Each writer (a process and one of its
// threads) has a temporary name of its own, so two writers of the same file never write into or rename away
// each other's temporary file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The temporary file through which the calling writer replaces path: path + ".tmp-" + process id + "-" + a
// number of the calling thread.
std::string temporaryPathFor(const std::string& path);

// True when name (a file name without its folder) is such a temporary file.
bool isReplaceTemporary(std::string_view name);

enum class ReplaceResult {
    Replaced,
    // The temporary file could not be created; path is untouched.
    NotOpened,
    // Writing, closing or renaming failed; the temporary file is removed and path untouched.
    NotWritten,
};

// Writes bytes to the writer's temporary file and renames it over path. A failure is logged with its reason.
ReplaceResult replaceFile(const std::string& path, std::string_view bytes);

// Removes the temporary files left in folder (not below it) by writers killed in the middle of a write. Only a
// process that holds the folder (FolderLock) may call it: any other writer's temporary file there is dead.
void removeLeftTemporaries(const std::string& folder);

} // namespace engine
