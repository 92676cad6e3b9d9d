// QVDropItem: a pick-up left by destroyed enemies (and by enemy bullets under the player's protection). It waits,
// drifts inside a rectangle bouncing off its edges, and once its magnet is on and its wait is over flies to the
// player plane in a time fixed when the flight starts; the tick after it arrives, the player picks it up.
#pragma once

#include "ObjectEx/QVObject.h"
#include "ObjectEx/Weapon/QVMoveBy.h"

#include <array>

// Drop item ids.
enum DropItemId {
    DROP_ITEM_POWER = 1,
    DROP_ITEM_BIG_POWER = 2,
    DROP_ITEM_SHIELD = 3,
    DROP_ITEM_LIFE = 4,
    DROP_ITEM_BOMB = 5,
    DROP_ITEM_CRYSTAL_1 = 6,
    DROP_ITEM_CRYSTAL_2 = 7,
    DROP_ITEM_CRYSTAL_3 = 8,
    DROP_ITEM_DIAMOND = 12,
};

// The animation file of each drop item id.
inline constexpr int kItemNameCount = 13;
extern const char* const itemName[kItemNameCount];

class QVDropItem : public QVObject {
public:
    ENGINE_CREATE_FUNC(QVDropItem)

    static constexpr float kDefaultRange = 100.f;
    static constexpr float kDefaultMoveSpeed = 1000.f;

    // An id past the name table plays the animation of id 0, with a log line.
    void Init(int id) override;
    void Tick(float dt) override;
    void Destroy() override;

    // Stores the delay and the drift values; the drift starts in a later tick once the delay is below 0.
    void InitAction(float delay, float speed, float upper, float lower, float degree, float deltaSpeed,
                    float deltaDegree, bool stopAtUpper, bool bounce, int x, int y, int width, int height);
    using QVObject::InitAction;

    void SetTarget(bool on) { m_magnetOn = on; }
    void SetTargetRange(float range) { m_range = range; }
    void SetTargetMoveSpeed(float speed) { m_moveSpeed = speed; }
    void SetTargetDelayTime(float seconds) { m_magnetWait = seconds; }

    bool IsDrifting() const { return m_drifting; }
    bool IsTargetOn() const { return m_magnetOn; }
    bool HasArrived() const { return m_arrived; }
    float GetFlightTime() const { return m_flightTime; }
    float GetTargetRange() const { return m_range; }
    float GetTargetMoveSpeed() const { return m_moveSpeed; }
    float GetTargetDelayTime() const { return m_magnetWait; }
    float GetDriftDelay() const { return m_delay; }
    float GetDriftSpeed() const { return m_speed; }
    float GetDriftDegree() const { return m_degree; }
    // The bounce rectangle as given: x, y, width, height.
    std::array<int, 4> GetDriftRect() const { return {m_rectX, m_rectY, m_rectWidth, m_rectHeight}; }
    QVMoveByRect* GetDriftAction() const { return m_drift.get(); }

private:
    bool m_drifting = false;
    float m_delay = 0.f;
    float m_speed = 0.f;
    float m_upper = 0.f;
    float m_lower = 0.f;
    float m_degree = 0.f;
    float m_deltaSpeed = 0.f;
    float m_deltaDegree = 0.f;
    bool m_stopAtUpper = false;
    bool m_bounce = false;
    int m_rectX = 0;
    int m_rectY = 0;
    int m_rectWidth = 0;
    int m_rectHeight = 0;
    engine::RefPtr<QVMoveByRect> m_drift = SpareAction<QVMoveByRect>();
    bool m_magnetOn = false;
    float m_range = kDefaultRange;
    float m_moveSpeed = kDefaultMoveSpeed;
    float m_flightTime = 0.f;
    float m_flightElapsed = 0.f;
    float m_magnetWait = 0.f;
    bool m_arrived = false;
};
