// Directions in degrees as the battle keeps them: a sum such as degree + 360 + turn is brought back by taking 360
// off while it is above 360, so it lands in (0, 360] for any positive sum. The remainder is taken at once rather
// than by repeated subtraction, so a huge value from data costs no more than a small one (and gives the same
// result wherever the subtraction was exact).
#pragma once

#include <cmath>

inline float ReduceDegree(float degree)
{
    if (!(degree > 360.f))
        return degree;
    float rest = std::fmod(degree, 360.f);
    return rest == 0.f ? 360.f : rest;
}
