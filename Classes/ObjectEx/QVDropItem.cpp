/*
 * Brings a pick-up from its drop point to the player's plane and hands it over through PickItem.
 * Tick counts down two separate waits, one for the drift and one for the magnet, and moves the
 * item itself once the magnet has it. Destroy puts the motion fields back to their defaults, so
 * that the object can be set up anew.
 */
#include "ObjectEx/QVDropItem.h"

#include "Action/Truncate.h"
#include "Common/GameTables.h"
#include "ObjectEx/Plane/QVPlayerPlane.h"
#include "ObjectEx/QVObjectManager.h"

#include "engine/base/Log.h"

#include <cmath>

const char* const itemName[kItemNameCount] = {
    "jinbi06", "huoli02", "huoli03", "zhuanhuan05", "jiaxie04", "baoxian01", "jinbi06",
    "jinbi07", "jinbi08", "jinbi09", "jinbi10",   "jinbi11",  "zuanshi",
};

void QVDropItem::Init(int id)
{
    // The real id is kept even when the animation falls back to item 0, and PickItem decides by
    // that id.
    QVObject::Init(id);
    int nameIndex = id;
    if (id < 0 || id >= kItemNameCount) {
        engine::log("QVDropItem: item id %d has no animation; it shows as item 0", id);
        nameIndex = 0;
    }
    PlayAnimaton(itemName[nameIndex], animNameDefault, std::string(), 2, false);
    SetCollideInfo(engine::Rect(-20, -20, 40, 40));
}

void QVDropItem::InitAction(float delay, float speed, float upper, float lower, float degree, float deltaSpeed,
                            float deltaDegree, bool stopAtUpper, bool bounce, int x, int y, int width, int height)
{
    m_delay = delay;
    m_speed = speed;
    m_upper = upper;
    m_lower = lower;
    m_degree = degree;
    m_deltaSpeed = deltaSpeed;
    m_deltaDegree = deltaDegree;
    m_stopAtUpper = stopAtUpper;
    m_bounce = bounce;
    m_rectX = x;
    m_rectY = y;
    m_rectWidth = width;
    m_rectHeight = height;
}

void QVDropItem::Tick(float dt)
{
    QVObject::Tick(dt);
    if (m_CleanUp)
        return;
    QVObject* player = ObjectManager()->GetPlayer();
    if (player && player->IsPause())
        return;
    m_delay -= dt;
    m_magnetWait -= dt;
    // A delay of 0 already falls below zero in the first running tick; the flag keeps the drift
    // from being started again.
    if (m_delay < 0.f && !m_drifting) {
        runAction(KeptAction(m_drift, m_speed, m_upper, m_lower, m_degree, m_deltaSpeed, m_deltaDegree, m_stopAtUpper,
                             m_bounce, m_rectX, m_rectY, m_rectWidth, m_rectHeight));
        m_drifting = true;
    }
    auto* plane = dynamic_cast<QVPlayerPlane*>(player);
    if (!plane || !plane->IsAlive())
        return;
    if (m_arrived) {
        plane->PickItem(this);
        m_CleanUp = true;
        return;
    }
    const int dx = TruncateToInt(double(plane->getPositionX() - getPositionX()));
    const int dy = TruncateToInt(double(plane->getPositionY() - getPositionY()));
    const double distanceSquared = double(dx) * dx + double(dy) * dy;
    if (!m_magnetOn) {
        if (float(distanceSquared) < m_range * m_range)
            m_magnetOn = true;
        return;
    }
    if (m_magnetWait > 0.f)
        return;
    // At 1000 units a second a distance of 500 gives 0.5 s. Zero stands for a time not yet worked
    // out.
    if (m_flightTime == 0.f)
        m_flightTime = float(std::sqrt(distanceSquared) / double(m_moveSpeed));
    const float remaining = m_flightTime - m_flightElapsed;
    if (remaining <= 0.f) {
        setPosition(plane->getPosition());
        m_arrived = true;
        return;
    }
    // Moving by dt / remaining of the current gap closes it just as the time runs out, even if the
    // plane moves: with 0.5 s left and a gap of 100, a tick of 0.1 s covers 20.
    setPosition(getPositionX() + dt * float(dx) / remaining, getPositionY() + dt * float(dy) / remaining);
    m_flightElapsed += dt;
}

void QVDropItem::Destroy()
{
    QVObject::Destroy();
    m_magnetOn = false;
    m_range = kDefaultRange;
    m_moveSpeed = kDefaultMoveSpeed;
    m_flightTime = 0.f;
    m_flightElapsed = 0.f;
    m_magnetWait = 0.f;
    m_arrived = false;
    m_delay = 0.f;
    m_speed = m_upper = m_lower = m_degree = m_deltaSpeed = m_deltaDegree = 0.f;
    m_stopAtUpper = m_bounce = false;
    m_rectX = m_rectY = m_rectWidth = m_rectHeight = 0;
    m_drifting = false;
}
