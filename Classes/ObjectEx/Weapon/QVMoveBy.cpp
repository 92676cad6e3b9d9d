/*
 * Moves a node a little each step, from a speed and a direction that the action itself updates.
 * The base step moves the node with the current values and only then changes speed and angle for
 * the next step. The rectangle kind runs that step first, then tests the new position and mirrors
 * the angle if the node is outside and still heading away.
 */
#include "ObjectEx/Weapon/QVMoveBy.h"

#include "Action/MakeAction.h"
#include "Common/Degrees.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kRadiansPerDegree = 0.017453292f;

// A position truncated toward zero, held inside int range.
int truncated(float v)
{
    // Written as a negation so that NaN lands here too and gives 0. The upper test uses 2147483648
    // because a float cannot hold 2147483647 exactly.
    if (!(v > -2147483648.f))
        return v != v ? 0 : -2147483647 - 1;
    if (!(v < 2147483648.f))
        return 2147483647;
    return static_cast<int>(v);
}

} // namespace

QVMoveBy* QVMoveBy::create(float speed, float upper, float lower, float degree, float deltaSpeed, float deltaDegree,
                           bool stopAtUpper, bool bounce)
{
    return MakeAction<QVMoveBy>(speed, upper, lower, degree, deltaSpeed, deltaDegree, stopAtUpper, bounce);
}

bool QVMoveBy::initWithDuration(float speed, float upper, float lower, float degree, float deltaSpeed,
                                float deltaDegree, bool stopAtUpper, bool bounce)
{
    // The cached cosine and sine need no reset when an action is set up again: step compares the
    // angle they belong to with the new one.
    m_speed = speed;
    m_upper = upper;
    m_lower = lower;
    m_degree = degree;
    m_deltaSpeed = deltaSpeed;
    m_deltaDegree = deltaDegree;
    m_stopAtUpper = stopAtUpper ? 1.f : 0.f;
    m_bounce = bounce ? 1.f : 0.f;
    return true;
}

QVMoveBy* QVMoveBy::clone() const
{
    return create(m_speed, m_upper, m_lower, m_degree, m_deltaSpeed, m_deltaDegree, m_stopAtUpper != 0.f,
                  m_bounce != 0.f);
}

QVMoveBy* QVMoveBy::reverse() const
{
    return clone();
}

void QVMoveBy::step(float dt)
{
    if (!_target)
        return;
    if (m_degree != m_trigDegree) {
        m_trigDegree = m_degree;
        m_cos = std::cos(m_degree * kRadiansPerDegree);
        m_sin = std::sin(m_degree * kRadiansPerDegree);
    }
    float distance = dt * m_speed;
    float dx = distance * m_cos;
    // Scene y grows upwards and angles run clockwise, hence the minus: at 90 degrees, speed 100
    // and dt 0.1 the node moves 10 down.
    float dy = -distance * m_sin;
    m_speed += dt * m_deltaSpeed;
    // The lower limit holds in every case, the upper one only when asked for. With upper 300,
    // speed 290 and acceleration 200, a step of 0.1 reaches 310 and is set to 300; with bounce the
    // acceleration becomes -200, and the speed falls until the lower limit flips it again.
    if ((m_stopAtUpper != 0.f && m_speed >= m_upper) || m_speed <= m_lower) {
        m_speed = std::min(std::max(m_speed, m_lower), m_upper);
        if (m_bounce != 0.f)
            m_deltaSpeed = -m_deltaSpeed;
    }
    // The added full turn keeps a small negative turn from going below zero: 0 less 3 becomes 357.
    m_degree = ReduceDegree(m_degree + 360.f + dt * m_deltaDegree);
    _target->setPosition(_target->getPosition() + engine::Vec2(dx, dy));
}

QVMoveByRect* QVMoveByRect::create(float speed, float upper, float lower, float degree, float deltaSpeed,
                                   float deltaDegree, bool stopAtUpper, bool bounce, int x, int y, int width,
                                   int height)
{
    return MakeAction<QVMoveByRect>(speed, upper, lower, degree, deltaSpeed, deltaDegree, stopAtUpper, bounce, x, y,
                                    width, height);
}

bool QVMoveByRect::initWithDuration(float speed, float upper, float lower, float degree, float deltaSpeed,
                                    float deltaDegree, bool stopAtUpper, bool bounce, int x, int y, int width,
                                    int height)
{
    QVMoveBy::initWithDuration(speed, upper, lower, degree, deltaSpeed, deltaDegree, stopAtUpper, bounce);
    m_x = x;
    m_y = y;
    m_width = width;
    m_height = height;
    return true;
}

QVMoveByRect* QVMoveByRect::clone() const
{
    return create(m_speed, m_upper, m_lower, m_degree, m_deltaSpeed, m_deltaDegree, m_stopAtUpper != 0.f,
                  m_bounce != 0.f, m_x, m_y, m_width, m_height);
}

QVMoveByRect* QVMoveByRect::reverse() const
{
    return clone();
}

void QVMoveByRect::step(float dt)
{
    if (!_target)
        return;
    QVMoveBy::step(dt);
    // Edges in 64-bit so that bounds from data cannot overflow when added.
    long long px = truncated(_target->getPosition().x);
    long long py = truncated(_target->getPosition().y);
    bool movingLeft = m_degree > 90.f && m_degree < 270.f;
    bool movingRight = m_degree < 90.f || m_degree > 270.f;
    // Mirrors the horizontal direction: 120 becomes 420, which reduces to 60. Requiring motion
    // away from the rectangle keeps a node that is still outside from being turned back again on
    // the next step.
    if ((px < m_x && movingLeft) || (px > static_cast<long long>(m_x) + m_width && movingRight))
        m_degree = ReduceDegree(540.f - m_degree);
    // Read after the horizontal turn, so a corner can mirror both ways in one step: 120 becomes
    // 60, then 300.
    bool movingDown = m_degree > 0.f && m_degree < 180.f;
    bool movingUp = m_degree > 180.f && m_degree < 360.f;
    if ((py < m_y && movingDown) || (py > static_cast<long long>(m_y) + m_height && movingUp))
        m_degree = 360.f - m_degree;
}
