#include "UI/RankingLayer.h"

#include "Common/GameTables.h"

#include <cmath>
#include <cstdlib>

namespace {

const int topTenScores[10] = {3100400, 1930700, 1200700, 889800, 803200, 750200, 683000, 654300, 627000, 600000};

// The curve score = a n^2 - b n over n = 5000 - rank, in single precision, and the constants of its inverse.
constexpr float kCurveA = 0.057764653f;
constexpr float kCurveB = 47.764652f;
constexpr float kFourA = 0.23105861f;
constexpr float kBSquared = 2281.4619f;
constexpr double kBWide = static_cast<double>(kCurveB);
constexpr double kTwoA = 2.0 * static_cast<double>(kCurveA);

constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz";

long randomBelow(long modulo)
{
    return lrand48() % modulo;
}

} // namespace

int RankingLayer::CalcMyRankingWithMyScore(int score)
{
    for (int i = 0; i < 10; ++i) {
        if (score > 2 * topTenScores[i]) {
            return i + 1;
        }
    }
    if (score <= 800) {
        return kLowestRank;
    }
    const float x = static_cast<float>(score);
    const float product = x * kFourA;
    const float v = product + kBSquared;
    const float q = std::sqrt(v);
    const double n = (static_cast<double>(q) + kBWide) / kTwoA;
    return 5000 - static_cast<int>(n);
}

int RankingLayer::CalcScore(int rank)
{
    if (rank < 1) {
        rank = 1;
    }
    if (rank < 10) {
        return 2 * topTenScores[rank - 1];
    }
    const int n = 5000 - rank;
    const float p = static_cast<float>(n * n) * kCurveA;
    const float m = static_cast<float>(n) * -kCurveB;
    const float v = p + m;
    int score = static_cast<int>(v);
    score = score / 100 * 100;
    return score <= 0 ? 200 : score;
}

int RankingLayer::CalcRanking(int row) const
{
    const int own = m_nMyRanking;
    if (own > 5000) {
        return 4992 + row;
    }
    if (own >= 4992) {
        return own + row;
    }
    if (own >= 5) {
        return own - 4 + row;
    }
    return row + 1;
}

std::string RankingLayer::RandomOtherName()
{
    const long kind = randomBelow(50);
    if (kind == 0) {
        return femaleFirstNames[randomBelow(200)];
    }
    if (kind == 1) {
        return maleFirstNames[randomBelow(200)];
    }
    std::string tag;
    const long letters = randomBelow(8);
    for (long i = 0; i < letters; ++i) {
        tag += kAlphabet[randomBelow(26)];
    }
    if (randomBelow(10) == 1) {
        tag += '_';
    }
    const long numbers = randomBelow(3);
    for (long i = 0; i < numbers; ++i) {
        if (randomBelow(2) != 0) {
            tag += std::to_string(randomBelow(10000));
        }
    }
    if (tag.size() < 5) {
        if (randomBelow(2) != 0) {
            tag += kAlphabet[randomBelow(26)];
        }
        tag += std::to_string(randomBelow(10000));
    }
    if (tag.size() < 5) {
        tag += std::to_string(randomBelow(100000));
    }
    if (tag.size() > 11) {
        tag.resize(12);
    }
    return tag;
}

std::string RankingLayer::RandomMyName()
{
    if (randomBelow(3) > 0) {
        return femaleFirstNames[randomBelow(200)];
    }
    return maleFirstNames[randomBelow(200)];
}

const char* G2U(const char* text)
{
    return text;
}
