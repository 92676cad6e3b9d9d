// QVShoot: the engine action that fires one pattern on its owner. From the pattern's delay on it fires at the
// pattern's interval, in volleys, turning the direction and changing the speed after each shot, optionally aimed at
// the player; it never finishes on its own unless its volleys run out.
#pragma once

#include "engine/actions/Action.h"

class QVShooterLogic;

class QVShoot : public engine::Action {
public:
    // Frames longer than this fire only the shots due within it.
    static constexpr float kMaxStep = 0.5f;
    // A step fires no more shots than this, whatever the pattern's intervals.
    static constexpr int kMaxShotsPerStep = 1000;

    static QVShoot* create(QVShooterLogic* logic, int group, float groupWaitTime, float groupDegreeDelta, int num,
                           float waitTime, float degreeDelta, float speedDelta, float delay);
    bool initWithDuration(QVShooterLogic* logic, int group, float groupWaitTime, float groupDegreeDelta, int num,
                          float waitTime, float degreeDelta, float speedDelta, float delay);

    QVShoot* clone() const override;
    QVShoot* reverse() const override;
    bool isDone() const override { return m_done; }
    void startWithTarget(engine::Node* target) override;
    void step(float dt) override;
    // The aim offset added to the pattern direction: the player's direction - 640 for an aimed pattern on an
    // enemy, otherwise 0.
    float calcDegree() const;

private:
    // The direction of a volley's first shot, in the pattern's sense.
    float volleyStartDegree() const;
    // True when the pattern's timer cannot advance (both waits 0 or less); such a step fires one volley at most,
    // and no more than the cap.
    bool stalls() const;

    QVShooterLogic* m_logic = nullptr;
    bool m_done = false;
    float m_timer = 0.f;
    float m_baseDegree = 0.f;
    float m_baseSpeed = 0.f;
    float m_speedDelta = 0.f;
    float m_degree = 0.f;
    float m_speed = 0.f;
    int m_num = 0;
    int m_shotsLeft = 0;
    float m_waitTime = 0.f;
    float m_degreeDelta = 0.f;
    int m_groupsLeft = 0;
    float m_groupWaitTime = 0.f;
    float m_groupDegreeDelta = 0.f;
    bool m_reAim = false;
    // The arguments as made, for clone and reverse.
    int m_group = 0;
    float m_delay = 0.f;
};
