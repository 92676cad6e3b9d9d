/*
 * Checks how one line of effect text becomes a string, bool or number, and how a stream hands out
 * such lines. The first three tests pass single lines to free functions; the last two drive
 * ParticleStream, whose position, line number and overrun state carry over between calls.
 */
#include "Particle/ParticleLineReader.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>

namespace {

struct ValueTextCase {
    const char* line;
    const char* text;
};

TEST(ParticleLineReader, ValueTextStartsTwoCharactersAfterTheFirstColon)
{
    // The text begins two places past the colon's index, so the character after the colon is
    // dropped even when it is not a space. Without a colon, reading starts at index 1, as if a
    // colon stood just before the line: "fire" gives "ire".
    const ValueTextCase cases[] = {
        {"name: fire", "fire"},        {"fire", "ire"},         {"a: b: c", "b: c"},
        {"label:value", "alue"},       {"label: ", ""},         {"label:", ""},
        {"", ""},                      {"x", ""},               {"shape: ellipse", "ellipse"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readString(c.line), c.text) << c.line;
}

struct BoolCase {
    const char* line;
    bool value;
};

TEST(ParticleLineReader, BoolIsTrueUnlessTheTextSaysFalse)
{
    // The match is case-sensitive and also succeeds at the end of a longer word, as in "notfalse";
    // an empty value counts as true.
    const BoolCase cases[] = {
        {"active: true", true},   {"active: yes", true},   {"active: False", true}, {"active: ", true},
        {"active:", true},        {"active: false", false}, {"active: notfalse", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readBool(c.line), c.value) << c.line;
}

TEST(ParticleLineReader, NumbersReadLikeTheCLibrary)
{
    EXPECT_EQ(readInt("max: 250"), 250);
    EXPECT_EQ(readInt("max: -7"), -7);
    EXPECT_EQ(readInt("max: 12abc"), 12);
    EXPECT_EQ(readInt("max: abc"), 0);
    EXPECT_EQ(readInt("max: 99999999999"), 2147483647);
    EXPECT_EQ(readInt("max: -99999999999"), -2147483647 - 1);
    EXPECT_FLOAT_EQ(readFloat("lowMin: 1.5"), 1.5f);
    EXPECT_FLOAT_EQ(readFloat("lowMin: -2e2"), -200.f);
    EXPECT_FLOAT_EQ(readFloat("lowMin: x"), 0.f);
    EXPECT_FLOAT_EQ(readFloat("lowMin:"), 0.f);
}

TEST(ParticleLineReader, StreamReadsLfAndCrlfLinesAlike)
{
    for (const char* text : {"one\ntwo\n\nfour", "one\r\ntwo\r\n\r\nfour"}) {
        ParticleStream stream(text, "t.p");
        EXPECT_EQ(stream.readLine(), "one");
        EXPECT_EQ(getLine(stream), "two");
        EXPECT_EQ(stream.readLine(), "");
        EXPECT_TRUE(stream.hasMore());
        EXPECT_EQ(stream.readLine(), "four");
        EXPECT_FALSE(stream.hasMore());
        EXPECT_FALSE(stream.overran());
        // Taking the last line makes hasMore false, but overran turns true only on a read beyond
        // it, which yields an empty string and is not counted as a fifth line.
        EXPECT_EQ(getLine(stream), "");
        EXPECT_TRUE(stream.overran());
        EXPECT_EQ(stream.lineNumber(), 4);
    }
}

TEST(ParticleLineReader, ValueLineEndingAtItsColonIsLoggedOncePerFile)
{
    engine::LogCapture log;
    ParticleStream stream("a:\nb: 1\nc:\n", "particle/p0/bad.p");
    EXPECT_EQ(readString(stream.readValueLine()), "");
    EXPECT_EQ(readInt(stream.readValueLine()), 1);
    EXPECT_EQ(readString(stream.readValueLine()), "");
    EXPECT_EQ(log.count("particle/p0/bad.p"), 1u);
    EXPECT_TRUE(log.contains("line 1"));
    EXPECT_TRUE(log.contains("ends at its colon"));
}

} // namespace
