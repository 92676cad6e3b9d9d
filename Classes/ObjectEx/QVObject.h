// QVObject: the base of every battle object (planes, bullets, laser beams, drop items). It carries the resource id
// and type code, hit points, attack and defense, the motion values a bullet takes from its shooter, the collide
// rectangle and the oriented box built from it, the frame-animation player, the shooter logics, one own particle
// effect, and the flags the object manager reads each frame. Objects are made and pooled by the object manager and
// reused, never deleted during a battle.
#pragma once

#include "Common/OBB.h"

#include "engine/base/Types.h"
#include "engine/scene/Node.h"

#include <cstdint>
#include <string>
#include <vector>

class ParticleEffect;
class QVAnimationLogic;
class QVShooterGroup;
class QVShooterLogic;

// Object type codes; the object manager builds one class for each.
enum ObjectTypeCode {
    OBJECT_DROP_ITEM = 1,
    OBJECT_BOMB_PLANE = 0x1001,
    OBJECT_BOSS_PLANE = 0x1002,
    OBJECT_ENEMY_PLANE = 0x1003,
    OBJECT_PLAYER_PLANE = 0x1004,
    OBJECT_WING_PLANE = 0x1005,
    OBJECT_BOMB_WEAPON = 0x2001,
    OBJECT_COMMON_WEAPON = 0x2002,
    OBJECT_LASER_WEAPON = 0x2003,
    OBJECT_LASER_WEAPON_2 = 0x2004,
    OBJECT_SPEED_WEAPON = 0x2005,
    OBJECT_TRACK_WEAPON = 0x2006,
};

inline bool IsPlaneType(int type) { return type >= OBJECT_BOMB_PLANE && type <= OBJECT_WING_PLANE; }
inline bool IsWeaponType(int type) { return type >= OBJECT_BOMB_WEAPON && type <= OBJECT_TRACK_WEAPON; }

// The shooter logics of one object, one per shooter of its group; the object owns them.
using ShooterLogicList = std::vector<QVShooterLogic*>;

class QVObject : public engine::Node {
public:
    ENGINE_CREATE_FUNC(QVObject)
    QVObject() = default;
    ~QVObject() override;
    bool init() override;
    void draw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld) override;
    using engine::Node::setPosition;
    void setPosition(const engine::Vec2& position) override;

    virtual void Init(int resId);
    // Re-arms an object taken from a pool whose resource id did not change.
    virtual void Relive();
    // Runs the event script eventName on this object under the action tag.
    virtual void InitAction(const std::string& eventName, int tag);
    // Start and stop every shooter logic, in list order.
    virtual void InitShootLogic();
    virtual void StopShootLogic();
    virtual void Tick(float dt);
    // Replaces the own effect by the effect of key: on the battle's layer 4 for the three trailing bullets, on the
    // object itself otherwise.
    virtual void PlayEffect(std::string key);
    virtual void PlayDestroyEffect();
    virtual void PlayDestroySound();
    // Stops the node's actions and gives the own effect back.
    virtual void Destroy();
    virtual bool CheckHP(int value);
    virtual void Hit(int damage);
    // Called by the animation player at the end of the animation while its end callback is on.
    virtual void OnAnnimationEnd();
    // Stops every shooter logic, then starts those at the listed indices; indices past the list are skipped.
    virtual void InitShootLogicByIndex(std::vector<int>& indices);
    // Moves the anchor of shooter logic index, for 1 <= index < the number of logics.
    virtual void MoveShooter(int index, float x, float y);

    // Plays path@name so that the animation's origin sits on the object's position.
    void PlayAnimaton(const std::string& path, const std::string& name, std::string nameFix, int type, bool flip);
    // Queues an animation to loop once the current one ends.
    void SetNextAnimation(const std::string& name);
    // The quick pre-test box: origin at the rectangle's minimum corner, and as width and height the maximum
    // corner's coordinates, not the rectangle's size. The loose box never rejects a pair whose boxes overlap.
    engine::Rect GetObjectBoundBox() const
    {
        const engine::Vec2& p = getPosition();
        const engine::Rect& r = m_CollideRect;
        return engine::Rect(r.getMinX() + p.x, r.getMinY() + p.y, r.getMaxX() + p.x, r.getMaxY() + p.y);
    }
    // The oriented box in scene coordinates, rebuilt only when the object has moved since the last call.
    OBB* GetCollideInfo();
    void SetCollideInfo(engine::Rect rect);
    // The bounds of the box GetCollideInfo would give now, without building it; false for a bullet at an angle that
    // moved, whose box needs its transform.
    bool PeekCollideBounds(OBB::Bounds& out) const;
    // Whether GetCollideInfo would give the box it gave last, building nothing.
    bool CollideBoxCurrent() const
    {
        const engine::Vec2& p = getPosition();
        return p.x == m_lastCollidePosition.x && p.y == m_lastCollidePosition.y;
    }
    // Moved on by every change to what any object's box is built from (position, collide rectangle, type code,
    // bullet angle), so that a summary of boxes taken at one value holds while it stays.
    static std::uint64_t BoxSourceSerial() { return s_boxSourceSerial; }
    // One hit spark at the object's position on the battle's layer 7; nothing outside a battle.
    void PlayHitEffect();
    // Replaces the shooter logics by one per shooter of group (none for null); the current group does nothing.
    void InitShooters(QVShooterGroup* group);

    int GetResID() const { return m_ResID; }
    int GetObjectType() const { return m_ObjectType; }
    void SetObjectType(int type)
    {
        m_ObjectType = type;
        ++s_boxSourceSerial;
    }
    bool NeedClean() const { return m_CleanUp; }
    void SetCleanUp(bool cleanUp) { m_CleanUp = cleanUp; }
    bool GetDeadFlag() const { return m_DeadFlag; }
    void SetDeadFlag(bool dead) { m_DeadFlag = dead; }
    int GetHP() const { return m_HP; }
    void SetHP(int hp) { m_HP = hp; }
    int GetMaxHP() const { return m_maxHP; }
    void SetMaxHP(int maxHP) { m_maxHP = maxHP; }
    bool IsAlive() const { return m_HP > 0; }
    bool IsPlayer() const { return m_IsPlayer; }
    void SetIsPlayer(bool isPlayer) { m_IsPlayer = isPlayer; }
    bool IsUIObject() const { return m_UIObject; }
    void SetUIObject(bool uiObject) { m_UIObject = uiObject; }
    int GetAttack() const { return m_Attack; }
    void SetAttack(int attack) { m_Attack = attack; }
    int GetAttackFactor() const { return m_AttackFactor; }
    void SetAttackFactor(int factor) { m_AttackFactor = factor; }
    int GetDefense() const { return m_Defense; }
    float GetBulletDegree() const { return m_BulletDegree; }
    void SetBulletDegree(float degree)
    {
        m_BulletDegree = degree;
        ++s_boxSourceSerial;
    }
    float GetBulletSpeed() const { return m_BulletSpeed; }
    void SetBulletSpeed(float speed) { m_BulletSpeed = speed; }
    float GetBulletDelta() const { return m_BulletDelta; }
    float GetBulletDeltaSpeed() const { return m_BulletDeltaSpeed; }
    void SetBulletDeltaSpeed(float deltaSpeed) { m_BulletDeltaSpeed = deltaSpeed; }
    float GetBulletMinSpeed() const { return m_BulletMinSpeed; }
    void SetBulletMinSpeed(float speed) { m_BulletMinSpeed = speed; }
    float GetBulletMaxSpeed() const { return m_BulletMaxSpeed; }
    void SetBulletMaxSpeed(float speed) { m_BulletMaxSpeed = speed; }
    bool GetBulletSpeedChange() const { return m_BulletSpeedChange; }
    void SetBulletSpeedChange(bool change) { m_BulletSpeedChange = change; }
    float GetBulletMaxDeltaDegree() const { return m_BulletMaxDeltaDegree; }
    void SetBulletMaxDeltaDegree(float degree) { m_BulletMaxDeltaDegree = degree; }
    std::string GetPath() const { return m_Path; }
    std::string GetNameFix() const { return m_NameFix; }
    const engine::Rect& GetCollideRect() const { return m_CollideRect; }
    bool IsPause() const { return m_Pause; }
    void SetPause(bool pause) { m_Pause = pause; }
    // Moved on by the object manager each time the object goes back to its pool, ending a use; a holder of a
    // reference kept across frames compares it to tell the use it took the reference in from the pooled object and
    // from any later use of it.
    unsigned GetUseSerial() const { return m_useSerial; }
    void EndUse() { ++m_useSerial; }

    const std::string& GetNextAnimation() const { return m_nextAnimation; }
    QVAnimationLogic* GetAnimationLogic() const { return m_animationLogic; }
    engine::Node* GetRenderHolder() const { return m_renderHolder; }
    ParticleEffect* GetOwnEffect() const { return m_ownEffect; }
    const ShooterLogicList& GetShooterLogics() const { return m_shooterLogics; }
    QVShooterGroup* GetShooterGroup() const { return m_shooterGroup; }

protected:
    // The three bullets whose own effect is a trail left in the battle's layer 4.
    static bool HasTrailEffect(int resId) { return resId == 18 || resId == 33 || resId == 78; }
    // The battle's layer of z-order z, or null outside a battle.
    static engine::Node* BattleLayer(int z);
    // Planes, drop items and bullets flying straight keep their box square to the axes.
    bool HasAxisAlignedBox() const { return m_ObjectType < OBJECT_BOMB_WEAPON || m_BulletDegree == 0.f; }
    // The axis-aligned box of the collide rectangle at position p.
    void BuildAxisAlignedBox(OBB& box, const engine::Vec2& p) const;

    engine::Node* m_renderHolder = nullptr;
    int m_ResID = -1;
    QVAnimationLogic* m_animationLogic = nullptr;
    engine::Vec2 m_anchorOffset;
    std::string m_nextAnimation;
    engine::Vec2 m_lastCollidePosition;
    ParticleEffect* m_ownEffect = nullptr;
    int m_ObjectType = 0;
    bool m_CleanUp = false;
    bool m_DeadFlag = false;
    int m_HP = 100;
    int m_maxHP = 100;
    bool m_IsPlayer = false;
    bool m_UIObject = false;
    int m_Attack = 0;
    int m_AttackFactor = 100;
    int m_Defense = 0;
    float m_BulletDegree = 0.f;
    float m_BulletSpeed = 600.f;
    float m_BulletDelta = 1.0f;
    float m_BulletDeltaSpeed = 0.f;
    float m_BulletMinSpeed = 600.f;
    float m_BulletMaxSpeed = 600.f;
    bool m_BulletSpeedChange = false;
    float m_BulletMaxDeltaDegree = 0.f;
    std::string m_Path;
    std::string m_NameFix;
    OBB m_obb;
    engine::Rect m_CollideRect;
    ShooterLogicList m_shooterLogics;
    QVShooterGroup* m_shooterGroup = nullptr;
    bool m_Pause = false;
    unsigned m_useSerial = 0;

    static std::uint64_t s_boxSourceSerial;

private:
    friend class QVObjectManager;
    // Whether a registry of the object manager holds the object; kept by the manager alone.
    bool m_registered = false;
};
