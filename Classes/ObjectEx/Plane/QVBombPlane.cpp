/*
 * Flies a support bomber in two phases: it fires until its clock reaches the bombing time, then
 * Leave stops the guns and starts the exit flight. Tick drives both phases and tests for ramming
 * in each of them. Init restarts the clock but does not touch m_leaving, which is set through
 * setBombStatus.
 */
#include "ObjectEx/Plane/QVBombPlane.h"

#include "Animation/QVAnimationLogic.h"
#include "Action/ObjectActions.h"
#include "DB/DBManager.h"
#include "ObjectEx/Plane/QVPlayerPlane.h"
#include "ObjectEx/QVObjectManager.h"
#include "Particle/QVEffectManager.h"
#include "Shooter/QVShooterManager.h"

#include <cmath>

namespace {

// Heading of each formation slot without a target, before the quarter turn that points it down.
constexpr float kSlotHeading[QVPlayerPlane::kBomberCount] = {0.f, 30.f, -30.f, 30.f, 0.f, -30.f, 30.f, -30.f};

} // namespace

// The move starts with a zero offset, and Leave fills in the real one before running it.
// m_leaveFlight must stay declared ahead of m_leave, whose initializer uses it.
QVBombPlane::QVBombPlane()
    : m_leaveFlight(engine::MoveBy::create(1.f, engine::Vec2())),
      m_leave(engine::Sequence::create(m_leaveFlight.get(), Finish::create(true)))
{
}

void QVBombPlane::Init(int id)
{
    QVPlane::Init(id);
    SetCollideInfo(engine::Rect(-42.f, -35.f, 85.f, 60.f));
    PlayAnimaton("dijiall", "baoxianfeiji", std::string(), ANIM_PLAY_LOOP, false);
    if (QVShooterGroup* group = ShooterManager()->GetShooterByName(kShooterGroup))
        InitShooters(group);
    EffectManager()->CreateEffect(this, "p0/baoxian.p", 0.f, 0.f, 7, false, true);
    SetAttack(100);
    m_flightTime = 0.f;
}

float QVBombPlane::LeaveDegree(const QVObject* target) const
{
    if (target == nullptr) {
        const int slot = GetResID();
        return (slot >= 0 && slot < QVPlayerPlane::kBomberCount ? kSlotHeading[slot] : 0.f) + 90.f;
    }
    // Equal positions would make the division below 0 / 0.
    if (target->getPosition() == getPosition())
        return 0.f;
    const double dx = double(target->getPositionX()) - double(getPositionX());
    const double dy = double(target->getPositionY()) - double(getPositionY());
    // acos covers only 0 to 180, so a target above is mirrored: straight up gives 90, then 270,
    // while straight down stays 90.
    float degree = float(std::acos(dx / std::sqrt(dx * dx + dy * dy)) * 57.29578);
    if (dy > 0)
        degree = 360.f - degree;
    return degree;
}

void QVBombPlane::Leave()
{
    m_leaving = true;
    StopShootLogic();
    const float radians = LeaveDegree(ObjectManager()->GetRandomObject(false)) * 0.0174533f;
    // The sine is negated because the heading runs clockwise while y grows upward. Slot 1 without
    // a target has 120 degrees, about (-500, -866): down and to the left.
    const engine::Vec2 flight(kLeaveDistance * std::cos(radians), -kLeaveDistance * std::sin(radians));
    // Only the bomber holds its sequence once the last flight ended; otherwise a new one takes its place.
    if (m_leave->getReferenceCount() == 1) {
        m_leaveFlight->init(1.f, flight);
    } else {
        m_leaveFlight = engine::MoveBy::create(1.f, flight);
        m_leave = engine::Sequence::create(m_leaveFlight.get(), Finish::create(true));
    }
    runAction(m_leave.get());
}

void QVBombPlane::Tick(float dt)
{
    QVPlane::Tick(dt);
    if (auto* player = dynamic_cast<QVPlayerPlane*>(ObjectManager()->GetPlayer())) {
        // A pause ends the tick here, so the clock, the departure and the ramming all wait.
        if (player->IsPause())
            return;
        if (player->GetFireState())
            m_flightTime += dt;
    }
    // The flag lets Leave run once; without it the exit would restart on every later tick.
    if (!m_leaving && m_flightTime >= DBManager()->GetBombFiringTime())
        Leave();
    if (ObjectManager()->BombHitLogic(this))
        SetCleanUp(true);
}
