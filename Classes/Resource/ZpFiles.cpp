/*
 * Implements the read and write handles for entries of a pack, each with its own position inside
 * the entry. Plain reads map directly to a range of the pack file. Compressed reads are split by
 * chunk, and each chunk is unpacked straight into the caller's buffer or into a cache kept by the
 * handle. Writes fill the stored bytes of an existing entry and record how far it is filled.
 * Handles keep a bare pointer to their package, so the package must outlive them.
 */
#include "Resource/ZpFiles.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <zlib.h>

namespace zp {

File::File(Package* package, const FileEntry& entry)
    : _package(package),
      _offset(entry.byteOffset),
      _size(entry.packSize),
      _availableSize(entry.availableSize),
      _flag(entry.flag)
{
}

void File::seek(unsigned long pos)
{
    // Clamping here keeps the position within the size, so the unsigned subtraction in read cannot
    // wrap around.
    _readPos = std::min(pos, _size);
}

unsigned long File::read(unsigned char* buffer, unsigned long length)
{
    const unsigned long count = std::min(length, _size - _readPos);
    if (count == 0) {
        return 0;
    }
    // A failed read returns 0 and leaves the position where it was, so the same range can be asked
    // for again.
    if (!_package->readAt(_offset + _readPos, buffer, count)) {
        return 0;
    }
    _readPos += count;
    return count;
}

CompressedFile::CompressedFile(Package* package, const FileEntry& entry, uint32_t chunkSize)
    : _package(package),
      _offset(entry.byteOffset),
      _chunkSize(chunkSize),
      _flag(entry.flag),
      _packSize(entry.packSize),
      _originSize(entry.packSize == 0 ? 0 : entry.originSize),
      _entryAvailableSize(entry.availableSize)
{
    // Rounds up: 10 bytes in chunks of 4 make 3 chunks. An entry of at most one chunk has no
    // position table, its stored bytes being the compressed data itself.
    _chunkCount = _chunkSize == 0 ? 0 : (_originSize + _chunkSize - 1) / _chunkSize;
    if (_chunkCount <= 1) {
        return;
    }
    // The table takes 4 bytes per chunk at the start of the entry. It must have arrived completely
    // and fit within the stored size before it can be read.
    if (_entryAvailableSize < 4 * _chunkCount || 4 * _chunkCount > _packSize) {
        _flag |= FLAG_BROKEN;
        return;
    }
    _chunkPos.resize(_chunkCount);
    if (!_package->readAt(_offset, _chunkPos.data(), _chunkPos.size() * sizeof(uint32_t))) {
        _flag |= FLAG_BROKEN;
        return;
    }
    // The first chunk starts right behind the table, at 12 for 3 chunks. Later starts must rise
    // strictly and stay below the stored size, so that each chunk has a positive stored length.
    if (_chunkPos[0] != 4 * _chunkCount) {
        _flag |= FLAG_BROKEN;
        return;
    }
    for (uint64_t i = 1; i < _chunkCount; ++i) {
        if (_chunkPos[i] <= _chunkPos[i - 1] || _chunkPos[i] >= _packSize) {
            _flag |= FLAG_BROKEN;
            return;
        }
    }
    // Reached only with a consistent table. A handle flagged as broken has no cache slots, so
    // check broken() before reading from a multi-chunk entry.
    _chunkCaches.resize(_chunkCount);
}

unsigned long CompressedFile::availableSize()
{
    if (_entryAvailableSize == _packSize) {
        return _originSize;
    }
    if (_chunkCount > 1 && _entryAvailableSize >= 4 * _chunkCount) {
        uint64_t complete = 0;
        // The start of chunk i is the end of the chunk before it, so passing it proves that chunk
        // complete. With starts 12, 40 and 70 and 50 bytes present, one chunk counts. The last
        // chunk counts only once the entry is whole, which the first test handles.
        for (uint64_t i = 1; i < _chunkCount; ++i) {
            if (_chunkPos[i] < _entryAvailableSize) {
                ++complete;
            }
        }
        return complete * _chunkSize;
    }
    return 0;
}

void CompressedFile::seek(unsigned long pos)
{
    _readPos = static_cast<unsigned long>(std::min<uint64_t>(pos, _originSize));
}

unsigned long CompressedFile::read(unsigned char* buffer, unsigned long length)
{
    const uint64_t count = std::min<uint64_t>(length, _originSize - _readPos);
    if (count == 0) {
        return 0;
    }
    // The lock spans the whole read because unpacking uses a scratch buffer belonging to the
    // package, shared by its handles.
    std::lock_guard lock(_package->mutex());
    // The content size comes from the file; a claim too large for memory fails the read instead of the game.
    try {
        // The outcome is all or nothing: on failure the position stays and 0 is returned, though
        // earlier chunks may already have been written to the buffer.
        if (!readRange(buffer, count)) {
            return 0;
        }
    } catch (const std::bad_alloc&) {
        engine::logTagged("zp", "%s: not enough memory to read %llu bytes of an entry",
                          _package->packageFilename(), static_cast<unsigned long long>(count));
        return 0;
    }
    _readPos += count;
    return static_cast<unsigned long>(count);
}

bool CompressedFile::readRange(unsigned char* buffer, uint64_t count)
{
    if (_chunkCount == 1) {
        return readOneChunk(buffer, static_cast<unsigned long>(count));
    }
    // With chunks of 100, reading 100 bytes from position 150 touches chunks 1 and 2. Chunk 1
    // supplies 50 bytes from its offset 50, and chunk 2 supplies 50 from its offset 0, placed 50
    // bytes into the buffer.
    const uint64_t first = _readPos / _chunkSize;
    const uint64_t last = (_readPos + count - 1) / _chunkSize;
    for (uint64_t chunk = first; chunk <= last; ++chunk) {
        const uint64_t chunkStart = chunk * _chunkSize;
        const uint64_t from = std::max<uint64_t>(_readPos, chunkStart);
        const uint64_t to = std::min<uint64_t>(_readPos + count, chunkStart + _chunkSize);
        if (!readChunk(chunk, from - chunkStart, to - from, buffer + (from - _readPos))) {
            return false;
        }
    }
    return true;
}

bool CompressedFile::unpack(uint64_t fileOffset, uint64_t stored, unsigned char* dest, uint64_t unpacked)
{
    std::vector<uint8_t>& scratch = _package->readScratch();
    // The scratch buffer only grows here, so later chunks reuse its memory.
    if (scratch.size() < stored) {
        scratch.resize(stored);
    }
    if (!_package->readAt(fileOffset, scratch.data(), stored)) {
        return false;
    }
    uLongf destLen = unpacked;
    // Output shorter than expected is a failure too, even if zlib reports success.
    return uncompress(dest, &destLen, scratch.data(), stored) == Z_OK && destLen == unpacked;
}

bool CompressedFile::readOneChunk(unsigned char* buffer, unsigned long length)
{
    if (_oneChunkCache.empty()) {
        // A read of the whole entry needs no cache. Any other read unpacks everything once and
        // serves later reads from memory.
        if (_readPos == 0 && length == _originSize) {
            return unpack(_offset, _packSize, buffer, _originSize);
        }
        _oneChunkCache.resize(_originSize);
        if (!unpack(_offset, _packSize, _oneChunkCache.data(), _originSize)) {
            // An empty cache means "not unpacked yet", so it must be emptied after a failure or
            // the next read would copy invalid bytes.
            _oneChunkCache.clear();
            return false;
        }
    }
    std::memcpy(buffer, _oneChunkCache.data() + _readPos, length);
    return true;
}

bool CompressedFile::readChunk(uint64_t chunkIndex, uint64_t offset, uint64_t length, unsigned char* dest)
{
    std::unique_ptr<std::vector<uint8_t>>& cache = _chunkCaches[chunkIndex];
    if (!cache) {
        const bool lastChunk = chunkIndex + 1 == _chunkCount;
        const uint64_t start = _chunkPos[chunkIndex];
        // The table holds starts only: a chunk's stored length runs to the next start, or to the
        // end of the entry for the last one. The last chunk unpacks to the remainder, for example
        // 10 - 2 * 4 = 2 bytes.
        const uint64_t stored = (lastChunk ? _packSize : _chunkPos[chunkIndex + 1]) - start;
        const uint64_t unpacked = lastChunk ? _originSize - (_chunkCount - 1) * _chunkSize : _chunkSize;
        // A chunk wanted in full goes straight to the destination and is not cached, so reading it
        // again unpacks it again.
        const bool direct = offset == 0 && length == unpacked;
        std::vector<uint8_t> buffer;
        unsigned char* target = dest;
        if (!direct) {
            buffer.resize(unpacked);
            target = buffer.data();
        }
        // Equal stored and unpacked lengths mark a chunk kept uncompressed, which is copied as it
        // is.
        const bool ok = stored == unpacked ? _package->readAt(_offset + start, target, stored)
                                           : unpack(_offset + start, stored, target, unpacked);
        if (!ok) {
            return false;
        }
        if (direct) {
            return true;
        }
        // The cache is filled only after success, so a failed chunk is tried afresh next time. It
        // lives as long as the handle.
        cache = std::make_unique<std::vector<uint8_t>>(std::move(buffer));
    }
    std::memcpy(dest, cache->data() + offset, length);
    return true;
}

WriteFile::WriteFile(Package* package, const FileEntry& entry)
    : _package(package),
      _offset(entry.byteOffset),
      _flag(entry.flag),
      _size(entry.packSize),
      _nameHash(entry.nameHash)
{
}

void WriteFile::seek(unsigned long pos)
{
    _writePos = std::min(pos, _size);
}

unsigned long WriteFile::write(const unsigned char* data, unsigned long length)
{
    // Writing cannot enlarge the entry: what exceeds its stored size is cut off, and the returned
    // count tells how much was taken.
    const unsigned long count = std::min(length, _size - _writePos);
    if (count == 0) {
        return 0;
    }
    FileEntry entry{};
    // The entry is looked up by hash before each write. Once it is gone, the size becomes 0 and
    // later writes stop at the count test above.
    if (!_package->findEntry(_nameHash, entry)) {
        _size = 0;
        return 0;
    }
    if (!_package->writeAt(_offset + _writePos, data, count)) {
        return 0;
    }
    _writePos += count;
    // The available size is set to the end of this write, so the entry should be filled from front
    // to back: writes of 100 and then 50 bytes from the start leave it at 150.
    _package->setFileAvailableSize(_nameHash, _writePos);
    return count;
}

} // namespace zp
