// The endless motion actions that bullets and drop items move by: QVMoveBy flies at a speed that may accelerate
// between two limits in a direction that may turn at a constant rate; QVMoveByRect also turns back at the edges of
// a rectangle. Angles are degrees, 0 along +x and growing clockwise on screen; speeds are points per second. They
// never report themselves done: they run until the node's actions are stopped.
#pragma once

#include "Action/MakeAction.h"

#include "engine/actions/Action.h"

class QVMoveBy : public engine::Action {
public:
    static QVMoveBy* create(float speed, float upper, float lower, float degree, float deltaSpeed, float deltaDegree,
                            bool stopAtUpper, bool bounce);
    // Stores the values (there is no duration); always true.
    bool initWithDuration(float speed, float upper, float lower, float degree, float deltaSpeed, float deltaDegree,
                          bool stopAtUpper, bool bounce);

    // A new action from the values reached so far, not the initial ones.
    QVMoveBy* clone() const override;
    // The same as clone: nothing is reversed.
    QVMoveBy* reverse() const override;
    bool isDone() const override { return false; }
    void step(float dt) override;

    float GetSpeed() const { return m_speed; }
    float GetDegree() const { return m_degree; }
    float GetDeltaSpeed() const { return m_deltaSpeed; }

protected:
    // cos and sin of the degree they were last taken for: straight flights take them once, not every frame.
    float m_trigDegree = 0.f;
    float m_cos = 1.f;
    float m_sin = 0.f;
    float m_speed = 0.f;
    float m_upper = 0.f;
    float m_lower = 0.f;
    float m_degree = 0.f;
    float m_deltaSpeed = 0.f;
    float m_deltaDegree = 0.f;
    float m_stopAtUpper = 0.f;
    float m_bounce = 0.f;
};

class QVMoveByRect : public QVMoveBy {
public:
    static QVMoveByRect* create(float speed, float upper, float lower, float degree, float deltaSpeed,
                                float deltaDegree, bool stopAtUpper, bool bounce, int x, int y, int width, int height);
    bool initWithDuration(float speed, float upper, float lower, float degree, float deltaSpeed, float deltaDegree,
                          bool stopAtUpper, bool bounce, int x, int y, int width, int height);

    QVMoveByRect* clone() const override;
    QVMoveByRect* reverse() const override;
    // The node is not pushed back inside: past an edge it only turns, and comes back on its own.
    void step(float dt) override;

private:
    int m_x = 0;
    int m_y = 0;
    int m_width = 0;
    int m_height = 0;
};
