// QVWingPlane: an escort beside the player plane. It neither moves nor fires by itself: the player plane replays
// its own movement on it with a delay and starts and stops its shooters together with its own.
#pragma once

#include "ObjectEx/Plane/QVPlane.h"

class QVWingPlane : public QVPlane {
public:
    ENGINE_CREATE_FUNC(QVWingPlane)

    QVWingPlane() { SetIsPlayer(true); }

    void Init(int id) override { QVObject::Init(id); }
    // Sets the wing up for player plane kind id on the given side: its animation (mirrored on the left), its
    // attack and its shooter group.
    void Init(int id, bool left);
    void Tick(float dt) override { QVPlane::Tick(dt); }
    void Destroy() override { QVPlane::Destroy(); }
    virtual void InitData() {}

    // "liao" + (id + 1), with the side for the first and the fifth kind.
    static std::string ShooterGroupName(int id, bool left);
};
