// zp::Package: one open pack file. Reads its header, entry table and names, finds entries by the hash of their
// name, hands out read handles, and when opened writable adds, replaces, removes and compacts entries.
// Every access to the file goes through readAt/writeAt under one mutex, because all handles share one file
// position; the package remembers that position so consecutive reads skip the seek.
#pragma once

#include "Resource/zpack.h"

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

namespace zp {

struct PackageHeader {
    uint32_t sign;
    uint32_t version;
    uint32_t headerSize;
    uint32_t fileCount;
    uint64_t fileEntryOffset;
    uint64_t filenameOffset;
    uint32_t allFileEntrySize;
    uint32_t allFilenameSize;
    uint32_t originFilenamesSize;
    uint32_t chunkSize;
    uint32_t flag;
    uint32_t fileEntrySize;
    uint8_t reserved[72];
};
static_assert(sizeof(PackageHeader) == 128);

struct FileEntry {
    uint64_t byteOffset;
    uint64_t nameHash;
    uint32_t packSize;
    uint32_t originSize;
    uint32_t flag;
    uint32_t chunkSize;
    uint64_t userValue;
    uint32_t availableSize;
    uint32_t reserved;
};
static_assert(sizeof(FileEntry) == 48);

constexpr uint32_t PACKAGE_SIGN = 0x00505651;    // "QVP\0"
constexpr uint32_t PACKAGE_VERSION = 0x30303031; // "1000"
constexpr uint32_t HEADER_SIZE = 128;
constexpr uint32_t MIN_ENTRY_SIZE = 48;
constexpr unsigned MAX_HASH_BITS = 20;
constexpr std::size_t MAX_NAME_LENGTH = 1023;
// What the header may claim, held before anything is allocated for it: as many entries as the hash table can
// take, entries of at most 1 KiB of user data, and chunks of at most 16 MiB.
constexpr uint32_t MAX_ENTRY_COUNT = (1u << MAX_HASH_BITS) / 4;
constexpr uint32_t MAX_ENTRY_SIZE = MIN_ENTRY_SIZE + 1024;
constexpr uint32_t MAX_CHUNK_SIZE = 16u << 20;
// The most bytes a zlib stream of n bytes can unpack to (deflate's best ratio is about 1032:1).
inline uint64_t maxInflatedSize(uint64_t stored) { return stored * 1032 + 1024; }

class Package : public IPackage {
public:
    Package(const char* filename, bool readonly, bool readFilename);
    ~Package() override;
    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;

    bool valid() const { return _stream != nullptr; }

    bool readonly() const override { return _readonly; }
    const char* packageFilename() const override { return _packageFilename.c_str(); }
    bool hasFile(const char* filename) const override;
    IReadFile* openFile(const char* filename) override;
    void closeFile(IReadFile* file) override;
    unsigned long getFileCount() const override;
    bool getFileInfo(unsigned long index, char* filenameBuffer, unsigned long filenameBufferSize,
                     unsigned long* contentSize, unsigned long* storedSize, unsigned long* flags,
                     unsigned long* availableSize, unsigned long long* userValue) const override;
    bool getFileInfo(const char* filename, unsigned long* contentSize, unsigned long* storedSize,
                     unsigned long* flags, unsigned long* availableSize,
                     unsigned long long* userValue) const override;

    bool addFile(const char* filename, const char* externalFilename, unsigned long fileSize, unsigned long flags,
                 unsigned long* outStoredSize, unsigned long* outFlags, unsigned long chunkSize) override;
    IWriteFile* createFile(const char* filename, unsigned long fileSize, unsigned long storedSize,
                           unsigned long chunkSize, unsigned long flags, unsigned long long userValue) override;
    IWriteFile* openFileToWrite(const char* filename) override;
    void closeFile(IWriteFile* file) override;
    bool removeFile(const char* filename) override;
    bool dirty() const override { return _dirty; }
    bool flush() override;
    bool defrag(Callback callback, void* callbackParam) override;
    unsigned long getFileUserDataSize() const override;
    bool writeFileUserData(const char* filename, const unsigned char* data, unsigned long dataLen) override;
    bool readFileUserData(const char* filename, unsigned char* data, unsigned long dataLen) override;

    int getFileIndex(const char* filename) const;
    unsigned long getFileAvailableSize(uint64_t nameHash) const;
    bool setFileAvailableSize(uint64_t nameHash, unsigned long size);

    // For the handles: the entry of a live name hash (false when it is gone), whole reads and writes at an
    // offset (false on a short transfer), and the chunk size of an entry.
    bool findEntry(uint64_t nameHash, FileEntry& out) const;
    bool readAt(uint64_t offset, void* buffer, std::size_t length);
    bool writeAt(uint64_t offset, const void* data, std::size_t length);
    uint32_t chunkSizeOf(const FileEntry& entry) const;
    std::recursive_mutex& mutex() const { return _mutex; }
    std::vector<uint8_t>& readScratch() { return _readScratch; }

private:
    FileEntry entryAt(std::size_t index) const;
    void setEntryAt(std::size_t index, const FileEntry& entry);
    std::size_t entryCount() const;

    bool readHeader();
    bool readFileEntries();
    bool readFilenames();
    bool buildHashTable();
    int lookup(uint64_t nameHash) const;

    std::size_t insertFileEntry(FileEntry& entry, const std::string& filename);
    bool insertFileHash(uint64_t nameHash, int index);
    // Marks the live entry of a name deleted; true when there was one.
    bool markDeleted(uint64_t nameHash);
    // A new entry of the name before it has a place: its name hash, original size and flags.
    static FileEntry newEntry(const char* filename, unsigned long fileSize, unsigned long flags);
    // Adds an entry (replacing a live one of the same name); the index, or -1 when the name hash clashes.
    int addEntry(const char* filename, FileEntry& entry);
    bool writeTables(bool avoidOldTables);
    bool writeHeader();
    void removeDeletedEntries();
    void forgetPosition() { _positionKnown = false; }

    mutable std::recursive_mutex _mutex;
    std::FILE* _stream = nullptr;
    std::string _packageFilename;
    bool _readonly;
    bool _readFilename;
    bool _dirty = false;
    PackageHeader _header{};
    std::vector<uint8_t> _fileEntries;
    std::vector<std::string> _filenames;
    std::vector<int> _hashTable;
    unsigned _hashBits = 8;
    uint64_t _hashMask = 0;
    uint64_t _packageEnd = 0;
    uint64_t _fileSize = 0;
    uint64_t _position = 0;
    bool _positionKnown = false;
    std::vector<uint8_t> _chunkData;
    std::vector<uint8_t> _compressBuffer;
    std::vector<uint32_t> _chunkPosition;
    std::vector<uint8_t> _readScratch;
};

} // namespace zp
