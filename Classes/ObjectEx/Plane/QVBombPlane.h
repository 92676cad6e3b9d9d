// QVBombPlane: one of the eight support bombers of the bomb button. It fires its pattern for a time set by the
// bomb part's level (counted while the player fires), then flies off toward a random enemy and is recycled; on
// every tick it rams enemy planes and enemy bullets and is spent on its first hit.
#pragma once

#include "ObjectEx/Plane/QVPlane.h"

#include "engine/actions/MoveActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Ref.h"

class QVBombPlane : public QVPlane {
public:
    ENGINE_CREATE_FUNC(QVBombPlane)
    static constexpr float kLeaveDistance = 1000.f;
    static constexpr const char* kShooterGroup = "baoxian";

    void Init(int id) override;
    void Tick(float dt) override;
    void Destroy() override { QVPlane::Destroy(); }

    void setBombStatus(bool leaving) { m_leaving = leaving; }
    bool IsLeaving() const { return m_leaving; }
    float GetFlightTime() const { return m_flightTime; }
    // The heading in degrees (clockwise, 0 along +x) toward target, or the slot's own when there is none.
    float LeaveDegree(const QVObject* target) const;

    QVBombPlane();

private:
    void Leave();

    bool m_leaving = false;
    float m_flightTime = 0.f;
    // The flight off screen and the sequence that ends it with the bomber's recycling, made with the bomber and
    // run again by each of its uses.
    engine::RefPtr<engine::MoveBy> m_leaveFlight;
    engine::RefPtr<engine::Sequence> m_leave;
};
