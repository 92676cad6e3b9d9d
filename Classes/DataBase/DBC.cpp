/*
 * Turns a text or binary table into flat arrays: cells stored row after row, one type per column
 * and one block of zero-terminated strings that string cells point into by offset. A file is read
 * whole and handed to the memory loader, which picks the format, lets one of two parsers fill the
 * arrays and then indexes column 0. The index holds pointers into the cell array, so it is built
 * only after the last cell is stored. Every load begins by emptying the table, which invalidates
 * row and string pointers obtained earlier. Searches change nothing and give null when there is no
 * match.
 */
#include "DataBase/DBC.h"

#include "engine/base/Log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace DBC {

namespace {

// Log lines print the name with %s, which must not receive a null pointer.
const char* nameOf(const char* fileName)
{
    return fileName != nullptr ? fileName : "(memory)";
}

// The next line of the data: up to a CR, LF, NUL or the end, at most kMaxLine - 1 bytes. Afterwards pos stands
// past every following CR and LF; done is set at the end of the data or at a NUL.
bool nextLine(const char*& pos, const char* end, std::string& line, bool& done)
{
    if (done || pos >= end || *pos == 0) {
        done = true;
        return false;
    }
    const char* start = pos;
    while (pos < end && *pos != '\r' && *pos != '\n' && *pos != 0 &&
           static_cast<std::size_t>(pos - start) < DBCFile::kMaxLine - 1) {
        ++pos;
    }
    line.assign(start, pos);
    if (pos < end && *pos == 0) {
        done = true;
    }
    // Swallowing the whole run handles CR LF endings and skips blank lines, so a line read after
    // the first one is never empty. Line breaks at the very start of the data do give an empty
    // first line, which the text parser refuses as a type line without columns.
    while (pos < end && (*pos == '\r' || *pos == '\n')) {
        ++pos;
    }
    return true;
}

// With keepEmpty, "1", tab, tab, "5" gives three cells with an empty one in the middle, so later
// cells stay in their columns. Without it the same line gives two cells. A trailing tab counts as
// one more empty cell when empties are kept.
void splitTabs(const std::string& line, std::vector<std::string>& cells, bool keepEmpty)
{
    cells.clear();
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = line.find('\t', start);
        std::string cell = line.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
        if (keepEmpty || !cell.empty()) {
            cells.push_back(std::move(cell));
        }
        if (tab == std::string::npos) {
            break;
        }
        start = tab + 1;
    }
}

// Copying the bytes avoids an unaligned read, since the data may start at any address. The word is
// taken in the byte order of the machine.
uint32_t readWord(const char* at)
{
    uint32_t value;
    std::memcpy(&value, at, sizeof(value));
    return value;
}

} // namespace

DBCFile::DBCFile(int id) : _id(id) {}

void DBCFile::clear()
{
    _fieldTypes.clear();
    _recordCount = 0;
    _fieldCount = 0;
    _data.clear();
    _stringBuf.clear();
    _index.clear();
}

bool DBCFile::OpenFromMemory(const char* memory, const char* deadEnd, const char* fileName)
{
    // Must come before any refusal, so that a failed load leaves an empty table and not the
    // previous one.
    clear();
    if (memory == nullptr || deadEnd == nullptr || deadEnd < memory) {
        engine::log("table %s: no data", nameOf(fileName));
        return false;
    }
    // The length is tested first because the header takes 16 bytes: magic, column count, record
    // count and string block size. Shorter data goes to the text parser.
    const bool binary = deadEnd - memory >= 16 && readWord(memory) == kBinaryMagic;
    const bool ok = binary ? openFromBinary(memory, deadEnd, fileName) : openFromText(memory, deadEnd, fileName);
    if (!ok) {
        // A parser may fail after it has already stored column types or cells, so the partial
        // result is dropped here.
        clear();
        return false;
    }
    CreateIndex(0, fileName);
    return true;
}

bool DBCFile::OpenFromTXT(const char* fileName)
{
    clear();
    std::FILE* file = fileName != nullptr ? std::fopen(fileName, "rb") : nullptr;
    if (file == nullptr) {
        engine::log("table %s: cannot be opened", nameOf(fileName));
        return false;
    }
    std::vector<char> bytes;
    char block[4096];
    std::size_t got = 0;
    while ((got = std::fread(block, 1, sizeof(block), file)) > 0) {
        bytes.insert(bytes.end(), block, block + got);
    }
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        engine::log("table %s: cannot be read", fileName);
        return false;
    }
    // The added zero gives even an empty file a valid address. The end passed on points at this
    // zero, so it is not counted as data, and an empty file is refused for its missing type line.
    bytes.push_back(0);
    return OpenFromMemory(bytes.data(), bytes.data() + bytes.size() - 1, fileName);
}

bool DBCFile::openFromText(const char* memory, const char* deadEnd, const char* fileName)
{
    const char* pos = memory;
    bool done = false;
    std::string line;
    std::vector<std::string> cells;

    if (!nextLine(pos, deadEnd, line, done)) {
        engine::log("table %s: the type line is missing", nameOf(fileName));
        return false;
    }
    // Empty cells are dropped here, so doubled or trailing tabs in the type line do not create
    // columns.
    splitTabs(line, cells, false);
    if (cells.empty()) {
        engine::log("table %s: the type line has no columns", nameOf(fileName));
        return false;
    }
    for (const std::string& word : cells) {
        if (word == "INT") {
            _fieldTypes.push_back(T_INT);
        } else if (word == "FLOAT") {
            _fieldTypes.push_back(T_FLOAT);
        } else if (word == "STRING") {
            _fieldTypes.push_back(T_STRING);
        } else {
            engine::log("table %s: unknown column type \"%s\"", nameOf(fileName), word.c_str());
            return false;
        }
    }
    _fieldCount = static_cast<int>(_fieldTypes.size());
    // The title line has to be present, but its content is not used.
    if (!nextLine(pos, deadEnd, line, done)) {
        engine::log("table %s: the title line is missing", nameOf(fileName));
        return false;
    }

    // Each distinct text is stored once and its cells share the offset. Offset 0 is kept for empty
    // text, so real strings start at 1. For "ab", "c", "ab" the cells get 1, 4 and 1, and the
    // block ends up 6 bytes long.
    std::unordered_map<std::string, uint32_t> offsets;
    std::vector<const std::string*> order;
    uint32_t nextOffset = 1;
    while (nextLine(pos, deadEnd, line, done)) {
        if (line[0] == '#') {
            continue;
        }
        splitTabs(line, cells, true);
        if (cells.empty() || cells[0].empty()) {
            continue;
        }
        // A short row is filled up with empty cells, which read as 0, 0.0 or the empty string;
        // cells beyond the last column are dropped.
        cells.resize(_fieldTypes.size());
        for (std::size_t column = 0; column < _fieldTypes.size(); ++column) {
            const std::string& text = cells[column];
            FIELD cell;
            switch (_fieldTypes[column]) {
            case T_INT:
                cell.iValue = static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10));
                break;
            case T_FLOAT:
                cell.fValue = std::strtof(text.c_str(), nullptr);
                break;
            case T_STRING:
                if (text.empty()) {
                    cell.stringOffset = 0;
                } else {
                    const auto [it, added] = offsets.emplace(text, nextOffset);
                    if (added) {
                        // Pointers to the keys of an unordered_map stay valid when it rehashes, so
                        // they can be collected while it is still growing.
                        order.push_back(&it->first);
                        nextOffset += static_cast<uint32_t>(text.size()) + 1;
                    }
                    cell.stringOffset = it->second;
                }
                break;
            }
            _data.push_back(cell);
        }
        ++_recordCount;
    }
    // Filling with zeros first supplies the terminator after each string and the empty string at
    // offset 0; the loop then copies only the characters.
    _stringBuf.assign(nextOffset, 0);
    for (const std::string* text : order) {
        std::memcpy(_stringBuf.data() + offsets[*text], text->data(), text->size());
    }
    return true;
}

bool DBCFile::openFromBinary(const char* memory, const char* deadEnd, const char* fileName)
{
    const uint64_t size = static_cast<uint64_t>(deadEnd - memory);
    const uint64_t columns = readWord(memory + 4);
    const uint64_t records = readWord(memory + 8);
    const uint64_t stringSize = readWord(memory + 12);
    // With 3 columns, 2 records and 10 string bytes, the cells start at 16 + 12 = 28, the strings
    // at 28 + 24 = 52, and the data must hold at least 62 bytes.
    const uint64_t cellsAt = 16 + 4 * columns;
    const uint64_t stringsAt = cellsAt + 4 * columns * records;
    // The order of the tests matters. The product in stringsAt can wrap for huge counts, but the
    // column and record limits reject those before the sum is looked at. Dividing instead of
    // multiplying keeps the record test itself from overflowing.
    if (stringSize == 0 || columns > size || (columns != 0 && records > size / columns) ||
        stringsAt + stringSize > size) {
        engine::log("table %s: binary data is shorter than its header says", nameOf(fileName));
        return false;
    }
    if (columns == 0 && records != 0) {
        engine::log("table %s: %llu records without columns", nameOf(fileName),
                    static_cast<unsigned long long>(records));
        return false;
    }
    for (uint64_t c = 0; c < columns; ++c) {
        const uint32_t type = readWord(memory + 16 + 4 * c);
        if (type > T_STRING) {
            engine::log("table %s: column %llu has the unknown type %u", nameOf(fileName),
                        static_cast<unsigned long long>(c), type);
            return false;
        }
        _fieldTypes.push_back(static_cast<FIELD_TYPE>(type));
    }
    _data.resize(columns * records);
    if (!_data.empty()) {
        std::memcpy(_data.data(), memory + cellsAt, _data.size() * sizeof(FIELD));
    }
    for (std::size_t i = 0; i < _data.size(); ++i) {
        // Cells lie row after row, so the remainder by the column count is the cell's column.
        // Without columns there are no cells and the division is never reached.
        if (_fieldTypes[i % columns] == T_STRING && _data[i].stringOffset >= stringSize) {
            engine::log("table %s: a string cell points outside the string block", nameOf(fileName));
            return false;
        }
    }
    _stringBuf.assign(memory + stringsAt, memory + stringsAt + stringSize);
    // Forces an end onto the last string, so reading from any accepted offset stops inside the
    // block. The size is at least 1 here, because 0 was refused above.
    _stringBuf.back() = 0;
    _fieldCount = static_cast<int>(columns);
    _recordCount = static_cast<int>(records);
    return true;
}

void DBCFile::CreateIndex(int column, const char* fileName)
{
    if (column < 0 || column >= _fieldCount || column == _indexColumn) {
        return;
    }
    _index.clear();
    _index.reserve(193);
    _index.max_load_factor(1.0f);
    for (int row = 0; row < _recordCount; ++row) {
        // Keys map to the first cell of their row, from which a caller reaches the other columns
        // by adding the column number. A failed emplace leaves the earlier entry in place, so the
        // first row wins.
        const FIELD* first = &_data[static_cast<std::size_t>(row) * static_cast<std::size_t>(_fieldCount)];
        if (!_index.emplace(first[column].iValue, first).second) {
            engine::log("table %s: key %d appears twice; lookups find its first row", nameOf(fileName),
                        first[column].iValue);
        }
    }
}

const DBCFile::FIELD* DBCFile::Search_Index_EQU(int key) const
{
    const auto it = _index.find(key);
    return it != _index.end() ? it->second : nullptr;
}

const DBCFile::FIELD* DBCFile::Search_Posistion(int recordLine, int columnNum) const
{
    if (recordLine < 0 || recordLine >= _recordCount || columnNum < 0 || columnNum >= _fieldCount) {
        engine::log("table %d: no cell at row %d, column %d", _id, recordLine, columnNum);
        return nullptr;
    }
    // Returns the cell itself, unlike the other searches, which return the start of the row. In a
    // table of 5 columns, row 2 and column 3 give cell 2 * 5 + 3 = 13.
    return &_data[static_cast<std::size_t>(recordLine) * static_cast<std::size_t>(_fieldCount) +
                  static_cast<std::size_t>(columnNum)];
}

// Floats must match exactly. Strings are compared by text because binary data may hold the same
// text at two offsets; both offsets are resolved in this table's block, so a string value taken
// from another table does not work here.
bool DBCFile::cellEquals(int column, const FIELD& a, const FIELD& b) const
{
    switch (_fieldTypes[static_cast<std::size_t>(column)]) {
    case T_INT:
        return a.iValue == b.iValue;
    case T_FLOAT:
        return a.fValue == b.fValue;
    case T_STRING:
        return std::strcmp(GetString(a), GetString(b)) == 0;
    }
    return false;
}

// Walks the rows from the top, so its cost grows with the table, and the first match is returned
// when there are several.
const DBCFile::FIELD* DBCFile::Search_First_Column_Equ(int columnNum, const FIELD& value) const
{
    if (columnNum < 0 || columnNum >= _fieldCount) {
        return nullptr;
    }
    for (int row = 0; row < _recordCount; ++row) {
        const FIELD* first = &_data[static_cast<std::size_t>(row) * static_cast<std::size_t>(_fieldCount)];
        if (cellEquals(columnNum, first[columnNum], value)) {
            return first;
        }
    }
    return nullptr;
}

const DBCFile::FIELD* DBCFile::Search_First_Column_Equ(int columnNum, const char* text) const
{
    // A column of another type is refused, since its numbers would otherwise be taken for string
    // offsets.
    if (columnNum < 0 || columnNum >= _fieldCount || text == nullptr ||
        _fieldTypes[static_cast<std::size_t>(columnNum)] != T_STRING) {
        return nullptr;
    }
    for (int row = 0; row < _recordCount; ++row) {
        const FIELD* first = &_data[static_cast<std::size_t>(row) * static_cast<std::size_t>(_fieldCount)];
        if (std::strcmp(GetString(first[columnNum]), text) == 0) {
            return first;
        }
    }
    return nullptr;
}

// The pointer refers to the table's own block and is good only until the next load or the table's
// destruction.
const char* DBCFile::GetString(const FIELD& cell) const
{
    return cell.stringOffset < _stringBuf.size() ? _stringBuf.data() + cell.stringOffset : "";
}

} // namespace DBC
