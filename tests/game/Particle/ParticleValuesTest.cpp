/*
 * Feeds short texts through a ParticleStream into the value types of an emitter and checks what
 * they keep and compute: scaled ranges with their curves, colour gradients and spawn shapes. The
 * helpers build the text, load it and return the value, while tests that care how many lines were
 * consumed hold the stream themselves and read the line that follows. Loading goes by line order,
 * so the labels in these texts are often shortened to a letter. A value's always-active flag has
 * to be set before it loads, because it decides whether an "active" line is expected.
 */
#include "Particle/ParticleLineReader.h"
#include "Particle/ParticleValues.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// The last value gets its line feed too, so callers can append further lines directly.
std::string lines(std::initializer_list<std::string> values)
{
    std::string text;
    for (const auto& value : values)
        text += value + "\n";
    return text;
}

ScaledNumericValue readScaled(const std::string& text, bool alwaysActive = false)
{
    ParticleStream stream(text, "v.p");
    ScaledNumericValue value;
    // With the flag set, load takes the first line as lowMin; without it, the first line is the
    // active flag. Setting it after load would be too late.
    value.setAlwaysActive(alwaysActive);
    value.load(stream);
    return value;
}

// A curve of the given points, read from text as an effect file gives it.
ScaledNumericValue curve(std::initializer_list<std::pair<float, float>> points)
{
    std::string text = lines({"lowMin: 0", "lowMax: 0", "highMin: 0", "highMax: 0", "relative: false"});
    text += "count: " + std::to_string(points.size()) + "\n";
    for (const auto& point : points)
        text += "s: " + std::to_string(point.second) + "\n";
    text += "count: " + std::to_string(points.size()) + "\n";
    for (const auto& point : points)
        text += "t: " + std::to_string(point.first) + "\n";
    return readScaled(text, true);
}

TEST(ParticleValues, InactiveScaledValueReadsOnlyItsActiveLineAndKeepsAConstantCurve)
{
    std::string text = lines({"active: false", "next: 1"});
    ParticleStream stream(text, "v.p");
    ScaledNumericValue value;
    value.load(stream);
    EXPECT_FALSE(value.isActive());
    // Reading "1" here shows that load took just the one line and left the rest of the stream
    // alone.
    EXPECT_EQ(readString(stream.readLine()), "1");
    for (float percent : {0.f, 0.3f, 1.f, 7.f})
        EXPECT_FLOAT_EQ(value.getScale(percent), 1.f);
}

TEST(ParticleValues, ActiveScaledValueReadsRangesAndCurve)
{
    // Three scales but only two positions: the scaling count fixes the number of points.
    ScaledNumericValue value = readScaled(lines({"active: true", "lowMin: 1", "lowMax: 2", "highMin: 3",
                                                 "highMax: 4", "relative: true", "scalingCount: 3", "s: 0.5",
                                                 "s: 0.25", "s: 0.125", "timelineCount: 2", "t: 0", "t: 0.5"}));
    EXPECT_TRUE(value.isActive());
    EXPECT_FLOAT_EQ(value.getLowMin(), 1.f);
    EXPECT_FLOAT_EQ(value.getLowMax(), 2.f);
    EXPECT_FLOAT_EQ(value.getHighMin(), 3.f);
    EXPECT_FLOAT_EQ(value.getHighMax(), 4.f);
    EXPECT_TRUE(value.isRelative());
    ASSERT_EQ(value.getPointCount(), 3);
    // The third point has no timeline line and sits at position 0.
    EXPECT_FLOAT_EQ(value.getTimeline(2), 0.f);
    EXPECT_FLOAT_EQ(value.getScaling(2), 0.125f);
}

struct ScaleCase {
    float percent;
    float value;
};

TEST(ParticleValues, CurveIsLinearBetweenPointsAndFlatAfterTheLast)
{
    ScaledNumericValue falling = curve({{0.f, 1.f}, {0.5f, 0.f}});
    // The curve drops by 2 per unit. At 0.25 it gives 1 - 0.5 = 0.5, past the last point it stays
    // 0, and before the first the line is extended backwards: -0.5 gives 1 + 1 = 2.
    const ScaleCase cases[] = {{0.f, 1.f}, {0.25f, 0.5f}, {0.5f, 0.f}, {1.f, 0.f}, {-0.5f, 2.f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(falling.getScale(c.percent), c.value) << c.percent;

    ScaledNumericValue threePoints = curve({{0.f, 0.f}, {0.5f, 1.f}, {1.f, 0.5f}});
    EXPECT_FLOAT_EQ(threePoints.getScale(0.25f), 0.5f);
    // Halfway from 1 down to 0.5, hence 0.75.
    EXPECT_FLOAT_EQ(threePoints.getScale(0.75f), 0.75f);
    EXPECT_FLOAT_EQ(threePoints.getScale(1.f), 0.5f);
}

// Differs from an inactive value, which answers 1: here the curve was read and is empty.
TEST(ParticleValues, CurveOfNoPointsYieldsZero)
{
    ScaledNumericValue value = readScaled(lines({"lowMin: 0", "lowMax: 0", "highMin: 0", "highMax: 0",
                                                 "relative: false", "scalingCount: 0", "timelineCount: 0"}),
                                          true);
    EXPECT_EQ(value.getPointCount(), 0);
    EXPECT_FLOAT_EQ(value.getScale(0.5f), 0.f);
}

// The count written in the text, the count kept after clamping to 0..100, and whether the file's
// name should show up in the log.
struct CountCase {
    int declared;
    int kept;
    bool logged;
};

TEST(ParticleValues, CurveCountsOutsideTheArraysAreClampedAndLogged)
{
    // Exactly 100 fits and stays silent, while 101 is the first to be cut. For -4 the loop below
    // writes no scale lines, matching the zero points kept.
    const CountCase cases[] = {{100, 100, false}, {101, 100, true}, {150, 100, true}, {-4, 0, true}};
    for (const auto& c : cases) {
        std::string text = lines({"lowMin: 0", "lowMax: 0", "highMin: 0", "highMax: 0", "relative: false"});
        text += "scalingCount: " + std::to_string(c.declared) + "\n";
        // Each scale is its own index, so finding 99 in slot 99 shows that the first hundred were
        // kept in order.
        for (int i = 0; i < c.declared; ++i)
            text += "s: " + std::to_string(i) + "\n";
        text += "timelineCount: 1\nt: 0\nafter: 7\n";
        engine::LogCapture log;
        ParticleStream stream(text, "particle/p0/long.p");
        ScaledNumericValue value;
        value.setAlwaysActive(true);
        value.load(stream);
        EXPECT_EQ(value.getPointCount(), c.kept) << c.declared;
        EXPECT_EQ(log.contains("particle/p0/long.p"), c.logged) << c.declared;
        // Every declared line is consumed, so what follows is read in its place.
        EXPECT_EQ(readInt(stream.readLine()), 7) << c.declared;
        if (c.kept == 100) {
            EXPECT_FLOAT_EQ(value.getScaling(99), 99.f);
        }
    }
}

TEST(ParticleValues, CountBeyondTheTextStopsAtItsEnd)
{
    // Two billion scales are announced but one line follows. Loading has to end with the text
    // rather than with the count, and the point count is still clamped to 100.
    ScaledNumericValue value = readScaled(
        lines({"lowMin: 0", "lowMax: 0", "highMin: 0", "highMax: 0", "relative: false", "n: 2000000000", "s: 3"}),
        true);
    EXPECT_EQ(value.getPointCount(), 100);
    EXPECT_FLOAT_EQ(value.getScaling(0), 3.f);
}

// Gradient text starts at the colour count with no active line, and the loaded value still reports
// itself active.
GradientColorValue readGradient(const std::string& text, const std::string& file = "g.p")
{
    ParticleStream stream(text, file);
    GradientColorValue value;
    value.load(stream);
    return value;
}

TEST(ParticleValues, GradientInterpolatesEachChannel)
{
    GradientColorValue value =
        readGradient(lines({"colorsCount: 6", "c: 1", "c: 1", "c: 1", "c: 0", "c: 0", "c: 0", "timelineCount: 2",
                            "t: 0", "t: 1"}));
    EXPECT_TRUE(value.isActive());
    // Half of 255 is 127.5, and the fraction is cut off rather than rounded.
    EXPECT_EQ(value.getColor(0.5f), engine::Color3B(127, 127, 127));
    EXPECT_EQ(value.getColor(0.f), engine::Color3B(255, 255, 255));
    EXPECT_EQ(value.getColor(1.f), engine::Color3B(0, 0, 0));
    EXPECT_EQ(value.getColor(3.f), engine::Color3B(0, 0, 0));
}

TEST(ParticleValues, GradientBelowItsFirstPointAndOutOfRangeChannelsStayWithinBytes)
{
    GradientColorValue value = readGradient(lines({"colorsCount: 6", "c: 2", "c: -1", "c: 0.5", "c: 0", "c: 0",
                                                   "c: 0", "timelineCount: 2", "t: 0.5", "t: 1"}));
    // Below the first point the first colour is held, unlike the scaled curve, which extends its
    // line: doing so here would take blue from 0.5 to 1, giving 255 instead of 127. Red 2 and
    // green -1 are clamped to 255 and 0.
    EXPECT_EQ(value.getColor(0.f), engine::Color3B(255, 0, 127));
}

TEST(ParticleValues, GradientWithMoreThanThreeHundredNumbersIsClampedAndLogged)
{
    // 330 numbers are 110 colours, and 101 positions follow. Both lists are too long and each is
    // reported once, which makes the two log lines expected below.
    std::string text = "colorsCount: 330\n";
    for (int i = 0; i < 330; ++i)
        text += "c: 0.5\n";
    text += "timelineCount: 101\n";
    for (int i = 0; i < 101; ++i)
        text += "t: " + std::to_string(i / 100.f) + "\n";
    engine::LogCapture log;
    GradientColorValue value = readGradient(text, "particle/p0/colours.p");
    EXPECT_EQ(value.getPointCount(), 100);
    EXPECT_EQ(log.count("particle/p0/colours.p"), 2u);
    // Position 99 / 100 is the hundredth and last one kept.
    EXPECT_EQ(value.getColor(0.99f), engine::Color3B(127, 127, 127));
}

TEST(ParticleValues, GradientOfNoPointsShowsItsFirstColourOrWhite)
{
    GradientColorValue coloured = readGradient(lines({"colorsCount: 3", "c: 1", "c: 0", "c: 0", "timelineCount: 0"}));
    EXPECT_EQ(coloured.getPointCount(), 0);
    EXPECT_EQ(coloured.getColor(0.5f), engine::Color3B(255, 0, 0));
    GradientColorValue empty = readGradient(lines({"colorsCount: 0", "timelineCount: 0"}));
    EXPECT_EQ(empty.getColor(0.5f), engine::Color3B(255, 255, 255));
    GradientColorValue copy;
    // Copying an empty gradient must keep the white fallback as well.
    copy.load(empty);
    EXPECT_EQ(copy.getColor(0.f), engine::Color3B(255, 255, 255));
}

TEST(ParticleValues, CopiesCarryTheUsedPartOfTheCurve)
{
    ScaledNumericValue source = curve({{0.f, 1.f}, {0.5f, 0.f}});
    ScaledNumericValue copy;
    copy.load(source);
    EXPECT_TRUE(copy.isActive());
    EXPECT_TRUE(copy.isAlwaysActive());
    EXPECT_EQ(copy.getPointCount(), 2);
    EXPECT_FLOAT_EQ(copy.getScale(0.25f), 0.5f);
    // Slot 2 lies beyond the two points and reads 0. In the gradient below, number 3 lies beyond
    // the single colour and reads 1.
    EXPECT_FLOAT_EQ(copy.getScaling(2), 0.f);

    GradientColorValue gradient = readGradient(lines({"n: 3", "c: 1", "c: 0", "c: 0", "m: 1", "t: 0"}));
    GradientColorValue gradientCopy;
    gradientCopy.load(gradient);
    EXPECT_EQ(gradientCopy.getColor(0.7f), engine::Color3B(255, 0, 0));
    EXPECT_FLOAT_EQ(gradientCopy.getColorNumber(3), 1.f);
}

TEST(ParticleValues, SpawnShapeReadsEdgesAndSideOnlyForAnEllipse)
{
    std::string text = lines({"shape: ellipse", "edges: true", "side: top", "shape: square", "next: 1"});
    // Both shapes load from the same stream, so an ellipse that took too few lines, or a square
    // that took too many, would upset the reads that follow.
    ParticleStream stream(text, "s.p");
    SpawnShapeValue ellipse;
    ellipse.setAlwaysActive(true);
    ellipse.load(stream);
    EXPECT_EQ(ellipse.getShape(), "ellipse");
    EXPECT_TRUE(ellipse.isEdges());
    EXPECT_EQ(ellipse.getSide(), "top");
    SpawnShapeValue square;
    square.setAlwaysActive(true);
    square.load(stream);
    EXPECT_EQ(square.getShape(), "square");
    EXPECT_FALSE(square.isEdges());
    EXPECT_EQ(square.getSide(), "both");
    EXPECT_EQ(readInt(stream.readLine()), 1);
}

TEST(ParticleValues, DrawsStayWithinTheirRangesAndFollowTheSeed)
{
    ScaledNumericValue value = readScaled(lines({"active: true", "lowMin: -5", "lowMax: 5", "highMin: 100",
                                                 "highMax: 200", "relative: false", "n: 1", "s: 1", "m: 1", "t: 0"}));
    // The draws come from the process-wide lrand48 sequence, so the same seed must give the same
    // first value.
    srand48(42);
    float first = value.newLowValue();
    for (int i = 0; i < 1000; ++i) {
        float low = value.newLowValue();
        float high = value.newHighValue();
        EXPECT_GE(low, -5.f);
        // The upper bound is inclusive: the largest lrand48 result, 2147483647, rounds to
        // 2147483648 as a float, which makes the fraction exactly 1.
        EXPECT_LE(low, 5.f);
        EXPECT_GE(high, 100.f);
        EXPECT_LE(high, 200.f);
    }
    srand48(42);
    EXPECT_FLOAT_EQ(value.newLowValue(), first);
    srand48(42);
    // One draw uses one lrand48 number, scaled from 0..2^31 onto the range: a fraction of 0.5
    // would give -5 + 5 = 0.
    EXPECT_FLOAT_EQ(first, -5.f + float(lrand48()) / 2147483648.0f * 10.f);
}

} // namespace
