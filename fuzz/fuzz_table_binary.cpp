// Fuzzes the binary table form: the magic followed by any bytes; every cell of a loaded table is read.
#include "DataBase/DBC.h"

#include "engine/base/Log.h"

#include <cstdint>
#include <cstring>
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
    if (!table.OpenFromMemory(bytes.data(), bytes.data() + bytes.size(), "fuzz.bin")) {
        return 0;
    }
    volatile std::size_t sum = 0;
    for (int row = 0; row < table.GetRecordsNum(); ++row) {
        for (int column = 0; column < table.GetFieldsNum(); ++column) {
            const DBC::DBCFile::FIELD* cell = table.Search_Posistion(row, column);
            sum += table.GetFieldType(column) == DBC::DBCFile::T_STRING ? std::strlen(table.GetString(*cell))
                                                                         : static_cast<std::size_t>(cell->Int());
        }
    }
    return 0;
}
