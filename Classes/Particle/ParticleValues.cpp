/*
 * Parses an emitter's settings and evaluates them, as random draws between two bounds or as curves
 * and gradients read at a position. Values follow one another in the file without separators, so a
 * load that read one line too many or too few would shift everything after it. Derived classes
 * load their base part first, both when reading and when copying. Capacities limit what is kept,
 * not how many lines are consumed.
 */
#include "Particle/ParticleValues.h"

#include "Particle/ParticleLineReader.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// A count line of a curve, kept within 0..capacity; anything outside is logged with the file.
int readCount(ParticleStream& stream, int capacity, const char* what, int& declared)
{
    // declared goes back unclamped so that readNumbers can consume the surplus too: with 120
    // declared and a capacity of 100, 120 lines are read and 100 numbers kept. A negative count
    // reads none.
    declared = readInt(getLine(stream));
    if (declared < 0 || declared > capacity) {
        std::string message = std::string(what) + " count " + std::to_string(declared) + " is outside 0.." +
                              std::to_string(capacity) + ", clamped";
        stream.report(message.c_str());
    }
    return std::clamp(declared, 0, capacity);
}

// Reads the declared number of lines (stopping at the end of the text) and keeps those within the capacity.
void readNumbers(ParticleStream& stream, int declared, int capacity, std::vector<float>& into)
{
    into.clear();
    for (int i = 0; i < declared && stream.hasMore(); ++i) {
        float value = readFloat(getLine(stream));
        if (i < capacity)
            into.push_back(value);
    }
}

uint8_t toChannel(float value)
{
    float scaled = value * 255.f;
    // The negated test also sends NaN to 0, which must not reach the cast below.
    if (!(scaled > 0.f))
        return 0;
    return scaled >= 255.f ? 255 : static_cast<uint8_t>(scaled);
}

} // namespace

float particleRandom()
{
    // lrand48 gives at most 2147483647, which rounds up to 2147483648 as a float, so 1 itself can
    // come out.
    return static_cast<float>(lrand48()) / 2147483648.0f;
}

void ParticleValue::load(ParticleStream& stream)
{
    if (alwaysActive)
        active = true;
    else
        active = readBool(getLine(stream));
}

void ParticleValue::load(const ParticleValue& other)
{
    active = other.active;
    alwaysActive = other.alwaysActive;
}

void RangedNumericValue::load(ParticleStream& stream)
{
    ParticleValue::load(stream);
    // An inactive value has no further lines in the file; its bounds stay as they were.
    if (!active)
        return;
    lowMin = readFloat(getLine(stream));
    lowMax = readFloat(getLine(stream));
}

void RangedNumericValue::load(const RangedNumericValue& other)
{
    ParticleValue::load(other);
    lowMin = other.lowMin;
    lowMax = other.lowMax;
}

float RangedNumericValue::newLowValue() const
{
    return lowMin + particleRandom() * (lowMax - lowMin);
}

void RangedNumericValue::setLow(float min, float max)
{
    lowMin = min;
    lowMax = max;
}

void ScaledNumericValue::load(ParticleStream& stream)
{
    RangedNumericValue::load(stream);
    if (!active)
        return;
    highMin = readFloat(getLine(stream));
    highMax = readFloat(getLine(stream));
    relative = readBool(getLine(stream));
    int declared = 0;
    pointCount = readCount(stream, kMaxCurvePoints, "scaling", declared);
    readNumbers(stream, declared, kMaxCurvePoints, scaling);
    // This count only tells how many lines to consume. pointCount comes from the scaling list, and
    // the timeline is fitted to it below.
    readCount(stream, kMaxCurvePoints, "timeline", declared);
    readNumbers(stream, declared, kMaxCurvePoints, timeline);
    // Points without a line of their own scale by 1 and sit at position 0.
    scaling.resize(std::size_t(pointCount), 1.f);
    timeline.resize(std::size_t(pointCount), 0.f);
}

void ScaledNumericValue::load(const ScaledNumericValue& other)
{
    RangedNumericValue::load(other);
    highMin = other.highMin;
    highMax = other.highMax;
    relative = other.relative;
    pointCount = other.pointCount;
    scaling = other.scaling;
    timeline = other.timeline;
}

float ScaledNumericValue::newHighValue() const
{
    return highMin + particleRandom() * (highMax - highMin);
}

float ScaledNumericValue::getScale(float percent) const
{
    if (pointCount <= 0)
        return 0.f;
    int found = 1;
    // Stops at the first point later than percent, so of two points at one position the later one
    // counts from there on. With scaling 0, 1 and timeline 0, 0.5, a percent of 0.25 gives found 1
    // and a result of 0.5; from 0.5 on, the last scaling is held.
    while (found < pointCount && !(timeline[found] > percent))
        ++found;
    if (found >= pointCount)
        return scaling[pointCount - 1];
    float startValue = scaling[found - 1];
    float startTime = timeline[found - 1];
    return startValue + (scaling[found] - startValue) * ((percent - startTime) / (timeline[found] - startTime));
}

void ScaledNumericValue::setHigh(float min, float max)
{
    highMin = min;
    highMax = max;
}

void GradientColorValue::load(ParticleStream& stream)
{
    ParticleValue::load(stream);
    int declared = 0;
    readCount(stream, kMaxGradientNumbers, "colour", declared);
    readNumbers(stream, declared, kMaxGradientNumbers, colors);
    // Here the timeline list sets the number of points, and the colours are fitted to it, three
    // numbers each.
    pointCount = readCount(stream, kMaxCurvePoints, "colour timeline", declared);
    readNumbers(stream, declared, kMaxCurvePoints, timeline);
    // Points without numbers of their own are white and sit at position 0; a gradient of no points still shows
    // its first colour.
    colors.resize(3 * std::size_t(std::max(pointCount, 1)), 1.f);
    timeline.resize(std::size_t(pointCount), 0.f);
}

void GradientColorValue::load(const GradientColorValue& other)
{
    ParticleValue::load(other);
    pointCount = other.pointCount;
    colors = other.colors;
    timeline = other.timeline;
}

engine::Color3B GradientColorValue::getColor(float percent) const
{
    int start = 0;
    int end = -1;
    for (int i = 0; i < pointCount; ++i) {
        if (timeline[i] > percent) {
            end = i;
            break;
        }
        start = i;
    }
    const float* from = &colors[3 * start];
    // end is still -1 past the last point and 0 before the first, so both cases show one point's
    // colour unblended.
    if (end <= start)
        return {toChannel(from[0]), toChannel(from[1]), toChannel(from[2])};
    const float* to = &colors[3 * end];
    // For a channel falling from 1 to 0 over timeline 0 to 1, percent 0.25 blends to 0.75, which
    // toChannel truncates from 191.25 to 191.
    float factor = (percent - timeline[start]) / (timeline[end] - timeline[start]);
    return {toChannel(from[0] + (to[0] - from[0]) * factor), toChannel(from[1] + (to[1] - from[1]) * factor),
            toChannel(from[2] + (to[2] - from[2]) * factor)};
}

void SpawnShapeValue::load(ParticleStream& stream)
{
    ParticleValue::load(stream);
    if (!active)
        return;
    shape = readString(getLine(stream));
    // Other shapes have no edges and side lines, so both reads must stay inside this test.
    if (shape == "ellipse") {
        edges = readBool(getLine(stream));
        side = readString(getLine(stream));
    }
}

void SpawnShapeValue::load(const SpawnShapeValue& other)
{
    ParticleValue::load(other);
    shape = other.shape;
    edges = other.edges;
    side = other.side;
}
