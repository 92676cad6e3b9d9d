/*
 * Helpers that wait for main-thread work, list what is on disk, and build or corrupt zip archives
 * in memory. Archives are written by libzip through a temporary file and returned as bytes. The
 * corrupting functions take such bytes, walk the headers by their recorded lengths to find an
 * entry by number, and return a changed copy, unchanged if the entry is not found.
 */
#include "support/NetTestSupport.h"

#include "engine/base/MainThreadQueue.h"

#include <zip.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace net_test {

bool pumpMainThreadUntil(const std::function<bool()>& done)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        engine::MainThreadQueue::getInstance().runAll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Runs once more for work queued since the last pass, so that the final done() takes it into
    // account.
    engine::MainThreadQueue::getInstance().runAll();
    return done();
}

namespace {

std::vector<std::string> entriesUnder(const std::filesystem::path& folder, std::filesystem::file_type type)
{
    std::vector<std::string> found;
    if (std::filesystem::exists(folder)) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            // status() follows symbolic links, so a link to a regular file counts as a regular
            // file.
            if (entry.status().type() == type) {
                found.push_back(std::filesystem::relative(entry.path(), folder).generic_string());
            }
        }
    }
    // Directory iteration has no specified order; sorting lets tests compare against a fixed list.
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace

std::vector<std::string> filesUnder(const std::filesystem::path& folder)
{
    return entriesUnder(folder, std::filesystem::file_type::regular);
}

std::vector<std::string> foldersUnder(const std::filesystem::path& folder)
{
    return entriesUnder(folder, std::filesystem::file_type::directory);
}

std::string makeZip(const std::vector<std::pair<std::string, std::string>>& entries,
                    const std::set<std::string>& links)
{
    char path[] = "/tmp/net_test_zip_XXXXXX";
    int fd = ::mkstemp(path);
    if (fd < 0) {
        return {};
    }
    ::close(fd);
    int error = 0;
    zip_t* archive = zip_open(path, ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) {
        std::remove(path);
        return {};
    }
    for (const auto& [name, content] : entries) {
        // The final 0 leaves the buffer with the caller: libzip reads the content only in
        // zip_close, so the entries must live until then.
        zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
        const zip_int64_t index = source ? zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_RAW) : -1;
        if (index < 0) {
            // A successful add hands the source to the archive; only after a failed one must it be
            // freed here.
            zip_source_free(source);
        } else if (links.count(name) != 0) {
            // The symbolic link file type with permissions 777; the Unix mode sits in the upper 16
            // bits of the attributes.
            constexpr zip_uint32_t kLinkMode = 0120777;
            zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, kLinkMode << 16);
        }
    }
    // The archive is written to disk here, so reading it back must come after.
    zip_close(archive);
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::remove(path);
    return bytes.str();
}

namespace {

// A little-endian field of a zip header.
std::size_t zipField(const std::string& zip, std::size_t offset, int bytes)
{
    std::size_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        // Goes from the highest byte down: bytes 34 12 (hex) give 0x12 * 256 + 0x34 = 0x1234.
        // Without the unsigned cast, bytes from 0x80 up could count as negative.
        value = value * 256 + static_cast<unsigned char>(zip[offset + std::size_t(i)]);
    }
    return value;
}

void setZipField(std::string& zip, std::size_t offset, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        zip[offset + std::size_t(i)] = char((value >> (8 * i)) & 0xff);
    }
}

// Where each entry's local header starts, and last where the central directory does. Local headers follow each
// other from the start: signature, fixed fields, the name, the extra field, the data.
std::vector<std::size_t> localHeaders(const std::string& zip)
{
    std::vector<std::size_t> starts{0};
    for (std::size_t at = 0; at + 30 <= zip.size() && zip.compare(at, 4, "PK\x03\x04") == 0; at = starts.back()) {
        // A 5-byte name, no extra field and 7 bytes of data put the next header at 30 + 5 + 0 + 7
        // = 42. The walk needs the stored size to be in the local header.
        starts.push_back(at + 30 + zipField(zip, at + 26, 2) + zipField(zip, at + 28, 2) + zipField(zip, at + 18, 4));
    }
    return starts;
}

} // namespace

std::vector<std::pair<std::string, std::string>> emptyFolderChains(int chains, int depth)
{
    std::vector<std::pair<std::string, std::string>> entries;
    for (int i = 0; i < chains; ++i) {
        std::string chain = "c" + std::to_string(i) + "/";
        // Starts at 1 because "c0/" is already the first level: depth 3 gives "c0/f/f/".
        for (int level = 1; level < depth; ++level) {
            chain += "f/";
        }
        entries.emplace_back(chain, "");
    }
    return entries;
}

std::string damageZipEntry(std::string zip, std::size_t index)
{
    const std::vector<std::size_t> headers = localHeaders(zip);
    // The last element is the central directory's start, not an entry, hence the + 1.
    if (index + 1 < headers.size()) {
        const std::size_t at = headers[index];
        const std::size_t data = at + 30 + zipField(zip, at + 26, 2) + zipField(zip, at + 28, 2);
        const std::size_t size = zipField(zip, at + 18, 4);
        if (size > 0 && data + size <= zip.size()) {
            // XOR with a nonzero value is sure to change the byte. For 7 bytes of data it is the
            // one at offset 3; the headers, with their checksum, stay as they were.
            zip[data + size / 2] = char(zip[data + size / 2] ^ 0x5a);
        }
    }
    return zip;
}

std::string lieAboutZipEntrySize(std::string zip, std::size_t index, std::uint32_t size)
{
    // The local header keeps the unpacked size at offset 22, a central directory record at offset 24.
    const std::vector<std::size_t> headers = localHeaders(zip);
    if (index + 1 < headers.size()) {
        setZipField(zip, headers[index] + 22, size);
    }
    std::size_t central = headers.back();
    // Records are 46 fixed bytes plus name, extra field and comment. The length test comes first
    // because compare throws when its position is past the end. The index fits both walks as long
    // as the records follow the order of the local headers.
    for (std::size_t entry = 0; central + 46 <= zip.size() && zip.compare(central, 4, "PK\x01\x02") == 0;
         ++entry) {
        if (entry == index) {
            setZipField(zip, central + 24, size);
        }
        central += 46 + zipField(zip, central + 28, 2) + zipField(zip, central + 30, 2) + zipField(zip, central + 32, 2);
    }
    return zip;
}

} // namespace net_test
