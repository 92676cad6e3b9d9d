// The pilot of --autoplay: a player, not a cheat. Each frame it looks at what is on the screen (the widgets shown
// and their names, the planes, bullets and drops where they are drawn) and acts only by injecting touches through
// the same path as the mouse. In battle it keeps a finger on the screen and drags the plane away from bullets and
// towards drops and enemies, and taps the bomb and shield buttons when it is hard pressed; on the screens it taps
// the buttons a new player would. Without a mission of its own it then plays the career (host/Career.h) to its
// end and ends the run. Its random numbers are its own, seeded by --seed, so the game's stream stays the game's
// and a run is the same for a seed.
#pragma once

#include "host/Career.h"
#include "host/PilotView.h"

#include "engine/base/Types.h"

#include <random>
#include <unordered_map>
#include <string>

class AppDelegate;
class MainScene;
namespace engine {
class Node;
} // namespace engine

namespace host {

class Pilot {
public:
    // With endAfterBattle the pilot ends the program once the first battle has been left; without, once the
    // career is over.
    Pilot(AppDelegate& game, unsigned seed, bool endAfterBattle);
    // A battle still running when the run stops is reported as unfinished.
    ~Pilot();
    Pilot(const Pilot&) = delete;
    Pilot& operator=(const Pilot&) = delete;

    void step(float dt);

    long GetTaps() const { return m_hand.taps(); }

    // What a battle came to, as the player saw it: the line the mission scripts read.
    struct BattleReport {
        int mission = 0;
        bool boss = false;
        int plane = 0;
        bool won = false;
        float seconds = 0;
        int score = 0;
        long frames = 0;
    };

private:
    void fly(float dt);
    void liftFinger();
    bool tapGuide(MainScene* main);
    void report(const char* outcome) const;
    // Between battles with nothing tapped this frame: after a while, or at once when the career names what it
    // cannot do, the pilot says so and ends the run.
    void waitOrGiveUp(float dt, const std::string& cannot);
    void endRun(const char* why);

    AppDelegate& m_game;
    std::mt19937 m_random;
    bool m_endAfterBattle;
    bool m_wasInBattle = false;
    // Seconds until the pilot acts on a screen again, as a person takes a moment between taps.
    float m_screenPause = 1.0f;
    float m_bombWait = 0;
    float m_shieldWait = 0;
    float m_resultWait = 0;
    // Seconds between battles in which the pilot found nothing to tap.
    float m_idle = 0;
    bool m_fingerDown = false;
    engine::Vec2 m_finger;
    engine::Vec2 m_wander;
    float m_wanderTime = 0;
    // Taps and swipes on the screens; the drag finger above flies the plane.
    Finger m_hand;
    Career m_career;
    BattleReport m_battle;
    // Where each enemy bullet was last frame, to see where it is going.
    std::unordered_map<const void*, engine::Vec2> m_lastBullets;
};

// --autoplay: a pilot stepped once a frame for the whole run.
void schedulePilot(AppDelegate& game, unsigned seed, bool endAfterBattle);

} // namespace host
