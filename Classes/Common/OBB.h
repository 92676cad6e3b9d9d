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

private:
    // What follows from the vertices alone, worked out once after they change: the edge normals, the bounding
    // rectangle, and whether the rectangle may decide.
    struct Derived {
        VECTOR2 normals[4];
        VECTOR2 min;
        VECTOR2 max;
        bool boundsDecide = false;
    };
    const Derived& derived() const;
    const VECTOR2* Normals() const { return derived().normals; }

    VECTOR2 m_vertex[4];
    VECTOR2 m_axies[4];
    VECTOR2 m_otherAxies[4];
    mutable Derived m_derived;
    mutable bool m_derivedDirty = true;
};
