/*
 * Unpacks a zip archive into a folder with libzip, in two passes. unpackArchive first checks the
 * entry names with isSafeArchiveEntryName, then creates the folders and has extractEntry copy the
 * files out block by block. A refused name therefore stops the work before anything is written,
 * while a failure in the second pass leaves the entries already extracted in place. Handles sit in
 * unique_ptrs, so early returns release them.
 */
#include "engine/platform/DownloaderArchive.h"

#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

namespace engine {

namespace {

struct ZipCloser {
    // Closes the archive without writing anything back, which suits one that is only read.
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct ZipFileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

bool extractEntry(zip_t* archive, zip_uint64_t index, const std::filesystem::path& target, std::string& error)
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
        if (std::fwrite(buffer.data(), 1, std::size_t(got), out.get()) != std::size_t(got)) {
            error = "cannot write " + target.string();
            return false;
        }
    }
    // release takes the file away from FileCloser, which would close it a second time. The
    // explicit fclose lets a failure of the last flush be reported; on the early returns above the
    // deleter does the closing.
    if (std::fclose(out.release()) != 0) {
        error = "cannot write " + target.string();
        return false;
    }
    return true;
}

} // namespace

bool isSafeArchiveEntryName(const std::string& name)
{
    // Windows reads a backslash as a separator and "C:x" as a path on a drive, so both forms are
    // refused on every platform. A NUL would cut the name short in C calls.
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
        // Whole parts are compared, so "a/../b" is refused while "a..b/c" passes.
        if (name.compare(start, end - start, "..") == 0) {
            return false;
        }
        start = end + 1;
    }
    return true;
}

bool unpackArchive(const std::string& archivePath, const std::string& folder, std::string& error)
{
    int openError = 0;
    // ZIP_CHECKCONS has libzip run extra consistency checks on the archive, and opening fails if
    // they do.
    std::unique_ptr<zip_t, ZipCloser> archive(zip_open(archivePath.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &openError));
    if (!archive) {
        zip_error_t detail;
        zip_error_init_with_code(&detail, openError);
        error = std::string("not a readable zip archive (") + zip_error_strerror(&detail) + ")";
        zip_error_fini(&detail);
        return false;
    }
    zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    std::vector<std::string> names;
    // names[i] stays the name of entry i, which the second pass relies on. The raw flag returns
    // the name as stored, without conversion, so the bytes checked are the bytes used for the
    // path.
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(archive.get(), zip_uint64_t(i), ZIP_FL_ENC_RAW);
        if (!name || !isSafeArchiveEntryName(name)) {
            error = std::string("refused entry name \"") + (name ? name : "") + "\"";
            return false;
        }
        names.emplace_back(name);
    }
    const std::filesystem::path root(folder);
    for (zip_int64_t i = 0; i < count; ++i) {
        const std::string& name = names[std::size_t(i)];
        std::filesystem::path target = root / name;
        std::error_code fsError;
        // A name ending in '/' stands for a folder and has no data to extract. back is valid
        // because empty names were refused in the first pass.
        if (name.back() == '/') {
            std::filesystem::create_directories(target, fsError);
            if (fsError) {
                error = "cannot create " + target.string();
                return false;
            }
            continue;
        }
        // A zip need not list a folder before the files in it, so parents are made on demand:
        // "a/b/c.txt" first creates a/b under the root.
        std::filesystem::create_directories(target.parent_path(), fsError);
        if (fsError || !extractEntry(archive.get(), zip_uint64_t(i), target, error)) {
            // extractEntry fills error whenever it fails, so an empty one means the parent folder
            // could not be made. This needs the caller to pass in an empty string, as
            // Downloader::work does.
            if (error.empty()) {
                error = "cannot create " + target.parent_path().string();
            }
            return false;
        }
    }
    return true;
}

} // namespace engine
