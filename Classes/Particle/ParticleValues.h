// The value classes of an emitter's settings: ranged numbers, scaled numbers with a curve, colour gradients and
// spawn shapes. Each reads its lines from an effect file and copies itself from another value of its class.
#pragma once

#include "engine/base/Types.h"

#include <string>
#include <vector>

class ParticleStream;

// Capacities of a value's curve: a file's longer lists are clamped to them. A value keeps only the points it
// uses, since every emitter of every pooled effect instance carries some twenty values.
inline constexpr int kMaxCurvePoints = 100;
inline constexpr int kMaxGradientNumbers = 3 * kMaxCurvePoints;

// A uniform draw in [0, 1] from lrand48.
float particleRandom();

// Entry i of a curve's numbers, or past them the given number.
inline float curveNumber(const std::vector<float>& numbers, int i, float past)
{
    return i >= 0 && std::size_t(i) < numbers.size() ? numbers[std::size_t(i)] : past;
}

class ParticleValue {
public:
    void setAlwaysActive(bool flag) { alwaysActive = flag; }
    bool isAlwaysActive() const { return alwaysActive; }
    bool isActive() const { return active; }
    void setActive(bool flag) { active = flag; }
    // Always-active values read no active line.
    void load(ParticleStream& stream);
    void load(const ParticleValue& other);

protected:
    bool active = false;
    bool alwaysActive = false;
};

class RangedNumericValue : public ParticleValue {
public:
    void load(ParticleStream& stream);
    void load(const RangedNumericValue& other);
    float newLowValue() const;
    void setLow(float min, float max);
    float getLowMin() const { return lowMin; }
    float getLowMax() const { return lowMax; }

protected:
    float lowMin = 0.f;
    float lowMax = 0.f;
};

class ScaledNumericValue : public RangedNumericValue {
public:
    void load(ParticleStream& stream);
    void load(const ScaledNumericValue& other);
    float newHighValue() const;
    bool isRelative() const { return relative; }
    // The curve at percent (0 to 1), linear between points.
    float getScale(float percent) const;
    void setHigh(float min, float max);
    float getHighMin() const { return highMin; }
    float getHighMax() const { return highMax; }
    int getPointCount() const { return pointCount; }
    // Past the curve's points, 0.
    float getScaling(int i) const { return curveNumber(scaling, i, 0.f); }
    float getTimeline(int i) const { return curveNumber(timeline, i, 0.f); }

private:
    int pointCount = 1;
    // pointCount entries each.
    std::vector<float> scaling{1.f};
    std::vector<float> timeline{0.f};
    float highMin = 0.f;
    float highMax = 0.f;
    bool relative = false;
};

class GradientColorValue : public ParticleValue {
public:
    GradientColorValue() { alwaysActive = true; }
    void load(ParticleStream& stream);
    void load(const GradientColorValue& other);
    // The colour at percent (0 to 1), linear between points; below the first point, the first point's colour.
    engine::Color3B getColor(float percent) const;
    int getPointCount() const { return pointCount; }
    // Past the gradient's points, white and 0.
    float getColorNumber(int i) const { return curveNumber(colors, i, 1.f); }
    float getTimeline(int i) const { return curveNumber(timeline, i, 0.f); }

private:
    int pointCount = 1;
    // Three numbers (red, green, blue) and one timeline entry for each of pointCount points.
    std::vector<float> colors{1.f, 1.f, 1.f};
    std::vector<float> timeline{0.f};
};

class SpawnShapeValue : public ParticleValue {
public:
    void load(ParticleStream& stream);
    void load(const SpawnShapeValue& other);
    const std::string& getShape() const { return shape; }
    bool isEdges() const { return edges; }
    const std::string& getSide() const { return side; }

private:
    std::string shape = "point";
    bool edges = false;
    std::string side = "both";
};
