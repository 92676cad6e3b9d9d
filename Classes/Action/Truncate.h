// Truncation toward zero of a computed value into an int, safe for values out of range (clamped) and NaN (0):
// script and animation numbers come from data files and can be anything.
#pragma once

#include <climits>
#include <cmath>

inline int TruncateToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= double(INT_MAX))
        return INT_MAX;
    if (value <= double(INT_MIN))
        return INT_MIN;
    return int(value);
}
