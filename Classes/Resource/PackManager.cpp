/*
 * Keeps one pack open for the process and copies whole entries out of it into malloc'd memory.
 * Opening, closing and reading take the same mutex, so a pack cannot be closed or replaced halfway
 * through a read. The requested name is first turned into the pack's backslash form.
 */
#include "Resource/PackManager.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cstdlib>

CPackManager* PackManager()
{
    static CPackManager manager;
    return &manager;
}

CPackManager::~CPackManager()
{
    close();
}

bool CPackManager::open(const std::string& path, bool readOnly)
{
    engine::log(" CPackManager::open %s", path.c_str());
    std::lock_guard lock(_mutex);
    // The old pack is closed before the new one is tried, so a failed open leaves no pack and
    // later reads return null.
    zp::close(_pack);
    _pack = zp::open(path.c_str(), readOnly ? zp::OPEN_READONLY : 0);
    if (_pack == nullptr) {
        engine::log(" CPackManager::open fault");
        return false;
    }
    return true;
}

void CPackManager::close()
{
    std::lock_guard lock(_mutex);
    zp::close(_pack);
    _pack = nullptr;
}

void CPackManager::clear()
{
    close();
}

std::string CPackManager::entryName(const std::string& name)
{
    std::string key;
    // Whatever stands before the data directory is dropped: "res/data/db/enemy.txt" becomes
    // "data\db\enemy.txt". Letter case is kept.
    std::size_t at = name.find("data\\");
    if (at == std::string::npos) {
        at = name.find("data/");
    }
    key = at != std::string::npos ? name.substr(at) : "data\\" + name;
    std::replace(key.begin(), key.end(), '/', '\\');
    return key;
}

char* CPackManager::getFileData(const std::string& name, long& size)
{
    const std::string key = entryName(name);
    std::lock_guard lock(_mutex);
    if (_pack == nullptr) {
        return nullptr;
    }
    zp::IReadFile* file = _pack->openFile(key.c_str());
    if (file == nullptr) {
        return nullptr;
    }
    const unsigned long length = file->size();
    // The spare byte holds the closing NUL, so an empty entry still gives a valid one-byte buffer,
    // distinct from the null of a missing entry.
    auto* buffer = static_cast<char*>(std::malloc(static_cast<std::size_t>(length) + 1));
    if (buffer == nullptr) {
        engine::log(" CPackManager: no memory for %s (%lu bytes)", name.c_str(), length);
        _pack->closeFile(file);
        return nullptr;
    }
    const unsigned long got = file->read(reinterpret_cast<unsigned char*>(buffer), length);
    // The terminator and the reported size follow the bytes actually read, which may be fewer than
    // the entry's length.
    buffer[got] = 0;
    size = static_cast<long>(got);
    _pack->closeFile(file);
    return buffer;
}

void stringToLower(std::string& out, const std::string& in)
{
    out = in;
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
}
