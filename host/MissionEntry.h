// The --mission option: once the game's start-up reaches normal running, the host goes into that battle the way
// the hangar and mission selection do (the hangar's demo stopped, mode, plane, mission, then the battle), and does
// so once. With a player (the pilot) it
// waits until the daily reward and the tutorial guide no longer hold the screen; when the player has started a
// battle by then, that one is played instead.
#pragma once

class AppDelegate;

namespace host {

// mission 0 schedules nothing.
void scheduleMissionEntry(AppDelegate& game, int mission, bool boss, int plane, bool waitForPlayer);

} // namespace host
