// CDataBase (one table handle, owning its DBC::DBCFile) and CDataBaseSystem, the registry that opens the
// eleven data tables once and hands them out by table id. A table whose file is missing or refused is still
// registered, empty, so its lookups find nothing.
#pragma once

#include "DataBase/DBC.h"

#include <map>
#include <memory>

enum DataBaseId {
    DBC_ENEMY = 101,
    DBC_BOSS = 102,
    DBC_PLANE = 103,
    DBC_USER = 104,
    DBC_ACHIEVE = 105,
    DBC_BULLET = 106,
    DBC_UPGRADE = 107,
    DBC_SOUND = 108,
    DBC_MISSION_INFO = 109,
    DBC_PARAMETER = 205,
    DBC_STR_FILTER = 207,
};

class CDataBase {
public:
    using DBC_FIELD = DBC::DBCFile::FIELD;

    explicit CDataBase(int id);
    virtual ~CDataBase() = default;
    CDataBase(const CDataBase&) = delete;
    CDataBase& operator=(const CDataBase&) = delete;

    // Each lookup gives null, with a log line, when no row matches; the reader then uses its default.
    virtual const DBC_FIELD* Search_Index_EQU(int key) const;
    virtual const DBC_FIELD* Search_LineNum_EQU(int line) const;
    virtual const DBC_FIELD* Search_First_Column_Equ(int column, const DBC_FIELD& value) const;
    virtual const DBC::DBCFile* GetDBCFile() const { return _file.get(); }
    virtual int GetID() const { return _file->GetID(); }
    virtual int GetFieldsNum() const { return _file->GetFieldsNum(); }
    virtual int GetRecordsNum() const { return _file->GetRecordsNum(); }

    bool OpenFromTXT(const char* fileName);
    static bool Util_OpenDBCFromTxt(const char* fileName, DBC::DBCFile* file);

    const char* GetString(const DBC_FIELD& cell) const { return _file->GetString(cell); }

    // A row read through its _DBC_ structure: null when the row is missing or the table has fewer columns than
    // the structure (logged), so a short table never lets a reader past the end of its row.
    template <class Row>
    const Row* SearchRow(int key) const { return asRow<Row>(Search_Index_EQU(key)); }
    template <class Row>
    const Row* LineRow(int line) const { return asRow<Row>(Search_LineNum_EQU(line)); }

private:
    template <class Row>
    const Row* asRow(const DBC_FIELD* row) const
    {
        static_assert(sizeof(Row) % sizeof(DBC_FIELD) == 0);
        if (row == nullptr || !hasColumns(static_cast<int>(sizeof(Row) / sizeof(DBC_FIELD)))) {
            return nullptr;
        }
        return reinterpret_cast<const Row*>(row);
    }
    bool hasColumns(int count) const;

    std::unique_ptr<DBC::DBCFile> _file;
};

class CDataBaseSystem {
public:
    CDataBaseSystem() = default;
    virtual ~CDataBaseSystem();
    CDataBaseSystem(const CDataBaseSystem&) = delete;
    CDataBaseSystem& operator=(const CDataBaseSystem&) = delete;

    virtual void OpenAllDataBase();
    virtual void CloseAllDataBase();
    virtual const CDataBase* GetDataBase(int id) const;
    virtual const CDataBase* GetPlayerData(int id) const;
    virtual void Initial(void* unused);
    virtual void Release();

    struct Registration {
        int id;
        const char* fileName;
    };
    static const Registration s_dbToLoad[11];
    // The file a table id is read from.
    static const char* FileNameOf(int id);

private:
    std::map<int, CDataBase*> _dataBases;
    std::map<int, CDataBase*> _playerData;
};

CDataBaseSystem* DataBaseSystem();

// The table of the id for a reader that cannot work without it. A table that is not registered (the registry was
// never opened) is a failed table assertion naming the reader's source file, its function and its static table
// pointer: logged, shown in a message box, and the game stops (the Director ends with exit status 1). It gives
// null; the reader goes on with its defaults until the frame loop ends.
const CDataBase* RequireDataBase(int id, const char* file, const char* function, const char* pointer);

