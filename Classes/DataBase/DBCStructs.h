// The row structures of the tables the foundation reads, one 4-byte cell per column in column order.
#pragma once

#include "DataBase/DataBase.h"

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
    const char* getStringValue(const CDataBase& table) const { return table.GetString(szStringValue); }
};

struct _DBC_ACHIEVE_INFO {
    CDataBase::DBC_FIELD nID;
    CDataBase::DBC_FIELD szName;
    CDataBase::DBC_FIELD szDescription;
    CDataBase::DBC_FIELD nRewardType;
    CDataBase::DBC_FIELD nRewardAmount;
};
