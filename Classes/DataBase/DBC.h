// DBC::DBCFile: one loaded data table: rows of 4-byte cells (integer, float, or an offset into the table's
// string block) with a hash index on the first column. Loads the tab-separated text form or the binary form.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace DBC {

class DBCFile {
public:
    union FIELD {
        int32_t iValue;
        float fValue;
        uint32_t stringOffset;

        FIELD() : iValue(0) {}
        FIELD(int value) : iValue(value) {}
        int Int() const { return iValue; }
        float Float() const { return fValue; }
    };
    static_assert(sizeof(FIELD) == 4);

    enum FIELD_TYPE { T_INT = 0, T_FLOAT = 1, T_STRING = 2 };

    static constexpr uint32_t kBinaryMagic = 0xDDBBCC00; // bytes 00 CC BB DD
    static constexpr std::size_t kMaxLine = 10240;

    explicit DBCFile(int id);
    virtual const FIELD* Search_Index_EQU(int key) const;
    // Null, with a log line, outside the table.
    virtual const FIELD* Search_Posistion(int recordLine, int columnNum) const;
    virtual const FIELD* Search_First_Column_Equ(int columnNum, const FIELD& value) const;
    virtual ~DBCFile() = default;

    // The first row whose string cell in the column holds text.
    const FIELD* Search_First_Column_Equ(int columnNum, const char* text) const;

    // Binary data begins with the magic; anything else is the text form. fileName only names the data in log
    // lines. False (logged) when the data is refused; the table is then empty.
    bool OpenFromMemory(const char* memory, const char* deadEnd, const char* fileName = nullptr);
    // A table file of the file system, by path.
    bool OpenFromTXT(const char* fileName);
    void CreateIndex(int column = 0, const char* fileName = nullptr);

    // The text of a string cell; "" for offset 0 and for offsets outside the string block.
    const char* GetString(const FIELD& cell) const;

    int GetID() const { return _id; }
    int GetFieldsNum() const { return _fieldCount; }
    int GetRecordsNum() const { return _recordCount; }
    FIELD_TYPE GetFieldType(int column) const { return _fieldTypes[static_cast<std::size_t>(column)]; }

private:
    bool openFromText(const char* memory, const char* deadEnd, const char* fileName);
    bool openFromBinary(const char* memory, const char* deadEnd, const char* fileName);
    void clear();
    bool cellEquals(int column, const FIELD& a, const FIELD& b) const;

    int _id;
    std::vector<FIELD_TYPE> _fieldTypes;
    int _recordCount = 0;
    int _fieldCount = 0;
    std::vector<FIELD> _data;
    std::vector<char> _stringBuf;
    std::unordered_map<int, const FIELD*> _index;
    int _indexColumn = -1;
};

} // namespace DBC
