/*
 * Builds, lists, unpacks and edits pack files through the zp library. run() checks the command
 * line and calls the function for the command, which returns an empty string on success or a
 * message on failure; run() turns that into exit code 0 or 1, and keeps 2 for a wrong command
 * line. Each command sets up a ReasonLog before it opens the package, so that a message can quote
 * the library's last log line. create() enciphers chosen files on their way in and extract()
 * deciphers them on the way out, using one shared decoder.
 */
#include "PackTool.h"

#include "Common/GameSettings.h"
#include "Resource/ResourcesDecode.h"
#include "Resource/zpack.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fnmatch.h>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>

namespace fs = std::filesystem;

namespace qvpack {

namespace {

const char* const kUsage =
    "usage: qvpack create PACK DIR [--encipher GLOB]... | list PACK | extract PACK DIR | add PACK FILE NAME | "
    "remove PACK NAME | defrag PACK";

// Keeps the pack library's log lines so a failure can name its reason in the same line.
class ReasonLog {
public:
    ReasonLog()
    {
        engine::setLogSink([this](const std::string& line) {
            std::lock_guard lock(_mutex);
            // Only the latest line is kept. After a logged "bad header", fail("cannot open x")
            // gives "cannot open x (bad header)"; with nothing logged it gives the bare text.
            _last = line;
        });
    }
    // The sink holds a pointer to this object, so an empty one has to replace it before the object
    // goes.
    ~ReasonLog() { engine::setLogSink({}); }
    std::string fail(const std::string& what) const
    {
        std::lock_guard lock(_mutex);
        return _last.empty() ? what : what + " (" + _last + ")";
    }

private:
    mutable std::mutex _mutex;
    std::string _last;
};

// Closes the package on every way out of a function. unique_ptr does not call it for null, so a
// failed open needs no care.
struct PackCloser {
    void operator()(zp::IPackage* package) const { zp::close(package); }
};
using PackPtr = std::unique_ptr<zp::IPackage, PackCloser>;

// An empty file is a success that leaves bytes empty; false means the file could not be opened or
// read.
bool readWhole(const fs::path& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool writeWhole(const fs::path& path, const unsigned char* bytes, std::size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    // Closing writes out what is still buffered, so the check after it also catches an error that
    // shows up only then, such as a full disk.
    out.close();
    return !out.fail();
}

// Sets the key and signature on the shared decoder at each call, so create() and extract() work
// with the same pair whatever was set before.
ResourcesDecode* decoder()
{
    ResourcesDecode* decode = ResourcesDecode::sharedDecode();
    const std::string& key = GameSettings::resourceKey();
    const std::string& signature = GameSettings::resourceSignature();
    decode->setXXTeaKey(key.data(), static_cast<int>(key.size()), signature.data(), static_cast<int>(signature.size()));
    return decode;
}

bool startsWithSignature(const std::string& bytes)
{
    const std::string& signature = GameSettings::resourceSignature();
    // An empty signature would match any content, so it counts as no match. Content shorter than
    // the signature compares unequal.
    return !signature.empty() && bytes.compare(0, signature.size(), signature) == 0;
}

bool matchesAny(const std::string& relative, const std::vector<std::string>& globs)
{
    return std::any_of(globs.begin(), globs.end(),
                       [&](const std::string& glob) { return fnmatch(glob.c_str(), relative.c_str(), 0) == 0; });
}

// The relative path an entry name is extracted to, or nothing when the name would leave the folder.
bool extractPath(const std::string& name, std::string& relative)
{
    relative = name;
    // Slashes are unified first so that the checks below see one form: data\db\a.txt becomes
    // db/a.txt, and DATA\..\x becomes ../x, which is refused.
    std::replace(relative.begin(), relative.end(), '\\', '/');
    if (relative.size() >= 5 && strncasecmp(relative.c_str(), "data/", 5) == 0) {
        relative.erase(0, 5);
    }
    if (relative.empty() || relative.front() == '/') {
        return false;
    }
    // Whole parts are compared, so a file named a..b passes, while a/../b is refused even though
    // it would stay inside.
    for (const auto& part : fs::path(relative)) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

// Adds one file under the given name and returns an empty string or the reason it failed. It does
// not flush; create() and add() do that once it has succeeded.
std::string addOne(zp::IPackage& package, const std::string& name, const fs::path& source, const ReasonLog& reasons)
{
    std::error_code error;
    const auto size = fs::file_size(source, error);
    if (error) {
        return "cannot read " + source.string();
    }
    if (!package.addFile(name.c_str(), source.c_str(), static_cast<unsigned long>(size), zp::FILE_COMPRESS)) {
        return reasons.fail("cannot add " + name);
    }
    return {};
}

} // namespace

// Collects and sorts the files, adds them to a package beside the final one, and moves that into
// place at the end. The first failure ends the loop but still passes through the cleanup below, so
// the loop breaks where it could have returned.
std::string create(const std::string& pack, const std::string& dir, const std::vector<std::string>& encipherGlobs)
{
    ReasonLog reasons;
    std::error_code error;
    if (!fs::is_directory(dir, error)) {
        return dir + " is not a directory";
    }
    std::vector<fs::path> files;
    // The error_code forms report a folder that cannot be read through error instead of throwing;
    // the check after the loop tells that from a normal end.
    for (auto it = fs::recursive_directory_iterator(dir, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        if (it->is_regular_file()) {
            files.push_back(it->path());
        }
    }
    if (error) {
        return "cannot walk " + dir + ": " + error.message();
    }
    // Directory order is not fixed, so sorting makes the same tree give the same order of entries.
    std::sort(files.begin(), files.end());

    // Everything is written to this name first, so a failed run leaves an earlier pack as it was.
    // Being in the same folder as the pack, it can simply be renamed.
    const std::string partial = pack + ".part";
    const std::string cipherTemp = pack + ".entry";
    PackPtr package(zp::create(partial.c_str()));
    if (!package) {
        return reasons.fail("cannot create " + pack);
    }
    ResourcesDecode* decode = decoder();
    std::string failure;
    for (const fs::path& file : files) {
        const std::string relative = fs::relative(file, dir).generic_string();
        // The relative path db/big.txt becomes the entry name data\db\big.txt.
        std::string name = "data\\" + relative;
        std::replace(name.begin(), name.end(), '/', '\\');
        std::string bytes;
        if (!readWhole(file, bytes)) {
            failure = "cannot read " + file.string();
            break;
        }
        fs::path source = file;
        // An empty file is stored plain even when a glob matches it.
        if (matchesAny(relative, encipherGlobs) && !bytes.empty()) {
            long length = 0;
            unsigned char* cipher = decode->encodeData(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                       static_cast<long>(bytes.size()), &length);
            // addFile() takes a path, so the ciphertext has to go through a file, which is written
            // anew for each enciphered entry. The buffer from encodeData() is freed whether or not
            // the writing worked.
            const bool written = cipher != nullptr && writeWhole(cipherTemp, cipher, static_cast<std::size_t>(length));
            std::free(cipher);
            if (!written) {
                failure = "cannot encipher " + relative;
                break;
            }
            source = cipherTemp;
        } else if (startsWithSignature(bytes)) {
            // extract() knows enciphered content by its signature, so plain content that starts
            // the same way would be mistaken for it.
            failure = relative + " begins with the cipher signature but is not enciphered; the game could not read it";
            break;
        }
        failure = addOne(*package, name, source, reasons);
        if (!failure.empty()) {
            break;
        }
    }
    // Removing a file that was never made is no error, so this needs no check for whether anything
    // was enciphered.
    fs::remove(cipherTemp, error);
    if (failure.empty() && !package->flush()) {
        failure = reasons.fail("cannot write " + pack);
    }
    package.reset();
    // The package has been closed by now, so the file is complete and no longer in use when it is
    // renamed.
    if (failure.empty()) {
        fs::rename(partial, pack, error);
        if (error) {
            failure = "cannot write " + pack + ": " + error.message();
        }
    }
    if (!failure.empty()) {
        // The result of this removal is ignored so that the message keeps the first reason.
        fs::remove(partial, error);
    }
    return failure;
}

std::string list(const std::string& pack, std::vector<std::string>& lines)
{
    ReasonLog reasons;
    PackPtr package(zp::open(pack.c_str(), zp::OPEN_READONLY));
    if (!package) {
        return reasons.fail("cannot open " + pack);
    }
    char name[1024];
    for (unsigned long i = 0; i < package->getFileCount(); ++i) {
        unsigned long contentSize = 0, storedSize = 0, flags = 0;
        // The index also runs over entries marked as deleted, so there can be fewer lines than
        // getFileCount() says.
        if (!package->getFileInfo(i, name, sizeof(name), &contentSize, &storedSize, &flags) ||
            (flags & zp::FILE_DELETE) != 0) {
            continue;
        }
        // A four-byte file stored as it is gives its name, 4, 4 and 0, separated by tabs.
        lines.push_back(std::string(name) + "\t" + std::to_string(contentSize) + "\t" + std::to_string(storedSize) +
                        "\t" + std::to_string(flags));
    }
    return {};
}

// Writes the entries out one by one and stops at the first that fails; the files written before it
// stay in the folder.
std::string extract(const std::string& pack, const std::string& dir)
{
    ReasonLog reasons;
    PackPtr package(zp::open(pack.c_str(), zp::OPEN_READONLY));
    if (!package) {
        return reasons.fail("cannot open " + pack);
    }
    ResourcesDecode* decode = decoder();
    char name[1024];
    for (unsigned long i = 0; i < package->getFileCount(); ++i) {
        unsigned long flags = 0;
        if (!package->getFileInfo(i, name, sizeof(name), nullptr, nullptr, &flags) || (flags & zp::FILE_DELETE) != 0) {
            continue;
        }
        std::string relative;
        // Checked before the entry is opened, so nothing is read or written for a refused name.
        if (!extractPath(name, relative)) {
            return std::string("refusing the entry name \"") + name + "\": it leaves the target folder";
        }
        zp::IReadFile* file = package->openFile(name);
        if (file == nullptr) {
            return reasons.fail(std::string("cannot open the entry ") + name);
        }
        const unsigned long size = file->size();
        // The extra byte keeps the request above zero, for which malloc() may return null, so an
        // empty entry has a buffer too.
        auto* bytes = static_cast<unsigned char*>(std::malloc(size + 1));
        const unsigned long got = bytes != nullptr ? file->read(bytes, size) : 0;
        package->closeFile(file);
        if (got != size) {
            std::free(bytes);
            return std::string("cannot read the entry ") + name;
        }
        long length = static_cast<long>(size);
        // Has to be found out before decodeData(), whose result replaces bytes. Two bytes are
        // enough for the check only as long as the signature is no longer than that.
        const bool enciphered = startsWithSignature(std::string(reinterpret_cast<char*>(bytes), std::min(size, 2ul)));
        bytes = decode->decodeData(bytes, length, &length);
        if (bytes == nullptr && enciphered) {
            return std::string("cannot decipher the entry ") + name;
        }
        const fs::path target = fs::path(dir) / relative;
        std::error_code error;
        // The error is not looked at here: without the folder writeWhole() fails, and that is
        // reported.
        fs::create_directories(target.parent_path(), error);
        const bool written = writeWhole(target, bytes, static_cast<std::size_t>(length));
        std::free(bytes);
        if (!written) {
            return "cannot write " + target.string();
        }
    }
    return {};
}

std::string add(const std::string& pack, const std::string& file, const std::string& name)
{
    ReasonLog reasons;
    PackPtr package(zp::open(pack.c_str(), 0));
    if (!package) {
        return reasons.fail("cannot open " + pack + " for writing");
    }
    std::string failure = addOne(*package, name, file, reasons);
    if (failure.empty() && !package->flush()) {
        failure = reasons.fail("cannot write " + pack);
    }
    return failure;
}

std::string remove(const std::string& pack, const std::string& name)
{
    ReasonLog reasons;
    PackPtr package(zp::open(pack.c_str(), 0));
    if (!package) {
        return reasons.fail("cannot open " + pack + " for writing");
    }
    // Whatever makes removeFile() return false is reported as a missing entry.
    if (!package->removeFile(name.c_str())) {
        return "no entry " + name + " in " + pack;
    }
    return package->flush() ? std::string() : reasons.fail("cannot write " + pack);
}

// Compacts the pack in place, which is a step of its own: remove() flushes its change but does not
// call this.
std::string defrag(const std::string& pack)
{
    ReasonLog reasons;
    PackPtr package(zp::open(pack.c_str(), 0));
    if (!package) {
        return reasons.fail("cannot open " + pack + " for writing");
    }
    return package->defrag(nullptr, nullptr) ? std::string() : reasons.fail("cannot compact " + pack);
}

// The counts include the command itself, so "list PACK" is 2. A known command with the wrong
// number of arguments gets the usage text like an unknown one. Only list puts anything into out.
int run(const std::vector<std::string>& args, std::vector<std::string>& out, std::string& error)
{
    const std::string command = args.empty() ? std::string() : args[0];
    const std::size_t count = args.size();
    if (command == "create" && count >= 3) {
        std::vector<std::string> globs;
        // Options come in pairs after PACK and DIR: with two globs i is 3 and then 5. A last
        // --encipher without its glob makes i + 1 equal to count and is refused before any file is
        // touched.
        for (std::size_t i = 3; i < count; i += 2) {
            if (args[i] != "--encipher" || i + 1 >= count) {
                error = "create takes only --encipher GLOB after PACK DIR";
                return 2;
            }
            globs.push_back(args[i + 1]);
        }
        error = create(args[1], args[2], globs);
    } else if (command == "list" && count == 2) {
        error = list(args[1], out);
    } else if (command == "extract" && count == 3) {
        error = extract(args[1], args[2]);
    } else if (command == "add" && count == 4) {
        error = add(args[1], args[2], args[3]);
    } else if (command == "remove" && count == 3) {
        error = remove(args[1], args[2]);
    } else if (command == "defrag" && count == 2) {
        error = defrag(args[1]);
    } else {
        error = kUsage;
        return 2;
    }
    return error.empty() ? 0 : 1;
}

} // namespace qvpack
