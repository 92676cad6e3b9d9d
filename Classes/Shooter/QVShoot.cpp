/*
 * Fires a bullet pattern over time by counting a timer down in step and calling the logic's Fire
 * for each shot that is due. initWithDuration stores the pattern and loads the counters,
 * startWithTarget takes the base direction and speed from the shooter, and step then runs once a
 * frame. m_shotsLeft counts within a volley and m_groupsLeft counts volleys; when a volley ends,
 * the speed returns to its base and the direction is worked out anew.
 */
#include "Shooter/QVShoot.h"

#include "Action/MakeAction.h"
#include "Common/Degrees.h"
#include "ObjectEx/QVObject.h"
#include "Shooter/QVShooter.h"
#include "Shooter/QVShooterLogic.h"

#include "engine/base/Log.h"

#include <algorithm>

namespace {

// Pattern directions above this aim at the player.
constexpr float kAimed = 640.f;

} // namespace

QVShoot* QVShoot::create(QVShooterLogic* logic, int group, float groupWaitTime, float groupDegreeDelta, int num,
                         float waitTime, float degreeDelta, float speedDelta, float delay)
{
    return MakeAction<QVShoot>(logic, group, groupWaitTime, groupDegreeDelta, num, waitTime, degreeDelta, speedDelta,
                               delay);
}

bool QVShoot::initWithDuration(QVShooterLogic* logic, int group, float groupWaitTime, float groupDegreeDelta,
                               int num, float waitTime, float degreeDelta, float speedDelta, float delay)
{
    m_logic = logic;
    m_group = group;
    m_groupsLeft = group;
    m_groupWaitTime = groupWaitTime;
    m_groupDegreeDelta = groupDegreeDelta;
    m_num = num;
    m_waitTime = waitTime;
    m_degreeDelta = degreeDelta;
    m_speedDelta = speedDelta;
    m_delay = delay;
    // The timer, the volleys left and the done flag are set only here; startWithTarget does not
    // reset them.
    m_timer = delay;
    m_done = false;
    return true;
}

QVShoot* QVShoot::clone() const
{
    // Copies the arguments as made, not the running counters, so the copy begins with the full
    // delay and all volleys.
    return create(m_logic, m_group, m_groupWaitTime, m_groupDegreeDelta, m_num, m_waitTime, m_degreeDelta,
                  m_speedDelta, m_delay);
}

QVShoot* QVShoot::reverse() const
{
    return clone();
}

float QVShoot::calcDegree() const
{
    auto* owner = dynamic_cast<QVObject*>(_target);
    if (!owner || owner->IsPlayer() || !m_logic->GetShooter() || !(m_logic->GetShooter()->GetDegree() > kAimed))
        return 0.f;
    // The part of the pattern direction above 640 is an offset from the player's direction. With
    // 650 and the player at 90 this gives -550, and volleyStartDegree reduces 650 + 360 - 550 =
    // 460, one full turn past 100.
    return m_logic->CalcDegree() - kAimed;
}

float QVShoot::volleyStartDegree() const
{
    return ReduceDegree(m_baseDegree + 360.f + calcDegree());
}

bool QVShoot::stalls() const
{
    return !(m_waitTime > 0.f) && !(m_groupWaitTime > 0.f);
}

void QVShoot::startWithTarget(engine::Node* target)
{
    // Runs first because calcDegree reads _target; m_baseDegree must likewise be set before
    // volleyStartDegree uses it.
    Action::startWithTarget(target);
    const QVShooter* shooter = m_logic ? m_logic->GetShooter() : nullptr;
    m_baseDegree = shooter ? shooter->GetDegree() : 0.f;
    m_degree = volleyStartDegree();
    m_baseSpeed = m_speed = shooter ? shooter->GetSpeed() : 0.f;
    m_shotsLeft = m_num;
    m_reAim = false;
}

void QVShoot::step(float dt)
{
    if (!_target || !m_logic)
        return;
    m_timer -= std::min(dt, kMaxStep);
    // Only a pattern made with no volleys and no shots ends here unfired; with shots, a group of 0
    // still fires one volley.
    if (m_groupsLeft == 0 && m_shotsLeft == 0)
        m_done = true;

    QVShooter* shooter = m_logic->GetShooter();
    auto* owner = dynamic_cast<QVObject*>(_target);
    // An owner on the player's side, or a pattern that is not aimed, gives its directions counter-clockwise.
    bool flip = (owner && owner->IsPlayer()) || !(m_baseDegree >= kAimed);
    bool stall = stalls();
    // A pattern whose timer cannot advance would fire without end: one volley a step, and never more shots than
    // any other step, however large the volley.
    int limit = stall ? std::clamp(m_num, 1, kMaxShotsPerStep) : kMaxShotsPerStep;
    int shots = 0;
    while (!m_done && m_timer <= 0.f) {
        // On return the timer is still 0 or less, so the remaining shots fall due in the next
        // step.
        if (shots >= limit) {
            if (shooter && !shooter->IsStallReported()) {
                shooter->SetStallReported();
                if (stall)
                    engine::log("shooter file %s: a pattern waits 0 or less between shots and between volleys; "
                                "it fires one volley a frame, at most %d shots", shooter->GetFileName().c_str(),
                                kMaxShotsPerStep);
                else
                    engine::log("shooter file %s: a pattern has more than %d shots due in one frame; the rest wait "
                                "for the next frame", shooter->GetFileName().c_str(), kMaxShotsPerStep);
            }
            return;
        }
        // Aiming waits until the new volley's first shot is due, so it uses the player's position
        // at that moment.
        if (m_reAim) {
            m_degree = volleyStartDegree();
            m_reAim = false;
        }
        m_logic->Fire(flip ? ReduceDegree(360.f - m_degree) : m_degree, m_speed);
        // One sound a step, however many shots it fires.
        if (shots++ == 0)
            m_logic->PlayEffect();
        m_degree = ReduceDegree(m_degree + 360.f + m_degreeDelta);
        m_speed += m_speedDelta;
        // Adding to the timer keeps the overshoot: at -0.25 with a wait of 0.1, three shots fire
        // and 0.05 remains.
        m_timer += m_waitTime;
        // A num of 0 or less never ends its volley: shots go on at m_waitTime without a new aim.
        if (m_shotsLeft <= 0 || --m_shotsLeft > 0)
            continue;
        if (m_groupsLeft > 0)
            --m_groupsLeft;
        // A negative group never reaches 0, so its volleys repeat without end.
        if (m_groupsLeft == 0) {
            m_done = true;
            return;
        }
        // Comes on top of the m_waitTime added after the last shot: waits of 0.1 and 1 leave 1.1 s
        // between volleys.
        m_timer += m_groupWaitTime;
        m_speed = m_baseSpeed;
        m_shotsLeft = m_num;
        m_reAim = true;
    }
}
