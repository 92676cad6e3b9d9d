/*
 * Keeps many files in one archive on disk, made of a header, the stored contents, a table of entry
 * records and a block of names. Loading fills an entry table, a name list in the same order and a
 * hash table that maps name hashes to entry indexes, and lookups by path go through that hash
 * table. Edits change these structures in memory and place contents in gaps or at the end of the
 * pack, while the tables on disk stay as they were until flush() writes new ones and then the
 * header. Deletion just marks an entry; the record goes away at closing or in defrag(), which
 * refuses to run while changes are unflushed. Reads and table writes share one stream and a
 * remembered position, guarded by a mutex.
 */
#include "Resource/ZpPackage.h"

#include "Resource/ZpFiles.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <zlib.h>

namespace zp {

namespace {

// Compared with the batch before the next entry joins it, so a batch can end up larger than this
// by the size of that entry.
constexpr uint64_t DEFRAG_BATCH = 1048576;

// fseeko takes an off_t instead of a long, so offsets beyond 2 GiB can be reached wherever off_t
// has 64 bits.
bool seekTo(std::FILE* stream, uint64_t offset)
{
    return fseeko(stream, static_cast<off_t>(offset), SEEK_SET) == 0;
}

// Unpacks a zlib stream into exactly size bytes.
bool inflateExactly(const std::vector<uint8_t>& packed, std::vector<uint8_t>& out, uint64_t size)
{
    // The size comes from the pack's own header, so it is held against what this many packed bytes
    // could yield before any memory is reserved for it.
    if (size > maxInflatedSize(packed.size())) {
        return false;
    }
    out.resize(size);
    uLongf destLen = size;
    // uncompress() stores the number of bytes it produced in destLen, so a stream that ends early
    // is refused even though zlib itself reports success.
    return uncompress(out.data(), &destLen, packed.data(), packed.size()) == Z_OK && destLen == size;
}

// Packs bytes with zlib when that makes them smaller; otherwise leaves them as they are.
std::vector<uint8_t> packIfSmaller(const std::vector<uint8_t>& bytes)
{
    // The output buffer is no larger than the input, so compress() fails with Z_BUF_ERROR when
    // packing would make the data grow. Equal length is turned down too, because the loading code
    // takes equal stored and unpacked sizes to mean raw bytes.
    std::vector<uint8_t> packed(bytes.size());
    uLongf packedLen = packed.size();
    if (!bytes.empty() && compress(packed.data(), &packedLen, bytes.data(), bytes.size()) == Z_OK &&
        packedLen < bytes.size()) {
        packed.resize(packedLen);
        return packed;
    }
    return bytes;
}

} // namespace

// Computes a polynomial hash, modulo 2^64, in which ASCII case and the direction of slashes make
// no difference. With a seed of 10, "Ab" gives 97 * 10 + 98 = 1068, the same as "ab". The empty
// string gives 0, and str must not be null. These hashes are stored in the entry table, so any
// change here makes the names in existing packs impossible to find.
uint64_t stringHash(const char* str, uint64_t seed)
{
    uint64_t hash = 0;
    for (; *str != 0; ++str) {
        // The detour through signed char fixes the value of bytes from 0x80 up: they enter the sum
        // as negative numbers on every platform, whether plain char is signed there or not.
        int c = static_cast<signed char>(*str);
        if (c == '\\') {
            c = '/';
        }
        if (c >= 'A' && c <= 'Z') {
            c += 'a' - 'A';
        }
        hash = hash * seed + static_cast<uint64_t>(static_cast<int64_t>(c));
    }
    return hash;
}

// Returns null on any failure, so a package that is handed out has loaded completely. The caller
// gives it back through close().
IPackage* open(const char* filename, unsigned long flags)
{
    if (filename == nullptr) {
        return nullptr;
    }
    const bool readonly = (flags & OPEN_READONLY) != 0;
    const bool readFilename = (flags & OPEN_NO_FILENAME) == 0;
    // writeTables() rebuilds the whole name block from the names in memory, so saving without
    // having read them would replace them with blank lines.
    if (!readonly && !readFilename) {
        engine::logTagged("zp", "%s: a writable pack needs its names", filename);
        return nullptr;
    }
    auto* package = new (std::nothrow) Package(filename, readonly, readFilename);
    if (package == nullptr) {
        engine::logTagged("zp", "%s: not enough memory to open", filename);
        return nullptr;
    }
    // A constructor cannot return a result, so the outcome of loading has to be asked for here.
    if (!package->valid()) {
        delete package;
        return nullptr;
    }
    return package;
}

// Deleting a writable package drops its marked entries and flushes it. Nothing is returned, so a
// caller that must know whether saving worked should call flush() first.
void close(IPackage* package)
{
    delete package;
}

// Writes a header that describes an empty pack and opens the result for writing. An existing file
// of that name is cut to nothing first. The chunk and user data sizes are not checked here; open()
// refuses values outside the limits, in which case null is returned and the file stays on disk.
IPackage* create(const char* filename, unsigned long chunkSize, unsigned long fileUserDataSize)
{
    if (filename == nullptr) {
        return nullptr;
    }
    std::FILE* stream = std::fopen(filename, "wb");
    if (stream == nullptr) {
        engine::logTagged("zp", "%s: cannot be created", filename);
        return nullptr;
    }
    PackageHeader header{};
    header.sign = PACKAGE_SIGN;
    header.version = PACKAGE_VERSION;
    header.headerSize = HEADER_SIZE;
    // Both tables are empty and start right behind the header, which satisfies the order and range
    // checks in readHeader().
    header.fileEntryOffset = HEADER_SIZE;
    header.filenameOffset = HEADER_SIZE;
    header.chunkSize = static_cast<uint32_t>(chunkSize);
    header.fileEntrySize = static_cast<uint32_t>(MIN_ENTRY_SIZE + fileUserDataSize);
    const bool written = std::fwrite(&header, sizeof(header), 1, stream) == 1;
    // Buffered bytes may reach the file only in fclose(), so its result counts as part of the
    // write. It stands first in the condition so that the stream is closed even if fwrite()
    // failed.
    if (std::fclose(stream) != 0 || !written) {
        engine::logTagged("zp", "%s: cannot write the header", filename);
        return nullptr;
    }
    return open(filename, 0);
}

Package::Package(const char* filename, bool readonly, bool readFilename)
    : _packageFilename(filename), _readonly(readonly), _readFilename(readFilename)
{
    // "r+b" needs an existing file and keeps its contents, unlike "wb".
    _stream = std::fopen(filename, readonly ? "rb" : "r+b");
    if (_stream == nullptr) {
        engine::logTagged("zp", "%s: cannot be opened", filename);
        return;
    }
    bool ok = false;
    try {
        // The order matters: the header supplies the offsets and sizes, the entry table supplies
        // the count that the names are matched against, and the hash table is built from the
        // entries. The first failure stops the chain.
        ok = readHeader() && readFileEntries() && readFilenames() && buildHashTable();
        if (ok && !_readonly) {
            _chunkData.resize(_header.chunkSize);
            _compressBuffer.resize(_header.chunkSize);
        }
    } catch (const std::bad_alloc&) {
        engine::logTagged("zp", "%s: not enough memory to open", filename);
        ok = false;
    }
    if (!ok) {
        std::fclose(_stream);
        _stream = nullptr;
    }
}

// A null stream means that loading failed or that the pack could not be reopened after compacting,
// so there is nothing to save to.
Package::~Package()
{
    if (_stream == nullptr) {
        return;
    }
    if (!_readonly) {
        // This has to precede flush(), which writes nothing unless the pack is dirty; dropping an
        // entry is what sets that flag when the pack was otherwise unchanged.
        removeDeletedEntries();
        flush();
    }
    std::fclose(_stream);
}

// Loads the header and checks each offset and size before other code relies on it for seeking,
// allocating or dividing. It also records the file size, which readAt() needs for its bounds
// check.
bool Package::readHeader()
{
    const char* name = _packageFilename.c_str();
    if (fseeko(_stream, 0, SEEK_END) != 0) {
        return false;
    }
    const off_t end = ftello(_stream);
    _fileSize = end < 0 ? 0 : static_cast<uint64_t>(end);
    _positionKnown = false;
    if (_fileSize < HEADER_SIZE) {
        engine::logTagged("zp", "%s: %llu bytes is too short for a pack", name,
                          static_cast<unsigned long long>(_fileSize));
        return false;
    }
    if (!readAt(0, &_header, sizeof(_header)) || _header.sign != PACKAGE_SIGN || _header.headerSize != HEADER_SIZE) {
        engine::logTagged("zp", "%s: not a pack (bad magic or header size)", name);
        return false;
    }
    const uint64_t tableEnd = _header.fileEntryOffset + _header.allFileEntrySize;
    // The offset is tested by itself as well as in the sum, so a huge offset cannot wrap round to
    // a small tableEnd and pass.
    if (_header.fileEntryOffset < HEADER_SIZE || _header.fileEntryOffset > _fileSize || tableEnd > _fileSize) {
        engine::logTagged("zp", "%s: the entry table lies outside the file", name);
        return false;
    }
    // The names have to come after the entry table. insertFileEntry() depends on this when it
    // treats everything from the start of the table to the end of the names as one occupied
    // region.
    if (_header.filenameOffset < tableEnd || _header.filenameOffset > _fileSize ||
        _header.filenameOffset + _header.allFilenameSize > _fileSize) {
        engine::logTagged("zp", "%s: the name block lies outside the file", name);
        return false;
    }
    if (_header.chunkSize < MIN_CHUNK_SIZE || _header.chunkSize > MAX_CHUNK_SIZE) {
        engine::logTagged("zp", "%s: chunk size %u is outside %lu to %u", name, _header.chunkSize, MIN_CHUNK_SIZE,
                          MAX_CHUNK_SIZE);
        return false;
    }
    if (_header.fileCount > MAX_ENTRY_COUNT) {
        engine::logTagged("zp", "%s: %u entries is more than %u", name, _header.fileCount, MAX_ENTRY_COUNT);
        return false;
    }
    // Other versions may still be read, but writing is limited to the one layout this code
    // produces.
    if (_header.version != PACKAGE_VERSION && !_readonly) {
        engine::logTagged("zp", "%s: version cannot be written", name);
        return false;
    }
    // Zero stands for the smallest record. It is replaced here because entryCount() divides by
    // this value and every record is located by multiplying with it.
    if (_header.fileEntrySize == 0) {
        _header.fileEntrySize = MIN_ENTRY_SIZE;
    }
    if (_header.fileEntrySize < MIN_ENTRY_SIZE || _header.fileEntrySize > MAX_ENTRY_SIZE) {
        engine::logTagged("zp", "%s: entry size %u is outside %u to %u", name, _header.fileEntrySize, MIN_ENTRY_SIZE,
                          MAX_ENTRY_SIZE);
        return false;
    }
    // New contents that fit nowhere else are appended here, behind the names.
    _packageEnd = _header.filenameOffset + _header.allFilenameSize;
    return true;
}

bool Package::readFileEntries()
{
    if (_header.fileCount == 0) {
        _fileEntries.clear();
        return true;
    }
    // The table is raw when its stored size equals count times record size, and zlib data
    // otherwise. Ten records of 64 bytes make 640: a stored size of 640 is taken as it is, while
    // 300 stored bytes must inflate to exactly 640.
    const uint64_t tableSize = static_cast<uint64_t>(_header.fileCount) * _header.fileEntrySize;
    std::vector<uint8_t> stored(_header.allFileEntrySize);
    bool ok = tableSize <= maxInflatedSize(stored.size()) && readAt(_header.fileEntryOffset, stored.data(), stored.size());
    if (ok && stored.size() == tableSize) {
        _fileEntries = std::move(stored);
    } else {
        ok = ok && inflateExactly(stored, _fileEntries, tableSize);
    }
    if (!ok) {
        engine::logTagged("zp", "%s: the entry table cannot be read", _packageFilename.c_str());
    }
    return ok;
}

// Splits the name block at line ends, so that line i names entry i. A pack opened without names
// ends up with an empty list and can still be searched by hash.
bool Package::readFilenames()
{
    _filenames.clear();
    if (!_readFilename || _fileEntries.empty()) {
        return true;
    }
    const char* name = _packageFilename.c_str();
    if (_header.allFilenameSize == 0) {
        engine::logTagged("zp", "%s: the name block is missing", name);
        return false;
    }
    // Each name the reader keeps takes at most MAX_NAME_LENGTH bytes and its line end.
    const uint64_t mostNames = static_cast<uint64_t>(entryCount()) * (MAX_NAME_LENGTH + 1);
    if (_header.originFilenamesSize > mostNames) {
        engine::logTagged("zp", "%s: the name block claims %u bytes for %zu names", name, _header.originFilenamesSize,
                          entryCount());
        return false;
    }
    std::vector<uint8_t> block(_header.allFilenameSize);
    bool ok = readAt(_header.filenameOffset, block.data(), block.size());
    // As with the entry table, equal sizes mean that the block was stored raw.
    if (ok && _header.allFilenameSize != _header.originFilenamesSize) {
        std::vector<uint8_t> unpacked;
        ok = inflateExactly(block, unpacked, _header.originFilenamesSize);
        block = std::move(unpacked);
    }
    if (!ok) {
        engine::logTagged("zp", "%s: the name block cannot be read", name);
        return false;
    }
    const std::size_t count = entryCount();
    // The list gets its full length first, so indexes match the entry table even if the block has
    // too few lines; entries without a line have an empty name.
    _filenames.resize(count);
    std::size_t pos = 0;
    for (std::size_t i = 0; i < count && pos < block.size(); ++i) {
        const auto lineEnd = std::find(block.begin() + static_cast<std::ptrdiff_t>(pos), block.end(), '\n');
        const std::size_t length = static_cast<std::size_t>(lineEnd - block.begin()) - pos;
        // An overlong name is cut to the limit and reading stops there, leaving the names after it
        // empty.
        if (length > MAX_NAME_LENGTH) {
            _filenames[i].assign(reinterpret_cast<const char*>(block.data() + pos), MAX_NAME_LENGTH);
            break;
        }
        _filenames[i].assign(reinterpret_cast<const char*>(block.data() + pos), length);
        // Skips the line end as well. If the last line has none, pos lands past the end of the
        // block and the loop finishes.
        pos += length + 1;
    }
    return true;
}

// Builds an open-addressed table with linear probing, where -1 marks a free slot. The size is a
// power of two, at least 256 and at least four times the entry count: 64 entries fit in 256 slots,
// 100 entries need 512. With three quarters or more of the slots free, every probe loop is sure to
// meet a -1 and end. Returns false if there are too many entries or if two live ones share a hash.
bool Package::buildHashTable()
{
    const std::size_t count = entryCount();
    _hashBits = 8;
    while ((std::size_t{1} << _hashBits) < 4 * count) {
        if (_hashBits >= MAX_HASH_BITS) {
            engine::logTagged("zp", "%s: too many entries (%zu)", _packageFilename.c_str(), count);
            return false;
        }
        ++_hashBits;
    }
    _hashTable.assign(std::size_t{1} << _hashBits, -1);
    _hashMask = (uint64_t{1} << _hashBits) - 1;
    bool duplicate = false;
    for (std::size_t i = 0; i < count; ++i) {
        const FileEntry entry = entryAt(i);
        uint64_t slot = (entry.nameHash & 0xffffffffu) & _hashMask;
        while (_hashTable[slot] >= 0) {
            const FileEntry other = entryAt(static_cast<std::size_t>(_hashTable[slot]));
            // Equal hashes start at the same slot, so an earlier entry with the same hash must lie
            // on this probe path. A deleted entry may share its hash with a live one, which is the
            // normal state after a file has been replaced.
            if ((entry.flag & FILE_DELETE) == 0 && (other.flag & FILE_DELETE) == 0 && other.nameHash == entry.nameHash) {
                duplicate = true;
            }
            slot = (slot + 1) & _hashMask;
        }
        _hashTable[slot] = static_cast<int>(i);
    }
    if (duplicate) {
        engine::logTagged("zp", "%s: two live entries share a name hash", _packageFilename.c_str());
    }
    return !duplicate;
}

// Returns a copy, so changes take effect only through setEntryAt(). Records are fileEntrySize
// bytes apart, which can be more than a FileEntry, so the table cannot be indexed as an array of
// them.
FileEntry Package::entryAt(std::size_t index) const
{
    FileEntry entry;
    std::memcpy(&entry, _fileEntries.data() + index * _header.fileEntrySize, sizeof(entry));
    return entry;
}

// Overwrites just the FileEntry part of the record; user data behind it is left alone. The hash
// table stays correct as long as nameHash does not change.
void Package::setEntryAt(std::size_t index, const FileEntry& entry)
{
    std::memcpy(_fileEntries.data() + index * _header.fileEntrySize, &entry, sizeof(entry));
}

// Counts the records in memory. The fileCount in the header lags behind after edits until
// writeTables() brings it up to date.
std::size_t Package::entryCount() const
{
    return _fileEntries.size() / _header.fileEntrySize;
}

// Returns the index of the live entry with this hash, or -1. It takes no lock itself, so the
// caller should hold the mutex.
int Package::lookup(uint64_t nameHash) const
{
    if (_hashTable.empty()) {
        return -1;
    }
    uint64_t slot = (nameHash & 0xffffffffu) & _hashMask;
    while (_hashTable[slot] >= 0) {
        const int index = _hashTable[slot];
        const FileEntry entry = entryAt(static_cast<std::size_t>(index));
        // A deleted entry is stepped over and does not end the search, because entries that
        // collided with it may sit further along the path.
        if (entry.nameHash == nameHash && (entry.flag & FILE_DELETE) == 0) {
            return index;
        }
        slot = (slot + 1) & _hashMask;
    }
    return -1;
}

// The index holds only until the next change: adding a file can shift the entries behind it, and
// so can dropping deleted ones.
int Package::getFileIndex(const char* filename) const
{
    std::lock_guard lock(_mutex);
    return filename == nullptr ? -1 : lookup(stringHash(filename));
}

bool Package::hasFile(const char* filename) const
{
    return getFileIndex(filename) >= 0;
}

// Copies the entry out while the lock is held, so the caller can go on using it after the lock is
// released.
bool Package::findEntry(uint64_t nameHash, FileEntry& out) const
{
    std::lock_guard lock(_mutex);
    const int index = lookup(nameHash);
    if (index < 0) {
        return false;
    }
    out = entryAt(static_cast<std::size_t>(index));
    return true;
}

// An entry chunk size of zero stands for the default of the pack.
uint32_t Package::chunkSizeOf(const FileEntry& entry) const
{
    return entry.chunkSize != 0 ? entry.chunkSize : _header.chunkSize;
}

IReadFile* Package::openFile(const char* filename)
{
    std::lock_guard lock(_mutex);
    const int index = filename == nullptr ? -1 : lookup(stringHash(filename));
    if (index < 0) {
        return nullptr;
    }
    const FileEntry entry = entryAt(static_cast<std::size_t>(index));
    // Subtracting only after the offset has been checked avoids a sum that could overflow.
    if (entry.byteOffset > _fileSize || entry.packSize > _fileSize - entry.byteOffset) {
        engine::logTagged("zp", "%s: entry \"%s\" reaches past the end of the file", _packageFilename.c_str(), filename);
        return nullptr;
    }
    if ((entry.flag & FILE_COMPRESS) == 0) {
        return new File(this, entry);
    }
    // Checked before the reader is created, so that an impossible content size is turned away
    // early.
    if (entry.packSize != 0 && entry.originSize > maxInflatedSize(entry.packSize)) {
        engine::logTagged("zp", "%s: entry \"%s\" claims more content than it can hold", _packageFilename.c_str(),
                          filename);
        return nullptr;
    }
    auto* file = new CompressedFile(this, entry, chunkSizeOf(entry));
    if (file->broken()) {
        engine::logTagged("zp", "%s: entry \"%s\" has a broken chunk table", _packageFilename.c_str(), filename);
        delete file;
        return nullptr;
    }
    return file;
}

void Package::closeFile(IReadFile* file)
{
    delete file;
}

// Includes entries that are marked deleted but not yet dropped; callers walking the indexes can
// recognise them by FILE_DELETE in the flags from getFileInfo().
unsigned long Package::getFileCount() const
{
    std::lock_guard lock(_mutex);
    return entryCount();
}

bool Package::getFileInfo(unsigned long index, char* filenameBuffer, unsigned long filenameBufferSize,
                          unsigned long* contentSize, unsigned long* storedSize, unsigned long* flags,
                          unsigned long* availableSize, unsigned long long* userValue) const
{
    std::lock_guard lock(_mutex);
    // The name list sets the limit, so a pack opened without names has no entries to report by
    // index, although getFileCount() still counts them.
    if (index >= _filenames.size()) {
        return false;
    }
    if (filenameBuffer != nullptr && filenameBufferSize > 0) {
        std::strncpy(filenameBuffer, _filenames[index].c_str(), filenameBufferSize);
        // strncpy() adds no terminator when the name fills the buffer, so a long name is cut and
        // ended here.
        filenameBuffer[filenameBufferSize - 1] = 0;
    }
    const FileEntry entry = entryAt(index);
    if (contentSize) *contentSize = entry.originSize;
    if (storedSize) *storedSize = entry.packSize;
    if (flags) *flags = entry.flag;
    if (availableSize) *availableSize = entry.availableSize;
    if (userValue) *userValue = entry.userValue;
    return true;
}

bool Package::getFileInfo(const char* filename, unsigned long* contentSize, unsigned long* storedSize,
                          unsigned long* flags, unsigned long* availableSize, unsigned long long* userValue) const
{
    FileEntry entry{};
    if (filename == nullptr || !findEntry(stringHash(filename), entry)) {
        return false;
    }
    if (contentSize) *contentSize = entry.originSize;
    if (storedSize) *storedSize = entry.packSize;
    if (flags) *flags = entry.flag;
    if (availableSize) *availableSize = entry.availableSize;
    if (userValue) *userValue = entry.userValue;
    return true;
}

// Zero is returned for an unknown hash as well as for an entry with nothing available yet.
unsigned long Package::getFileAvailableSize(uint64_t nameHash) const
{
    FileEntry entry{};
    return findEntry(nameHash, entry) ? entry.availableSize : 0;
}

// Changes the record in memory; the new value reaches the disk with the next flush().
bool Package::setFileAvailableSize(uint64_t nameHash, unsigned long size)
{
    std::lock_guard lock(_mutex);
    if (_readonly) {
        return false;
    }
    const int index = lookup(nameHash);
    if (index < 0) {
        return false;
    }
    FileEntry entry = entryAt(static_cast<std::size_t>(index));
    entry.availableSize = static_cast<uint32_t>(size);
    setEntryAt(static_cast<std::size_t>(index), entry);
    _dirty = true;
    return true;
}

// Reads exactly length bytes or fails. The position left by the last read is remembered, so
// consecutive reads need no seek. defrag() calls this with the mutex already held, so the mutex
// must allow the same thread to lock it again.
bool Package::readAt(uint64_t offset, void* buffer, std::size_t length)
{
    std::lock_guard lock(_mutex);
    if (length == 0) {
        return true;
    }
    // The length is compared with what remains after the offset, since offset + length could
    // overflow.
    if (_stream == nullptr || offset > _fileSize || length > _fileSize - offset) {
        return false;
    }
    if (!_positionKnown || _position != offset) {
        if (!seekTo(_stream, offset)) {
            _positionKnown = false;
            return false;
        }
    }
    const std::size_t got = std::fread(buffer, 1, length, _stream);
    _position = offset + got;
    // After a short read the stream may be in an error or end-of-file state, so the next call is
    // made to seek.
    _positionKnown = got == length;
    return got == length;
}

bool Package::writeAt(uint64_t offset, const void* data, std::size_t length)
{
    std::lock_guard lock(_mutex);
    if (_readonly || _stream == nullptr) {
        return false;
    }
    if (length == 0) {
        return true;
    }
    // A switch from reading to writing needs a seek, so the position is always set here.
    if (!seekTo(_stream, offset)) {
        _positionKnown = false;
        return false;
    }
    const std::size_t put = std::fwrite(data, 1, length, _stream);
    // C streams also require a seek between writing and reading, and forgetting the position makes
    // readAt() do one.
    _positionKnown = false;
    // Bytes from a partial write count as well, because the file may have grown by that much.
    _fileSize = std::max(_fileSize, offset + put);
    if (put != length) {
        engine::logTagged("zp", "%s: write failed at %llu", _packageFilename.c_str(),
                          static_cast<unsigned long long>(offset));
        return false;
    }
    return true;
}

// Gives the largest size writeCompressFile() can produce: every chunk raw, plus a four-byte
// position per chunk if there are several. For 100000 bytes in chunks of 32768 that is 4 chunks
// and 100016 bytes. A single chunk has no position table, so its limit is the content size.
unsigned long maxStoredSize(unsigned long contentSize, unsigned long chunkSize)
{
    if (chunkSize == 0) {
        return contentSize;
    }
    const uint64_t chunks = (static_cast<uint64_t>(contentSize) + chunkSize - 1) / chunkSize;
    return chunks > 1 ? static_cast<unsigned long>(contentSize + 4 * chunks) : contentSize;
}

// Reads contentSize bytes from source and stores them at offset chunk by chunk, returning the
// bytes used. With several chunks, a table of their start positions, relative to offset, comes
// first. For 2500 bytes in chunks of 1000 that store as 400, 1000 and 300 bytes, the table is 12,
// 412, 1412 and the result is 1712. On failure ok is false and the result 0. chunkSize must not be
// zero.
unsigned long writeCompressFile(std::FILE* dest, uint64_t offset, std::FILE* source, unsigned long contentSize,
                                unsigned long chunkSize, unsigned long& flags, std::vector<uint8_t>& chunkData,
                                std::vector<uint8_t>& compressBuffer, std::vector<uint32_t>& chunkPosition,
                                bool& ok)
{
    ok = false;
    const uint64_t chunkCount = (static_cast<uint64_t>(contentSize) + chunkSize - 1) / chunkSize;
    chunkData.resize(chunkSize);
    compressBuffer.resize(chunkSize);
    chunkPosition.assign(chunkCount, 0);
    if (!seekTo(dest, offset)) {
        return 0;
    }
    if (chunkCount > 1) {
        chunkPosition[0] = static_cast<uint32_t>(4 * chunkCount);
        // Reserves room for the table. The later positions are still zero at this point, as they
        // depend on how well each chunk packs.
        if (std::fwrite(chunkPosition.data(), sizeof(uint32_t), chunkCount, dest) != chunkCount) {
            return 0;
        }
    }
    uint64_t written = 0;
    for (uint64_t i = 0; i < chunkCount; ++i) {
        const uint64_t remainder = contentSize % chunkSize;
        // The last chunk takes the remainder, 500 bytes for 2500 in chunks of 1000; a remainder of
        // zero means that it is a full one.
        const uint64_t length = (i + 1 == chunkCount && remainder != 0) ? remainder : chunkSize;
        if (std::fread(chunkData.data(), 1, length, source) != length) {
            return 0;
        }
        uLongf packedLen = compressBuffer.size();
        // A packed chunk is kept only if it is strictly smaller, so no chunk takes more room than
        // its content. The limit given by maxStoredSize() rests on this.
        const bool packed = compress(compressBuffer.data(), &packedLen, chunkData.data(), length) == Z_OK &&
                            packedLen < length;
        const uint8_t* bytes = packed ? compressBuffer.data() : chunkData.data();
        const uint64_t count = packed ? packedLen : length;
        if (std::fwrite(bytes, 1, count, dest) != count) {
            return 0;
        }
        written += count;
        if (i + 1 < chunkCount) {
            chunkPosition[i + 1] = static_cast<uint32_t>(chunkPosition[i] + count);
        }
    }
    ok = true;
    if (chunkCount < 2) {
        if (written == contentSize) {
            // The single chunk was stored raw, so the flag is cleared and openFile() will use the
            // plain reader. Empty content ends up here as well.
            flags &= ~FILE_COMPRESS;
        }
        return static_cast<unsigned long>(written);
    }
    // All positions are known now, so the table is written again over the placeholder.
    if (!seekTo(dest, offset) ||
        std::fwrite(chunkPosition.data(), sizeof(uint32_t), chunkCount, dest) != chunkCount) {
        ok = false;
        return 0;
    }
    return static_cast<unsigned long>(written + 4 * chunkCount);
}

// Finds room for the contents and inserts the record and its name at the matching place. The first
// gap that is large enough wins: with contents at 100 to 200 and 260 to 300 directly behind the
// header, 50 new bytes go to 200 and the record becomes number 1. Gaps are found by comparing
// neighbouring records, so the table has to stay sorted by offset. insertFileHash() must follow,
// as the new index is not in the hash table yet.
std::size_t Package::insertFileEntry(FileEntry& entry, const std::string& filename)
{
    const std::size_t count = entryCount();
    uint64_t pos = _header.headerSize;
    std::size_t insertAt = count;
    bool placed = false;
    for (std::size_t i = 0; i < count; ++i) {
        const FileEntry other = entryAt(i);
        // The gap must also keep clear of the tables on disk. The header still points at them
        // until the next flush, so overwriting them would ruin the saved state of the pack.
        if (pos + entry.packSize <= other.byteOffset &&
            (pos + entry.packSize <= _header.fileEntryOffset ||
             pos >= _header.filenameOffset + _header.allFilenameSize)) {
            entry.byteOffset = pos;
            insertAt = i;
            placed = true;
            break;
        }
        pos = other.byteOffset + other.packSize;
    }
    if (!placed) {
        // No gap was found. The space behind the last contents is used if it ends before the
        // tables on disk; otherwise the contents go behind everything. An empty saved pack has no
        // tables to protect.
        if (_header.fileCount != 0 && pos + entry.packSize >= _header.fileEntryOffset) {
            entry.byteOffset = _packageEnd;
            _packageEnd += entry.packSize;
        } else {
            entry.byteOffset = pos;
            _packageEnd = std::max(_packageEnd, pos + entry.packSize);
        }
    }
    // The record starts zeroed, so user data reads as zeros until it is written.
    std::vector<uint8_t> raw(_header.fileEntrySize, 0);
    std::memcpy(raw.data(), &entry, sizeof(entry));
    _fileEntries.insert(_fileEntries.begin() + static_cast<std::ptrdiff_t>(insertAt * _header.fileEntrySize),
                        raw.begin(), raw.end());
    _filenames.insert(_filenames.begin() + static_cast<std::ptrdiff_t>(insertAt), filename);
    // Entries from insertAt on have moved up by one, and the slots pointing at them must follow.
    // For an insertion at 2, slots holding 2 and 3 become 3 and 4, while 0, 1 and the free marker
    // -1 stay.
    if (insertAt < count) {
        for (int& slot : _hashTable) {
            if (slot >= static_cast<int>(insertAt)) {
                ++slot;
            }
        }
    }
    return insertAt;
}

bool Package::insertFileHash(uint64_t nameHash, int index)
{
    // The new record is already counted here. The 65th entry needs 260 slots, more than 256, so
    // the table is rebuilt, which places the new entry too and makes index unnecessary.
    if (_hashTable.size() < 4 * entryCount()) {
        return buildHashTable();
    }
    uint64_t slot = (nameHash & 0xffffffffu) & _hashMask;
    while (_hashTable[slot] >= 0) {
        const FileEntry other = entryAt(static_cast<std::size_t>(_hashTable[slot]));
        if (other.nameHash == nameHash && (other.flag & FILE_DELETE) == 0) {
            return false;
        }
        slot = (slot + 1) & _hashMask;
    }
    _hashTable[slot] = index;
    return true;
}

// Sets a flag and leaves the record, its contents and its hash slot in place, so probe paths stay
// whole and the space is not reused yet.
bool Package::markDeleted(uint64_t nameHash)
{
    const int index = lookup(nameHash);
    if (index < 0) {
        return false;
    }
    FileEntry entry = entryAt(static_cast<std::size_t>(index));
    entry.flag |= FILE_DELETE;
    setEntryAt(static_cast<std::size_t>(index), entry);
    return true;
}

FileEntry Package::newEntry(const char* filename, unsigned long fileSize, unsigned long flags)
{
    FileEntry entry{};
    entry.nameHash = stringHash(filename);
    entry.originSize = static_cast<uint32_t>(fileSize);
    entry.flag = static_cast<uint32_t>(flags);
    return entry;
}

int Package::addEntry(const char* filename, FileEntry& entry)
{
    // Adding an existing name replaces it. The old entry must be marked before the hash is
    // inserted, or it would count as a live duplicate.
    markDeleted(entry.nameHash);
    const std::size_t index = insertFileEntry(entry, filename);
    if (!insertFileHash(entry.nameHash, static_cast<int>(index))) {
        FileEntry refused = entryAt(index);
        refused.flag |= FILE_DELETE;
        setEntryAt(index, refused);
        buildHashTable();
        engine::logTagged("zp", "%s: \"%s\" clashes with the name hash of another entry", _packageFilename.c_str(),
                          filename);
        return -1;
    }
    return static_cast<int>(index);
}

// Copies fileSize bytes of an external file into the pack, replacing any entry of that name. The
// record is inserted first, because that decides where the contents go, and it gets its final size
// and flags once they are written. A source shorter than fileSize makes the call fail. The table
// on disk is not updated until flush().
bool Package::addFile(const char* filename, const char* externalFilename, unsigned long fileSize,
                      unsigned long flags, unsigned long* outStoredSize, unsigned long* outFlags,
                      unsigned long chunkSize)
{
    std::lock_guard lock(_mutex);
    if (_readonly || filename == nullptr || externalFilename == nullptr) {
        return false;
    }
    std::FILE* source = std::fopen(externalFilename, "rb");
    if (source == nullptr) {
        engine::logTagged("zp", "%s: cannot be read", externalFilename);
        return false;
    }
    _dirty = true;
    FileEntry entry = newEntry(filename, fileSize, flags);
    entry.availableSize = static_cast<uint32_t>(fileSize);
    entry.chunkSize = static_cast<uint32_t>(chunkSize != 0 ? chunkSize : _header.chunkSize);
    const bool compressed = (flags & FILE_COMPRESS) != 0;
    // A compressed entry of several chunks may need its position table on top of incompressible content, so
    // its slot is reserved for the worst case and shrunk afterwards.
    const unsigned long reserved = compressed ? maxStoredSize(fileSize, entry.chunkSize) : fileSize;
    entry.packSize = static_cast<uint32_t>(reserved);
    const int index = addEntry(filename, entry);
    if (index < 0) {
        std::fclose(source);
        return false;
    }
    bool ok = true;
    unsigned long storedSize = reserved;
    unsigned long finalFlags = flags;
    if (fileSize > 0 && !compressed) {
        std::vector<uint8_t>& piece = _chunkData;
        uint64_t done = 0;
        while (ok && done < fileSize) {
            const std::size_t length = static_cast<std::size_t>(std::min<uint64_t>(_header.chunkSize, fileSize - done));
            ok = std::fread(piece.data(), 1, length, source) == length && writeAt(entry.byteOffset + done, piece.data(), length);
            done += length;
        }
    } else if (fileSize > 0) {
        storedSize = writeCompressFile(_stream, entry.byteOffset, source, fileSize, entry.chunkSize, finalFlags,
                                       _chunkData, _compressBuffer, _chunkPosition, ok);
        // The compressed writer uses the stream directly, so the bookkeeping that writeAt() would
        // have done is made up for here.
        _positionKnown = false;
        _fileSize = std::max(_fileSize, entry.byteOffset + storedSize);
    } else {
        storedSize = 0;
    }
    std::fclose(source);
    if (!ok) {
        engine::logTagged("zp", "%s: cannot store \"%s\"", _packageFilename.c_str(), filename);
        // The half-written entry is hidden from lookups; its record is dropped at closing.
        markDeleted(entry.nameHash);
        return false;
    }
    // If the reserved slot was the last thing in the pack, the unused part is given back so that
    // the next append starts right behind the real contents.
    if (entry.byteOffset + reserved == _packageEnd) {
        _packageEnd = entry.byteOffset + storedSize;
    }
    FileEntry stored = entryAt(static_cast<std::size_t>(index));
    stored.packSize = static_cast<uint32_t>(storedSize);
    stored.flag = static_cast<uint32_t>(finalFlags);
    setEntryAt(static_cast<std::size_t>(index), stored);
    if (outStoredSize) *outStoredSize = storedSize;
    if (outFlags) *outFlags = finalFlags;
    return true;
}

// Reserves storedSize bytes and returns a writer for them, so the caller has to know the stored
// size in advance. The available size starts at zero until setFileAvailableSize() is called.
IWriteFile* Package::createFile(const char* filename, unsigned long fileSize, unsigned long storedSize,
                                unsigned long chunkSize, unsigned long flags, unsigned long long userValue)
{
    std::lock_guard lock(_mutex);
    if (_readonly || filename == nullptr) {
        return nullptr;
    }
    _dirty = true;
    FileEntry entry = newEntry(filename, fileSize, flags);
    entry.packSize = static_cast<uint32_t>(storedSize);
    // Uncompressed entries, and compressed ones given a chunk size of zero, store 0, which
    // chunkSizeOf() reads as the pack's default.
    entry.chunkSize = (flags & FILE_COMPRESS) != 0 ? static_cast<uint32_t>(chunkSize) : 0;
    entry.userValue = userValue;
    if (addEntry(filename, entry) < 0) {
        return nullptr;
    }
    return new WriteFile(this, entry);
}

IWriteFile* Package::openFileToWrite(const char* filename)
{
    std::lock_guard lock(_mutex);
    FileEntry entry{};
    // findEntry() locks the mutex again while it is held here, which is another reason it must be
    // recursive.
    if (_readonly || filename == nullptr || !findEntry(stringHash(filename), entry)) {
        return nullptr;
    }
    return new WriteFile(this, entry);
}

void Package::closeFile(IWriteFile* file)
{
    delete file;
}

// The contents stay in the file; their space can be reused or squeezed out only after the marked
// record has been dropped.
bool Package::removeFile(const char* filename)
{
    std::lock_guard lock(_mutex);
    if (_readonly || filename == nullptr || !markDeleted(stringHash(filename))) {
        return false;
    }
    _dirty = true;
    return true;
}

unsigned long Package::getFileUserDataSize() const
{
    return _header.fileEntrySize - MIN_ENTRY_SIZE;
}

// User data sits in the record behind the first MIN_ENTRY_SIZE bytes. Writing less than the full
// size leaves the remaining bytes as they were, and a dataLen beyond the reserved size is refused,
// since it would run into the next record.
bool Package::writeFileUserData(const char* filename, const unsigned char* data, unsigned long dataLen)
{
    std::lock_guard lock(_mutex);
    const int index = filename == nullptr ? -1 : lookup(stringHash(filename));
    if (_readonly || index < 0 || dataLen > getFileUserDataSize()) {
        return false;
    }
    std::memcpy(_fileEntries.data() + static_cast<std::size_t>(index) * _header.fileEntrySize + MIN_ENTRY_SIZE, data,
                dataLen);
    _dirty = true;
    return true;
}

bool Package::readFileUserData(const char* filename, unsigned char* data, unsigned long dataLen)
{
    std::lock_guard lock(_mutex);
    const int index = filename == nullptr ? -1 : lookup(stringHash(filename));
    if (index < 0 || dataLen > getFileUserDataSize()) {
        return false;
    }
    std::memcpy(data, _fileEntries.data() + static_cast<std::size_t>(index) * _header.fileEntrySize + MIN_ENTRY_SIZE,
                dataLen);
    return true;
}

// Writes the entry table and names and, once both are written, points the header in memory at
// them; writing that header is left to the caller. An empty pack needs no tables, so its header
// fields are just reset.
bool Package::writeTables(bool avoidOldTables)
{
    const std::size_t count = entryCount();
    if (count == 0) {
        _header.fileCount = 0;
        _header.fileEntryOffset = HEADER_SIZE;
        _header.filenameOffset = HEADER_SIZE;
        _header.allFileEntrySize = 0;
        _header.allFilenameSize = 0;
        _header.originFilenamesSize = 0;
        return true;
    }
    std::vector<uint8_t> names;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& name = i < _filenames.size() ? _filenames[i] : std::string();
        names.insert(names.end(), name.begin(), name.end());
        names.push_back('\n');
    }
    // Both sizes go into the header, and a stored size equal to the unpacked one tells the loader
    // that the bytes are raw.
    const std::vector<uint8_t> entryTable = packIfSmaller(_fileEntries);
    const std::vector<uint8_t> nameBlock = packIfSmaller(names);

    uint64_t tableOffset = HEADER_SIZE;
    for (std::size_t i = 0; i < count; ++i) {
        const FileEntry entry = entryAt(i);
        tableOffset = std::max<uint64_t>(tableOffset, entry.byteOffset + entry.packSize);
    }
    const uint64_t oldTablesEnd = _header.filenameOffset + _header.allFilenameSize;
    // Keeps the new tables from overwriting those the header on disk still refers to. With
    // contents ending at 1000 and old tables from 1000 to 1200, 250 new bytes would overlap and go
    // to 1200 instead. If the old ones lie at 1200, 150 new bytes fit at 1000.
    if (avoidOldTables && oldTablesEnd > tableOffset &&
        tableOffset + entryTable.size() + nameBlock.size() > _header.fileEntryOffset) {
        tableOffset = oldTablesEnd;
    }
    if (!writeAt(tableOffset, entryTable.data(), entryTable.size()) ||
        !writeAt(tableOffset + entryTable.size(), nameBlock.data(), nameBlock.size())) {
        return false;
    }
    _header.fileCount = static_cast<uint32_t>(count);
    _header.fileEntryOffset = tableOffset;
    _header.allFileEntrySize = static_cast<uint32_t>(entryTable.size());
    _header.filenameOffset = tableOffset + entryTable.size();
    _header.allFilenameSize = static_cast<uint32_t>(nameBlock.size());
    _header.originFilenamesSize = static_cast<uint32_t>(names.size());
    return true;
}

bool Package::writeHeader()
{
    return writeAt(0, &_header, sizeof(_header)) && std::fflush(_stream) == 0;
}

// Saves pending changes. The tables are written before the header, so the old header keeps
// pointing at intact old tables until the new ones are in the file. On failure the pack stays
// dirty, so a later call tries again.
bool Package::flush()
{
    std::lock_guard lock(_mutex);
    if (_readonly || !_dirty) {
        return true;
    }
    forgetPosition();
    if (!writeTables(true) || !writeHeader()) {
        engine::logTagged("zp", "%s: cannot write the tables", _packageFilename.c_str());
        return false;
    }
    buildHashTable();
    _packageEnd = std::max(_packageEnd, _header.filenameOffset + _header.allFilenameSize);
    _dirty = false;
    return true;
}

// Closes up the entry table and name list in place, keeping their order. With the second of three
// records deleted, the third moves to index 1 and two remain. No contents move; the freed range
// becomes a gap between neighbouring records. Indexes change, so the hash table is rebuilt. It
// takes no lock itself.
void Package::removeDeletedEntries()
{
    std::size_t kept = 0;
    const std::size_t count = entryCount();
    for (std::size_t i = 0; i < count; ++i) {
        if ((entryAt(i).flag & FILE_DELETE) != 0) {
            continue;
        }
        if (kept != i) {
            std::memmove(_fileEntries.data() + kept * _header.fileEntrySize,
                         _fileEntries.data() + i * _header.fileEntrySize, _header.fileEntrySize);
            if (i < _filenames.size() && kept < _filenames.size()) {
                _filenames[kept] = _filenames[i];
            }
        }
        ++kept;
    }
    if (kept != count) {
        _fileEntries.resize(kept * _header.fileEntrySize);
        _filenames.resize(std::min(_filenames.size(), kept));
        _dirty = true;
        buildHashTable();
    }
}

// Copies the live contents without gaps into a temporary file and puts that in place of the pack.
// Unflushed changes make it refuse, so flush() comes first. The callback is asked before each
// entry, with the mutex held, and can stop the run by returning false.
bool Package::defrag(Callback callback, void* callbackParam)
{
    std::lock_guard lock(_mutex);
    if (_readonly || _dirty) {
        return false;
    }
    // Deleted entries would otherwise be copied along; they are dropped at closing anyway.
    removeDeletedEntries();
    const std::string tempName = _packageFilename + "_";
    std::FILE* out = std::fopen(tempName.c_str(), "wb");
    if (out == nullptr) {
        return false;
    }
    auto abandon = [&]() {
        std::fclose(out);
        std::remove(tempName.c_str());
        return false;
    };
    std::vector<uint8_t> newEntries = _fileEntries;
    const std::size_t count = entryCount();
    uint64_t nextOffset = HEADER_SIZE;
    uint64_t batchSource = 0;
    uint64_t batchSize = 0;
    std::vector<uint8_t> batch;
    // Copies the collected range in one read and one write. Batches go out in table order, which
    // is what makes the offsets counted in nextOffset match the places where the bytes land.
    auto writeBatch = [&]() {
        if (batchSize == 0) {
            return true;
        }
        batch.resize(batchSize);
        if (!readAt(batchSource, batch.data(), batchSize) || std::fwrite(batch.data(), 1, batchSize, out) != batchSize) {
            return false;
        }
        batchSize = 0;
        return true;
    };
    if (!seekTo(out, HEADER_SIZE)) {
        return abandon();
    }
    for (std::size_t i = 0; i < count; ++i) {
        FileEntry entry = entryAt(i);
        if (callback != nullptr && !callback(i < _filenames.size() ? _filenames[i].c_str() : "", entry.originSize,
                                             callbackParam)) {
            return abandon();
        }
        if (entry.packSize != 0) {
            // Neighbouring contents are read together. With 100 bytes at 500, 50 at 600 and 70 at
            // 900, the first two form one batch of 150 and the third starts another; the new
            // offsets are HEADER_SIZE plus 0, 100 and 150.
            const bool adjacent = batchSize != 0 && batchSource + batchSize == entry.byteOffset && batchSize <= DEFRAG_BATCH;
            if (!adjacent) {
                if (!writeBatch()) {
                    return abandon();
                }
                batchSource = entry.byteOffset;
            }
            batchSize += entry.packSize;
        }
        // Entries without stored bytes also get a new offset, which keeps the table sorted, but
        // they add nothing to a batch.
        entry.byteOffset = nextOffset;
        std::memcpy(newEntries.data() + i * _header.fileEntrySize, &entry, sizeof(entry));
        nextOffset += entry.packSize;
    }
    if (!writeBatch() || std::fclose(out) != 0) {
        std::remove(tempName.c_str());
        return false;
    }
    // The new file gets its tables and header while the old one stays untouched; only the rename replaces it.
    std::FILE* oldStream = _stream;
    // writeTables() and writeHeader() work on the members, so the stream, entries and file size
    // are switched to the temporary file for the moment. The old values are kept for the way back.
    _stream = std::fopen(tempName.c_str(), "r+b");
    const std::vector<uint8_t> oldEntries = _fileEntries;
    const PackageHeader oldHeader = _header;
    const uint64_t oldFileSize = _fileSize;
    _fileEntries = std::move(newEntries);
    _fileSize = nextOffset;
    _positionKnown = false;
    // The temporary file holds no older tables, so there are none to avoid; the offsets still in
    // the header belong to the old file.
    const bool written = _stream != nullptr && writeTables(false) && writeHeader();
    if (_stream != nullptr) {
        std::fclose(_stream);
    }
    // A POSIX rename() replaces the target in one step, so the path names either the complete old
    // pack or the new one. Until it succeeds, everything can be put back.
    if (!written || std::rename(tempName.c_str(), _packageFilename.c_str()) != 0) {
        std::remove(tempName.c_str());
        _stream = oldStream;
        _fileEntries = oldEntries;
        _header = oldHeader;
        _fileSize = oldFileSize;
        _positionKnown = false;
        return false;
    }
    // The old stream still refers to the replaced file, so the pack has to be opened again by
    // name.
    std::fclose(oldStream);
    _stream = std::fopen(_packageFilename.c_str(), "r+b");
    _positionKnown = false;
    // Set outright instead of by maximum, since the compacted pack is usually shorter than before.
    _packageEnd = _header.filenameOffset + _header.allFilenameSize;
    _dirty = false;
    buildHashTable();
    // Without a stream, readAt() and writeAt() refuse to work and the destructor skips its final
    // flush.
    if (_stream == nullptr) {
        engine::logTagged("zp", "%s: cannot be opened again after compacting", _packageFilename.c_str());
    }
    return _stream != nullptr;
}

} // namespace zp
