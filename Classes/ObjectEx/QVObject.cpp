/*
 * Gives game objects their animation, effects, shooters, health and collision box. PlayAnimaton
 * creates the animation on first use and hangs it under the render holder made by init;
 * InitShooters builds a set of shooter logics from a group, which the start and stop methods then
 * drive. Tick advances the animation and pulls a trail effect along. Destroy ends the actions and
 * the effect but leaves the animation and the shooter logics to the destructor.
 */
#include "ObjectEx/QVObject.h"

#include "Action/ActionManager.h"
#include "Animation/AnimationManager.h"
#include "Animation/QVAnimationLogic.h"
#include "ObjectEx/QVObjectManager.h"
#include "Particle/ParticleEffect.h"
#include "Particle/QVEffectManager.h"
#include "Scene/GameScene.h"
#include "Shooter/QVShooter.h"
#include "Shooter/QVShooterLogic.h"

// One counter shared by all objects: a new position or collision rectangle on any of them raises
// it. Code that changes either has to go through setPosition or SetCollideInfo to be counted.
std::uint64_t QVObject::s_boxSourceSerial = 0;

QVObject::~QVObject()
{
    delete m_animationLogic;
    for (QVShooterLogic* logic : m_shooterLogics)
        delete logic;
}

bool QVObject::init()
{
    if (!Node::init())
        return false;
    m_renderHolder = engine::Node::create();
    addChild(m_renderHolder, -1);
    return true;
}

void QVObject::draw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld)
{
    Node::draw(renderer, nodeToWorld);
}

void QVObject::setPosition(const engine::Vec2& position)
{
    Node::setPosition(position);
    ++s_boxSourceSerial;
}

engine::Node* QVObject::BattleLayer(int z)
{
    // The cast is unchecked, so the node kept as the game scene has to be a GameScene. Without one
    // the result is null, and callers must expect that.
    auto* scene = static_cast<GameScene*>(ObjectManager()->GetGameSceneNode());
    return scene ? scene->GetNodeByZOrder(z) : nullptr;
}

void QVObject::Init(int resId)
{
    m_ResID = resId;
}

void QVObject::Relive() {}

void QVObject::InitAction(const std::string& eventName, int tag)
{
    QVActionManager()->DoAction(this, eventName, tag);
}

void QVObject::InitShootLogic()
{
    for (QVShooterLogic* logic : m_shooterLogics)
        logic->InitAction();
}

void QVObject::StopShootLogic()
{
    for (QVShooterLogic* logic : m_shooterLogics)
        logic->StopAction();
}

void QVObject::Tick(float dt)
{
    if (m_animationLogic)
        m_animationLogic->Tick(dt);
    // A trail effect lies in a layer beside the object rather than under it, so it has to be moved
    // by hand.
    if (m_ownEffect && HasTrailEffect(m_ResID))
        m_ownEffect->setPosition(getPositionX(), getPositionY());
}

void QVObject::PlayEffect(std::string key)
{
    if (m_ownEffect) {
        EffectManager()->DeleteEffect(m_ownEffect);
        m_ownEffect = nullptr;
    }
    engine::Node* parent = this;
    float x = 0.f, y = 0.f;
    if (HasTrailEffect(m_ResID)) {
        parent = m_UIObject ? getParent() : BattleLayer(4);
        x = getPositionX();
        y = getPositionY();
    }
    // A trail needs a layer to lie in: outside a battle (or off the tree) there is none, and so no effect.
    if (parent)
        m_ownEffect = EffectManager()->CreateEffect(parent, key, x, y, 2, true, true);
}

void QVObject::PlayDestroyEffect() {}

void QVObject::PlayDestroySound() {}

void QVObject::Destroy()
{
    stopAllActions();
    if (m_ownEffect) {
        EffectManager()->DeleteEffect(m_ownEffect);
        m_ownEffect = nullptr;
    }
}

bool QVObject::CheckHP(int value)
{
    // True when a hit of this size would use up the health: with 10 HP left, 10 is enough.
    return value >= m_HP;
}

void QVObject::Hit(int damage)
{
    m_HP -= damage;
    if (m_HP <= 0) {
        m_DeadFlag = true;
        m_CleanUp = true;
    }
}

void QVObject::PlayAnimaton(const std::string& path, const std::string& name, std::string nameFix, int type, bool flip)
{
    m_Path = path;
    m_NameFix = nameFix;
    if (!m_animationLogic) {
        m_animationLogic = AnimationManager()->CreateAnimationNode(m_renderHolder, path, name, nameFix, flip);
        m_animationLogic->SetObject(this);
        m_anchorOffset = m_animationLogic->GetAnchorPoint();
        m_renderHolder->setPosition(m_renderHolder->getPosition() + engine::Vec2(-m_anchorOffset.x, m_anchorOffset.y));
        m_animationLogic->SetType(type);
        return;
    }
    m_animationLogic->SetFlip(flip);
    m_animationLogic->SetObject(this);
    m_animationLogic->SetType(type);
    m_animationLogic->PlayAnimation(path, name, nameFix);
    // The old anchor shift is taken back before the new one is added, or the shifts would pile up:
    // after an anchor of (10, 4) the holder stands at (-10, 4); with (6, 2) next it goes back to
    // (0, 0) and then to (-6, 2).
    const engine::Vec2 unshifted = m_renderHolder->getPosition() + engine::Vec2(m_anchorOffset.x, -m_anchorOffset.y);
    m_anchorOffset = m_animationLogic->GetAnchorPoint();
    m_renderHolder->setPosition(unshifted + engine::Vec2(-m_anchorOffset.x, m_anchorOffset.y));
}

void QVObject::SetNextAnimation(const std::string& name)
{
    m_nextAnimation = name;
    if (m_animationLogic)
        m_animationLogic->SetCallBack(true);
}

void QVObject::OnAnnimationEnd()
{
    if (m_nextAnimation.empty())
        return;
    PlayAnimaton(GetPath(), m_nextAnimation, std::string(), ANIM_PLAY_LOOP, false);
    // Cleared only after the call, which receives this very string by reference.
    m_nextAnimation.clear();
    m_animationLogic->SetCallBack(false);
}

void QVObject::BuildAxisAlignedBox(OBB& box, const engine::Vec2& p) const
{
    const engine::Rect& r = m_CollideRect;
    const float x0 = p.x + r.origin.x, y0 = p.y + r.origin.y;
    const float x1 = x0 + r.size.width, y1 = y0 + r.size.height;
    box.setVertex(0, x0, y0);
    box.setVertex(1, x1, y0);
    box.setVertex(2, x1, y1);
    box.setVertex(3, x0, y1);
}

// The returned pointer leads to the object's own box, which a later call may overwrite in place.
OBB* QVObject::GetCollideInfo()
{
    if (CollideBoxCurrent())
        return &m_obb;
    const engine::Vec2 p = getPosition();
    m_lastCollidePosition = p;
    if (HasAxisAlignedBox()) {
        BuildAxisAlignedBox(m_obb, p);
        return &m_obb;
    }
    // A bullet flying at an angle: its box turns with its sprite.
    const engine::Rect& r = m_CollideRect;
    // The corners lose their fraction towards zero, so -20.6 becomes -20; the axis-aligned box
    // keeps its fractions.
    const float x0 = float(int(r.origin.x)), y0 = float(int(r.origin.y));
    const float x1 = float(int(r.origin.x + r.size.width)), y1 = float(int(r.origin.y + r.size.height));
    const engine::Vec2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    // One walk up the parents serves all four corners.
    const engine::AffineTransform toWorld = getNodeToWorldTransform();
    for (int i = 0; i < 4; ++i) {
        const engine::Vec2 world = toWorld.apply(corners[i]);
        m_obb.setVertex(i, world.x, world.y);
    }
    return &m_obb;
}

// Leaves the stored box untouched. False means that a turned box would have to be rebuilt; out is
// then unchanged, and GetCollideInfo gives the answer.
bool QVObject::PeekCollideBounds(OBB::Bounds& out) const
{
    if (CollideBoxCurrent()) {
        out = m_obb.bounds();
        return true;
    }
    if (!HasAxisAlignedBox())
        return false;
    OBB box;
    BuildAxisAlignedBox(box, getPosition());
    out = box.bounds();
    return true;
}

void QVObject::SetCollideInfo(engine::Rect rect)
{
    m_CollideRect = rect;
    ++s_boxSourceSerial;
}

void QVObject::PlayHitEffect()
{
    if (engine::Node* layer = BattleLayer(7))
        EffectManager()->CreateEffect(layer, "p0/hited.p", getPositionX(), getPositionY(), 7, false, true);
}

void QVObject::InitShooters(QVShooterGroup* group)
{
    // The same group keeps its logics, so setting an object up again with it builds nothing new. A
    // null group leaves the object without shooters.
    if (group == m_shooterGroup)
        return;
    m_shooterGroup = group;
    for (QVShooterLogic* logic : m_shooterLogics) {
        logic->StopAction();
        delete logic;
    }
    m_shooterLogics.clear();
    if (group)
        group->InitShooterLogic(this, m_shooterLogics);
}

void QVObject::InitShootLogicByIndex(std::vector<int>& indices)
{
    for (QVShooterLogic* logic : m_shooterLogics)
        logic->StopAction();
    for (int index : indices) {
        // As unsigned, -1 becomes a huge number, so one test rejects both negative and too large
        // indices. Since the loop above stopped all shooters, the unlisted ones stay silent.
        if (unsigned(index) < m_shooterLogics.size())
            m_shooterLogics[std::size_t(index)]->InitAction();
    }
}

void QVObject::MoveShooter(int index, float x, float y)
{
    if (index >= 1 && std::size_t(index) < m_shooterLogics.size())
        m_shooterLogics[std::size_t(index)]->ChangeAnchorPoint(x, y);
}
