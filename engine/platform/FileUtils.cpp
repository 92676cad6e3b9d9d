/*
 * Turns file names into paths and reads whole files, from either the file system or the packaged
 * assets. A read goes through getData to getFileData, which resolves the name with
 * fullPathForFilename and then picks the source by the first character: '/' means the file system,
 * anything else the assets. Both sources end in readWhole, so their buffers follow the same rules.
 * Search paths, the writable path and the cache of resolved names are guarded by _mutex, while the
 * shared instance has a mutex of its own, which setDelegate takes first.
 */
#include "engine/platform/FileUtils.h"

#include "engine/base/Log.h"
#include "engine/platform/AssetsDirectory.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

namespace engine {

namespace {

// Owned here: setDelegate and destroyInstance delete it, so a pointer from an earlier getInstance
// call is dead after either of them has replaced or removed the instance.
FileUtils* s_instance = nullptr;
std::mutex s_instanceMutex;

std::string withTrailingSlash(std::string path)
{
    if (path.empty() || path.back() != '/') {
        path += '/';
    }
    return path;
}

std::string joinPath(const std::string& directory, const std::string& name)
{
    // Without this test an empty directory would become "/", and "x.png" would turn into the
    // absolute "/x.png". An empty search path therefore stands for the bare name.
    if (directory.empty()) {
        return name;
    }
    return withTrailingSlash(directory) + name;
}

enum class Kind { File, Directory };

bool fileSystemHas(const std::string& path, Kind kind)
{
    std::error_code error;
    // The error_code overloads do not throw; a missing or unreadable path simply counts as not
    // there.
    return kind == Kind::File ? std::filesystem::is_regular_file(path, error)
                              : std::filesystem::is_directory(path, error);
}

bool assetsHave(const std::string& name, Kind kind)
{
    const AssetsDirectory& assets = AssetsDirectory::getInstance();
    return kind == Kind::File ? assets.exists(name) : assets.isDirectory(name);
}

// The first place that holds name: each search path in order, then the bare name. Empty when none does.
std::string locate(const std::vector<std::string>& searchPaths, const std::string& name, Kind kind)
{
    const std::optional<std::string> assetName = AssetsDirectory::normalize(name);
    // A refused name only rules out the assets. The loop below still tries it, as given, under the
    // absolute search paths, so "../x.png" with the search path "/data/app" is looked for as
    // "/data/app/../x.png".
    if (!assetName) {
        logTagged("FileUtils", "\"%s\" climbs out of the assets directory; not looked for there", name.c_str());
    }
    for (const std::string& searchPath : searchPaths) {
        if (FileUtils::isAbsolutePath(searchPath)) {
            const std::string candidate = joinPath(searchPath, name);
            if (fileSystemHas(candidate, kind)) {
                return candidate;
            }
        } else if (assetName) {
            // Normalized again after joining, because the search path may itself contain "..". An
            // empty result is skipped since the caller reads an empty string as "not found". With
            // the search path "res", "data/x.png" is asked for as "res/data/x.png".
            const std::optional<std::string> candidate = AssetsDirectory::normalize(joinPath(searchPath, *assetName));
            if (candidate && !candidate->empty() && assetsHave(*candidate, kind)) {
                return *candidate;
            }
        }
    }
    if (assetName && !assetName->empty() && assetsHave(*assetName, kind)) {
        return *assetName;
    }
    return {};
}

// The whole of an open file, malloc'd with a NUL after the bytes, and closed; null when the file is.
unsigned char* readWhole(Asset* file, long* size)
{
    if (size != nullptr) {
        *size = 0;
    }
    if (file == nullptr) {
        return nullptr;
    }
    const long length = file->getLength();
    auto* buffer = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(length) + 1));
    long got = 0;
    // One read may return fewer bytes than asked, so the loop goes on from got. For a length of
    // 10, reads of 6 and 4 bytes end with got at 10, and the NUL goes to index 10, the extra byte
    // allocated above. A read that returns 0 or less ends the loop, and size then reports the
    // bytes that did arrive.
    while (buffer != nullptr && got < length) {
        const int n = file->read(buffer + got, static_cast<std::size_t>(length - got));
        if (n <= 0) {
            break;
        }
        got += n;
    }
    // Reached even when malloc failed, so the file is closed on each path that had one open.
    AssetsDirectory::close(file);
    if (buffer != nullptr) {
        buffer[got] = 0;
        if (size != nullptr) {
            *size = got;
        }
    }
    return buffer;
}

} // namespace

FileUtils* FileUtils::getInstance()
{
    std::lock_guard lock(s_instanceMutex);
    if (s_instance == nullptr) {
        s_instance = new FileUtils();
    }
    return s_instance;
}

void FileUtils::setDelegate(FileUtils* delegate)
{
    FileUtils* replacement = delegate != nullptr ? delegate : new FileUtils();
    std::lock_guard lock(s_instanceMutex);
    // Installing the current instance again must neither copy nor delete it. When there is no
    // instance yet, the replacement keeps the paths it already has.
    if (s_instance != nullptr && s_instance != replacement) {
        replacement->setSearchPaths(s_instance->getSearchPaths());
        replacement->setWritablePath(s_instance->getWritablePath());
        // The old instance is destroyed while s_instanceMutex is held, and that mutex is not
        // recursive: a subclass destructor that called getInstance would deadlock. The same holds
        // for destroyInstance.
        delete s_instance;
    }
    s_instance = replacement;
}

void FileUtils::destroyInstance()
{
    std::lock_guard lock(s_instanceMutex);
    delete s_instance;
    s_instance = nullptr;
}

FileUtils::FileUtils()
{
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    _writablePath = withTrailingSlash(error ? std::string(".") : current.string());
}

FileUtils::~FileUtils() = default;

void FileUtils::setSearchPaths(const std::vector<std::string>& paths)
{
    std::lock_guard lock(_mutex);
    _searchPaths = paths;
    // Cached results depend on the order of the search paths, so they are dropped under the same
    // lock that changes the list.
    _fullPathCache.clear();
}

void FileUtils::addSearchPath(const std::string& path, bool front)
{
    std::lock_guard lock(_mutex);
    _searchPaths.insert(front ? _searchPaths.begin() : _searchPaths.end(), path);
    _fullPathCache.clear();
}

std::vector<std::string> FileUtils::getSearchPaths() const
{
    std::lock_guard lock(_mutex);
    return _searchPaths;
}

std::string FileUtils::getWritablePath() const
{
    std::lock_guard lock(_mutex);
    return _writablePath;
}

void FileUtils::setWritablePath(const std::string& path)
{
    // Kept absolute: a relative path would be taken for a name inside the assets.
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    std::lock_guard lock(_mutex);
    // Normalizing removes "." and ".." by text alone, without asking the disk: "save/../data" set
    // from "/home/app" is kept as "/home/app/data/".
    _writablePath = withTrailingSlash(error ? path : absolute.lexically_normal().string());
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const
{
    if (filename.empty() || isAbsolutePath(filename)) {
        return filename;
    }
    std::vector<std::string> searchPaths;
    {
        std::lock_guard lock(_mutex);
        const auto cached = _fullPathCache.find(filename);
        if (cached != _fullPathCache.end()) {
            return cached->second;
        }
        // The search runs on a copy, so the lock is not held during file access and other threads
        // can go on using the instance.
        searchPaths = _searchPaths;
    }
    const std::string found = locate(searchPaths, filename, Kind::File);
    // A miss is not cached, so a file that appears later is found by the next call. A hit stays
    // cached until the search paths change or purgeCachedEntries is called.
    if (found.empty()) {
        return filename;
    }
    std::lock_guard lock(_mutex);
    // Another thread may have changed the search paths while the lock was released. A result found
    // with the old list must not enter the cache that was cleared for the new one; it is still
    // returned to this caller.
    if (_searchPaths == searchPaths) {
        _fullPathCache.emplace(filename, found);
    }
    return found;
}

void FileUtils::purgeCachedEntries()
{
    std::lock_guard lock(_mutex);
    _fullPathCache.clear();
}

bool FileUtils::isFileExist(const std::string& filename) const
{
    if (filename.empty()) {
        return false;
    }
    const std::string full = fullPathForFilename(filename);
    // A name found nowhere comes back unchanged, so the resolved path has to be checked once more.
    return isAbsolutePath(full) ? fileSystemHas(full, Kind::File) : assetsHave(full, Kind::File);
}

bool FileUtils::isDirectoryExist(const std::string& dirPath) const
{
    if (dirPath.empty()) {
        return false;
    }
    if (isAbsolutePath(dirPath)) {
        return fileSystemHas(dirPath, Kind::Directory);
    }
    // Bypasses the cache, which holds only names resolved as files.
    return !locate(getSearchPaths(), dirPath, Kind::Directory).empty();
}

bool FileUtils::isAbsolutePath(const std::string& path)
{
    return !path.empty() && path.front() == '/';
}

bool FileUtils::createDirectory(const std::string& dirPath) const
{
    if (!isAbsolutePath(dirPath)) {
        logTagged("FileUtils", "cannot create \"%s\": not an absolute path", dirPath.c_str());
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(dirPath, error);
    // The return value of create_directories is no guide, as it is false for a directory that
    // already exists. Looking for the directory afterwards gives success in both cases.
    if (!fileSystemHas(dirPath, Kind::Directory)) {
        logTagged("FileUtils", "cannot create directory \"%s\": %s", dirPath.c_str(), error.message().c_str());
        return false;
    }
    return true;
}

bool FileUtils::removeFile(const std::string& path) const
{
    if (!isAbsolutePath(path)) {
        logTagged("FileUtils", "cannot remove \"%s\": not an absolute path", path.c_str());
        return false;
    }
    return std::remove(path.c_str()) == 0;
}

bool FileUtils::renameFile(const std::string& oldPath, const std::string& newPath) const
{
    if (!isAbsolutePath(oldPath) || !isAbsolutePath(newPath)) {
        logTagged("FileUtils", "cannot rename \"%s\" to \"%s\": not absolute paths", oldPath.c_str(),
                  newPath.c_str());
        return false;
    }
    return std::rename(oldPath.c_str(), newPath.c_str()) == 0;
}

Data FileUtils::getDataFromFile(const std::string& filename)
{
    return getData(filename, false);
}

std::string FileUtils::getStringFromFile(const std::string& filename)
{
    const Data data = getData(filename, true);
    if (data.isNull()) {
        return {};
    }
    return std::string(reinterpret_cast<const char*>(data.getBytes()), data.getSize());
}

Data FileUtils::getData(const std::string& filename, bool forString)
{
    long size = 0;
    unsigned char* buffer = getFileData(filename, forString ? "rt" : "rb", &size);
    Data data;
    // Data receives the malloc'd buffer itself, without a copy here. An empty file still yields a
    // one-byte buffer, which has to be freed on the other branch; free also accepts the null of a
    // failed read.
    if (buffer != nullptr && size > 0) {
        data.fastSet(buffer, static_cast<std::size_t>(size));
    } else {
        std::free(buffer);
    }
    return data;
}

unsigned char* FileUtils::getFileData(const std::string& filename, const char* mode, long* size)
{
    if (size != nullptr) {
        *size = 0;
    }
    // The mode is only tested for null; text and binary reads return the same bytes.
    if (filename.empty() || mode == nullptr) {
        return nullptr;
    }
    const std::string full = fullPathForFilename(filename);
    unsigned char* buffer = isAbsolutePath(full) ? readFileSystemFile(full, size) : readAssetFile(full, size);
    if (buffer == nullptr) {
        logTagged("FileUtils", "cannot read \"%s\"", filename.c_str());
    }
    return buffer;
}

unsigned char* FileUtils::readFileSystemFile(const std::string& path, long* size)
{
    return readWhole(Asset::openFile(path), size);
}

unsigned char* FileUtils::readAssetFile(const std::string& assetName, long* size)
{
    return readWhole(AssetsDirectory::getInstance().open(assetName), size);
}

} // namespace engine
