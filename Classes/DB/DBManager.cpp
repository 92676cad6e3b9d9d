/*
 * Keeps the player's record in memory as integer arrays and a name, and stores it as one line of
 * text joined by ':'. Loading takes the record, else its last good copy, else defaults, and then
 * derives the attack bonus, which the text does not hold. Slot setters change memory first, then
 * test achievement thresholds, then write the whole record. A mission plays on separate counters:
 * InitMissonData fills them from the slots, and SaveMissonDataToDBData puts them back in one
 * write.
 */
#include "DB/DBManager.h"

#include "Common/QVFileUtils.h"
#include "DataBase/DBCStructs.h"
#include "Platform/SDKManager.h"
#include "Sound/QVSoundSystem.h"
#include "TaskOption/TaskOptionMgr.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

// In the order of PlayerDataSlot. A new player has two bombs, lives and shields, and music and
// effects on. The rank 5001 lies just outside the widest rank limit of fireThresholds (5000), so a
// new record earns no rank task.
constexpr int kDefaultSlots[PDS_COUNT] = {0, 0, 0, 0, 0, 0, 2, 2, 2, 0, 0, 0, 0, 0, 5001,
                                          1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0};
// First field of the text. ParseRecordText refuses any other number, so raising it makes LoadDB
// treat every existing record as damaged.
constexpr int kRecordVersion = 1;

// One achievement step: the task is done once the value is atLeast or more.
struct Threshold {
    int atLeast;
    int task;
};

int clampLevel(int level)
{
    // ParseRecordText accepts any integer as a level, so values derived from levels are bounded
    // here: a stored 9 counts as 5.
    return std::clamp(level, 0, 5);
}

// Whole decimal integers only: a field that is not one makes the record unreadable.
bool parseInt(const std::string& text, int& out)
{
    if (text.empty()) {
        return false;
    }
    // strtol sets errno on overflow but never clears it, so an older error would otherwise refuse
    // a good number.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // "12x" stops at the x and is refused. The range test matters where long is wider than 32
    // bits. out is written only on success.
    if (errno != 0 || *end != 0 || value < INT32_MIN || value > INT32_MAX) {
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

} // namespace

QVDBManager* DBManager()
{
    static QVDBManager manager;
    return &manager;
}

QVDBManager::QVDBManager()
{
    Reset();
}

void QVDBManager::Reset()
{
    // Lifted so that a new LoadDB can try again to move a damaged file aside. Mission counters and
    // the current mission are not touched.
    _inMemoryOnly = false;
    _notice.Rearm();
    _saveNotice.Rearm();
    setDefaults();
}

void QVDBManager::setDefaults()
{
    std::copy(std::begin(kDefaultSlots), std::end(kDefaultSlots), _data);
    std::fill(std::begin(_taskStates), std::end(_taskStates), 0);
    _playerName = "Player";
    // Agrees with calcPlayerData for the default fire level 0.
    _attackBonus = 0;
}

std::string QVDBManager::RecordText() const
{
    // A new record starts "1:0:0" and ends ":Player". The name comes last because it is the one
    // field that may be empty.
    std::string text = std::to_string(kRecordVersion);
    for (int value : _data) {
        text += ":" + std::to_string(value);
    }
    for (int state : _taskStates) {
        text += ":" + std::to_string(state);
    }
    return text + ":" + _playerName;
}

bool QVDBManager::ParseRecordText(const std::string& text)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    // Empty pieces between colons are dropped, so a record with an empty name yields 68 fields
    // instead of 69. That is still accepted below, and the name becomes empty.
    while (start <= text.size()) {
        const std::size_t colon = std::min(text.find(':', start), text.size());
        if (colon > start) {
            fields.push_back(text.substr(start, colon - start));
        }
        start = colon + 1;
    }
    // 1 version + 29 slots + 38 task states = 68 numbers. Adding a slot or a task shifts the
    // fields, so older texts no longer fit.
    constexpr std::size_t numbers = 1 + PDS_COUNT + kTaskCount;
    int version = 0;
    if (fields.size() < numbers || !parseInt(fields[0], version) || version != kRecordVersion) {
        return false;
    }
    // Numbers are parsed into local arrays first; a bad field halfway through must leave the
    // current record whole.
    int data[PDS_COUNT];
    int tasks[kTaskCount];
    for (int i = 0; i < PDS_COUNT; ++i) {
        if (!parseInt(fields[1 + i], data[i])) {
            return false;
        }
    }
    for (int i = 0; i < kTaskCount; ++i) {
        if (!parseInt(fields[1 + PDS_COUNT + i], tasks[i])) {
            return false;
        }
    }
    std::copy(std::begin(data), std::end(data), _data);
    std::copy(std::begin(tasks), std::end(tasks), _taskStates);
    _playerName = fields.size() > numbers ? fields[numbers] : std::string();
    return true;
}

void QVDBManager::LoadDB()
{
    Reset();
    const std::string lastGood = std::string(kFileName) + kLastGoodSuffix;
    std::string text;
    bool exists = false;
    const bool read = QVFileUtils::GetFileByName(kFileName, text, &exists);
    if (read && !text.empty() && ParseRecordText(text)) {
        calcPlayerData();
        // The text that just parsed becomes the fallback copy. A failure to write it does not fail
        // the load.
        QVFileUtils::SaveFile(lastGood, text);
        return;
    }
    // A file that reads as empty holds nothing to keep, so it is not moved aside; one that exists
    // but cannot be read counts as damaged.
    const bool damaged = exists && !(read && text.empty());
    std::string recordAside;
    if (damaged) {
        if (setAside(kFileName, recordAside)) {
            engine::log("%s cannot be read as a record; it was moved to %s", kFileName, recordAside.c_str());
        } else {
            // Saving now would write over the only trace of the player's progress.
            engine::log("%s cannot be read as a record and could not be moved aside; the game keeps its record "
                        "in memory only and saves nothing over the file",
                        kFileName);
            _inMemoryOnly = true;
        }
    }
    const std::string kept = recordAside.empty() ? "" : " The damaged file was kept as " + recordAside + ".";
    std::string copy;
    bool copyExists = false;
    const bool copyRead = QVFileUtils::GetFileByName(lastGood, copy, &copyExists);
    setDefaults();
    std::string found;
    if (copyRead && !copy.empty() && ParseRecordText(copy)) {
        engine::log("%s is %s from %s", kFileName, _inMemoryOnly ? "read" : "restored", lastGood.c_str());
        found = std::string(damaged ? "Your saved progress could not be read"
                                    : "Your saved progress was missing or empty") +
                ", so the last good copy of it was loaded." + kept;
    } else {
        std::string copyAside;
        // A bad copy is moved aside too, since the SaveDB at the end writes a new copy under that
        // name.
        if (copyExists && !(copyRead && copy.empty()) && setAside(lastGood, copyAside)) {
            engine::log("%s cannot be read as a record; it was moved to %s", lastGood.c_str(), copyAside.c_str());
        }
        if (damaged || !copyAside.empty()) {
            engine::log("neither %s nor %s can be read; a new record is %s", kFileName, lastGood.c_str(),
                        _inMemoryOnly ? "kept" : "written");
            found = "Your saved progress could not be read, nor its last good copy, so a new record was started." +
                    kept + (copyAside.empty() ? "" : " The damaged copy was kept as " + copyAside + ".");
        } else {
            engine::log("%s %s; a new record is written", kFileName, exists ? "is empty" : "does not exist yet");
        }
    }
    calcPlayerData();
    // Leaves before SaveDB, so the damaged file that could not be moved stays as it is.
    if (_inMemoryOnly) {
        _saveNotice.Tell(found + " The damaged file cannot be moved out of the way, so your progress cannot be "
                                 "saved. You can play on: what you win is kept until the game closes.");
        return;
    }
    // Still empty on a first start, where neither file exists, so a new player sees no message.
    if (!found.empty()) {
        _notice.Tell(found);
    }
    SaveDB();
}

bool QVDBManager::setAside(const std::string& name, std::string& aside)
{
    const std::string folder = engine::FileUtils::getInstance()->getWritablePath();
    for (int number = 1; number <= kMaxSetAside; ++number) {
        const std::string candidate = name + kSetAsideSuffix + (number == 1 ? "" : "." + std::to_string(number));
        std::error_code error;
        // rename may silently replace an existing file, so a name is used only when it is surely
        // free. symlink_status does not follow links, so a dangling link counts as taken, as does
        // a name whose status cannot be read.
        if (std::filesystem::symlink_status(folder + candidate, error).type() != std::filesystem::file_type::not_found) {
            continue;
        }
        if (std::rename((folder + name).c_str(), (folder + candidate).c_str()) != 0) {
            // Once a free name has failed, further names are not tried; aside stays unchanged.
            break;
        }
        aside = candidate;
        return true;
    }
    return false;
}

bool QVDBManager::SaveDB()
{
    const std::string text = RecordText();
    // While in memory only, the short circuit keeps SaveFile from being called at all.
    if (_inMemoryOnly || !QVFileUtils::SaveFile(kFileName, text)) {
        _saveNotice.Tell("Your progress cannot be saved right now. You can play on: what you win is kept until the "
                         "game closes, and every later save tries again.");
        return false;
    }
    // Written only after the record itself went through, so a failed save leaves the previous copy
    // intact. Its own failure does not change the result.
    QVFileUtils::SaveFile(std::string(kFileName) + kLastGoodSuffix, text);
    _saveNotice.Rearm();
    return true;
}

void QVDBManager::ApplySoundSwitches() const
{
    SoundSystem()->setBackgroundMusicState(_data[PDS_MUSIC] != 0);
    SoundSystem()->setEffectState(_data[PDS_EFFECTS] != 0);
}

int QVDBManager::GetData(int slot) const
{
    return slot >= 0 && slot < PDS_COUNT ? _data[slot] : -1;
}

void QVDBManager::SetData(int slot, int value)
{
    if (slot < 0 || slot >= PDS_COUNT) {
        return;
    }
    _data[slot] = value;
    // Runs after the store, because the test for all upgrades reads _data.
    fireThresholds(slot, value);
    SaveDB();
}

void QVDBManager::AddData(int slot, int amount)
{
    // Checked here as well as in SetData, because _data[slot] is read before SetData is called.
    if (slot < 0 || slot >= PDS_COUNT) {
        return;
    }
    SetData(slot, _data[slot] + amount);
}

void QVDBManager::SetDataTogether(const std::vector<std::pair<int, int>>& changes,
                                  const std::vector<std::pair<int, int>>& taskStates)
{
    // If a slot is listed twice, the later value stays, but the second pass tests the thresholds
    // with both.
    for (const auto& [slot, value] : changes) {
        if (slot >= 0 && slot < PDS_COUNT) {
            _data[slot] = value;
        }
    }
    for (const auto& [index, state] : taskStates) {
        if (index >= 0 && index < kTaskCount) {
            _taskStates[index] = state;
        }
    }
    for (const auto& [slot, value] : changes) {
        if (slot >= 0 && slot < PDS_COUNT) {
            fireThresholds(slot, value);
        }
    }
    SaveDB();
}

void QVDBManager::fireThresholds(int slot, int value)
{
    static const Threshold kills[] = {{500, 8}, {1000, 9}, {2000, 10}};
    static const Threshold diamonds[] = {{10000, 11}, {50000, 12}, {100000, 13}};
    static const Threshold score[] = {{100000, 14}, {200000, 15}, {500000, 16}};
    static const int rankBelow[] = {5000, 4000, 3000, 2000, 1000, 500, 300, 200, 100, 50, 30, 10, 3};

    auto fire = [&](const Threshold* rows, std::size_t count) {
        // No early stop: a jump to 1200 kills completes tasks 8 and 9 in one call. Tasks already
        // reached are reported again at each later change.
        for (std::size_t i = 0; i < count; ++i) {
            if (value >= rows[i].atLeast) {
                TaskMgr()->DoneTaskOption(rows[i].task);
            }
        }
    };
    if (slot >= PDS_UPGRADE_DIAMOND && slot <= PDS_UPGRADE_BOMB) {
        if (value >= 5) {
            // Upgrade slots 0 to 5 map to tasks 18 to 23, so the order of those slots in the enum
            // matters.
            TaskMgr()->DoneTaskOption(18 + slot);
        }
    } else if (slot == PDS_KILLS) {
        fire(kills, std::size(kills));
    } else if (slot == PDS_DIAMOND_TOTAL) {
        fire(diamonds, std::size(diamonds));
    } else if (slot == PDS_SCORE) {
        fire(score, std::size(score));
    } else if (slot == PDS_RANK) {
        // A smaller rank is better and the limits are strict: rank 250 is below the first seven
        // limits and completes tasks 26 to 32, while rank 5000 completes none.
        for (std::size_t i = 0; i < std::size(rankBelow); ++i) {
            if (value < rankBelow[i]) {
                TaskMgr()->DoneTaskOption(26 + static_cast<int>(i));
            }
        }
    }
    // Looks at the six upgrade slots whichever slot was changed; one level below 5 is enough to
    // hold task 24 back.
    if (std::all_of(_data, _data + PDS_UPGRADE_BOMB + 1, [](int level) { return level >= 5; })) {
        TaskMgr()->DoneTaskOption(24);
    }
}

int QVDBManager::GetTaskOptionStateByIndex(int index) const
{
    return index >= 0 && index < kTaskCount ? _taskStates[index] : -1;
}

bool QVDBManager::SetTaskOptionState(int index, int state)
{
    if (index < 0 || index >= kTaskCount) {
        return false;
    }
    _taskStates[index] = state;
    SaveDB();
    return true;
}

// Changes memory only; the name reaches the file with the next save.
void QVDBManager::SetPlayerName(const std::string& name)
{
    std::string clean;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (c == ':' || c == 0) {
            continue;
        }
        // A UTF-8 character starts at any byte that is not a continuation byte.
        if ((c & 0xC0) != 0x80 && ++characters > kMaxNameLength) {
            // Stops at the first byte of the twelfth character, so the eleventh keeps all its
            // continuation bytes and no character is cut in half.
            break;
        }
        clean += static_cast<char>(c);
    }
    _playerName = clean;
}

bool QVDBManager::IsCommonMission() const
{
    // With progress at 4, mission 3 is common and mission 4 is not; a boss mission never is.
    return !_bossMission && _currMission != _data[PDS_MISSION_PROGRESS];
}

int QVDBManager::missionCount() const
{
    const CDataBase* table = DataBaseSystem()->GetDataBase(DBC_PARAMETER);
    const _DBC_PARAM_INFO* row = table != nullptr ? table->SearchRow<_DBC_PARAM_INFO>(kMissionCountRow) : nullptr;
    // Without the parameter table or its row, the count falls back to 6.
    return row != nullptr ? row->getIntValue() : kDefaultMissionCount;
}

// Stops at the mission count and does not save; the new progress is stored by the next write of
// the record.
void QVDBManager::riseProgress(int slot)
{
    if (_data[slot] < missionCount()) {
        ++_data[slot];
    }
}

void QVDBManager::NextMissonRise()
{
    riseProgress(PDS_MISSION_PROGRESS);
}

void QVDBManager::NextBossMissonRise()
{
    riseProgress(PDS_BOSS_PROGRESS);
}

// The counters start from the stored totals, not from zero, so they are later assigned back, not
// added: 100 kills and 20 more in the mission are saved as 120. Deaths have no slot and start at
// zero.
void QVDBManager::InitMissonData()
{
    _missionDeaths = 0;
    _missionKills = _data[PDS_KILLS];
    _missionLives = _data[PDS_LIFE];
    _missionShields = _data[PDS_SHIELD];
    _missionBombs = _data[PDS_BOMB];
    _missionScore = _data[PDS_SCORE];
    _missionDiamonds = _data[PDS_DIAMOND];
    _missionCrystalRemainder = _data[PDS_CRYSTAL_REMAINDER];
}

bool QVDBManager::useCounter(int& counter, int amount)
{
    // All or nothing: 2 bombs cannot pay for 3, and a zero or negative amount is refused, so a use
    // can never raise a counter.
    if (amount <= 0 || counter < amount) {
        return false;
    }
    counter -= amount;
    return true;
}

void QVDBManager::AddDiamondByCrystal(int crystals)
{
    // The bonus counts thousandths of a diamond, 1% per upgrade level. At level 3, 50 crystals
    // give 1500: one whole diamond and 500 carried over. With 600 already carried, the sum 1100
    // becomes one more diamond and 100, so the gain is 52.
    const int bonus = crystals * 10 * _data[PDS_UPGRADE_DIAMOND];
    _missionCrystalRemainder += bonus % 1000;
    int gain = crystals + bonus / 1000;
    if (_missionCrystalRemainder >= 1000) {
        _missionCrystalRemainder -= 1000;
        ++gain;
    }
    _missionDiamonds += gain;
}

void QVDBManager::SaveMissonDataToDBData(const std::vector<std::pair<int, int>>& taskStates)
{
    struct Bought {
        int slot;
        int counter;
        const char* item;
    };
    const Bought bought[] = {{PDS_LIFE, _missionLives, "Buy_Life"},
                             {PDS_SHIELD, _missionShields, "Buy_Shield"},
                             {PDS_BOMB, _missionBombs, "Buy_Bomb"}};
    // The slots still hold the values from before the mission, so a lower counter shows how many
    // were used. This has to run before SetDataTogether overwrites them.
    for (const Bought& b : bought) {
        if (_data[b.slot] > b.counter) {
            SDKManager()->use(b.item, _data[b.slot] - b.counter, 0);
        }
    }
    if (_data[PDS_DIAMOND] > _missionDiamonds) {
        SDKManager()->bonus(_data[PDS_DIAMOND] - _missionDiamonds, 2);
    }
    // The mission's winnings, the progress it rose by and the tasks it completed are one write.
    SetDataTogether({{PDS_KILLS, _missionKills},
                     {PDS_LIFE, _missionLives},
                     {PDS_SHIELD, _missionShields},
                     {PDS_BOMB, _missionBombs},
                     {PDS_SCORE, _missionScore},
                     {PDS_DIAMOND, _missionDiamonds},
                     {PDS_DIAMOND_TOTAL, _data[PDS_DIAMOND_TOTAL] + _missionDiamonds},
                     {PDS_CRYSTAL_REMAINDER, _missionCrystalRemainder}},
                    taskStates);
}

void QVDBManager::calcPlayerData()
{
    // The division comes first and drops the half: levels 0 and 1 give 0, 2 and 3 give 50, 4 and 5
    // give 100. SetData does not refresh this value, so call it after the fire level changes.
    _attackBonus = clampLevel(_data[PDS_UPGRADE_FIRE]) / 2 * 50;
}

int QVDBManager::GetPlaneWeaponLevel() const
{
    // Levels 1 and 2 give 1, 3 and 4 give 2, 5 gives 3; level 0 gives 0.
    return (clampLevel(_data[PDS_UPGRADE_FIRE]) + 1) / 2;
}

int QVDBManager::GetWingAttack() const
{
    return clampLevel(_data[PDS_UPGRADE_WING]) * 50;
}

int QVDBManager::GetWingNum() const
{
    // Rounded up to an even number: 2 for levels 1 and 2, 4 for 3 and 4, 6 for 5.
    return (clampLevel(_data[PDS_UPGRADE_WING]) + 1) / 2 * 2;
}
