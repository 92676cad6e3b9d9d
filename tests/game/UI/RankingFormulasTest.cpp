/*
 * Checks the calculations behind the ranking board without any scene: score to rank, rank to
 * score, the rank of each visible row, and the random names. The functions are called directly,
 * and a small subclass supplies the own rank where an object is needed. Names are drawn from the
 * srand48 generator, so each test that draws them sets a seed first and gets the same names on
 * every run.
 */
#include "Common/GameTables.h"
#include "UI/RankingLayer.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <set>
#include <string>

namespace {

// Expected values come from ranking_reference.py beside this file, an independent rendering of the curve.
TEST(RankingFormulas, RankOfAScore)
{
    // Many cases sit on a step of the curve: 6200801 is rank 1 but 6200800 is already rank 2. At
    // the lower end 801 still earns 4157, while 800 and less, negative scores included, drop
    // straight to 5001.
    const struct {
        int score;
        int rank;
    } cases[] = {
        {6200801, 1}, {6200800, 2}, {3861401, 2}, {1200001, 10}, {1200000, 10}, {1199999, 11},
        {1000000, 406}, {500000, 1616}, {100000, 3208}, {54321, 3533}, {10000, 4001}, {1000, 4153},
        {801, 4157}, {800, 5001}, {0, 5001}, {-1, 5001},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RankingLayer::CalcMyRankingWithMyScore(c.score), c.rank) << c.score;
    }
}

TEST(RankingFormulas, ScoreShownForARank)
{
    // Ranks below 1 are treated like rank 1. Far down, the score no longer falls steadily with the
    // rank: 4171 gives 100 but 4172 gives 200, so these rows must not be assumed to be sorted.
    const struct {
        int rank;
        int score;
    } cases[] = {
        {-3, 6200800}, {0, 6200800}, {1, 6200800}, {9, 1254000}, {10, 1200000}, {11, 1199400},
        {100, 1152800}, {406, 999600}, {1000, 733100}, {2500, 241600}, {4000, 10000}, {4168, 200},
        {4169, 100}, {4171, 100}, {4172, 200}, {5000, 200}, {5001, 200}, {5004, 100}, {5008, 300},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RankingLayer::CalcScore(c.rank), c.score) << c.rank;
    }
}

TEST(RankingFormulas, TheTwoAreNotExactInverses)
{
    // Rank 11 yields 1199400, and that score ranks 12. A rank therefore cannot be recovered from
    // its displayed score.
    EXPECT_EQ(RankingLayer::CalcMyRankingWithMyScore(RankingLayer::CalcScore(11)), 12);
    EXPECT_EQ(RankingLayer::CalcMyRankingWithMyScore(RankingLayer::CalcScore(4000)), 4001);
}

class BoardRows : public RankingLayer {
public:
    // Sets the rank directly, so that a row test needs no score.
    explicit BoardRows(int own) { m_nMyRanking = own; }
};

TEST(RankingFormulas, BoardRowsAroundTheOwnRank)
{
    // Normally four ranks stand above the own one: 100 starts at 96. Near the top the start is
    // held at 1. From 4992 to 5000 the own rank comes first, and 5001 starts at 4992.
    const struct {
        int own;
        int first;
    } cases[] = {{5001, 4992}, {5000, 5000}, {4995, 4995}, {4992, 4992}, {4991, 4987}, {100, 96}, {5, 1}, {4, 1},
                 {3, 1}, {1, 1}};
    for (const auto& c : cases) {
        BoardRows board(c.own);
        for (int row = 0; row < RankingLayer::kRowCount; ++row) {
            EXPECT_EQ(board.CalcRanking(row), c.first + row) << c.own << " row " << row;
        }
    }
}

TEST(RankingFormulas, RivalNamesUnderAFixedSeed)
{
    // The draws of ranking_reference.py's generator for the same seed.
    srand48(12345);
    // The names share one stream of draws, so one draw more or less in the generator changes every
    // name after it.
    for (const char* expected : {"x21202861", "kuiqyg2796", "p3725", "b6345", "ceol35", "gndxb"}) {
        EXPECT_EQ(RankingLayer::RandomOtherName(), expected);
    }
}

TEST(RankingFormulas, RivalNamesKeepTheirShape)
{
    // Whole first names are recognised through this set and skip the shape checks below.
    const std::set<std::string> firstNames = [] {
        std::set<std::string> names(femaleFirstNames, femaleFirstNames + 200);
        names.insert(maleFirstNames, maleFirstNames + 200);
        return names;
    }();
    srand48(7);
    // At one in 25, 5000 draws give about 200 first names; the limits at the end leave wide room
    // around that.
    int firstNameCount = 0;
    for (int i = 0; i < 5000; ++i) {
        const std::string name = RankingLayer::RandomOtherName();
        if (firstNames.count(name) != 0) {
            ++firstNameCount;
            continue;
        }
        ASSERT_GE(name.size(), 2u) << name;
        ASSERT_LE(name.size(), 12u) << name;
        int underscores = 0;
        int digits = 0;
        for (char c : name) {
            ASSERT_FALSE(std::isupper(static_cast<unsigned char>(c))) << name;
            underscores += c == '_';
            digits += std::isdigit(static_cast<unsigned char>(c)) != 0;
        }
        EXPECT_LE(underscores, 1) << name;
        // Short names need a digit: "gndxb" has five characters and passes without one, a
        // four-letter name would not.
        if (name.size() < 5) {
            EXPECT_GE(digits, 1) << name;
        }
    }
    // About one name in 25 is a first name.
    EXPECT_GT(firstNameCount, 100);
    EXPECT_LT(firstNameCount, 320);
}

TEST(RankingFormulas, PlayerNamesAreMostlyFemaleFirstNames)
{
    const std::set<std::string> female(femaleFirstNames, femaleFirstNames + 200);
    const std::set<std::string> male(maleFirstNames, maleFirstNames + 200);
    srand48(99);
    int femaleCount = 0;
    for (int i = 0; i < 3000; ++i) {
        const std::string name = RankingLayer::RandomMyName();
        const bool isFemale = female.count(name) != 0;
        EXPECT_TRUE(isFemale || male.count(name) != 0) << name;
        // A name found in both lists counts as female.
        femaleCount += isFemale;
    }
    // The limits lie 150 on either side of 2000, which is two thirds of the 3000 draws.
    EXPECT_GT(femaleCount, 1850);
    EXPECT_LT(femaleCount, 2150);
}

TEST(RankingFormulas, RowNamesPassThroughUnchanged)
{
    // The sample is plain ASCII, so the result speaks only for such names.
    const char* text = "Linda";
    EXPECT_EQ(G2U(text), text);
}

} // namespace
