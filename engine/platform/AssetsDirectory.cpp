/*
 * Turns asset names into paths under one root folder and reads the files found there through C
 * stdio. Lookups go through locate, which gives an empty path when no root is set or normalize
 * refuses the name, and its callers take an empty path as a miss. setRoot therefore has to run
 * before an asset can be found.
 */
#include "engine/platform/AssetsDirectory.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <system_error>

namespace engine {

Asset::~Asset()
{
    std::fclose(_file);
}

Asset* Asset::openFile(const std::string& path)
{
    std::error_code error;
    // The error_code overload answers false for a failed lookup instead of throwing. The type is
    // checked first because fopen with "rb" can succeed on a directory on Linux.
    if (path.empty() || !std::filesystem::is_regular_file(path, error)) {
        return nullptr;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return nullptr;
    }
    long length = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) {
        length = std::ftell(file);
    }
    // A file that cannot be measured or rewound is refused; otherwise the first read starts at
    // byte 0.
    if (length < 0 || std::fseek(file, 0, SEEK_SET) != 0) {
        std::fclose(file);
        return nullptr;
    }
    return new Asset(file, length);
}

int Asset::read(void* buffer, std::size_t count)
{
    // The count read must fit the int returned.
    const std::size_t got = std::fread(buffer, 1, std::min<std::size_t>(count, INT_MAX), _file);
    // Bytes that arrived before an error are still returned; -1 is given only when nothing was
    // read.
    if (got == 0 && std::ferror(_file)) {
        return -1;
    }
    return static_cast<int>(got);
}

AssetsDirectory& AssetsDirectory::getInstance()
{
    static AssetsDirectory instance;
    return instance;
}

void AssetsDirectory::setRoot(const std::string& root)
{
    if (root.empty()) {
        _root.clear();
        return;
    }
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(root, error);
    _root = (error ? std::filesystem::path(root) : absolute).lexically_normal().string();
    // lexically_normal keeps a trailing slash, and "/a/b/" would make locate build "/a/b//x". The
    // size check leaves "/" itself alone.
    while (_root.size() > 1 && _root.back() == '/') {
        _root.pop_back();
    }
}

std::string AssetsDirectory::getRoot() const
{
    return _root;
}

std::optional<std::string> AssetsDirectory::normalize(const std::string& name)
{
    if (!name.empty() && name.front() == '/') {
        return std::nullopt;
    }
    std::string result;
    std::size_t start = 0;
    // Each round takes the part up to the next '/', and the last one sets start to size + 1, which
    // ends the loop. "a//./b" has the parts "a", "", "." and "b", and becomes "a/b".
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos) {
            end = name.size();
        }
        const std::string part = name.substr(start, end - start);
        if (part == "..") {
            return std::nullopt;
        }
        if (!part.empty() && part != ".") {
            if (!result.empty()) {
                result += '/';
            }
            result += part;
        }
        start = end + 1;
    }
    return result;
}

std::string AssetsDirectory::locate(const std::string& name) const
{
    if (_root.empty()) {
        return {};
    }
    const std::optional<std::string> relative = normalize(name);
    if (!relative) {
        logTagged("assets", "refused \"%s\": asset names are relative and stay inside the assets directory",
                  name.c_str());
        return {};
    }
    return relative->empty() ? _root : _root + "/" + *relative;
}

Asset* AssetsDirectory::open(const std::string& name) const
{
    return Asset::openFile(locate(name));
}

void AssetsDirectory::close(Asset* asset)
{
    delete asset;
}

bool AssetsDirectory::exists(const std::string& name) const
{
    const std::string path = locate(name);
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

bool AssetsDirectory::isDirectory(const std::string& name) const
{
    const std::string path = locate(name);
    std::error_code error;
    return !path.empty() && std::filesystem::is_directory(path, error);
}

} // namespace engine
