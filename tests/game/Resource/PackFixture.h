// Helpers for pack tests: build a small pack from named byte strings, and patch bytes of a pack file.
#pragma once

#include "Resource/ZpPackage.h"
#include "Resource/zpack.h"
#include "support/TempDir.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace pack_fixture {

struct Entry {
    std::string name;
    std::string bytes;
    unsigned long flags = zp::FILE_COMPRESS;
};

// Pseudo-random bytes that zlib cannot shrink.
inline std::string noise(std::size_t size, uint32_t seed = 1)
{
    std::string out(size, '\0');
    for (char& c : out) {
        seed = seed * 1103515245u + 12345u;
        c = static_cast<char>(seed >> 23);
    }
    return out;
}

// Compressible text of about size bytes.
inline std::string kTextOf(std::size_t size)
{
    std::string s;
    for (int i = 0; s.size() < size; ++i) {
        s += "row " + std::to_string(i) + "\tvalue\n";
    }
    return s;
}

inline std::string makePack(const testing_support::TempDir& dir, const std::vector<Entry>& entries,
                            unsigned long chunkSize = zp::MIN_CHUNK_SIZE, const std::string& name = "test.qv")
{
    const std::string path = (dir.path() / name).string();
    zp::IPackage* package = zp::create(path.c_str(), chunkSize);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string source = dir.write("source" + std::to_string(i), entries[i].bytes).string();
        package->addFile(entries[i].name.c_str(), source.c_str(), entries[i].bytes.size(), entries[i].flags);
    }
    zp::close(package);
    return path;
}

inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

template <class T>
void patch(const std::string& path, std::size_t offset, T value)
{
    std::string bytes = readFile(path);
    std::memcpy(bytes.data() + offset, &value, sizeof(value));
    writeFile(path, bytes);
}

inline zp::PackageHeader header(const std::string& path)
{
    zp::PackageHeader h;
    std::memcpy(&h, readFile(path).data(), sizeof(h));
    return h;
}

// The whole content of an entry through a read handle, and whether the read was complete.
inline std::pair<bool, std::string> readEntry(zp::IPackage* package, const char* name)
{
    zp::IReadFile* file = package->openFile(name);
    if (file == nullptr) {
        return {false, {}};
    }
    std::string out(file->size(), '\0');
    const unsigned long got = file->read(reinterpret_cast<unsigned char*>(out.data()), out.size());
    package->closeFile(file);
    return {got == out.size(), out};
}

} // namespace pack_fixture

namespace pack_fixture {

// A pack written byte by byte with plain tables, so a test can bend any field before the bytes are made.
struct RawPack {
    struct Item {
        std::string name;
        std::string stored;
        zp::FileEntry entry{};
        bool keepOffset = false; // entry.byteOffset is set by the test, not by the layout
    };
    zp::PackageHeader header{};
    std::vector<Item> items;

    RawPack()
    {
        header.sign = zp::PACKAGE_SIGN;
        header.version = zp::PACKAGE_VERSION;
        header.headerSize = zp::HEADER_SIZE;
        header.chunkSize = zp::MIN_CHUNK_SIZE;
        header.fileEntrySize = zp::MIN_ENTRY_SIZE;
    }

    // A plain entry; contentSize and availableSize follow the stored bytes.
    Item& add(const std::string& name, const std::string& stored, uint32_t flags = 0)
    {
        Item item;
        item.name = name;
        item.stored = stored;
        item.entry.nameHash = zp::stringHash(name.c_str());
        item.entry.packSize = static_cast<uint32_t>(stored.size());
        item.entry.originSize = static_cast<uint32_t>(stored.size());
        item.entry.availableSize = static_cast<uint32_t>(stored.size());
        item.entry.flag = flags;
        items.push_back(item);
        return items.back();
    }

    // Lays the bytes out (header, data, entry table, names), filling in offsets and sizes first.
    std::string bytes()
    {
        std::string data;
        for (Item& item : items) {
            if (!item.keepOffset) {
                item.entry.byteOffset = zp::HEADER_SIZE + data.size();
            }
            data += item.stored;
        }
        std::string table;
        std::string names;
        for (const Item& item : items) {
            std::string raw(header.fileEntrySize, '\0');
            std::memcpy(raw.data(), &item.entry, sizeof(item.entry));
            table += raw;
            names += item.name + "\n";
        }
        header.fileCount = static_cast<uint32_t>(items.size());
        header.fileEntryOffset = zp::HEADER_SIZE + data.size();
        header.allFileEntrySize = static_cast<uint32_t>(table.size());
        header.filenameOffset = header.fileEntryOffset + table.size();
        header.allFilenameSize = static_cast<uint32_t>(names.size());
        header.originFilenamesSize = static_cast<uint32_t>(names.size());
        return headerBytes() + data + table + names;
    }

    std::string headerBytes() const
    {
        std::string out(sizeof(header), '\0');
        std::memcpy(out.data(), &header, sizeof(header));
        return out;
    }
};

} // namespace pack_fixture
