// RankingLayer: the ranking board. There is no server: a fixed curve maps a total score to a rank from 1 to 5001
// and a rank back to the score shown for it, and the rows around the player are made-up rivals with random names.
// The formulas are static because the ranking-climb screen and the name dialog use them too.
#pragma once

#include "engine/scene/Layer.h"

#include <string>

struct RankingInfo {
    int rank = 0;
    int score = 0;
    std::string name;
};

class RankingLayer : public engine::Layer {
public:
    static constexpr int kLowestRank = 5001;
    static constexpr int kRowCount = 9;

    // The rank of a total score: 1 to 10 from the top-ten scores, then the inverted curve, 5001 at 800 or less.
    static int CalcMyRankingWithMyScore(int score);
    // The score shown for a rank; ranks below 1 read as rank 1.
    static int CalcScore(int rank);
    // A rival's name: now and then a first name, mostly a lower-case tag with digits, at most 12 characters.
    static std::string RandomOtherName();
    // A first name proposed to the player, two times in three a female one.
    static std::string RandomMyName();

    // The rank shown in board row 0..8 around the player's own rank.
    int CalcRanking(int row) const;

protected:
    int m_nMyRanking = kLowestRank;
    int m_nMyScore = -1;
};

// Row names pass through here on their way to a label; the names are already UTF-8.
const char* G2U(const char* text);
