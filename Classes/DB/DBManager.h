// QVDBManager: the saved player record ("qv.db" in the writable directory): 29 data slots, 38 task states and
// the player name, saved whole after every change; plus the running counters of the current mission, which
// are written back to the slots when the mission's result is saved. Setting a slot fires the achievements
// that depend on it.
#pragma once

#include "Common/PlayerNotice.h"

#include <string>
#include <utility>
#include <vector>

enum PlayerDataSlot {
    PDS_UPGRADE_DIAMOND = 0,
    PDS_UPGRADE_WING = 1,
    PDS_UPGRADE_FIRE = 2,
    PDS_UPGRADE_CRAZY = 3,
    PDS_UPGRADE_SHIELD = 4,
    PDS_UPGRADE_BOMB = 5,
    PDS_BOMB = 6,
    PDS_LIFE = 7,
    PDS_SHIELD = 8,
    PDS_KILLS = 9,
    PDS_DIAMOND = 10,
    PDS_DIAMOND_TOTAL = 11,
    PDS_CRYSTAL_REMAINDER = 12,
    PDS_SCORE = 13,
    PDS_RANK = 14,
    PDS_MISSION_PROGRESS = 15,
    PDS_BOSS_PROGRESS = 16,
    PDS_BOSS_HP_SCALE = 17,
    PDS_MUSIC = 18,
    PDS_EFFECTS = 19,
    PDS_TUTORIAL_DONE = 20,
    PDS_TUTORIAL_STEP = 21,
    PDS_FIRST_RUN = 25,
    PDS_LOGIN_DAY = 26,
    PDS_LOGIN_STREAK = 27,
    PDS_COUNT = 29,
};

class QVDBManager {
public:
    static constexpr int kTaskCount = 38;
    static constexpr const char* kFileName = "qv.db";
    static constexpr const char* kSetAsideSuffix = ".bad";
    // The last record that loaded or saved well, beside the record: what a damaged record falls back to.
    static constexpr const char* kLastGoodSuffix = ".last";
    // Set-aside records are numbered after the first (qv.db.bad, qv.db.bad.2, ...) up to this many.
    static constexpr int kMaxSetAside = 1000;
    // The name dialog allows this many characters.
    static constexpr std::size_t kMaxNameLength = 11;
    static constexpr int kMissionCountRow = 35;
    static constexpr int kDefaultMissionCount = 6;

    QVDBManager();

    // Reads the record. A file that cannot be read or does not parse is set aside under the first free numbered
    // name (qv.db.bad, qv.db.bad.2, ...), so it is never lost; when it cannot be set aside, the record lives in
    // memory only and no save writes over the file until the next LoadDB. A record set aside, missing, empty or
    // kept in place that way is replaced by the last good copy when that reads well, and the player is told;
    // otherwise the defaults are used (and saved unless the record lives in memory only), and the player is told
    // when a damaged file was found. A record that loads well becomes the copy.
    void LoadDB();
    // Writes the record, then its last good copy; false, writing nothing, while the record lives in memory only,
    // and false when the record itself could not be written. A save that fails tells the player that progress
    // cannot be saved, once: it is told again only after a save that went through.
    bool SaveDB();
    // The record's text: version, slots, task states and name joined by ':'.
    std::string RecordText() const;
    // Takes slots, task states and name from a record text; false, with nothing changed, when the text is not
    // a record of this version.
    bool ParseRecordText(const std::string& text);
    // Puts the saved music and effect switches on the sound system. Main thread only: the loading thread
    // loads the record, the main thread applies this when loading has finished.
    void ApplySoundSwitches() const;
    // Back to the values of a new record, without saving, and to a record that may be saved and has told the player
    // nothing yet (for a fresh start and for tests).
    void Reset();

    int GetData(int slot) const;
    void SetData(int slot, int value);
    void AddData(int slot, int amount);
    // Several changes that belong together (a reward and the day or the task state that says it was given, a
    // price and the level it bought): slots and task states are all stored before any threshold is tested, so the
    // first write holds all of them and a kill in between loses or repeats none. Changes outside their ranges are
    // ignored.
    void SetDataTogether(const std::vector<std::pair<int, int>>& changes,
                         const std::vector<std::pair<int, int>>& taskStates = {});
    int GetTaskOptionStateByIndex(int index) const;
    bool SetTaskOptionState(int index, int state);

    const std::string& GetPlayerName() const { return _playerName; }
    // ':' characters are dropped and the name is cut to kMaxNameLength characters, so it cannot break the record.
    void SetPlayerName(const std::string& name);

    void SetCurrMission(int mission) { _currMission = mission; }
    int GetCurrMission() const { return _currMission; }
    void SetBossMission(bool boss) { _bossMission = boss; }
    bool IsBossMission() const { return _bossMission; }
    int GetCurrMissionLevel() const { return _currMissionLevel; }
    void SetCurrPlaneID(int id) { _currPlaneId = id; }
    int GetCurrPlaneID() const { return _currPlaneId; }
    void SetPlaneLevel(int level) { _planeLevel = level; }
    bool IsCommonMission() const;
    void NextMissonRise();
    void NextBossMissonRise();

    void InitMissonData();
    void AddMissionKilled() { ++_missionKills; }
    void AddDieTimes() { ++_missionDeaths; }
    void AddMissionScore(int amount) { _missionScore += amount; }
    void AddMissionDiamon(int amount) { _missionDiamonds += amount; }
    void AddMissionShield(int amount) { _missionShields += amount; }
    void AddMissionLife(int amount) { _missionLives += amount; }
    void AddMissionBomb(int amount) { _missionBombs += amount; }
    bool UseMissionShield(int amount) { return useCounter(_missionShields, amount); }
    bool UseMissionLife(int amount) { return useCounter(_missionLives, amount); }
    bool UseMissionBomb(int amount) { return useCounter(_missionBombs, amount); }
    int GetMissionShield() const { return _missionShields; }
    int GetMissionLife() const { return _missionLives; }
    int GetMissionBomb() const { return _missionBombs; }
    int GetMissionScore() const { return _missionScore; }
    int GetMissionDiamond() const { return _missionDiamonds; }
    int GetMissionKills() const { return _missionKills; }
    int GetMissionCrystalRemainder() const { return _missionCrystalRemainder; }
    void AddDiamondByCrystal(int crystals);
    // Writes the mission counters back to the slots, with the task states the mission completed, in one write.
    void SaveMissonDataToDBData(const std::vector<std::pair<int, int>>& taskStates = {});

    void calcPlayerData();
    int GetPlaneAttack() const { return _attackBonus + 100; }
    int GetPlaneWeaponLevel() const;
    int GetCrazyTime() const { return _data[PDS_UPGRADE_CRAZY] + 3; }
    int GetProtectNum() const { return _data[PDS_UPGRADE_SHIELD]; }
    // Seconds of the player's firing that a bomber of the bomb button fires before it flies off.
    float GetBombFiringTime() const { return 4.f + 0.7f * float(_data[PDS_UPGRADE_BOMB]); }
    int GetWingAttack() const;
    int GetWingNum() const;

private:
    // The slots, task states and name of a new record.
    void setDefaults();
    static bool useCounter(int& counter, int amount);
    // Moves the writable directory's file name to the first free set-aside name, which aside receives.
    static bool setAside(const std::string& name, std::string& aside);
    void fireThresholds(int slot, int value);
    int missionCount() const;
    void riseProgress(int slot);

    // What a load found; and that saves fail, told once until a save goes through.
    PlayerNotice _notice;
    PlayerNotice _saveNotice;
    bool _inMemoryOnly = false;
    bool _bossMission = false;
    int _currMission = 1;
    int _currMissionLevel = 1;
    int _planeLevel = 0;
    int _attackBonus = 0;
    int _currPlaneId = 0;
    std::string _playerName = "Player";
    int _data[PDS_COUNT];
    int _taskStates[kTaskCount];
    int _missionDeaths = 0;
    int _missionKills = 0;
    int _missionLives = 0;
    int _missionShields = 0;
    int _missionBombs = 0;
    int _missionScore = 0;
    int _missionDiamonds = 0;
    int _missionCrystalRemainder = 0;
};

QVDBManager* DBManager();
