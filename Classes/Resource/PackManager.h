// CPackManager: the holder of the game's one open resource pack, through which the reading rule reads whole
// entries by resource name. Reads are serialised: the pack has one shared file position.
#pragma once

#include "Resource/zpack.h"

#include <mutex>
#include <string>

class CPackManager {
public:
    CPackManager() = default;
    ~CPackManager();
    CPackManager(const CPackManager&) = delete;
    CPackManager& operator=(const CPackManager&) = delete;

    // Closes the current pack and opens path; false (logged) when it is not a readable pack.
    bool open(const std::string& path, bool readOnly);
    // The whole entry for a resource name plus one NUL byte (malloc'd, freed by the caller), its size in
    // size; null, size unchanged, when there is no open pack or no such entry.
    char* getFileData(const std::string& name, long& size);
    void close();
    void clear();
    zp::IPackage* getPack() const { return _pack; }

    // 'db/enemy.txt' becomes 'data\db\enemy.txt'; names already holding "data\" or "data/" keep that part on.
    static std::string entryName(const std::string& name);

private:
    mutable std::mutex _mutex;
    zp::IPackage* _pack = nullptr;
};

CPackManager* PackManager();

// ASCII letters lowered, other bytes kept.
void stringToLower(std::string& out, const std::string& in);
