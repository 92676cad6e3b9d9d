// QVWeapon: the base of every bullet. A bullet takes its look, collide rectangle, rotation rule and share of the
// firing plane's attack from its row of the bullet table (found by line number: the resource id is the line), is
// drawn as a frame animation or a particle effect, moves by a motion action its kind chooses, and in each frame
// either leaves (outside the screen area) or tests its hits through the object manager's hit rules.
#pragma once

#include "DataBase/DataBase.h"
#include "ObjectEx/QVObject.h"
#include "Shooter/ShooterLogicRef.h"

#include "engine/base/Ref.h"

class QVPlayerPlane;
class QVShooterLogic;

// A row of "db/bullet.txt", cell by cell.
struct _DBC_BULLET {
    CDataBase::DBC_FIELD nID;
    // 0 a frame animation, 1 a particle effect; anything else draws nothing.
    CDataBase::DBC_FIELD nRenderKind;
    // The animation path (kind 0) or the effect's table name (kind 1).
    CDataBase::DBC_FIELD szResource;
    CDataBase::DBC_FIELD nCollideX;
    CDataBase::DBC_FIELD nCollideY;
    CDataBase::DBC_FIELD nCollideWidth;
    CDataBase::DBC_FIELD nCollideHeight;
    CDataBase::DBC_FIELD nRotate;
    CDataBase::DBC_FIELD szNote;
    // Percent of the firing plane's attack.
    CDataBase::DBC_FIELD nAttackFactor;
};

class QVWeapon : public QVObject {
public:
    // The screen area a bullet lives in, in design points, the same for every design resolution.
    static constexpr float kMinX = -100.f;
    static constexpr float kMaxX = 580.f;
    static constexpr float kMinY = -100.f;
    static constexpr float kMaxY = 900.f;

    void Init(int resId) override;
    void Relive() override;
    void Tick(float dt) override;

    using QVObject::InitAction;
    virtual void InitRenderInfo(const _DBC_BULLET* row);
    // Starts the bullet's motion; the base has none.
    virtual void InitAction() {}
    // A hook with nothing to do.
    virtual void PlayShootEffect() {}
    virtual void SetShooterLogic(QVShooterLogic* logic) { m_shooterLogic.Set(logic); }
    // One hit test of a player bullet, of an enemy bullet.
    virtual void playerWeaponLogic();
    virtual void AIWeaponLogic();

    // Turns the sprite to the flight direction when the row asks for it.
    void CalcBulletDegree();

    // The logic that fired the bullet, or null once that logic is gone or its owner's use has ended.
    QVShooterLogic* GetShooterLogic() const { return m_shooterLogic.Get(); }
    bool GetRotateFlag() const { return m_rotateFlag; }
    bool IsHitDone() const { return m_hitDone; }
    const _DBC_BULLET* GetBulletRow() const { return m_bulletRow; }
    // The registered player as the player plane it is, or null when none is registered.
    static QVPlayerPlane* RegisteredPlayerPlane();

protected:
    // The sprite rotation of the flight direction for a bullet that turns with it.
    float SpriteRotation() const;
    // The collide rectangle of the bullet's row.
    engine::Rect RowCollideRect() const;

    ShooterLogicRef m_shooterLogic;
    bool m_rotateFlag = false;
    bool m_hitDone = false;
    const _DBC_BULLET* m_bulletRow = nullptr;
};

// A reference to a fired bullet that reads as null once the object has gone back to its pool.
class WeaponRef {
public:
    void Set(QVWeapon* weapon)
    {
        m_weapon = weapon;
        m_serial = weapon ? weapon->GetUseSerial() : 0;
    }
    QVWeapon* Get() const { return m_weapon && m_weapon->GetUseSerial() == m_serial ? m_weapon.get() : nullptr; }

private:
    engine::RefPtr<QVWeapon> m_weapon;
    unsigned m_serial = 0;
};
