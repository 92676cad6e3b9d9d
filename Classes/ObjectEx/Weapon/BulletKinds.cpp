/*
 * Gives each moving bullet kind its motion. SetShooterLogic copies limits from the logic's pattern
 * into the bullet, and InitAction later hands them to the kept action and runs it, so the logic
 * must be set first. Without a pattern, common and speed bullets start no motion; a homing bullet
 * makes no such check.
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

} // namespace

void QVCommonWeapon::InitAction()
{
    if (!PatternOf(GetShooterLogic()))
        return;
    // Equal upper and lower limits with no acceleration hold the speed constant.
    runAction(
        KeptAction(m_flight, m_BulletSpeed, m_BulletSpeed, m_BulletSpeed, m_BulletDegree, 0.f, 0.f, false, false));
    // A player bullet flying at 270 degrees gets rotation 0, as does an enemy one flying at 90.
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
    if (!PatternOf(GetShooterLogic()))
        return;
    runAction(KeptAction(m_flight, m_BulletSpeed, m_BulletMaxSpeed, m_BulletMinSpeed, m_BulletDegree,
                         m_BulletDeltaSpeed, 0.f, true, m_BulletSpeedChange));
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
        // Converting NaN or a float outside int's range is undefined in C++, so such an x becomes
        // 0; NaN fails both comparisons.
        aimX = x > -2147483648.f && x < 2147483648.f ? int(x) : 0;
        aimY = int(engine::Director::getInstance()->getWinSize().height + 100.f);
    }
    runAction(KeptAction(m_trackAction, m_BulletSpeed, m_BulletMaxSpeed, m_BulletMinSpeed, m_BulletDegree, 0.f, 0.f,
                         false, false, m_BulletDelta, m_BulletMaxDeltaDegree, target, aimX, aimY));
}
