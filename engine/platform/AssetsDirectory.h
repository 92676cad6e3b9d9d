// AssetsDirectory: the packaged assets, a folder on disk set by the host. Assets are named relative to its
// root ("data.qv", "data/x.png"); names that are absolute or climb out with ".." are refused.
#pragma once

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>

namespace engine {

// One open asset; made by AssetsDirectory::open and given back to AssetsDirectory::close.
class Asset {
public:
    // Any regular file of the file system, opened the same way; null when it is missing or cannot be read.
    static Asset* openFile(const std::string& path);
    ~Asset();
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;

    long getLength() const { return _length; }
    // Reads up to count bytes from the current position; the number read, 0 at the end, -1 on error.
    int read(void* buffer, std::size_t count);

private:
    friend class AssetsDirectory;
    Asset(std::FILE* file, long length) : _file(file), _length(length) {}
    std::FILE* _file;
    long _length;
};

class AssetsDirectory {
public:
    static AssetsDirectory& getInstance();

    // The folder holding the assets; a relative folder is taken from the current directory. Empty: no assets.
    void setRoot(const std::string& root);
    std::string getRoot() const;

    // Null when the name is refused, missing or not a regular file.
    Asset* open(const std::string& name) const;
    static void close(Asset* asset);
    bool exists(const std::string& name) const;
    bool isDirectory(const std::string& name) const;

    // The name with "." parts and repeated '/' removed ("" is the root itself); nothing when it is absolute
    // or holds "..".
    static std::optional<std::string> normalize(const std::string& name);

    // The file-system path of a name, or empty (with a log line for refused names): for a reader that opens the
    // file itself, such as a pack read where it lies.
    std::string locate(const std::string& name) const;

private:
    AssetsDirectory() = default;
    std::string _root;
};

} // namespace engine
