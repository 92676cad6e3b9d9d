#include "ObjectEx/Weapon/QVWeapon.h"

#include "Common/GameTables.h"
#include "ObjectEx/Plane/QVPlayerPlane.h"
#include "ObjectEx/QVObjectManager.h"
#include "Particle/QVEffectManager.h"
#include "Animation/QVAnimationLogic.h"

#include "engine/base/Log.h"

namespace {

enum BulletRenderKind { RENDER_ANIMATION = 0, RENDER_EFFECT = 1 };

// Looked up at each use rather than kept: the registry may be reopened (tests do), and a kept pointer would then
// name a table that is gone. The lookup is one map search, and a bullet taken again from its pool skips it.
const CDataBase* BulletTable()
{
    return RequireDataBase(DBC_BULLET, __FILE__, "QVWeapon::Init", "s_pBulletDBC");
}

} // namespace

QVPlayerPlane* QVWeapon::RegisteredPlayerPlane()
{
    // The manager builds every object of the player plane's type code as a QVPlayerPlane.
    QVObject* player = ObjectManager()->GetPlayer();
    return player && player->GetObjectType() == OBJECT_PLAYER_PLANE ? static_cast<QVPlayerPlane*>(player) : nullptr;
}

void QVWeapon::Init(int resId)
{
    m_hitDone = false;
    if (resId == m_ResID) {
        Relive();
        return;
    }
    QVObject::Init(resId);
    const CDataBase* table = BulletTable();
    m_bulletRow = table ? table->LineRow<_DBC_BULLET>(resId) : nullptr;
    if (!m_bulletRow) {
        engine::log("QVWeapon: db/bullet.txt has no row at line %d; the bullet has no picture and no collide box",
                    resId);
        return;
    }
    InitRenderInfo(m_bulletRow);
    SetCollideInfo(RowCollideRect());
    SetAttackFactor(m_bulletRow->nAttackFactor.Int());
    m_rotateFlag = m_bulletRow->nRotate.Int() != 0;
}

void QVWeapon::Relive()
{
    QVObject::Relive();
    // A particle bullet gave its effect back when it was recycled; an animation bullet keeps its animation.
    if (m_bulletRow && m_bulletRow->nRenderKind.Int() != RENDER_ANIMATION)
        InitRenderInfo(m_bulletRow);
}

void QVWeapon::InitRenderInfo(const _DBC_BULLET* row)
{
    const CDataBase* table = BulletTable();
    const char* resource = table ? table->GetString(row->szResource) : nullptr;
    if (!resource)
        resource = "";
    switch (row->nRenderKind.Int()) {
    case RENDER_ANIMATION:
        PlayAnimaton(resource, animNameDefault, std::string(), ANIM_PLAY_LOOP, false);
        break;
    case RENDER_EFFECT:
        PlayEffect(EffectManager()->GetFullPath(resource));
        break;
    default:
        break;
    }
}

void QVWeapon::Tick(float dt)
{
    QVObject::Tick(dt);
    QVObject* player = ObjectManager()->GetPlayer();
    if (!m_UIObject && player && player->IsPause())
        return;
    const engine::Vec2& p = getPosition();
    const bool inside = p.x >= kMinX && p.x <= kMaxX && p.y >= kMinY && p.y < kMaxY;
    // A held beam reaches from its plane wherever that plane is, so it never leaves by the bounds.
    if (!inside && m_ObjectType != OBJECT_LASER_WEAPON) {
        SetCleanUp(true);
        return;
    }
    if (m_hitDone || m_UIObject)
        return;
    if (m_IsPlayer)
        playerWeaponLogic();
    else
        AIWeaponLogic();
}

void QVWeapon::playerWeaponLogic()
{
    // While the player is not firing, player bullets pass through enemies.
    QVPlayerPlane* player = RegisteredPlayerPlane();
    if (!player || !player->GetFireState())
        return;
    if (ObjectManager()->PlayerHitLogic(this)) {
        m_hitDone = true;
        SetCleanUp(true);
    }
}

void QVWeapon::AIWeaponLogic()
{
    QVPlayerPlane* player = RegisteredPlayerPlane();
    if (!player || player->GetProtectTime() > 0.f)
        return;
    // Whole seconds only: in the last fraction of a second of invincibility enemy bullets hit again.
    if (player->GetInvincibleTime() >= 1.f || !player->IsAlive())
        return;
    if (ObjectManager()->EnemyHitLogic(this)) {
        m_hitDone = true;
        SetCleanUp(true);
        ObjectManager()->PlayerPlaneBeHit();
    }
}

engine::Rect QVWeapon::RowCollideRect() const
{
    return engine::Rect(float(m_bulletRow->nCollideX.Int()), float(m_bulletRow->nCollideY.Int()),
                        float(m_bulletRow->nCollideWidth.Int()), float(m_bulletRow->nCollideHeight.Int()));
}

float QVWeapon::SpriteRotation() const
{
    return m_BulletDegree - (m_IsPlayer ? 270.f : 90.f);
}

void QVWeapon::CalcBulletDegree()
{
    if (m_rotateFlag)
        setRotation(SpriteRotation());
}
