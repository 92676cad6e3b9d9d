/*
 * Solves the circle through three points once, when an action starts, and then moves the node
 * along it as the progress grows. StartAt has to run before SolveArc, because it supplies the
 * start point that the solution is relative to. The two actions share that solution but apply it
 * differently: arcMoveBy adds the difference between two points of the circle to the node's
 * current position, while arcMoveTo computes the position from the progress alone. When no circle
 * exists, m_hasCircle stays false and both updates leave the node untouched.
 */
#include "Action/ArcMove.h"

#include "Action/MakeAction.h"
#include "Common/Utils.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr float kRadiansPerDegree = 0.0174533f;
// The start point's shift to the right in the working frame.
constexpr float kWorkingShiftX = 100.f;

// Degrees in [0, 360) of the point (x, y) on the circle, from +x toward +y.
float AngleOnCircle(double x, double y, double centreX, double centreY, double radius)
{
    // Rounding can push the ratio slightly past 1 or -1, where acos would return NaN.
    const double cosine = std::clamp((x - centreX) / radius, -1.0, 1.0);
    float degrees = float(std::acos(cosine) * 180.0 / kPi);
    // acos only covers 0 to 180, so the side of the centre picks the half: a point with cosine 0
    // and y below centreY gives 360 - 90 = 270.
    if (y < centreY)
        degrees = 360.f - degrees;
    return degrees;
}

} // namespace

bool ArcMoveBase::initWithDuration(float duration, float endX, float endY, float viaX, float viaY)
{
    if (!ActionInterval::initWithDuration(duration))
        return false;
    m_endX = endX;
    m_endY = endY;
    m_viaX = viaX;
    m_viaY = viaY;
    return true;
}

bool ArcMoveBase::StartAt(engine::Node* target)
{
    ActionInterval::startWithTarget(target);
    m_lastProgress = 0.f;
    if (!target)
        return false;
    m_startX = target->getPositionX() + kWorkingShiftX;
    // Node positions count y upward. With a design height of 800, a node at y 200 starts at 600 in
    // the working frame.
    m_startY = Utils()->GetDesignHeight() - target->getPositionY();
    return true;
}

void ArcMoveBase::SolveArc(float viaX, float viaY, float endX, float endY)
{
    // The circumcentre relative to the start, which has an answer for every triple not on one line.
    const double ax = double(viaX) - m_startX, ay = double(viaY) - m_startY;
    const double bx = double(endX) - m_startX, by = double(endY) - m_startY;
    const double aa = ax * ax + ay * ay, bb = bx * bx + by * by;
    const double d = 2.0 * (ax * by - ay * bx);
    // Both d and the limit grow with the square of the distances, so the test judges the shape of
    // the triple and not its size. Coinciding points give d = 0 and fail it.
    m_hasCircle = std::abs(d) > 1e-9 * (aa + bb) && std::isfinite(d);
    if (!m_hasCircle) {
        engine::log("arc from (%g, %g) through (%g, %g) to (%g, %g) has no circle; the node stays where it is",
                    double(m_startX), double(m_startY), double(viaX), double(viaY), double(endX), double(endY));
        return;
    }
    const double centreX = m_startX + (by * aa - ay * bb) / d;
    const double centreY = m_startY + (ax * bb - bx * aa) / d;
    const double radius = std::sqrt((centreX - m_startX) * (centreX - m_startX) +
                                    (centreY - m_startY) * (centreY - m_startY));
    m_centreX = float(centreX);
    m_centreY = float(centreY);
    m_radius = float(radius);

    const float start = AngleOnCircle(m_startX, m_startY, centreX, centreY, radius);
    const float end = AngleOnCircle(endX, endY, centreX, centreY, radius);
    const float via = AngleOnCircle(viaX, viaY, centreX, centreY, radius);
    // The via point picks one of the two ways round. For start (0, 0), via (1, 1) and end (2, 0)
    // the centre is (1, 0) and the angles are 180, 90 and 0, so the sweep is -180. With via (1,
    // -1) its angle is 270, outside 0 to 180, and the sweep is 0 + 360 - 180 = 180.
    if (end >= start)
        m_sweep = (start <= via && via <= end) ? end - start : -(start + 360.f - end);
    else
        m_sweep = (end <= via && via <= start) ? end - start : end + 360.f - start;
    m_startAngle = start;
    m_endAngle = end;
}

arcMoveBy* arcMoveBy::create(float duration, float endX, float endY, float viaX, float viaY)
{
    return MakeAction<arcMoveBy>(duration, endX, endY, viaX, viaY);
}

arcMoveBy* arcMoveBy::clone() const
{
    return Copy<arcMoveBy>(1.f);
}

arcMoveBy* arcMoveBy::reverse() const
{
    return Copy<arcMoveBy>(-1.f);
}

void arcMoveBy::startWithTarget(engine::Node* target)
{
    if (!StartAt(target))
        return;
    // The stored points are offsets here, so the start is added to bring them into the working
    // frame.
    SolveArc(m_startX + m_viaX, m_startY + m_viaY, m_startX + m_endX, m_startY + m_endY);
    m_currentAngle = m_startAngle;
}

void arcMoveBy::update(float progress)
{
    engine::Node* target = getTarget();
    if (!target || !m_hasCircle)
        return;
    // Only growth of the progress moves the node, by the growth since the last update.
    const float step = std::max(progress - m_lastProgress, 0.f);
    m_lastProgress = progress;
    const float turn = step * m_sweep;
    const float from = m_currentAngle;
    const float dx = m_radius * (cosf((from + turn) * kRadiansPerDegree) - cosf(from * kRadiansPerDegree));
    // Negated because y grows downward in the working frame and upward for the node.
    const float dy = -m_radius * (sinf((from + turn) * kRadiansPerDegree) - sinf(from * kRadiansPerDegree));
    // Adding 360 keeps the angle from going negative for a backward turn of up to a full circle,
    // and the loop brings it down again: 350 plus a turn of 20 gives 730, then 10.
    float angle = float(double(from) + double(turn) + 360.0);
    while (angle > 360.f)
        angle -= 360.f;
    m_currentAngle = angle;
    target->setPosition(target->getPosition() + engine::Vec2(dx, dy));
}

arcMoveTo* arcMoveTo::create(float duration, float endX, float endY, float viaX, float viaY)
{
    return MakeAction<arcMoveTo>(duration, endX, endY, viaX, viaY);
}

arcMoveTo* arcMoveTo::clone() const
{
    return Copy<arcMoveTo>(1.f);
}

arcMoveTo* arcMoveTo::reverse() const
{
    return Copy<arcMoveTo>(-1.f);
}

void arcMoveTo::startWithTarget(engine::Node* target)
{
    if (!StartAt(target))
        return;
    // The via and end points are absolute in the working frame, so they are not shifted with the start.
    SolveArc(m_viaX, m_viaY, m_endX, m_endY);
}

void arcMoveTo::update(float progress)
{
    engine::Node* target = getTarget();
    if (!target || !m_hasCircle)
        return;
    const float angle = (m_startAngle + progress * m_sweep) * kRadiansPerDegree;
    // Undoes the shift and the flip that StartAt applied, so at progress 0 the node is at its
    // start position, up to rounding.
    const float x = m_centreX + m_radius * cosf(angle) - kWorkingShiftX;
    const float y = Utils()->GetDesignHeight() - (m_centreY + m_radius * sinf(angle));
    target->setPosition(x, y);
}
