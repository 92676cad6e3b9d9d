// The bullet kinds the object manager builds by type code: common bullets fly straight at a constant speed, speed
// bullets change speed between two limits, homing bullets steer toward a target, bombs stay where they are put;
// the parent kind exists for completeness and is built by nothing.
#pragma once

#include "ObjectEx/Weapon/QVMoveTrack.h"
#include "ObjectEx/Weapon/QVWeapon.h"

// A bullet fired again from its pool flies by the motion it flew by last time, set up anew, so steady firing
// allocates no action; a motion still held elsewhere is left alone and a new one made.
class QVCommonWeapon : public QVWeapon {
public:
    ENGINE_CREATE_FUNC(QVCommonWeapon)
    using QVObject::InitAction;
    void InitAction() override;
    QVMoveBy* GetFlightAction() const { return m_flight.get(); }

private:
    engine::RefPtr<QVMoveBy> m_flight = SpareAction<QVMoveBy>();
};

class QVSpeedWeapon : public QVWeapon {
public:
    ENGINE_CREATE_FUNC(QVSpeedWeapon)
    using QVObject::InitAction;
    void InitAction() override;
    // Also takes the speed limits, the acceleration and its bounce from the logic's pattern.
    void SetShooterLogic(QVShooterLogic* logic) override;
    QVMoveBy* GetFlightAction() const { return m_flight.get(); }

private:
    engine::RefPtr<QVMoveBy> m_flight = SpareAction<QVMoveBy>();
};

class QVTrackWeapon : public QVWeapon {
public:
    ENGINE_CREATE_FUNC(QVTrackWeapon)
    using QVObject::InitAction;
    void InitAction() override;
    // Also takes the turn limit from the logic's pattern.
    void SetShooterLogic(QVShooterLogic* logic) override;
    QVMoveTrack* GetTrackAction() const { return m_trackAction.get(); }

private:
    engine::RefPtr<QVMoveTrack> m_trackAction = SpareAction<QVMoveTrack>();
};

class QVBombWeapon : public QVWeapon {
public:
    ENGINE_CREATE_FUNC(QVBombWeapon)
};

class QVParentWeapon : public QVWeapon {
public:
    ENGINE_CREATE_FUNC(QVParentWeapon)
};
