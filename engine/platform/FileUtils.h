// FileUtils: search paths, the writable path, resolution of names to full paths and the whole-file reads.
//
// Resolution: an absolute name stays as it is; otherwise each search path is tried in order, then the bare
// name. A relative search path lives inside the assets directory (the packaged assets), an absolute one on
// the file system. A name found in the assets directory resolves to a relative path ("data/x.png"), exactly
// as a packaged asset does on a phone, so a reading rule can tell packaged names from files on disk by the
// first character. A name found nowhere comes back as given.
//
// The reads are virtual: the game installs its own subclass with setDelegate to read through its own rule.
// Overriding getData and getFileData covers all three reads.
#pragma once

#include "engine/platform/Data.h"

#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils* getInstance();
    // Installs a replacement (taking ownership) that inherits the current search paths and writable path.
    // Null puts a plain instance back.
    static void setDelegate(FileUtils* delegate);
    // Deletes the instance; the next getInstance makes a fresh one. For tests and shutdown.
    static void destroyInstance();

    FileUtils();
    virtual ~FileUtils();
    FileUtils(const FileUtils&) = delete;
    FileUtils& operator=(const FileUtils&) = delete;

    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    std::vector<std::string> getSearchPaths() const;

    // Always absolute and ending in '/'; the host sets it (a relative path is taken from the current
    // directory, a trailing '/' is added when missing).
    std::string getWritablePath() const;
    void setWritablePath(const std::string& path);

    std::string fullPathForFilename(const std::string& filename) const;
    // Forgets the cached name resolutions (search path changes do this by themselves).
    void purgeCachedEntries();

    // A regular file, found by the rules of fullPathForFilename.
    bool isFileExist(const std::string& filename) const;
    bool isDirectoryExist(const std::string& dirPath) const;
    static bool isAbsolutePath(const std::string& path);
    // File-system operations on absolute paths. createDirectory makes missing parents too.
    bool createDirectory(const std::string& dirPath) const;
    bool removeFile(const std::string& path) const;
    bool renameFile(const std::string& oldPath, const std::string& newPath) const;

    // The whole file as bytes; empty on failure or for an empty file.
    virtual Data getDataFromFile(const std::string& filename);
    // The whole file as text; empty on failure.
    virtual std::string getStringFromFile(const std::string& filename);
    // The data read behind the two above. A text read carries one NUL after the bytes, not counted in the size.
    virtual Data getData(const std::string& filename, bool forString);
    // The buffer read: a buffer from malloc (the caller frees it) and its size, or null. Every buffer ends
    // with one NUL after the bytes, not counted in size, so text reads ("r", "rt") can be used as C strings;
    // the mode never opens a file for writing. An empty file gives a buffer of size 0. Null for an empty name
    // or no mode.
    virtual unsigned char* getFileData(const std::string& filename, const char* mode, long* size);

    // Building blocks for reading rules: a whole file of the file system and a whole packaged asset, as
    // getFileData returns them (malloc'd, NUL after the bytes), or null.
    static unsigned char* readFileSystemFile(const std::string& path, long* size);
    static unsigned char* readAssetFile(const std::string& assetName, long* size);

private:
    mutable std::mutex _mutex;
    std::vector<std::string> _searchPaths;
    std::string _writablePath;
    mutable std::unordered_map<std::string, std::string> _fullPathCache;
};

} // namespace engine
