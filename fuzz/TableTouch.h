// Reads every cell of a loaded table, strings through their text, so the sanitizers see any bad cell.
#pragma once

#include "DataBase/DBC.h"

#include <cstring>

inline void touchEveryCell(const DBC::DBCFile& table)
{
    static volatile std::size_t sink;
    for (int row = 0; row < table.GetRecordsNum(); ++row) {
        for (int column = 0; column < table.GetFieldsNum(); ++column) {
            const DBC::DBCFile::FIELD* cell = table.Search_Posistion(row, column);
            sink = table.GetFieldType(column) == DBC::DBCFile::T_STRING ? std::strlen(table.GetString(*cell))
                                                                         : static_cast<std::size_t>(cell->Int());
        }
        sink = table.Search_Index_EQU(table.Search_Posistion(row, 0)->Int()) != nullptr;
    }
}
