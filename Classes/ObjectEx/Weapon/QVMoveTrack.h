// QVMoveTrack: the homing motion. It flies as QVMoveBy does and, on a bullet, steers toward a target object or a
// fixed point at a limited turn rate. A bullet that loses its target (the player stops firing, or the target
// dies) flies straight on and never picks another; one that starts without a target but with a point keeps
// trying to pick one every step.
#pragma once

#include "ObjectEx/Weapon/QVMoveBy.h"

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

class QVObject;

class QVMoveTrack : public QVMoveBy {
public:
    static QVMoveTrack* create(float speed, float upper, float lower, float degree, float deltaSpeed,
                               float deltaDegree, bool stopAtUpper, bool bounce, float spare, float turnLimit,
                               QVObject* target, int targetX, int targetY);
    bool initWithDuration(float speed, float upper, float lower, float degree, float deltaSpeed, float deltaDegree,
                          bool stopAtUpper, bool bounce, float spare, float turnLimit, QVObject* target, int targetX,
                          int targetY);

    // A copy keeps the target and the point; whether it may pick a target is decided anew when it starts.
    QVMoveTrack* clone() const override;
    QVMoveTrack* reverse() const override;
    void startWithTarget(engine::Node* target) override;
    void step(float dt) override;

    QVObject* GetTrackTarget() const { return m_trackTarget.get(); }
    bool MayAcquire() const { return m_mayAcquire; }

private:
    float m_spare = 0.f;
    float m_turnLimit = 0.f;
    // Retained: a pooled target freed at the end of a battle stays valid while a bullet still names it.
    engine::RefPtr<QVObject> m_trackTarget;
    int m_targetX = 0;
    int m_targetY = 0;
    bool m_mayAcquire = false;
    engine::Rect m_collideRect;
};
