#include "Shooter/QVShooterLogic.h"

#include "Action/MakeAction.h"
#include "ObjectEx/QVObjectManager.h"
#include "ObjectEx/Weapon/QVLaserWeapon.h"
#include "Scene/GameScene.h"
#include "Shooter/QVShoot.h"
#include "Shooter/QVShooter.h"

#include <climits>
#include <cmath>

namespace {

// Bullet types of the pattern files.
enum BulletType { BULLET_COMMON = 0, BULLET_TRACK = 1, BULLET_SPEED = 2, BULLET_LASER_2 = 3, BULLET_LASER = 4 };

// attack x factor / 100 in integers, truncating toward zero, held inside int range.
int ShareOfAttack(int attack, int factor)
{
    const long long share = static_cast<long long>(attack) * factor / 100;
    return share > INT_MAX ? INT_MAX : share < INT_MIN ? INT_MIN : static_cast<int>(share);
}

} // namespace

void ShooterLogicRef::Set(QVShooterLogic* logic)
{
    m_logic = logic;
    m_alive = logic ? logic->m_alive : std::shared_ptr<const void>();
    const QVObject* owner = logic ? logic->GetParent() : nullptr;
    m_ownerSerial = owner ? owner->GetUseSerial() : 0;
}

QVShooterLogic* ShooterLogicRef::Get() const
{
    if (!m_logic || m_alive.expired())
        return nullptr;
    // A live logic's owner is alive too: the owner deletes its logics when it goes.
    const QVObject* owner = m_logic->GetParent();
    return owner && owner->GetUseSerial() != m_ownerSerial ? nullptr : m_logic;
}

int QVShooterLogic::WeaponTypeFor(int bulletType, int ownerType, int ownerResId)
{
    switch (bulletType) {
    case BULLET_COMMON: return OBJECT_COMMON_WEAPON;
    // Homing shots belong to one player plane alone.
    case BULLET_TRACK: return ownerType == OBJECT_PLAYER_PLANE && ownerResId == 1 ? OBJECT_TRACK_WEAPON : 0;
    case BULLET_SPEED: return OBJECT_SPEED_WEAPON;
    case BULLET_LASER_2: return OBJECT_LASER_WEAPON_2;
    case BULLET_LASER: return OBJECT_LASER_WEAPON;
    default: return OBJECT_BOMB_WEAPON;
    }
}

void QVShooterLogic::InitAction()
{
    if (!m_parent || !m_shooter)
        return;
    if (m_actionTag == -1)
        m_actionTag = QVObjectManager::GetTag();
    m_parent->stopActionByTag(m_actionTag);
    QVShoot* action = KeptAction(m_shoot, this, m_shooter->GetGroup(), m_shooter->GetGroupWaitTime(),
                                 m_shooter->GetGroupDegreeDelta(), m_shooter->GetNum(), m_shooter->GetWaitTime(),
                                 m_shooter->GetDegreeDelta(), m_shooter->GetSpeedDelta(), m_shooter->GetDelay());
    action->setTag(m_actionTag);
    m_parent->runAction(action);
}

void QVShooterLogic::StopAction()
{
    if (m_parent && m_actionTag != -1) {
        m_parent->stopActionByTag(m_actionTag);
        m_actionTag = -1;
    }
    if (m_shooter && m_shooter->GetType() == BULLET_LASER) {
        if (QVWeapon* beam = m_weapon.Get())
            beam->SetCleanUp(true);
        m_weapon.Set(nullptr);
    }
}

float QVShooterLogic::CalcDegree() const
{
    QVObject* player = ObjectManager()->GetPlayer();
    if (!player || !m_parent)
        return 0.f;
    const engine::Vec2 m = m_parent->getPosition() + engine::Vec2(m_anchorX, -m_anchorY);
    const engine::Vec2 p = player->getPosition();
    const double dx = double(p.x) - double(m.x);
    const double dy = double(p.y) - double(m.y);
    const float length = float(std::sqrt(dx * dx + dy * dy));
    if (!(length != 0.f))
        return 0.f;
    // Held inside acos's domain: the length was narrowed to float and may fall a little short of |dx|.
    const double cosine = std::fmin(1.0, std::fmax(-1.0, dx / double(length)));
    const float a = float(std::acos(cosine) * 57.29577951308232);
    return p.y > m.y ? 360.f - a : a;
}

void QVShooterLogic::Fire(float degree, float speed)
{
    if (!m_parent || !m_shooter)
        return;
    // A held beam that something else cleaned up (the clearing of enemy bullets, their turning into crystals, a
    // bomber, the end of the battle) is held no more: the logic fires a new one.
    if (m_shooter->GetType() == BULLET_LASER) {
        QVWeapon* held = m_weapon.Get();
        if (held && !held->NeedClean())
            return;
    }
    engine::Node* layer = nullptr;
    if (m_parent->IsUIObject()) {
        layer = m_parent->getParent();
    } else if (auto* scene = static_cast<GameScene*>(ObjectManager()->GetGameSceneNode())) {
        layer = scene->GetNodeByZOrder(2);
    }
    const int type = WeaponTypeFor(m_shooter->GetType(), m_parent->GetObjectType(), m_parent->GetResID());
    // Outside a battle (and off the menu's tree) there is no layer for bullets: nothing is fired.
    QVObject* made = layer && type ? ObjectManager()->CreateObject(m_shooter->GetResId(), layer, type,
                                                                   m_parent->IsPlayer())
                                   : nullptr;
    auto* weapon = dynamic_cast<QVWeapon*>(made);
    if (!weapon) {
        m_weapon.Set(nullptr);
        return;
    }
    weapon->SetUIObject(m_parent->IsUIObject());
    weapon->Init(m_shooter->GetResId());
    m_weapon.Set(weapon);
    if (auto* beam = type == OBJECT_LASER_WEAPON ? dynamic_cast<QVLaserWeapon*>(weapon) : nullptr)
        beam->SetPos(engine::Vec2(m_anchorX, m_anchorY));
    weapon->setPosition(m_parent->getPosition() + engine::Vec2(m_anchorX, -m_anchorY));
    weapon->SetAttack(ShareOfAttack(m_parent->GetAttack(), weapon->GetAttackFactor()));
    weapon->SetBulletSpeed(speed);
    weapon->SetBulletDegree(degree);
    weapon->CalcBulletDegree();
    weapon->SetShooterLogic(this);
    weapon->InitAction();
}
