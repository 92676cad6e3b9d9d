/*
 * Decides whether two boxes collide by comparing their extents along the edge normals of both. A
 * cheap comparison of bounding rectangles comes first, and the pairs it cannot rule out go on to
 * the full axis test. Both steps read one cache worked out from the vertices: setVertex marks it
 * stale and the next reader refills it, so a vertex must not be changed in any other way.
 */
#include "Common/OBB.h"

#include <algorithm>
#include <cassert>
#include <cmath>

VECTOR2& Vec2Sub(VECTOR2& out, const VECTOR2& a, const VECTOR2& b)
{
    out = {a.x - b.x, a.y - b.y};
    return out;
}

VECTOR2& Vec2Div(VECTOR2& out, const VECTOR2& a, float s)
{
    out = {a.x / s, a.y / s};
    return out;
}

float& Vec2Dot(float& out, const VECTOR2& a, const VECTOR2& b)
{
    out = a.x * b.x + a.y * b.y;
    return out;
}

float& Vec2Length(float& out, const VECTOR2& a)
{
    out = float(std::sqrt(double(a.x * a.x + a.y * a.y)));
    return out;
}

VECTOR2& Vec2Normalize(VECTOR2& out, const VECTOR2& a)
{
    float length = 0.f;
    return Vec2Div(out, a, Vec2Length(length, a));
}

bool Projection::overlap(const Projection* other) const
{
    return !(m_min > other->m_max) && !(m_max < other->m_min);
}

void OBB::setVertex(int index, float x, float y)
{
    assert(0 <= index && index <=3 && "The index must be from 0 to 3");
    m_vertex[index] = {x, y};
    m_derivedDirty = true;
}

void OBB::setVertex(int index, const VECTOR2& v) { setVertex(index, v.x, v.y); }

VECTOR2 OBB::getVertex(int index) const
{
    assert(0 <= index && index <=3 && "The index must be from 0 to 3");
    return m_vertex[index];
}

// The edge from (0, 0) to (2, 0) is taken as (-2, 0), normalised to (-1, 0) and turned into the
// normal (0, -1).
void OBB::getAxies(VECTOR2* out) const
{
    for (int i = 0; i < 4; ++i) {
        VECTOR2 edge;
        Vec2Sub(edge, m_vertex[i], m_vertex[(i + 1) % 4]);
        VECTOR2 n;
        Vec2Normalize(n, edge);
        out[i] = {-n.y, n.x};
    }
}

Projection OBB::getProjection(const VECTOR2& axis) const
{
    float min = 0.f;
    Vec2Dot(min, m_vertex[0], axis);
    float max = min;
    for (int i = 1; i < 4; ++i) {
        float d = 0.f;
        Vec2Dot(d, m_vertex[i], axis);
        // The else is enough because min and max start equal: a value above max cannot also be
        // below min.
        if (d > max)
            max = d;
        else if (d < min)
            min = d;
    }
    return Projection(min, max);
}

// Const for the caller, but a stale cache is rewritten here, so two threads must not make the
// first read after a vertex change together.
const OBB::Derived& OBB::derived() const
{
    if (!m_derivedDirty)
        return m_derived;
    m_derivedDirty = false;
    getAxies(m_derived.normals);
    Bounds& bounds = m_derived.bounds;
    bounds.min = bounds.max = m_vertex[0];
    bool finite = true;
    for (int i = 0; i < 4; ++i) {
        const VECTOR2& v = m_vertex[i];
        bounds.min = {std::min(bounds.min.x, v.x), std::min(bounds.min.y, v.y)};
        bounds.max = {std::max(bounds.max.x, v.x), std::max(bounds.max.y, v.y)};
        finite = finite && std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(m_derived.normals[i].x) &&
                 std::isfinite(m_derived.normals[i].y);
    }
    bounds.decides = finite;
    return m_derived;
}

bool OBB::isCollidWithOBB(OBB* other)
{
    const VECTOR2* mine = Normals();
    const VECTOR2* theirs = other->Normals();
    for (int i = 0; i < 4; ++i) {
        m_axies[i] = mine[i];
        m_otherAxies[i] = theirs[i];
    }
    const VECTOR2* axes[2] = {m_axies, m_otherAxies};
    for (const VECTOR2* set : axes) {
        for (int i = 0; i < 4; ++i) {
            const Projection mine = getProjection(set[i]);
            const Projection theirs = other->getProjection(set[i]);
            // A gap on one axis proves the boxes apart, so the remaining axes need no look.
            if (!mine.overlap(&theirs))
                return false;
        }
    }
    return true;
}

bool OBB::collides(OBB* other)
{
    // A gap of 0.01 between the rectangles is under the margin of 1/64 (0.015625), so that pair
    // still gets the axis test.
    return !Apart(bounds(), other->bounds()) && isCollidWithOBB(other);
}
