// Reads every cell of a loaded table, strings through their text, so the sanitizers see any bad cell.
#pragma once

#include "DataBase/DBC.h"

#include <cstring>

// Where the reads go, so the compiler keeps them.
inline volatile std::size_t g_touchedCellSink;

inline void touchEveryCell(const DBC::DBCFile& table)
{
    volatile std::size_t& sink = g_touchedCellSink;
    for (int row = 0; row < table.GetRecordsNum(); ++row) {
        for (int column = 0; column < table.GetFieldsNum(); ++column) {
            const DBC::DBCFile::FIELD* cell = table.Search_Posistion(row, column);
            sink = table.GetFieldType(column) == DBC::DBCFile::T_STRING ? std::strlen(table.GetString(*cell))
                                                                         : static_cast<std::size_t>(cell->Int());
        }
        sink = table.Search_Index_EQU(table.Search_Posistion(row, 0)->Int()) != nullptr;
    }
}
