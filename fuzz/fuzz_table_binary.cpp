// Fuzzes the binary table form: the magic followed by any bytes; every cell of a loaded table is read.
#include "TableTouch.h"

#include "engine/base/Log.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    engine::setLogSink([](const std::string&) {});
    std::vector<char> bytes(4 + size);
    const uint32_t magic = DBC::DBCFile::kBinaryMagic;
    std::memcpy(bytes.data(), &magic, 4);
    if (size > 0) {
        std::memcpy(bytes.data() + 4, data, size);
    }
    DBC::DBCFile table(1);
    if (table.OpenFromMemory(bytes.data(), bytes.data() + bytes.size(), "fuzz.bin")) {
        touchEveryCell(table);
    }
    return 0;
}
