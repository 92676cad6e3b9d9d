// Fuzzes the table reader on any bytes (the text form, and the binary form when the bytes carry its magic);
// every cell of a loaded table is read, strings included.
#include "TableTouch.h"

#include "engine/base/Log.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    engine::setLogSink([](const std::string&) {});
    DBC::DBCFile table(1);
    const char* memory = reinterpret_cast<const char*>(data);
    if (table.OpenFromMemory(memory, memory + size, "fuzz.txt")) {
        touchEveryCell(table);
    }
    return 0;
}
