// The --mission option: once the game's start-up reaches normal running, the host goes into that battle the way
// the hangar and mission selection do (the hangar's demo stopped, mode, plane, mission, then the battle), and does
// so once. With a player (the pilot) it
// waits until the daily reward and the tutorial guide no longer hold the screen; when the player has started a
// battle by then, that one is played instead.
#pragma once

class AppDelegate;

namespace host {

// The exit status of a run asked for a mission the data set does not have, as for a bad command line.
constexpr int kNoSuchMission = 2;

// mission 0 schedules nothing. A mission past the data set's mission count is not entered: the run ends with
// kNoSuchMission.
void scheduleMissionEntry(AppDelegate& game, int mission, bool boss, int plane, bool waitForPlayer);

} // namespace host
