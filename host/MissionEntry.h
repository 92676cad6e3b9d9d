// The --mission option: once the game's start-up reaches normal running, the host goes into that battle the way
// mission selection does (mode, plane, mission, then the battle), and does so once.
#pragma once

class AppDelegate;

namespace host {

// mission 0 schedules nothing.
void scheduleMissionEntry(AppDelegate& game, int mission, bool boss, int plane);

} // namespace host
