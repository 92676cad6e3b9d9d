/*
 * Moves an unpacked package into the storage folder in two stages, check then move, with a marker
 * file between them. installStagedPackage lists the staged files, checks each against storage,
 * writes the marker and renames the files in. resolveInterruptedInstall reads the state back from
 * disk alone: with a valid marker it runs the same move again for the files still staged, and then
 * it deletes the work folder.
 */
#include "engine/platform/PackageInstall.h"

#include "engine/base/Log.h"

#include <cstdio>
#include <system_error>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTag = "downloader";

// Staged regular files, relative to the staging folder; false when the folder holds anything else.
bool stagedFiles(const fs::path& staging, std::vector<fs::path>& files, std::string& error)
{
    std::error_code fsError;
    // The walk is finished before a file is moved, so renames never change a tree that is being
    // iterated. symlink_status does not follow links, so a staged link is refused even when it
    // points to a regular file. Folders are walked but not listed, so an empty one is not carried
    // over.
    for (fs::recursive_directory_iterator it(staging, fsError), end; !fsError && it != end; it.increment(fsError)) {
        const fs::file_status status = it->symlink_status(fsError);
        if (fsError) {
            break;
        }
        if (fs::is_regular_file(status)) {
            files.push_back(fs::relative(it->path(), staging, fsError));
        } else if (!fs::is_directory(status)) {
            error = "the staged " + it->path().string() + " is not a plain file";
            return false;
        }
    }
    if (fsError) {
        error = "cannot list " + staging.string() + ": " + fsError.message();
        return false;
    }
    return true;
}

// Every folder on the way to the file is a real folder or missing, and the file's own place holds no folder.
bool fitsInStorage(const fs::path& storage, const fs::path& relative, std::string& error)
{
    std::error_code fsError;
    fs::path place = storage;
    for (auto part = relative.begin(); part != relative.end(); ++part) {
        place /= *part;
        const fs::file_status status = fs::symlink_status(place, fsError);
        // Nothing can lie below a missing place, so the rest of the path is free; moveStagedFiles
        // creates the folders.
        if (!fs::exists(status)) {
            return true;
        }
        const bool last = std::next(part) == relative.end();
        // For "img/a.png", "img" must be a real folder, while "a.png" may be an existing file,
        // which the rename replaces. A linked folder would lead the file out of storage.
        if (fs::is_symlink(status) || (last ? fs::is_directory(status) : !fs::is_directory(status))) {
            error = place.string() + " is in the way of the package's " + relative.generic_string();
            return false;
        }
    }
    return true;
}

bool moveStagedFiles(const fs::path& staging, const fs::path& storage, std::string& error)
{
    std::vector<fs::path> files;
    if (!stagedFiles(staging, files, error)) {
        return false;
    }
    // Each rename takes the file out of staging, so a second run after a kill lists only those
    // still to be moved.
    for (const fs::path& relative : files) {
        std::error_code fsError;
        const fs::path target = storage / relative;
        fs::create_directories(target.parent_path(), fsError);
        if (!fsError) {
            fs::rename(staging / relative, target, fsError);
        }
        if (fsError) {
            error = "cannot move " + relative.generic_string() + " into " + storage.string() + ": " + fsError.message();
            return false;
        }
    }
    return true;
}

// The work folder holds a staging folder, an empty marker and nothing else.
bool holdsAMarkedPackage(const PackageWorkFolder& work)
{
    std::error_code fsError;
    const fs::file_status marker = fs::symlink_status(work.marker, fsError);
    if (!fs::is_regular_file(marker) || fs::file_size(work.marker, fsError) != 0 || fsError ||
        !fs::is_directory(fs::symlink_status(work.staging, fsError))) {
        return false;
    }
    // A third entry, such as a fetch folder still in place, makes the package count as unmarked.
    for (fs::directory_iterator it(work.root, fsError), end; !fsError && it != end; it.increment(fsError)) {
        if (it->path() != work.marker && it->path() != work.staging) {
            return false;
        }
    }
    return !fsError;
}

} // namespace

PackageWorkFolder packageWorkFolder(const fs::path& storage, const std::string& archiveName)
{
    // For storage "/data/game" the root is "/data/game.partial". The path must have no trailing
    // slash, or filename() is empty and the root falls inside the storage folder.
    PackageWorkFolder work;
    work.root = storage.parent_path() / (storage.filename().string() + ".partial");
    work.archive = work.root / "fetch" / archiveName;
    work.staging = work.root / "staging";
    work.marker = work.root / "complete";
    return work;
}

bool resolveInterruptedInstall(const fs::path& storage)
{
    const PackageWorkFolder work = packageWorkFolder(storage);
    std::error_code fsError;
    // The link itself is tested, so even a dangling one counts as something left behind, and
    // remove_all then deletes the link and not its target.
    if (!fs::exists(fs::symlink_status(work.root, fsError))) {
        return true;
    }
    if (holdsAMarkedPackage(work)) {
        std::string error;
        if (moveStagedFiles(work.staging, storage, error)) {
            logTagged(kTag, "an interrupted install finished moving into %s", storage.string().c_str());
        } else {
            logTagged(kTag, "an interrupted install into %s cannot be finished: %s", storage.string().c_str(),
                      error.c_str());
        }
    } else {
        logTagged(kTag, "%s held an unfinished download; it is deleted", work.root.string().c_str());
    }
    fs::remove_all(work.root, fsError);
    if (fsError) {
        logTagged(kTag, "cannot delete %s: %s", work.root.string().c_str(), fsError.message().c_str());
        return false;
    }
    return true;
}

bool installStagedPackage(const PackageWorkFolder& work, const fs::path& storage, std::string& error)
{
    std::vector<fs::path> files;
    if (!stagedFiles(work.staging, files, error)) {
        return false;
    }
    // All files are checked before the marker exists, because a marked package is moved in at the
    // next start without this check.
    for (const fs::path& relative : files) {
        if (!fitsInStorage(storage, relative, error)) {
            return false;
        }
    }
    // The marker must be on disk before the first rename: without it, a kill halfway would have
    // the remaining staged files deleted. Opening and closing leaves it empty, as
    // holdsAMarkedPackage demands.
    std::FILE* marker = std::fopen(work.marker.c_str(), "wb");
    if (marker == nullptr || std::fclose(marker) != 0) {
        error = "cannot write " + work.marker.string();
        return false;
    }
    // The work folder stays behind after a success; resolving it later finds no file to move and
    // just deletes it.
    return moveStagedFiles(work.staging, storage, error);
}

} // namespace engine
