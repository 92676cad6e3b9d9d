// The pilot's career between battles: what a player does on the screens around the battles once the tutorial has
// let go. It opens with the second plane on normal mission 1, then buys what the diamonds reach, claims the tasks
// the hangar's badge shows, looks at the ranking board, switches the music and the sound off and on once, and
// flies the normal and boss missions in order as they unlock, each plane in turn, until every mission has been
// won or tried three times (or cannot be started). All it knows it reads off the screen or remembers itself.
#pragma once

#include "host/PilotView.h"

#include <array>
#include <string>
#include <vector>

class MainScene;

namespace host {

class Career {
public:
    explicit Career(Finger& finger) : m_finger(finger) {}

    // One action on the screen shown between battles; false when there was nothing to do this time.
    bool act(MainScene* main);
    // A battle the pilot flew, as it saw it end.
    void battleOver(int mission, bool boss, bool won);
    // Every mission of the set has been won, tried three times or refused.
    bool finished() const;
    // The closing lines: missions that could not be started, the tasks claimed and the diamonds spent.
    void printSummary() const;
    // What the shown screen keeps the career from doing, or empty while it can go on.
    const std::string& CannotGoOn() const { return m_cannotGoOn; }

private:
    static constexpr int kTries = 3;
    static constexpr int kModes = 2;

    struct Target {
        bool boss = false;
        int mission = 0;
    };
    struct MissionTally {
        int tries = 0;
        bool won = false;
        bool refused = false;
    };

    bool actOnHangar(engine::Node* screen);
    bool actOnMissions(engine::Node* screen);
    bool actOnUpgrades(engine::Node* screen);
    bool actOnSettings(engine::Node* screen);
    bool actOnRanking(engine::Node* screen);
    Target nextTarget() const;
    bool settled(const MissionTally& tally) const;
    void countMissions(engine::Node* screen);

    Finger& m_finger;
    std::string m_cannotGoOn;
    std::array<std::vector<MissionTally>, kModes> m_tally;
    // As many as mission selection shows stars; 0 until it has been seen.
    std::size_t m_missionCount = 0;
    // The second plane on normal mission 1 comes first, whatever the tutorial flew.
    bool m_openingFlown = false;
    int m_careerBattles = 0;
    bool m_lastBoss = false;
    Target m_target;
    // Mission selection: the star of the target tapped, then the start.
    bool m_starTapped = false;
    int m_startTaps = 0;
    // Upgrades: look at every part's cost, then buy the cheapest the diamonds reach.
    bool m_upgradeDue = false;
    int m_partLooked = -1;
    int m_partShown = -1;
    int m_costPending = -1;
    std::array<int, 6> m_costs{};
    int m_diamondsBeforeBuy = -1;
    int m_buyingPart = -1;
    long m_diamondsSpent = 0;
    int m_levelsBought = 0;
    // Tasks: the badge followed once between battles; the claim waiting for its item to go.
    bool m_badgeFollowed = false;
    int m_claimTag = -1;
    std::string m_claimTitle;
    int m_listDrags = 0;
    std::vector<std::string> m_claimed;
    bool m_rankingSeen = false;
    bool m_rankingTabShown = false;
    int m_settingsTaps = 0;
};

} // namespace host
