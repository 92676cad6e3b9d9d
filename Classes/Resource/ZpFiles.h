// The pack's entry handles: zp::File reads a plain entry, zp::CompressedFile a chunked compressed one (whole
// chunks unpack straight into the caller's buffer, partial reads go through per-chunk caches), zp::WriteFile
// fills an entry's stored bytes. A handle looks its entry up again when it writes, so a handle whose entry was
// removed writes nothing.
#pragma once

#include "Resource/ZpPackage.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace zp {

class File : public IReadFile {
public:
    File(Package* package, const FileEntry& entry);
    ~File() override = default;

    unsigned long size() override { return _size; }
    unsigned long availableSize() override { return _availableSize; }
    unsigned long flag() override { return _flag; }
    void seek(unsigned long pos) override;
    unsigned long tell() override { return _readPos; }
    unsigned long read(unsigned char* buffer, unsigned long length) override;

private:
    Package* _package;
    uint64_t _offset;
    unsigned long _size;
    unsigned long _availableSize;
    unsigned long _flag;
    unsigned long _readPos = 0;
};

class CompressedFile : public IReadFile {
public:
    CompressedFile(Package* package, const FileEntry& entry, uint32_t chunkSize);
    ~CompressedFile() override = default;

    // Set by the constructor when the chunk position table is inconsistent.
    static constexpr unsigned long FLAG_BROKEN = 1;
    bool broken() const { return (_flag & FLAG_BROKEN) != 0; }

    unsigned long size() override { return _originSize; }
    unsigned long availableSize() override;
    unsigned long flag() override { return _flag; }
    void seek(unsigned long pos) override;
    unsigned long tell() override { return _readPos; }
    unsigned long read(unsigned char* buffer, unsigned long length) override;

private:
    // The count bytes from the read position, through the chunks they fall in.
    bool readRange(unsigned char* buffer, uint64_t count);
    bool readOneChunk(unsigned char* buffer, unsigned long length);
    bool readChunk(uint64_t chunkIndex, uint64_t offset, uint64_t length, unsigned char* dest);
    // Unpacks stored bytes of the file into exactly unpacked bytes at dest.
    bool unpack(uint64_t fileOffset, uint64_t stored, unsigned char* dest, uint64_t unpacked);

    Package* _package;
    uint64_t _offset;
    uint64_t _chunkSize;
    unsigned long _flag;
    uint64_t _packSize;
    uint64_t _originSize;
    uint64_t _entryAvailableSize;
    unsigned long _readPos = 0;
    uint64_t _chunkCount = 0;
    std::vector<uint32_t> _chunkPos;
    std::vector<uint8_t> _oneChunkCache;
    std::vector<std::unique_ptr<std::vector<uint8_t>>> _chunkCaches;
};

class WriteFile : public IWriteFile {
public:
    WriteFile(Package* package, const FileEntry& entry);
    ~WriteFile() override = default;

    unsigned long size() override { return _size; }
    unsigned long flag() override { return _flag; }
    void seek(unsigned long pos) override;
    unsigned long tell() override { return _writePos; }
    unsigned long write(const unsigned char* data, unsigned long length) override;

private:
    Package* _package;
    uint64_t _offset;
    unsigned long _flag;
    unsigned long _size;
    uint64_t _nameHash;
    unsigned long _writePos = 0;
};

} // namespace zp
