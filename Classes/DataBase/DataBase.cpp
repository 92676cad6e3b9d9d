/*
 * Loads the game's text tables into objects kept by id and hands out pointers to them and their
 * rows. OpenAllDataBase has to run before GetDataBase can find a table; row searches then go
 * through CDataBase, which passes them to its DBCFile and logs keys and values not found. The
 * system owns the tables, so pointers obtained from it end with CloseAllDataBase.
 */
#include "DataBase/DataBase.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MessageBox.h"

#include <atomic>
#include <cstdlib>
#include <string>

// Both the loader and FileNameOf walk this list. A new table needs an entry here and a larger
// array bound, here and in the class.
const CDataBaseSystem::Registration CDataBaseSystem::s_dbToLoad[11] = {
    {DBC_ENEMY, "db/enemy.txt"},         {DBC_BOSS, "db/boss.txt"},
    {DBC_PLANE, "db/plane.txt"},         {DBC_USER, "db/user.txt"},
    {DBC_ACHIEVE, "db/achieve.txt"},     {DBC_BULLET, "db/bullet.txt"},
    {DBC_UPGRADE, "db/upgrade.txt"},     {DBC_PARAMETER, "db/Parameter.txt"},
    {DBC_MISSION_INFO, "db/MissionInfo.txt"}, {DBC_STR_FILTER, "db/StrFilter.txt"},
    {DBC_SOUND, "db/sound.txt"},
};

// The file object exists from the start, so a search in a table that failed to load meets an empty
// table, not a null pointer.
CDataBase::CDataBase(int id) : _file(std::make_unique<DBC::DBCFile>(id)) {}

const CDataBase::DBC_FIELD* CDataBase::Search_Index_EQU(int key) const
{
    const DBC_FIELD* row = _file->Search_Index_EQU(key);
    if (row == nullptr) {
        engine::log("table %d: no row with key %d", _file->GetID(), key);
    }
    return row;
}

const CDataBase::DBC_FIELD* CDataBase::Search_LineNum_EQU(int line) const
{
    // Adds no log line, since Search_Posistion writes its own for a line outside the table.
    return _file->Search_Posistion(line, 0);
}

const CDataBase::DBC_FIELD* CDataBase::Search_First_Column_Equ(int column, const DBC_FIELD& value) const
{
    const DBC_FIELD* row = _file->Search_First_Column_Equ(column, value);
    if (row == nullptr) {
        engine::log("table %d: no row with that value in column %d", _file->GetID(), column);
    }
    return row;
}

bool CDataBase::hasColumns(int count) const
{
    // Extra columns are accepted; only a table narrower than its reader expects is refused.
    if (_file->GetFieldsNum() >= count) {
        return true;
    }
    engine::log("table %d: %d columns where %d are read", _file->GetID(), _file->GetFieldsNum(), count);
    return false;
}

bool CDataBase::OpenFromTXT(const char* fileName)
{
    return Util_OpenDBCFromTxt(fileName, _file.get());
}

bool CDataBase::Util_OpenDBCFromTxt(const char* fileName, DBC::DBCFile* file)
{
    if (fileName == nullptr || file == nullptr) {
        engine::log("table: no file name or no table to load");
        return false;
    }
    long size = 0;
    unsigned char* bytes = engine::FileUtils::getInstance()->getFileData(fileName, "rb", &size);
    if (bytes == nullptr || size <= 0) {
        // The buffer may exist even when size is 0, and free accepts null, so one call covers both
        // cases.
        std::free(bytes);
        engine::log("table %s: nothing could be read", fileName);
        return false;
    }
    const char* memory = reinterpret_cast<const char*>(bytes);
    const bool ok = file->OpenFromMemory(memory, memory + size, fileName);
    // The raw bytes end here whether or not the parse succeeded, so the table must not keep
    // pointers into them.
    std::free(bytes);
    return ok;
}

CDataBaseSystem* DataBaseSystem()
{
    static CDataBaseSystem system;
    return &system;
}

CDataBaseSystem::~CDataBaseSystem()
{
    CloseAllDataBase();
}

void CDataBaseSystem::Initial(void*)
{
    OpenAllDataBase();
}

void CDataBaseSystem::Release()
{
    CloseAllDataBase();
}

void CDataBaseSystem::OpenAllDataBase()
{
    for (const Registration& entry : s_dbToLoad) {
        auto* handle = new CDataBase(entry.id);
        // The result is not used: a table that fails to load is still registered, but empty. A
        // non-null GetDataBase therefore does not promise rows.
        handle->OpenFromTXT(entry.fileName);
        // If the id is already present, the table loaded earlier stays and the new one is deleted,
        // so pointers already given out remain valid. Reloading from disk needs CloseAllDataBase
        // first.
        if (!_dataBases.emplace(entry.id, handle).second) {
            delete handle;
        }
    }
}

void CDataBaseSystem::CloseAllDataBase()
{
    for (auto& [id, handle] : _dataBases) {
        delete handle;
    }
    for (auto& [id, handle] : _playerData) {
        delete handle;
    }
    // Emptying the maps removes the deleted pointers, so closing again, as the destructor does
    // after Release, finds nothing to delete twice.
    _dataBases.clear();
    _playerData.clear();
}

const CDataBase* CDataBaseSystem::GetDataBase(int id) const
{
    const auto it = _dataBases.find(id);
    return it != _dataBases.end() ? it->second : nullptr;
}

const CDataBase* CDataBaseSystem::GetPlayerData(int id) const
{
    const auto it = _playerData.find(id);
    return it != _playerData.end() ? it->second : nullptr;
}

const CDataBase* RequireDataBase(int id, const char* file, const char* function, const char* pointer)
{
    // Null is still returned after the report, so callers must handle it.
    const CDataBase* table = DataBaseSystem()->GetDataBase(id);
    if (table == nullptr) {
        const std::string message =
            std::string("table assertion failed: ") + file + ", " + function + ": " + pointer + " is null";
        engine::log("%s", message.c_str());
        // The game cannot go on without the table: it stops with the message instead of aborting, the reader
        // going on with its defaults until the host leaves its loop. Readers ask many times a frame, and the
        // player needs the box once.
        static std::atomic<bool> shown{false};
        // exchange sets the flag and returns its old value in one step, so of several threads
        // failing together just one shows the box.
        if (!shown.exchange(true))
            engine::showMessageBox("Data error", message);
        if (engine::isMainThread()) {
            engine::Director::getInstance()->end(1);
        } else {
            // Other threads do not call the director themselves; the request to end is queued for
            // the main thread.
            engine::MainThreadQueue::getInstance().post([] { engine::Director::getInstance()->end(1); });
        }
    }
    return table;
}

const char* CDataBaseSystem::FileNameOf(int id)
{
    for (const Registration& entry : s_dbToLoad) {
        if (entry.id == id) {
            return entry.fileName;
        }
    }
    // Never null, so the result can go straight into a message.
    return "an unknown table";
}
