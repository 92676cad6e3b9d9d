/*
 * Gives bullets their motion. SetShooterLogic copies the speed and turn limits from the shooter's
 * pattern into the bullet, and InitAction reads them when it builds the motion, so the logic has
 * to be set first. Without a pattern the straight-flying kinds start no motion, while the homing
 * kind builds a new one on every call.
 */
#include "ObjectEx/Weapon/BulletKinds.h"

#include "ObjectEx/QVObjectManager.h"
#include "Shooter/QVShooter.h"
#include "Shooter/QVShooterLogic.h"

#include "engine/base/Director.h"

namespace {

const QVShooter* PatternOf(const QVShooterLogic* logic)
{
    return logic ? logic->GetShooter() : nullptr;
}

// The kept motion set up with these values when only its keeper holds it, else a new one kept in its place.
QVMoveBy* Flight(engine::RefPtr<QVMoveBy>& kept, float speed, float upper, float lower, float degree, float deltaSpeed,
                 bool stopAtUpper, bool bounce)
{
    // A running action is also held by whatever runs it, so a count of one means the kept motion
    // is idle. Setting up one still in flight would change its course midway.
    if (kept && kept->getReferenceCount() == 1)
        kept->initWithDuration(speed, upper, lower, degree, deltaSpeed, 0.f, stopAtUpper, bounce);
    else
        kept = QVMoveBy::create(speed, upper, lower, degree, deltaSpeed, 0.f, stopAtUpper, bounce);
    return kept.get();
}

} // namespace

void QVCommonWeapon::InitAction()
{
    if (!PatternOf(m_shooterLogic))
        return;
    // Both limits equal the speed, so the clamp in QVMoveBy::step changes nothing: 300 held
    // between 300 and 300 stays 300.
    runAction(Flight(m_flight, m_BulletSpeed, m_BulletSpeed, m_BulletSpeed, m_BulletDegree, 0.f, false, false));
    setRotation(m_rotateFlag ? SpriteRotation() : 0.f);
}

void QVSpeedWeapon::SetShooterLogic(QVShooterLogic* logic)
{
    QVWeapon::SetShooterLogic(logic);
    if (const QVShooter* shooter = PatternOf(logic)) {
        SetBulletDeltaSpeed(shooter->GetSpeedDelta());
        SetBulletMinSpeed(shooter->GetMinSpeed());
        SetBulletMaxSpeed(shooter->GetMaxSpeed());
        SetBulletSpeedChange(shooter->GetDeltaSpeedChange());
    }
}

void QVSpeedWeapon::InitAction()
{
    if (!PatternOf(m_shooterLogic))
        return;
    runAction(Flight(m_flight, m_BulletSpeed, m_BulletMaxSpeed, m_BulletMinSpeed, m_BulletDegree, m_BulletDeltaSpeed,
                     true, m_BulletSpeedChange));
    setRotation(m_rotateFlag ? SpriteRotation() : 0.f);
}

void QVTrackWeapon::SetShooterLogic(QVShooterLogic* logic)
{
    QVWeapon::SetShooterLogic(logic);
    if (const QVShooter* shooter = PatternOf(logic))
        SetBulletMaxDeltaDegree(shooter->GetMaxDeltaDegree());
}

void QVTrackWeapon::InitAction()
{
    QVObject* target = ObjectManager()->GetRandomObject(!m_IsPlayer);
    int aimX = 0, aimY = 0;
    // The trail shots climb toward a point straight above, off the top of the screen, until they find a target.
    if (HasTrailEffect(m_ResID)) {
        const float x = getPositionX();
        // NaN fails both comparisons and gives 0, as does a value outside int's range, whose
        // conversion would be undefined.
        aimX = x > -2147483648.f && x < 2147483648.f ? int(x) : 0;
        aimY = int(engine::Director::getInstance()->getWinSize().height + 100.f);
    }
    m_trackAction = QVMoveTrack::create(m_BulletSpeed, m_BulletMaxSpeed, m_BulletMinSpeed, m_BulletDegree, 0.f, 0.f,
                                        false, false, m_BulletDelta, m_BulletMaxDeltaDegree, target, aimX, aimY);
    runAction(m_trackAction.get());
}
