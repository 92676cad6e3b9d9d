// Fuzzes the pack reader: any bytes as a pack file, opened read-only with names; every entry is read whole,
// in pieces out of order, and through the pack holder.
#include "Resource/PackManager.h"
#include "Resource/zpack.h"

#include "engine/base/Log.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A memory-backed folder when there is one: the pack is rewritten for every input.
std::string memoryDirectory()
{
    return access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
}

const std::string& packPath()
{
    static const std::string path = memoryDirectory() + "/fuzz_pack_" + std::to_string(getpid()) + ".qv";
    return path;
}

void readEntries(zp::IPackage* package)
{
    char name[1024];
    std::vector<unsigned char> buffer;
    for (unsigned long i = 0; i < package->getFileCount() && i < 64; ++i) {
        if (!package->getFileInfo(i, name, sizeof(name))) {
            continue;
        }
        zp::IReadFile* file = package->openFile(name);
        if (file == nullptr) {
            continue;
        }
        // Huge claimed sizes only cost time in the sanitizer's allocator; the size checks are in the reader.
        const unsigned long size = file->size();
        const bool small = size <= (1u << 20);
        if (small) {
            buffer.resize(size + 7000);
            file->read(buffer.data(), size);
            for (unsigned long at = size; at > 0; at = at > 5000 ? at - 5000 : 0) {
                file->seek(at - 1);
                file->read(buffer.data(), 7000);
            }
        }
        file->availableSize();
        package->closeFile(file);
        if (small) {
            long length = 0;
            std::free(PackManager()->getFileData(name, length));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    engine::setLogSink([](const std::string&) {});
    std::FILE* file = std::fopen(packPath().c_str(), "wb");
    if (file == nullptr) {
        return 0;
    }
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    if (zp::IPackage* package = zp::open(packPath().c_str(), zp::OPEN_READONLY)) {
        PackManager()->open(packPath(), true);
        readEntries(package);
        PackManager()->close();
        zp::close(package);
    }
    return 0;
}
