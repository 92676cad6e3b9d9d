// The wave file of a mission: its name, and its text read into batches. A batch opens at a "pos" line and counts
// once a "- end -" line closes it; key lines are key, blank, "=", blank, value; lines starting with "[" and empty
// lines are ignored. Reading needs no battle, so tests and the fuzz target drive it directly.
#pragma once

#include "Scene/GameScene.h"

#include <string>
#include <vector>

// "Map/" + the mission with a leading 0 below 10 + for boss missions "easy", "normal" or "hard" by difficulty
// + ".map"; empty for a difficulty outside 0..2.
std::string WaveFileName(bool bossMission, int mission, int difficulty);

// Appends the batches of the text in file order. name only names the file in log lines. Values that cannot be
// used are refused with a log line naming the file and the line: a key line whose value would start past its
// end, a real that is not finite (it reads as 0), and a whole batch whose release or last spawn lies past
// kLongestBattleSeconds of battle time or whose enemies would take the file past kMaxWaveSpawns.
void ReadWaveBatches(const std::string& text, const std::string& name, std::vector<BatchInfo>& batches);

// No battle lasts this long: a batch due later would hold the mission's end for ever.
constexpr double kLongestBattleSeconds = 3600.0;
// Every spawn of a released batch waits in the spawn queue; this bounds the queue's memory, far above what the
// longest mission asks for.
constexpr long kMaxWaveSpawns = 20000;
// A line of the file is read into a buffer of this size: a longer line ends the reading.
constexpr std::size_t kWaveLineBuffer = 8192;
