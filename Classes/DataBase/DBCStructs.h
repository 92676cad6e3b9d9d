// The row structures of the tables the foundation reads, one 4-byte cell per column in column order.
#pragma once

#include "DataBase/DataBase.h"

#include <cmath>
#include <cstdlib>

// The members stand for the columns by position alone. Inserting, removing or swapping one shifts
// the meaning of those after it, so a change here has to go together with the same change in the
// table's columns.
struct _DBC_SOUND {
    CDataBase::DBC_FIELD nID;
    CDataBase::DBC_FIELD nType;
    CDataBase::DBC_FIELD szFileName;
    CDataBase::DBC_FIELD nVolume;
    CDataBase::DBC_FIELD nLoop;
};

struct _DBC_PARAM_INFO {
    CDataBase::DBC_FIELD nID;
    CDataBase::DBC_FIELD nIntValue;
    CDataBase::DBC_FIELD szStringValue;

    int getIntValue() const { return nIntValue.Int(); }
    // The string cell holds only an offset, so the table passed in must be the one this row came
    // from.
    const char* getStringValue(const CDataBase& table) const { return table.GetString(szStringValue); }
};

struct _DBC_ACHIEVE_INFO {
    CDataBase::DBC_FIELD nID;
    CDataBase::DBC_FIELD szName;
    CDataBase::DBC_FIELD szDescription;
    CDataBase::DBC_FIELD nRewardType;
    CDataBase::DBC_FIELD nRewardAmount;
};

// A row of "db/MissionInfo.txt": a mission's star, plates and boss preview. Offsets and scale are decimal texts.
struct _DBC_MISSION_INFO {
    CDataBase::DBC_FIELD nID;
    CDataBase::DBC_FIELD szStarImage;
    CDataBase::DBC_FIELD szLockStarNameImage;
    CDataBase::DBC_FIELD szStarNameImage;
    // The star position is stored as integers, while the boss offsets and scale below are string
    // cells that need the table to be read.
    CDataBase::DBC_FIELD nStarPosX;
    CDataBase::DBC_FIELD nStarPosY;
    CDataBase::DBC_FIELD szBossFileName;
    CDataBase::DBC_FIELD szBossOffsetX;
    CDataBase::DBC_FIELD szBossOffsetY;
    CDataBase::DBC_FIELD szBossScale;
    CDataBase::DBC_FIELD szBossNameImage;
    CDataBase::DBC_FIELD szBossInfoImage;
    CDataBase::DBC_FIELD nBossHp;
    CDataBase::DBC_FIELD nBossAttack;
    CDataBase::DBC_FIELD nBossSpeed;

    // The accessors add no data, so the structure remains exactly its fifteen cells.
    const char* GetStarImage(const CDataBase& table) const { return table.GetString(szStarImage); }
    const char* GetLockStarNameImage(const CDataBase& table) const { return table.GetString(szLockStarNameImage); }
    const char* GetStarNameImage(const CDataBase& table) const { return table.GetString(szStarNameImage); }
    int GetStarPosX() const { return nStarPosX.Int(); }
    int GetStarPosY() const { return nStarPosY.Int(); }
    const char* GetBossFileName(const CDataBase& table) const { return table.GetString(szBossFileName); }
    float GetBossOffsetX(const CDataBase& table) const { return decimal(table.GetString(szBossOffsetX)); }
    float GetBossOffsetY(const CDataBase& table) const { return decimal(table.GetString(szBossOffsetY)); }
    float GetBossScale(const CDataBase& table) const { return decimal(table.GetString(szBossScale)); }
    const char* GetBossNameImage(const CDataBase& table) const { return table.GetString(szBossNameImage); }
    const char* GetBossInfoImage(const CDataBase& table) const { return table.GetString(szBossInfoImage); }
    int GetBossHp() const { return nBossHp.Int(); }
    int GetBossAttack() const { return nBossAttack.Int(); }
    int GetBossSpeed() const { return nBossSpeed.Int(); }

private:
    // Not a finite decimal number reads as 0.
    static float decimal(const char* text)
    {
        // strtof reads the leading number and ignores what follows: "1.5x" gives 1.5, and empty
        // text or plain words give 0. It also accepts "inf" and "nan" and returns infinity for
        // something like "1e99"; the finite test turns these into 0, so they cannot spread through
        // position or scale calculations.
        const float value = text != nullptr ? std::strtof(text, nullptr) : 0.0f;
        return std::isfinite(value) ? value : 0.0f;
    }
};
