// The fixed tables compiled into the game: the player planes' animation files, first names for generated
// ranking names, the pool sizes of objects made ahead of need, and the animation-name constants.
#pragma once

// An "id,count" list; entries with other than two comma-separated parts are skipped by readers.
struct PoolList {
    const char* const* entries;
    int count;
};

extern const char* const planeArmatureNames[5];
extern const char* const femaleFirstNames[200];
extern const char* const maleFirstNames[200];
extern const char* const dropItemPoolSizes[12];
extern const char* const menuPoolSizes[26];
// For mission n (1 to 12): index (n - 1) * 2 the enemy list, (n - 1) * 2 + 1 the bullet list.
extern const PoolList missionPoolLists[24];

extern const char* const animNameNone;
extern const char* const animNameDefault;
extern const char* const animNameNormal;
extern const char* const animNameCrazy;
extern const char* const animNameTransform;

// The lists of mission 1 to 12; any other mission has empty lists, with a log line.
const PoolList& missionEnemyPool(int mission);
const PoolList& missionBulletPool(int mission);

// Reads "id,count" (blanks after the comma allowed). The entry is split at commas as every pool reader splits
// it, so runs of commas separate like one; false unless exactly two parts remain.
bool ParsePoolEntry(const char* entry, int& id, int& count);
