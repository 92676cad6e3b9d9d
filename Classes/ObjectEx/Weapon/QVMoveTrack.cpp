/*
 * Steers a bullet by changing the angle that the base motion flies along. Each step first moves
 * the node at the old angle, then checks or picks a target, and finally turns toward the target or
 * the fixed point by no more than the turn limit. The new angle therefore shows in the next step's
 * movement. On a node that is not a QVWeapon the motion just flies straight or turns at its
 * constant rate.
 */
#include "ObjectEx/Weapon/QVMoveTrack.h"

#include "Action/MakeAction.h"
#include "ObjectEx/Plane/QVPlayerPlane.h"
#include "ObjectEx/QVObjectManager.h"
#include "ObjectEx/Weapon/QVWeapon.h"

#include <cmath>

QVMoveTrack* QVMoveTrack::create(float speed, float upper, float lower, float degree, float deltaSpeed,
                                 float deltaDegree, bool stopAtUpper, bool bounce, float spare, float turnLimit,
                                 QVObject* target, int targetX, int targetY)
{
    return MakeAction<QVMoveTrack>(speed, upper, lower, degree, deltaSpeed, deltaDegree, stopAtUpper, bounce, spare,
                                   turnLimit, target, targetX, targetY);
}

bool QVMoveTrack::initWithDuration(float speed, float upper, float lower, float degree, float deltaSpeed,
                                   float deltaDegree, bool stopAtUpper, bool bounce, float spare, float turnLimit,
                                   QVObject* target, int targetX, int targetY)
{
    QVMoveBy::initWithDuration(speed, upper, lower, degree, deltaSpeed, deltaDegree, stopAtUpper, bounce);
    m_spare = spare;
    m_turnLimit = turnLimit;
    m_trackTarget = target;
    m_targetX = targetX;
    m_targetY = targetY;
    return true;
}

QVMoveTrack* QVMoveTrack::clone() const
{
    return create(m_speed, m_upper, m_lower, m_degree, m_deltaSpeed, m_deltaDegree, m_stopAtUpper != 0.f,
                  m_bounce != 0.f, m_spare, m_turnLimit, m_trackTarget.get(), m_targetX, m_targetY);
}

QVMoveTrack* QVMoveTrack::reverse() const
{
    return clone();
}

void QVMoveTrack::startWithTarget(engine::Node* target)
{
    QVMoveBy::startWithTarget(target);
    // Only a motion started without a target may look for one.
    m_mayAcquire = !m_trackTarget;
    if (auto* object = dynamic_cast<QVObject*>(target))
        m_collideRect = object->GetCollideRect();
}

void QVMoveTrack::step(float dt)
{
    if (!_target)
        return;
    QVMoveBy::step(dt);
    auto* bullet = dynamic_cast<QVWeapon*>(_target);
    if (!bullet)
        return;
    if (m_trackTarget) {
        // Homing follows the player's trigger, on both sides: when the player stops firing every homing bullet lets
        // its target go.
        QVPlayerPlane* player = QVWeapon::RegisteredPlayerPlane();
        if (!player || !player->GetFireState() || !m_trackTarget->IsAlive()) {
            m_trackTarget = nullptr;
            return;
        }
        // From here on no other target is picked unless the motion is started again.
        m_mayAcquire = false;
    } else {
        // The point (0, 0) stands for having no point.
        if ((m_targetX == 0 && m_targetY == 0) || !m_mayAcquire)
            return;
        // If this finds nothing, the bullet steers toward the fixed point for this step.
        m_trackTarget = ObjectManager()->GetRandomObject(!bullet->IsPlayer());
    }
    const engine::Vec2 from = bullet->getPosition();
    const engine::Vec2 aim = m_trackTarget ? m_trackTarget->getPosition()
                                           : engine::Vec2(float(m_targetX), float(m_targetY));
    const double dx = double(aim.x) - double(from.x);
    const double dy = double(aim.y) - double(from.y);
    const double distance = std::sqrt(dx * dx + dy * dy);
    // At the aim itself there is no direction, and the division below would be by zero.
    if (!(distance != 0.0))
        return;
    // Held inside acos's domain, so a rounding at the last bit cannot turn the direction into NaN.
    double wanted = std::acos(std::fmin(1.0, std::fmax(-1.0, dx / distance))) * 57.2957763671875;
    // The arc cosine covers only 0 to 180, the downward half of the clockwise circle. An aim
    // straight above gives 90 and becomes 270.
    if (aim.y > from.y)
        wanted = 360.0 - wanted;
    float diff = float(wanted) - m_degree;
    // Takes the shorter way round: from 10 to 350 the difference of 340 becomes -20.
    if (std::fabs(diff) > 180.f)
        diff += diff > 0.f ? -360.f : 360.f;
    const float limit = dt * m_turnLimit;
    // With a turn limit of 120 and dt 0.1, that -20 is held to -12. The angle may leave 0 to 360
    // here, as 10 - 12 = -2 does; the next base step reduces it.
    if (std::fabs(diff) > limit)
        diff = std::copysign(limit, diff);
    m_degree += diff;
    // The bullet keeps its own degree, so it is told of each turn.
    bullet->SetBulletDegree(m_degree);
    bullet->CalcBulletDegree();
}
