/*
 * Unpacks a zip archive through libzip in two passes over its table of entries. The first pass
 * only reads: it vets names, depth, links and declared sizes, and keeps a copy of each name. The
 * second walks those copies in the same index order, makes the folders of each path and then
 * streams the file's bytes to disk. One byte budget, started at the limit, is passed by reference
 * through the second pass, so folders and files draw on the same allowance. The first failure
 * fills the error string and ends the work.
 */
#include "engine/platform/DownloaderArchive.h"

#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

namespace engine {

namespace {

// What a folder is taken to cost against the bytes allowed: one block of a common file system.
constexpr std::uint64_t kFolderBytes = 4096;

// zip_discard closes without writing anything back, which suits an archive opened read-only, and
// unlike zip_close it has no result to check.
struct ZipCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct ZipFileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// A symbolic link stored by a Unix zip tool: the file type sits in the upper half of the external attributes.
bool isSymbolicLink(zip_t* archive, zip_uint64_t index)
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) {
        return false;
    }
    constexpr zip_uint32_t kTypeMask = 0170000;
    constexpr zip_uint32_t kLinkType = 0120000;
    // The upper half is read as a Unix mode only when a Unix system made the entry. A link stored
    // with mode 0120777 masks to 0120000 and matches; a plain file with 0100644 masks to 0100000
    // and does not.
    return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & kTypeMask) == kLinkType;
}

// budget: the bytes still allowed; what the entry writes is taken off it.
bool extractEntry(zip_t* archive, zip_uint64_t index, const std::filesystem::path& target, std::uint64_t& budget,
                  std::string& error)
{
    std::unique_ptr<zip_file_t, ZipFileCloser> entry(zip_fopen_index(archive, index, 0));
    if (!entry) {
        error = std::string("cannot read an entry: ") + zip_strerror(archive);
        return false;
    }
    std::unique_ptr<std::FILE, FileCloser> out(std::fopen(target.c_str(), "wb"));
    if (!out) {
        error = "cannot create " + target.string();
        return false;
    }
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        zip_int64_t got = zip_fread(entry.get(), buffer.data(), buffer.size());
        if (got < 0) {
            error = "cannot read " + target.filename().string() + " from the archive (" +
                    zip_file_strerror(entry.get()) + ")";
            return false;
        }
        if (got == 0) {
            break;
        }
        // Checked before the write, so no byte past the limit reaches the file. With 100000 bytes
        // left, a full read of 65536 leaves 34464, and a second full read is refused.
        if (std::uint64_t(got) > budget) {
            error = target.filename().string() + " unpacks past the limit of the package";
            return false;
        }
        budget -= std::uint64_t(got);
        if (std::fwrite(buffer.data(), 1, std::size_t(got), out.get()) != std::size_t(got)) {
            error = "cannot write " + target.string();
            return false;
        }
    }
    // release() keeps the deleter from closing the file a second time. The result matters because
    // buffered bytes may be written only here, and a full disk would otherwise pass as success.
    if (std::fclose(out.release()) != 0) {
        error = "cannot write " + target.string();
        return false;
    }
    return true;
}

// The folders of the entry's path below root, made one by one; each that did not exist yet is taken off budget.
bool makeFolders(const std::filesystem::path& root, const std::string& name, std::uint64_t& budget,
                 std::string& error)
{
    // For "a/b/c.txt" this keeps "a/b/", for a bare "c.txt" nothing, since npos + 1 is 0. The
    // slash at the end yields one last empty part, which finds the folder just made and costs
    // nothing.
    const std::filesystem::path relative(name.substr(0, name.find_last_of('/') + 1));
    std::filesystem::path place = root;
    for (const std::filesystem::path& part : relative) {
        place /= part;
        std::error_code fsError;
        // symlink_status does not follow links, so a link standing here is not taken for a folder.
        if (std::filesystem::is_directory(std::filesystem::symlink_status(place, fsError))) {
            continue;
        }
        if (budget < kFolderBytes) {
            error = "the folders of " + name + " take the package past its limit";
            return false;
        }
        budget -= kFolderBytes;
        if (!std::filesystem::create_directory(place, fsError) || fsError) {
            error = "cannot create " + place.string();
            return false;
        }
    }
    return true;
}

// The name must not be empty, since back() is called on it; the name check runs first for that
// reason. "a/b/c.txt" has depth 3, "a/b/" depth 2.
std::size_t entryDepth(const std::string& name)
{
    const std::size_t separators = std::size_t(std::count(name.begin(), name.end(), '/'));
    return name.back() == '/' ? separators : separators + 1;
}

} // namespace

bool isSafeArchiveEntryName(const std::string& name)
{
    if (name.empty() || name[0] == '/' || name.find('\\') != std::string::npos ||
        name.find('\0') != std::string::npos || (name.size() > 1 && name[1] == ':')) {
        return false;
    }
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos) {
            end = name.size();
        }
        // Whole components are compared, so "a/../b" is refused while "a..b" passes.
        if (name.compare(start, end - start, "..") == 0) {
            return false;
        }
        start = end + 1;
    }
    return true;
}

bool unpackArchive(const std::string& archivePath, const std::string& folder, const UnpackLimits& limits,
                   std::string& error)
{
    int openError = 0;
    std::unique_ptr<zip_t, ZipCloser> archive(zip_open(archivePath.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &openError));
    if (!archive) {
        zip_error_t detail;
        zip_error_init_with_code(&detail, openError);
        error = std::string("not a readable zip archive (") + zip_error_strerror(&detail) + ")";
        zip_error_fini(&detail);
        return false;
    }
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    if (count < 0 || std::uint64_t(count) > limits.entries) {
        error = std::to_string(count) + " entries, more than the " + std::to_string(limits.entries) + " allowed";
        return false;
    }
    std::vector<std::string> names;
    std::uint64_t declared = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(archive.get(), zip_uint64_t(i), ZIP_FL_ENC_RAW);
        if (!name || !isSafeArchiveEntryName(name)) {
            error = std::string("refused entry name \"") + (name ? name : "") + "\"";
            return false;
        }
        if (entryDepth(name) > kMaxEntryDepth) {
            error = std::string("refused entry name \"") + name + "\", nested deeper than " +
                    std::to_string(kMaxEntryDepth);
            return false;
        }
        if (isSymbolicLink(archive.get(), zip_uint64_t(i))) {
            error = std::string("refused symbolic link \"") + name + "\"";
            return false;
        }
        zip_stat_t stat;
        if (zip_stat_index(archive.get(), zip_uint64_t(i), 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE) != 0) {
            // Capped at one past the limit before it is added, so a huge declared size cannot wrap
            // the sum round to a small one. With a limit of 1000, an entry declaring 5000 counts
            // as 1001, enough to be refused. An entry without a known size adds nothing here and
            // is left to the budget.
            declared += std::min<std::uint64_t>(stat.size, limits.bytes + 1);
        }
        if (declared > limits.bytes) {
            error = "it unpacks to more than the " + std::to_string(limits.bytes) + " bytes allowed";
            return false;
        }
        names.emplace_back(name);
    }
    std::uint64_t budget = limits.bytes;
    const std::filesystem::path root(folder);
    for (zip_int64_t i = 0; i < count; ++i) {
        const std::string& name = names[std::size_t(i)];
        if (!makeFolders(root, name, budget, error)) {
            return false;
        }
        // A name ending in '/' is a folder entry, finished once makeFolders returns.
        if (name.back() != '/' && !extractEntry(archive.get(), zip_uint64_t(i), root / name, budget, error)) {
            return false;
        }
    }
    return true;
}

} // namespace engine
