// Timed actions that move a node along the circle through its start position, a via point and an end point:
// arcMoveBy with offsets from the start, moving by increments so it adds to other movement, and arcMoveTo with
// absolute points, placing the node outright.
#pragma once

#include "engine/actions/ActionInterval.h"

// What both arcs share: the five values they are made with and the circle they solve when they start. Points are
// taken in a working frame with y counted down from the top of the design resolution and the start x moved 100
// points right; angles are degrees from +x toward +y, in [0, 360).
class ArcMoveBase : public engine::ActionInterval {
public:
    bool initWithDuration(float duration, float endX, float endY, float viaX, float viaY);
    // False when the three points lie on one line (or coincide): the node then stays where it is.
    bool HasCircle() const { return m_hasCircle; }
    float GetRadius() const { return m_radius; }
    float GetSweep() const { return m_sweep; }

protected:
    // Starts the action on the target and takes the target's position, in the working frame, as the start point;
    // false when there is no target to move.
    bool StartAt(engine::Node* target);
    // A new arc of the same duration and points, or mirrored through the start when `sign` is -1.
    template <class Arc>
    Arc* Copy(float sign) const
    {
        return Arc::create(getDuration(), sign * m_endX, sign * m_endY, sign * m_viaX, sign * m_viaY);
    }
    // Solves the circle through the start (the node's working point), via and end, and the sweep from the start to
    // the end that passes the via point.
    void SolveArc(float viaX, float viaY, float endX, float endY);

    float m_lastProgress = 0.f;
    float m_startX = 0.f, m_startY = 0.f;
    // Offsets from the start for arcMoveBy, points of the working frame for arcMoveTo.
    float m_endX = 0.f, m_endY = 0.f;
    float m_viaX = 0.f, m_viaY = 0.f;
    float m_centreX = 0.f, m_centreY = 0.f;
    float m_radius = 0.f;
    float m_startAngle = 0.f, m_endAngle = 0.f;
    float m_sweep = 0.f;
    bool m_hasCircle = false;
};

class arcMoveBy : public ArcMoveBase {
public:
    static arcMoveBy* create(float duration, float endX, float endY, float viaX, float viaY);
    arcMoveBy* clone() const override;
    // The arc mirrored through the start point.
    arcMoveBy* reverse() const override;
    void startWithTarget(engine::Node* target) override;
    void update(float progress) override;

private:
    float m_currentAngle = 0.f;
};

class arcMoveTo : public ArcMoveBase {
public:
    static arcMoveTo* create(float duration, float endX, float endY, float viaX, float viaY);
    arcMoveTo* clone() const override;
    arcMoveTo* reverse() const override;
    void startWithTarget(engine::Node* target) override;
    void update(float progress) override;
};
