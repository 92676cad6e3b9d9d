// What a mission needs at once at its busiest, read from its waves and from the patterns its planes fire: how many
// enemies of a model are alive together, and how many bullets of a pattern are in flight together. The battle
// scene fills the object pools to these figures before the first frame, so that no pool runs dry in play.
#pragma once

#include "Scene/GameScene.h"

#include <map>
#include <string>
#include <vector>

class QVShooter;

// An enemy is counted alive this long after its spawn: the scripts fly enemies across the screen and out in 10 to
// 20 seconds, and a killed one leaves sooner.
inline constexpr float kEnemyStay = 20.f;
// A bullet is counted in flight while it crosses this far: beyond the diagonal of the tallest design screen.
inline constexpr float kLongestFlight = 1000.f;
// A slower bullet is counted as this fast, so that a bullet that stands still is not counted without end.
inline constexpr float kSlowestCounted = 50.f;
// One owner's pattern is never counted for more bullets than this.
inline constexpr int kMostInFlight = 200;

// For each enemy model, the most enemies of it that spawn within any kEnemyStay seconds of battle time. A batch
// counts from its own position even when it waits for the screen to clear, so the figure errs on the high side.
std::map<int, int> PeakEnemies(const std::vector<BatchInfo>& batches);
// For each event script of the batches, the most enemies running it that spawn within any kEnemyStay seconds.
std::map<std::string, int> PeakScripts(const std::vector<BatchInfo>& batches);
// The most bullets one owner firing the pattern can have in flight at once: the shots of the volleys fired while
// one bullet crosses kLongestFlight; one for a laser beam, which is held.
int BulletsInFlight(const QVShooter& pattern);
