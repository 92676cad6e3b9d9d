/*
 * Carries out the script commands that act on a battle object or on the player plane. Each create
 * goes through MakeAction, which calls the class's initWithDuration to store the command's values.
 * While the action runs, QVObjectAction::update checks the target's type and passes the object to
 * Apply, which makes the actual call on it. UserBullet overrides update itself because it acts on
 * the player and not on its target. clone builds a new action from the stored values, so each
 * value that create takes has to be kept in a member.
 */
#include "Action/ObjectActions.h"

#include "Action/ActionManager.h"
#include "Action/MakeAction.h"
#include "Common/Utils.h"
#include "ObjectEx/Plane/QVPlayerPlane.h"
#include "ObjectEx/QVObject.h"
#include "ObjectEx/QVObjectManager.h"

#include <cstdlib>

void QVObjectAction::update(float progress)
{
    // The cast also gives null for a null target, so an action without a target does nothing.
    if (auto* object = dynamic_cast<QVObject*>(getTarget()))
        Apply(*object, progress);
}

CheckValue* CheckValue::create(int value) { return MakeAction<CheckValue>(value); }

bool CheckValue::initWithDuration(int value)
{
    if (!ActionInterval::initWithDuration(kWaitSeconds))
        return false;
    m_value = value;
    return true;
}

CheckValue* CheckValue::clone() const { return create(m_value); }

// Polls the HP test on every update. At full progress the wait has run out and there is nothing
// left to skip, so that update returns without testing.
void CheckValue::Apply(QVObject& object, float progress)
{
    if (progress >= 1.f || !object.CheckHP(m_value))
        return;
    // Stopping the sub-script may release this very action, so nothing of it is read afterwards.
    const float waitLeft = (1.f - progress) * kWaitSeconds;
    // The object is used again after the stop, so this reference keeps it alive until the function
    // returns.
    engine::RefPtr<QVObject> keep(&object);
    object.stopActionByTag(SCRIPT_TAG_AI);
    // At progress 0.25 the wait left is 0.75 * 9999 = 7499.25 s, and the main script moves on by
    // that much. If no timed action runs under the main tag, only the sub-script is stopped.
    if (auto* main = dynamic_cast<engine::ActionInterval*>(object.getActionByTag(SCRIPT_TAG_MAIN)))
        main->changeElapsed(waitLeft);
}

ChangeAnimation* ChangeAnimation::create(const std::string& name, int type)
{
    return MakeAction<ChangeAnimation>(name, type);
}

bool ChangeAnimation::initWithDuration(const std::string& name, int type)
{
    if (!ActionInterval::initWithDuration(0.f))
        return false;
    m_name = name;
    m_type = type;
    return true;
}

ChangeAnimation* ChangeAnimation::clone() const { return create(m_name, m_type); }

// The script gives only the name and type; the path and name fix come from the object itself, so
// one script can serve objects with different resources.
void ChangeAnimation::Apply(QVObject& object, float)
{
    object.PlayAnimaton(object.GetPath(), m_name, object.GetNameFix(), m_type, false);
}

NextAnimation* NextAnimation::create(const std::string& name) { return MakeAction<NextAnimation>(name); }

bool NextAnimation::initWithDuration(const std::string& name)
{
    if (!ActionInterval::initWithDuration(0.f))
        return false;
    m_name = name;
    return true;
}

NextAnimation* NextAnimation::clone() const { return create(m_name); }

void NextAnimation::Apply(QVObject& object, float) { object.SetNextAnimation(m_name); }

BossAI* BossAI::create(const std::string& eventID) { return MakeAction<BossAI>(eventID); }

bool BossAI::initWithDuration(const std::string& eventID)
{
    if (!ActionInterval::initWithDuration(0.f))
        return false;
    m_eventID = eventID;
    return true;
}

BossAI* BossAI::clone() const { return create(m_eventID); }

// The separate tag lets CheckValue stop the sub-script and still find the main script under its
// own tag.
void BossAI::Apply(QVObject& object, float) { object.InitAction(m_eventID, SCRIPT_TAG_AI); }

ChangeHit* ChangeHit::create(int a, int x, int y, int width, int height)
{
    return MakeAction<ChangeHit>(a, x, y, width, height);
}

bool ChangeHit::initWithDuration(int a, int x, int y, int width, int height)
{
    if (!ActionInterval::initWithDuration(0.f))
        return false;
    m_a = a;
    m_x = x;
    m_y = y;
    m_width = width;
    m_height = height;
    return true;
}

ChangeHit* ChangeHit::clone() const { return create(m_a, m_x, m_y, m_width, m_height); }

void ChangeHit::Apply(QVObject& object, float)
{
    object.SetCollideInfo(engine::Rect(float(m_x), float(m_y), float(m_width), float(m_height)));
}

AddEffect* AddEffect::create(const std::string& name, int a, int b, int c)
{
    return MakeAction<AddEffect>(name, a, b, c);
}

bool AddEffect::initWithDuration(const std::string& name, int a, int b, int c)
{
    if (!ActionInterval::initWithDuration(0.f))
        return false;
    m_name = name;
    m_a = a;
    m_b = b;
    m_c = c;
    return true;
}

AddEffect* AddEffect::clone() const { return create(m_name, m_a, m_b, m_c); }

AddFollowEffect* AddFollowEffect::create(const std::string& name, int a, int b)
{
    return MakeAction<AddFollowEffect>(name, a, b);
}

bool AddFollowEffect::initWithDuration(const std::string& name, int a, int b)
{
    if (!ActionInterval::initWithDuration(0.f))
        return false;
    m_name = name;
    m_a = a;
    m_b = b;
    return true;
}

AddFollowEffect* AddFollowEffect::clone() const { return create(m_name, m_a, m_b); }

FireEffect* FireEffect::create(const std::string& name, const std::vector<int>& values)
{
    return MakeAction<FireEffect>(name, values);
}

// The list is copied, so the caller's vector may go out of scope once create returns.
bool FireEffect::initWithDuration(const std::string& name, const std::vector<int>& values)
{
    if (!ActionInterval::initWithDuration(0.f))
        return false;
    m_name = name;
    m_values = values;
    return true;
}

FireEffect* FireEffect::clone() const { return create(m_name, m_values); }

// The flag is the reverse of the script's number: "userBullet 0" gives true and "userBullet 1"
// gives false.
UserBullet* UserBullet::create(bool on) { return MakeAction<UserBullet>(on); }

bool UserBullet::initWithDuration(bool on)
{
    if (!ActionInterval::initWithDuration(0.f))
        return false;
    m_on = on;
    return true;
}

UserBullet* UserBullet::clone() const { return create(m_on); }

void UserBullet::update(float)
{
    // The target is tested only for being there; its type does not matter, because the player is
    // fetched from the object manager.
    if (getTarget() == nullptr)
        return;
    // Null when there is no player or the object is of another type; the command then has no
    // effect.
    auto* player = dynamic_cast<QVPlayerPlane*>(ObjectManager()->GetPlayer());
    if (player == nullptr)
        return;
    player->SetFireState(m_on);
    // Switching on also sets up the shoot logic, while switching off changes only the fire state.
    if (m_on)
        player->InitShootLogic();
}

// As with UserBullet, zero means yes: "finish 0" gives true and "finish 1" gives false.
Finish* Finish::create(bool flag) { return MakeAction<Finish>(flag); }

bool Finish::initWithDuration(bool flag)
{
    if (!ActionInterval::initWithDuration(0.f))
        return false;
    m_flag = flag;
    return true;
}

Finish* Finish::clone() const { return create(m_flag); }

// With a false flag the command takes its place in the sequence but leaves the object alone. The
// object is only marked here, not removed.
void Finish::Apply(QVObject& object, float)
{
    if (m_flag)
        object.SetCleanUp(true);
}

ShootData* ShootData::create(const std::string& text) { return MakeAction<ShootData>(text); }

bool ShootData::initWithDuration(const std::string& text)
{
    if (!ActionInterval::initWithDuration(0.f))
        return false;
    m_text = text;
    // Read once: a kept script runs the command again in battle frames.
    m_indices.clear();
    bool first = true;
    // The text "0,2,5" gives the indices 2 and 5. A text with a single piece gives an empty list,
    // which Apply passes on as it is.
    ForEachPiece(m_text, ',', [this, &first](std::string_view piece) {
        if (!first)
            m_indices.push_back(PieceToInt(piece));
        first = false;
    });
    return true;
}

// The whole text is passed on, first piece included, because create splits it again and drops that
// piece itself.
ShootData* ShootData::clone() const { return create(m_text); }

void ShootData::Apply(QVObject& object, float) { object.InitShootLogicByIndex(m_indices); }

ShootAll* ShootAll::create() { return MakeAction<ShootAll>(); }

// Hides the base version that takes a duration, so MakeAction can call it without arguments.
bool ShootAll::initWithDuration() { return ActionInterval::initWithDuration(0.f); }

ShootAll* ShootAll::clone() const { return create(); }

// Takes no index list, unlike ShootData, which names the shooters to start.
void ShootAll::Apply(QVObject& object, float) { object.InitShootLogic(); }

StopAll* StopAll::create() { return MakeAction<StopAll>(); }

bool StopAll::initWithDuration() { return ActionInterval::initWithDuration(0.f); }

StopAll* StopAll::clone() const { return create(); }

void StopAll::Apply(QVObject& object, float) { object.StopShootLogic(); }

MoveShooter* MoveShooter::create(int index, float x, float y) { return MakeAction<MoveShooter>(index, x, y); }

bool MoveShooter::initWithDuration(int index, float x, float y)
{
    if (!ActionInterval::initWithDuration(0.f))
        return false;
    m_index = index;
    m_x = x;
    m_y = y;
    return true;
}

MoveShooter* MoveShooter::clone() const { return create(m_index, m_x, m_y); }

void MoveShooter::Apply(QVObject& object, float) { object.MoveShooter(m_index, m_x, m_y); }
