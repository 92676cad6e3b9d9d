// The battle object as the event scripts and the frame-animation player use it: hit points and the HP test, the
// clean-up flag, the collide rectangle, its animation player with the queued next animation, its event scripts and
// its shooter operations.
#pragma once

#include "Action/ActionManager.h"
#include "Animation/AnimationManager.h"
#include "Animation/QVAnimationLogic.h"

#include "engine/base/Types.h"
#include "engine/scene/Node.h"

#include <string>
#include <vector>

class QVObject : public engine::Node {
public:
    ENGINE_CREATE_FUNC(QVObject)
    QVObject() = default;
    ~QVObject() override { delete m_animationLogic; }

    bool init() override
    {
        if (!Node::init())
            return false;
        m_renderHolder = engine::Node::create();
        addChild(m_renderHolder, -1);
        return true;
    }

    // Runs the event script eventName on this object under the action tag.
    virtual void InitAction(const std::string& eventName, int tag) { QVActionManager()->DoAction(this, eventName, tag); }
    // Shooter operations over the object's shooter logics; an object without shooters has nothing to start or stop.
    virtual void InitShootLogic() {}
    virtual void StopShootLogic() {}
    virtual void InitShootLogicByIndex(std::vector<int>& indices) { (void)indices; }
    virtual void MoveShooter(int index, float x, float y) { (void)index, (void)x, (void)y; }
    virtual void Tick(float dt)
    {
        if (m_animationLogic)
            m_animationLogic->Tick(dt);
    }
    virtual bool CheckHP(int value) { return value >= m_HP; }

    // Plays path@name so that the animation's origin sits on the object's position.
    void PlayAnimaton(const std::string& path, const std::string& name, std::string nameFix, int type, bool flip)
    {
        m_path = path;
        m_nameFix = nameFix;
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
        engine::Vec2 unshifted = m_renderHolder->getPosition() + engine::Vec2(m_anchorOffset.x, -m_anchorOffset.y);
        m_anchorOffset = m_animationLogic->GetAnchorPoint();
        m_renderHolder->setPosition(unshifted + engine::Vec2(-m_anchorOffset.x, m_anchorOffset.y));
    }
    // Queues an animation to loop once the current one ends.
    void SetNextAnimation(const std::string& name)
    {
        m_nextAnimation = name;
        if (m_animationLogic)
            m_animationLogic->SetCallBack(true);
    }
    // Called by the animation player at the end of the animation while its end callback is on.
    virtual void OnAnnimationEnd()
    {
        if (m_nextAnimation.empty())
            return;
        PlayAnimaton(GetPath(), m_nextAnimation, std::string(), ANIM_PLAY_LOOP, false);
        m_nextAnimation.clear();
        m_animationLogic->SetCallBack(false);
    }

    std::string GetPath() const { return m_path; }
    std::string GetNameFix() const { return m_nameFix; }
    const std::string& GetNextAnimation() const { return m_nextAnimation; }
    QVAnimationLogic* GetAnimationLogic() const { return m_animationLogic; }
    engine::Node* GetRenderHolder() const { return m_renderHolder; }
    void SetCollideInfo(engine::Rect rect) { m_collideRect = rect; }
    const engine::Rect& GetCollideRect() const { return m_collideRect; }
    bool NeedClean() const { return m_cleanUp; }
    void SetCleanUp(bool cleanUp) { m_cleanUp = cleanUp; }
    int GetHP() const { return m_HP; }
    void SetHP(int hp) { m_HP = hp; }

private:
    engine::Node* m_renderHolder = nullptr;
    QVAnimationLogic* m_animationLogic = nullptr;
    engine::Vec2 m_anchorOffset;
    std::string m_nextAnimation;
    bool m_cleanUp = false;
    int m_HP = 100;
    std::string m_path;
    std::string m_nameFix;
    engine::Rect m_collideRect;
};
