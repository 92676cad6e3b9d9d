// QVShooterLogic: one object's firing state for one bullet pattern: the owner, the pattern, the muzzle anchor and
// the tag of the QVShoot action that fires it on the owner. Each shot asks the object manager for a bullet of the
// pattern's kind and starts it at the muzzle.
#pragma once

#include "Action/MakeAction.h"
#include "ObjectEx/Weapon/QVWeapon.h"
#include "Shooter/QVShoot.h"

#include <memory>

class QVObject;
class QVShooter;

class QVShooterLogic {
public:
    QVShooterLogic() = default;
    virtual ~QVShooterLogic() = default;
    QVShooterLogic(const QVShooterLogic&) = delete;
    QVShooterLogic& operator=(const QVShooterLogic&) = delete;

    // (Re)starts firing: replaces the running QVShoot action on the parent by a new one.
    void InitAction();
    // Stops firing; a held laser beam (bullet type 4) is marked for cleanup and let go.
    void StopAction();
    // One shot in degree (clockwise on screen) at speed.
    void Fire(float degree, float speed);
    // The clockwise direction from the muzzle to the registered player plane; 0 without one.
    float CalcDegree() const;
    void ChangeAnchorPoint(float dx, float dy)
    {
        m_anchorX += dx;
        m_anchorY += dy;
    }
    // The object type code of a pattern file's bullet type fired by an owner of that type code and resource id, or
    // 0 when such an owner cannot fire it.
    static int WeaponTypeFor(int bulletType, int ownerType, int ownerResId);
    // Called once in every step that fires; a hook with nothing to do.
    void PlayEffect() {}

    void SetParent(QVObject* parent) { m_parent = parent; }
    QVObject* GetParent() const { return m_parent; }
    void SetShooter(QVShooter* shooter) { m_shooter = shooter; }
    QVShooter* GetShooter() const { return m_shooter; }
    void SetAnchorPointX(float x) { m_anchorX = x; }
    void SetAnchorPointY(float y) { m_anchorY = y; }
    float GetAnchorPointX() const { return m_anchorX; }
    float GetAnchorPointY() const { return m_anchorY; }
    int GetActionTag() const { return m_actionTag; }
    // The last bullet this logic fired, or the held beam; null once that object has gone back to its pool.
    QVWeapon* GetCurrentWeapon() const { return m_weapon.Get(); }

private:
    friend class ShooterLogicRef;

    int m_actionTag = -1;
    // The firing action, kept for the next start while no node runs it.
    engine::RefPtr<QVShoot> m_shoot = SpareAction<QVShoot>();
    QVObject* m_parent = nullptr;
    WeaponRef m_weapon;
    QVShooter* m_shooter = nullptr;
    float m_anchorX = 0.f;
    float m_anchorY = 0.f;
    // Expires with the logic, so that a reference to it can tell.
    std::shared_ptr<const void> m_alive = std::make_shared<char>();
};
