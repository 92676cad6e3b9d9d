// The resource pack library (namespace zp): the interfaces of a package and its read and write handles, and the
// functions that open, create and close packages. One file holds a 128-byte header, the entries' stored bytes,
// an entry table and a block of names; an entry is stored plainly or zlib-compressed in chunks.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

namespace zp {

constexpr unsigned long OPEN_READONLY = 1;
constexpr unsigned long OPEN_NO_FILENAME = 2;

constexpr unsigned long FILE_DELETE = 1;
constexpr unsigned long FILE_COMPRESS = 2;

constexpr unsigned long MIN_CHUNK_SIZE = 4096;
constexpr unsigned long DEFAULT_CHUNK_SIZE = 65536;

class IReadFile {
public:
    virtual unsigned long size() = 0;
    virtual unsigned long availableSize() = 0;
    virtual unsigned long flag() = 0;
    virtual void seek(unsigned long pos) = 0;
    virtual unsigned long tell() = 0;
    virtual unsigned long read(unsigned char* buffer, unsigned long length) = 0;
    virtual ~IReadFile() = default;
};

class IWriteFile {
public:
    virtual unsigned long size() = 0;
    virtual unsigned long flag() = 0;
    virtual void seek(unsigned long pos) = 0;
    virtual unsigned long tell() = 0;
    virtual unsigned long write(const unsigned char* data, unsigned long length) = 0;
    virtual ~IWriteFile() = default;
};

// Called by defrag for every entry it moves; false stops the defrag.
using Callback = bool (*)(const char* name, unsigned long contentSize, void* parameter);

class IPackage {
public:
    virtual bool readonly() const = 0;
    virtual const char* packageFilename() const = 0;

    virtual bool hasFile(const char* filename) const = 0;
    virtual IReadFile* openFile(const char* filename) = 0;
    virtual void closeFile(IReadFile* file) = 0;

    virtual unsigned long getFileCount() const = 0;
    virtual bool getFileInfo(unsigned long index, char* filenameBuffer, unsigned long filenameBufferSize,
                             unsigned long* contentSize = nullptr, unsigned long* storedSize = nullptr,
                             unsigned long* flags = nullptr, unsigned long* availableSize = nullptr,
                             unsigned long long* userValue = nullptr) const = 0;
    virtual bool getFileInfo(const char* filename, unsigned long* contentSize = nullptr,
                             unsigned long* storedSize = nullptr, unsigned long* flags = nullptr,
                             unsigned long* availableSize = nullptr, unsigned long long* userValue = nullptr) const = 0;

    virtual bool addFile(const char* filename, const char* externalFilename, unsigned long fileSize,
                         unsigned long flags, unsigned long* outStoredSize = nullptr,
                         unsigned long* outFlags = nullptr, unsigned long chunkSize = 0) = 0;
    virtual IWriteFile* createFile(const char* filename, unsigned long fileSize, unsigned long storedSize,
                                   unsigned long chunkSize = 0, unsigned long flags = 0,
                                   unsigned long long userValue = 0) = 0;
    virtual IWriteFile* openFileToWrite(const char* filename) = 0;
    virtual void closeFile(IWriteFile* file) = 0;

    virtual bool removeFile(const char* filename) = 0;
    virtual bool dirty() const = 0;
    // False when the tables or the header could not be written.
    virtual bool flush() = 0;
    virtual bool defrag(Callback callback, void* callbackParam) = 0;

    virtual unsigned long getFileUserDataSize() const = 0;
    virtual bool writeFileUserData(const char* filename, const unsigned char* data, unsigned long dataLen) = 0;
    virtual bool readFileUserData(const char* filename, unsigned char* data, unsigned long dataLen) = 0;

    virtual ~IPackage() = default;
};

// Null when the file cannot be opened as a pack (the reason is logged).
IPackage* open(const char* filename, unsigned long flags = OPEN_READONLY);
void close(IPackage* package);
// A new, empty pack opened writable; null when the file cannot be written or chunkSize is below 4096.
IPackage* create(const char* filename, unsigned long chunkSize = DEFAULT_CHUNK_SIZE, unsigned long fileUserDataSize = 0);

// Case-insensitive, '\\' and '/' alike, factor 131.
uint64_t stringHash(const char* str, uint64_t seed = 131);

// Writes contentSize bytes of source (from its current position) at offset of dest as a chunked compressed
// entry. Clears FILE_COMPRESS in flags when a single chunk is stored unchanged. Returns the stored size, or 0
// with ok false on a read or write error. The stored size never exceeds maxStoredSize(contentSize, chunkSize).
unsigned long writeCompressFile(std::FILE* dest, uint64_t offset, std::FILE* source, unsigned long contentSize,
                                unsigned long chunkSize, unsigned long& flags, std::vector<uint8_t>& chunkData,
                                std::vector<uint8_t>& compressBuffer, std::vector<uint32_t>& chunkPosition,
                                bool& ok);
// The most a compressed entry can take: the content itself plus its chunk position table.
unsigned long maxStoredSize(unsigned long contentSize, unsigned long chunkSize);

} // namespace zp
