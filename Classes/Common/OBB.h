// A battle object's oriented collision box: four vertices in scene coordinates, following one another around the
// box, and the separating-axis test between two boxes. Touching boxes collide.
#pragma once

#include "Common/OBBVector.h"

// An interval on an axis.
class Projection {
public:
    Projection(float min, float max) : m_min(min), m_max(max) {}
    float getMin() const { return m_min; }
    float getMax() const { return m_max; }
    // Touching intervals overlap; a comparison with a NaN counts as satisfied.
    bool overlap(const Projection* other) const;

private:
    float m_min;
    float m_max;
};

class OBB {
public:
    void setVertex(int index, float x, float y);
    void setVertex(int index, const VECTOR2& v);
    VECTOR2 getVertex(int index) const;
    // The four edge normals: normal i is the left normal of vertex i - vertex (i + 1) mod 4, normalised.
    void getAxies(VECTOR2* out) const;
    Projection getProjection(const VECTOR2& axis) const;
    // Writes both normal arrays of this box, none of other's. An edge of zero length gives a NaN axis, which never
    // separates, so a box shrunk to a point is tested on the other box's axes only: a point-in-box test.
    bool isCollidWithOBB(OBB* other);
    // The same answer as isCollidWithOBB, which it skips for two boxes whose bounding rectangles lie apart: most
    // pairs in a crowded battle. Only boxes with four edges and finite corners are judged by their rectangles
    // (a box shrunk to a point or a line has axes that never separate), and only when the gap is wider than
    // rounding in the projections could close.
    bool collides(OBB* other);

    // The box's bounding rectangle, and whether it may decide that two boxes lie apart.
    struct Bounds {
        VECTOR2 min;
        VECTOR2 max;
        bool decides = false;
    };
    const Bounds& bounds() const { return derived().bounds; }
    // True when two boxes whose rectangles decide are certain not to collide: collides answers false for them
    // without the separating-axis test.
    static bool Apart(const Bounds& a, const Bounds& b)
    {
        return a.decides && b.decides &&
               (a.max.x + kBoundsMargin < b.min.x || b.max.x + kBoundsMargin < a.min.x ||
                a.max.y + kBoundsMargin < b.min.y || b.max.y + kBoundsMargin < a.min.y);
    }

private:
    // Far wider than the rounding of a projection at battle coordinates, far narrower than any sprite.
    static constexpr float kBoundsMargin = 1.f / 64.f;

    // What follows from the vertices alone, worked out once after they change: the edge normals and the bounds.
    struct Derived {
        VECTOR2 normals[4];
        Bounds bounds;
    };
    const Derived& derived() const;
    const VECTOR2* Normals() const { return derived().normals; }

    VECTOR2 m_vertex[4];
    VECTOR2 m_axies[4];
    VECTOR2 m_otherAxies[4];
    mutable Derived m_derived;
    mutable bool m_derivedDirty = true;
};
