// The rows of the tables the planes read: enemies, planes, bosses and the player planes' levels, one 4-byte cell
// per column in column order.
#pragma once

#include "DataBase/DataBase.h"

// "db/enemy.txt": an ordinary plane (kind 0) names its row of the plane table, a boss (kind 1) its boss row.
struct _DBC_ENEMY {
    CDataBase::DBC_FIELD nID;
    CDataBase::DBC_FIELD nKind;
    CDataBase::DBC_FIELD nModelID;
    CDataBase::DBC_FIELD szShooterGroup;
    CDataBase::DBC_FIELD nHP;
    CDataBase::DBC_FIELD nScore;
    CDataBase::DBC_FIELD nDropItemNum;
    CDataBase::DBC_FIELD nDropItemID;
};

struct _DBC_PLANE {
    CDataBase::DBC_FIELD nID;
    CDataBase::DBC_FIELD szStartAnimation;
    CDataBase::DBC_FIELD nCollideX;
    CDataBase::DBC_FIELD nCollideY;
    CDataBase::DBC_FIELD nCollideWidth;
    CDataBase::DBC_FIELD nCollideHeight;
    CDataBase::DBC_FIELD szDieAnimation;
};

struct _DBC_BOSS {
    CDataBase::DBC_FIELD nID;
    CDataBase::DBC_FIELD szAnimationFile;
    CDataBase::DBC_FIELD szStartAnimation;
    CDataBase::DBC_FIELD nLevel;
    CDataBase::DBC_FIELD szCollideRects;
    CDataBase::DBC_FIELD szDieAnimation;
};

// "db/user.txt": one row per player plane and weapon level, keyed plane id x 5 + level.
struct _DBC_USER {
    CDataBase::DBC_FIELD nID;
    CDataBase::DBC_FIELD nCollideX;
    CDataBase::DBC_FIELD nCollideY;
    CDataBase::DBC_FIELD nCollideWidth;
    CDataBase::DBC_FIELD nCollideHeight;
    CDataBase::DBC_FIELD szShooterIndices;
};

// The row of key in table, or null when there is no table or no such row.
template <class Row>
const Row* FindRow(const CDataBase* table, int key)
{
    return table ? table->SearchRow<Row>(key) : nullptr;
}
