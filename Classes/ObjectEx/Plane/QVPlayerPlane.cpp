/*
 * Carries the player's plane through a battle life. Init sets up position, user row, shooters and
 * shield; RunIntoScreen locks the controls, and Tick hands them back when the fire wait ends.
 * Resource id and weapon level together pick a row of the user table, so a change of level has to
 * be followed by a restart of the shooters, as PowerUp and SetCrazyState do. Tick also records the
 * plane's steps for the wings and counts down the other timers.
 */
#include "ObjectEx/Plane/QVPlayerPlane.h"

#include "Animation/QVAnimationLogic.h"
#include "Common/GameTables.h"
#include "Common/Utils.h"
#include "DB/DBManager.h"
#include "ObjectEx/Plane/QVBombPlane.h"
#include "ObjectEx/Plane/QVWingPlane.h"
#include "ObjectEx/QVObjectManager.h"
#include "Particle/QVEffectManager.h"
#include "Shooter/QVShooterManager.h"
#include "Sound/QVSoundSystem.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr int kPlaneKinds = 5;

struct BomberSlot {
    int resId;
    // ox is measured from the middle of the design width and oy from height 300, so the slot {5,
    // 170, -120, -100} ends 170 right of the middle at y = 180.
    float ox, oy, startY;
};
// The formation: the first row climbs from y = -100, the second from y = -220, each to 300 + its offset.
constexpr BomberSlot kBomberSlots[QVPlayerPlane::kBomberCount] = {
    {0, 0.f, 0.f, -100.f},      {1, -85.f, -60.f, -100.f}, {2, 85.f, -60.f, -100.f}, {3, -170.f, -120.f, -100.f},
    {5, 170.f, -120.f, -100.f}, {4, 0.f, -120.f, -220.f},  {6, -85.f, -180.f, -220.f}, {7, 85.f, -180.f, -220.f},
};

void playOn(engine::Node* parent, const char* key)
{
    EffectManager()->CreateEffect(parent, key, 0.f, 0.f, 7, false, true);
}

} // namespace

int QVPlayerPlane::BomberResId(int slot)
{
    return kBomberSlots[slot].resId;
}

const CDataBase* QVPlayerPlane::UserTable() { return RequireDataBase(DBC_USER, __FILE__, __func__, "s_pUserDBC"); }

// The base Init comes first because the user row and the shooter group are found by resource id.
// Display planes get shooters too, but no shield.
void QVPlayerPlane::Init(int planeId)
{
    QVPlane::Init(planeId);
    InitData();
    if (planeId >= 0 && planeId < kPlaneKinds)
        PlayAnimaton(planeArmatureNames[planeId], animNameNormal, std::string(), ANIM_PLAY_LOOP, false);
    else
        engine::log("player plane %d: no such plane, it has no animation", planeId);
    initShooter();
    if (!IsUIObject())
        CreatProtectEffect();
}

void QVPlayerPlane::initShooter()
{
    // Group names count from 1, so resource id 0 asks for "user1". When no group comes back, the
    // shooters stay as they were.
    if (QVShooterGroup* group = ShooterManager()->GetShooterByName("user" + std::to_string(GetResID() + 1)))
        InitShooters(group);
}

void QVPlayerPlane::InitData()
{
    setPosition(Utils()->GetFixedX(240.f), 200.f);
    // The next recorded step is thus measured from here and not from where the plane last stood.
    m_lastPosition = getPosition();
    m_recordedFrames = 0;
    m_historyIndex = 0;
    for (int i = 0; i < kHistoryFrames; ++i)
        m_historyX[i] = m_historyY[i] = 0.f;
    m_shooterIndices.clear();
    SetAttack(DBManager()->GetPlaneAttack());
    SetHP(100);
    SetMaxHP(100);
    m_firing = true;
    // A call-in still running when the last battle was left must not block the bomb button of the next one.
    m_bombing = false;
    m_bombingTime = 0.f;
    // Nor may a shield still running then protect the plane, taken again from its pool, in the next battle.
    m_protectTime = 0.f;
    // Rows are laid out as resource id * 5 + level, so plane 2 at level 3 reads row 13. Without a
    // row the collision rectangle keeps its former value and the shooter list stays empty.
    if (const _DBC_USER* row = FindRow<_DBC_USER>(UserTable(), calcUserDataID())) {
        SetCollideInfo(engine::Rect(float(row->nCollideX.Int()), float(row->nCollideY.Int()),
                                    float(row->nCollideWidth.Int()), float(row->nCollideHeight.Int())));
        ReadShooterIndices(*row, m_shooterIndices);
    }
}

void QVPlayerPlane::ReadShooterIndices(const _DBC_USER& row, std::vector<int>& indices)
{
    indices.clear();
    const std::string_view text = UserTable()->GetString(row.szShooterIndices);
    // The list is enclosed in one leading and one trailing character; its empty pieces are skipped. It is read in
    // place, since a power-up reads it in a battle frame.
    if (text.size() < 2)
        return;
    // The two outer characters are dropped unchecked: "[0,2,5]" gives 0, 2 and 5, while a bare
    // "0,2,5" would give just 2.
    ForEachPiece(text.substr(1, text.size() - 2), ',',
                 [&indices](std::string_view piece) { indices.push_back(PieceToInt(piece)); });
}

std::vector<int> QVPlayerPlane::ShooterIndicesAt(int level) const
{
    std::vector<int> indices;
    // The level is not checked here: level 5 of plane 0 would read row 5, which is level 0 of
    // plane 1.
    if (const _DBC_USER* row = FindRow<_DBC_USER>(UserTable(), GetResID() * kLevels + level))
        ReadShooterIndices(*row, indices);
    return indices;
}

void QVPlayerPlane::InitShootLogic()
{
    // Nothing may fire during the entry run, even if a power-up calls this. Tick clears the flag
    // and calls again when the wait is over.
    if (m_fireWaitPending)
        return;
    if (!m_fireSoundOn) {
        m_fireSoundHandle = SoundSystem()->playEffect(CSoundSystem::kFiringLoopId);
        m_fireSoundOn = true;
    }
    if (!m_firing || GetHP() <= 0)
        return;
    m_shooterIndices.clear();
    // The level may have changed since the last start, so the list is read afresh.
    // InitShootLogicByIndex stops the shooters of the old level before it starts the listed ones.
    if (const _DBC_USER* row = FindRow<_DBC_USER>(UserTable(), calcUserDataID()))
        ReadShooterIndices(*row, m_shooterIndices);
    InitShootLogicByIndex(m_shooterIndices);
    for (QVWingPlane* wing : m_wings) {
        wing->StopShootLogic();
        wing->InitShootLogic();
    }
}

void QVPlayerPlane::StopShootLogic()
{
    if (m_fireSoundOn) {
        if (m_fireSoundHandle != CSoundSystem::kNoEffect)
            SoundSystem()->stopEffect(m_fireSoundHandle);
        m_fireSoundOn = false;
    }
    QVPlane::StopShootLogic();
    for (QVWingPlane* wing : m_wings)
        wing->StopShootLogic();
}

void QVPlayerPlane::Hit(int damage)
{
    SetHP(GetHP() - damage);
    if (GetHP() < 1)
        SetDeadFlag(true);
}

void QVPlayerPlane::Move(engine::Vec2 delta)
{
    if (!m_controlsLocked)
        setPosition(getPosition() + delta);
}

void QVPlayerPlane::SetLevel(int level)
{
    m_level = level;
    DBManager()->SetPlaneLevel(level);
}

// Both values stop the shooters. Switching on just lifts the block, and a later InitShootLogic has
// to start them; while off, the crazy and bombing timers in Tick stand still as well.
void QVPlayerPlane::SetFireState(bool on)
{
    m_firing = on;
    StopShootLogic();
}

void QVPlayerPlane::Tick(float dt)
{
    QVPlane::Tick(dt);
    if (IsUIObject())
        return;
    if (QVObject* player = ObjectManager()->GetPlayer(); player && player->IsPause())
        return;
    if (m_firing) {
        if (m_crazyTime > 0.f) {
            m_crazyTime -= dt;
        } else if (m_level == kCrazyLevel) {
            // The level has to drop before SetCrazyState, which restarts the shooters from the row
            // of the current level. If the time runs out in one tick, say from 0.01 to -0.006, the
            // fall to level 3 comes in the next.
            SetLevel(3);
            SetCrazyState(false);
        }
        if (m_bombing) {
            m_bombingTime += dt;
            // The call-in ends a second after its bombers stop firing.
            if (m_bombingTime >= DBManager()->GetBombFiringTime() + 1.f)
                m_bombing = false;
        }
    }
    RecordMotion();
    MoveWings();
    UpdateInvincibility(dt);
    if (m_protectTime > 0.f) {
        m_protectTime -= dt;
        ObjectManager()->EnemyWeaponBecomeCrystal();
        if (m_protectTime <= 0.f)
            m_protectTime = 0.f;
    }
    if (m_fireWaitPending) {
        m_fireWait -= dt;
        if (m_fireWait <= 0.f) {
            m_controlsLocked = false;
            // Must be cleared before InitShootLogic, which returns at once while the flag is set.
            m_fireWaitPending = false;
            InitShootLogic();
            CreatProtectEffect();
        }
    }
}

void QVPlayerPlane::RecordMotion()
{
    if (m_recordedFrames < kHistoryFrames)
        ++m_recordedFrames;
    const engine::Vec2 position = getPosition();
    // Steps are stored, not positions, so a wing keeps its own offset from the plane when a step
    // is replayed on it.
    m_historyX[m_historyIndex] = position.x - m_lastPosition.x;
    m_historyY[m_historyIndex] = position.y - m_lastPosition.y;
    m_lastPosition = position;
    m_historyIndex = (m_historyIndex + 1) % kHistoryFrames;
}

void QVPlayerPlane::MoveWings()
{
    for (std::size_t i = 0; i < m_wings.size() && i < std::size_t(kMaxFollowingWings); ++i) {
        const int delay = kWingFollowDelay[i];
        if (delay >= m_recordedFrames)
            continue;
        // m_historyIndex already points one past the newest step, so a delay of 3 replays the step
        // from two ticks earlier: after slot 4 is written the index is 5, and (5 + 10 - 3) % 10 is
        // 2. A delay of 10 or more would never pass the check above.
        const int slot = (m_historyIndex + kHistoryFrames - delay) % kHistoryFrames;
        m_wings[i]->setPosition(m_wings[i]->getPosition() + engine::Vec2(m_historyX[slot], m_historyY[slot]));
    }
}

void QVPlayerPlane::UpdateInvincibility(float dt)
{
    if (m_invincibleTime <= 0.f) {
        setOpacity(255);
        return;
    }
    m_invincibleTime -= dt;
    if (m_invincibleTime < 0.f)
        m_invincibleTime = 0.f;
    // A blink of half a second between fully transparent and half opaque.
    const int phase = int(m_invincibleTime * 20.f) % 10;
    // With 3 s left the phase is 0 and the opacity 127; at 2.75 s the phase is 5 and the opacity
    // 0. Full opacity returns in the tick after the time has reached 0.
    setOpacity(static_cast<unsigned char>(float(std::abs(5 - phase)) / 10.f * 255.f));
}

// Callers set the level first, as the shooters restart here from its row. The transform animation
// runs forwards or backwards, and when it ends OnAnnimationEnd switches to the one named by
// SetNextAnimation.
void QVPlayerPlane::SetCrazyState(bool on)
{
    SetWeaponSpecialEffect();
    InitShootLogic();
    m_crazy = on;
    if (on) {
        PlayAnimaton(GetPath(), animNameTransform, std::string(), ANIM_PLAY_LOOP, false);
        SetNextAnimation(animNameCrazy);
        playOn(this, "p0/transform.p");
        SoundSystem()->playEffect(38);
    } else {
        PlayAnimaton(GetPath(), animNameTransform, std::string(), ANIM_PLAY_LOOP_REVERSE, false);
        SetNextAnimation(animNameNormal);
    }
}

void QVPlayerPlane::EnterCrazy()
{
    SetLevel(kCrazyLevel);
    m_crazyTime = float(DBManager()->GetCrazyTime());
    SetCrazyState(true);
    PlayBattleEffect("p0/powermax.p", Utils()->GetFixedX(240.f), Utils()->GetFixedY(400.f));
    SoundSystem()->playEffect(lrand48() % 2 == 0 ? 20 : 21);
}

// From level 1 a small item leads to 2 and a big one to 3. Level 3 turns crazy with either size,
// and an item taken while crazy resets the time to its full length without adding what was left.
void QVPlayerPlane::PowerUp(bool big)
{
    if (m_level >= kCrazyLevel) {
        m_crazyTime = float(DBManager()->GetCrazyTime());
        return;
    }
    if (m_level == 3) {
        EnterCrazy();
        if (big)
            SoundSystem()->playEffect(30);
        return;
    }
    SetLevel(big ? 3 : m_level + 1);
    SetWeaponSpecialEffect();
    InitShootLogic();
    if (!big) {
        PlayBattleEffect("p0/powerup.p", getPositionX(), getPositionY());
        SoundSystem()->playEffect(30);
    }
}

void QVPlayerPlane::PickItem(QVObject* item)
{
    if (item == nullptr || GetHP() <= 0 || !isVisible())
        return;
    const int id = item->GetResID();
    switch (id) {
    case 1:
    case 2:
        PowerUp(id == 2);
        break;
    case 3:
        PlayBattleEffect("p0/shieldup.p", getPositionX(), getPositionY());
        SoundSystem()->playEffect(35);
        // The count goes up first, since CreatProtectEffect shows a shield only for a count of at
        // least 1.
        DBManager()->AddMissionShield(1);
        CreatProtectEffect();
        break;
    case 4:
        PlayBattleEffect("p0/lifeup.p", getPositionX(), getPositionY());
        SoundSystem()->playEffect(22);
        DBManager()->AddMissionLife(1);
        break;
    case 5:
        PlayBattleEffect("p0/bombup.p", getPositionX(), getPositionY());
        SoundSystem()->playEffect(4);
        DBManager()->AddMissionBomb(1);
        break;
    case 6:
    case 7:
    case 8:
        // Ids 6, 7 and 8 are worth 1, 2 and 3 crystals.
        DBManager()->AddDiamondByCrystal(id - 5);
        break;
    case 12:
        DBManager()->AddDiamondByCrystal(10);
        break;
    default:
        break;
    }
    playOn(this, id >= 6 && id <= 12 ? "p0/getcrystal.p" : "p0/goods.p");
}

void QVPlayerPlane::RunIntoScreen()
{
    SoundSystem()->playEffect(18);
    m_controlsLocked = true;
    m_fireWaitPending = true;
    ShowPlane(true);
    SetHP(100);
    SetLevel(DBManager()->GetPlaneWeaponLevel());
    SetWeaponSpecialEffect();
    PlayAnimaton(GetPath(), animNameNormal, std::string(), ANIM_PLAY_LOOP, false);
    SetNextAnimation(animNameNone);
    m_crazy = false;
    m_crazyTime = 0.f;
    // From -100 the climb of 300 ends at y = 200, the height InitData uses.
    setPosition(Utils()->GetFixedX(240.f), -100.f);
    runAction(engine::Sequence::create(engine::DelayTime::create(1.f),
                                       engine::MoveBy::create(2.f, engine::Vec2(0.f, 300.f))));
    // The plane arrives after 3 s and starts firing a second later.
    m_fireWait = 4.f;
    // Firing starts after 4 s, so about 3 s of invincibility are left by then.
    m_invincibleTime = 7.f;
}

void QVPlayerPlane::ShowPlane(bool show)
{
    setVisible(show);
    if (!show)
        StopShootLogic();
    for (QVWingPlane* wing : m_wings)
        wing->setVisible(show);
}

void QVPlayerPlane::FighterWin()
{
    StopShootLogic();
    // The lock outlasts the flight: it is lifted by Destroy or at the end of the next entry run.
    m_controlsLocked = true;
    const engine::Vec2 target(getPositionX(), Utils()->GetDesignHeight() + 500.f);
    runAction(engine::Sequence::create(engine::MoveTo::create(1.5f, target),
                                       engine::CallFunc::create([this] { FighterWinCallback(); })));
}

void QVPlayerPlane::FighterWinCallback()
{
    ShowPlane(false);
    m_controlsLocked = true;
}

void QVPlayerPlane::ActiveBombPlane()
{
    if (m_bombing)
        return;
    m_bombing = true;
    m_bombingTime = 0.f;
    m_invincibleTime = 3.f;
    SoundSystem()->playEffect(8);
    for (const BomberSlot& slot : kBomberSlots) {
        auto* bomber = dynamic_cast<QVBombPlane*>(
            ObjectManager()->CreateObject(slot.resId, getParent(), OBJECT_BOMB_PLANE, true));
        if (bomber == nullptr)
            continue;
        bomber->setPosition(Utils()->GetDesignWidth() / 2.f + slot.ox, slot.startY);
        bomber->SetIsPlayer(true);
        bomber->Init(slot.resId);
        // Slot 0 climbs 0 + 300 + 100 = 400 units in 1.33 s, slot 6 climbs -180 + 300 + 220 = 340
        // in 1.13 s. The duration grows with the climb, so the bombers share an average speed of
        // 300 units a second.
        const float climb = slot.oy + 300.f - slot.startY;
        bomber->runAction(engine::EaseAction<engine::EaseCurve::QuadraticIn>::create(
            engine::MoveBy::create(climb / 300.f, engine::Vec2(0.f, climb))));
        bomber->InitShootLogic();
        bomber->setBombStatus(false);
    }
}

void QVPlayerPlane::CreatProtectEffect()
{
    // The effect follows the mission shield count, so this can be called after any change of it: a
    // count below 1 removes the effect, and one already shown is kept instead of doubled.
    if (DBManager()->GetMissionShield() < 1) {
        ClearUpProtectEffect();
        return;
    }
    if (m_shieldEffect == nullptr) {
        const engine::Size& size = getContentSize();
        m_shieldEffect =
            EffectManager()->CreateEffect(this, "p0/shield.p", size.width / 2.f, size.height / 2.f, 7, true, true);
    }
}

void QVPlayerPlane::ClearUpProtectEffect()
{
    if (m_shieldEffect == nullptr)
        return;
    EffectManager()->DeleteEffect(m_shieldEffect);
    m_shieldEffect = nullptr;
}

void QVPlayerPlane::ShowProtectEffect()
{
    const engine::Size& size = getContentSize();
    EffectManager()->CreateEffect(this, "p0/useshield.p", size.width / 2.f, size.height / 2.f, 7, false, true);
}

void QVPlayerPlane::RefreshProtectWithReLife()
{
    DBManager()->AddMissionShield(DBManager()->GetProtectNum());
    CreatProtectEffect();
}

void QVPlayerPlane::AddWingPlane(QVWingPlane* wing)
{
    // The list holds plain pointers, and the place in it picks the follow delay. A wing added
    // twice would be moved twice in a tick.
    if (wing)
        m_wings.push_back(wing);
}

void QVPlayerPlane::Destroy()
{
    QVPlane::Destroy();
    // The wings are forgotten here, not destroyed; the next battle has to add its own.
    m_wings.clear();
    m_shooterIndices.clear();
    // The shield instance is cleaned with the battle's effects; only the handle is dropped here.
    m_shieldEffect = nullptr;
    m_controlsLocked = false;
}
