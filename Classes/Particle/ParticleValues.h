// The value classes of an emitter's settings: ranged numbers, scaled numbers with a curve, colour gradients and
// spawn shapes. Each reads its lines from an effect file and copies itself from another value of its class.
#pragma once

#include "engine/base/Types.h"

#include <array>
#include <string>

class ParticleStream;

// Fixed capacities of a value's curve.
inline constexpr int kMaxCurvePoints = 100;
inline constexpr int kMaxGradientNumbers = 3 * kMaxCurvePoints;

// A uniform draw in [0, 1] from lrand48.
float particleRandom();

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
    ScaledNumericValue();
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
    float getScaling(int i) const { return scaling[i]; }
    float getTimeline(int i) const { return timeline[i]; }

private:
    int pointCount = 1;
    std::array<float, kMaxCurvePoints> scaling;
    std::array<float, kMaxCurvePoints> timeline;
    float highMin = 0.f;
    float highMax = 0.f;
    bool relative = false;
};

class GradientColorValue : public ParticleValue {
public:
    GradientColorValue();
    void load(ParticleStream& stream);
    void load(const GradientColorValue& other);
    // The colour at percent (0 to 1), linear between points; below the first point, the first point's colour.
    engine::Color3B getColor(float percent) const;
    int getPointCount() const { return pointCount; }
    float getColorNumber(int i) const { return colors[i]; }
    float getTimeline(int i) const { return timeline[i]; }

private:
    int pointCount = 1;
    std::array<float, kMaxGradientNumbers> colors;
    std::array<float, kMaxCurvePoints> timeline;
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
