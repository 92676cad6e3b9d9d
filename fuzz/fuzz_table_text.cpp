// Fuzzes the table reader on any bytes (the text form, and the binary form when the bytes carry its magic);
// every cell of a loaded table is read, strings included.
#include "DataBase/DBC.h"

#include "engine/base/Log.h"

#include <cstdint>
#include <cstring>

namespace {

void touchCells(const DBC::DBCFile& table)
{
    volatile std::size_t sum = 0;
    for (int row = 0; row < table.GetRecordsNum(); ++row) {
        for (int column = 0; column < table.GetFieldsNum(); ++column) {
            const DBC::DBCFile::FIELD* cell = table.Search_Posistion(row, column);
            sum += table.GetFieldType(column) == DBC::DBCFile::T_STRING ? std::strlen(table.GetString(*cell))
                                                                         : static_cast<std::size_t>(cell->Int());
        }
        table.Search_Index_EQU(table.Search_Posistion(row, 0)->Int());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    engine::setLogSink([](const std::string&) {});
    DBC::DBCFile table(1);
    const char* memory = reinterpret_cast<const char*>(data);
    if (table.OpenFromMemory(memory, memory + size, "fuzz.txt")) {
        touchCells(table);
    }
    return 0;
}
