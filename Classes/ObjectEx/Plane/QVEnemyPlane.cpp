/*
 * Builds an enemy plane from its table rows, keeps its gauge in step with its hit points and pays
 * out its death. Init reads the rows for a new id, while a pooled plane of the same id takes the
 * short path through Relive. Hit only lowers the hit points and the gauge; effects, drops and
 * score wait for Destroy, which grants them when the dead flag is set. The row pointers may be
 * null, so the steps that read them check first.
 */
#include "ObjectEx/Plane/QVEnemyPlane.h"

#include "Animation/QVAnimationLogic.h"
#include "Common/Utils.h"
#include "DB/DBManager.h"
#include "Particle/QVEffectManager.h"
#include "Shooter/QVShooterManager.h"
#include "Sound/QVSoundSystem.h"

#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"

#include <string>
#include <string_view>

namespace {

constexpr const char* kHeavyDeath = "boom_m";
constexpr const char* kNoDeathEffect = "Null";
constexpr const char* kEnemyAnimationFile = "dijiall";
constexpr float kGaugeY = -60.f;

const CDataBase* planeTable() { return RequireDataBase(DBC_PLANE, __FILE__, __func__, "s_pPlaneDBC"); }

} // namespace

const CDataBase* QVEnemyPlane::EnemyTable() { return RequireDataBase(DBC_ENEMY, __FILE__, __func__, "s_pEnemyDBC"); }

void QVEnemyPlane::Init(int enemyId)
{
    if (GetResID() == enemyId) {
        Relive();
        return;
    }
    m_enemyRow = FindRow<_DBC_ENEMY>(EnemyTable(), enemyId);
    InitData();
    // InitData returns early for any kind but 0, so hit points and shooters are set here for those
    // rows too.
    if (m_enemyRow) {
        SetHP(m_enemyRow->nHP.Int());
        SetMaxHP(m_enemyRow->nHP.Int());
        InstallShooters();
    }
    PlayStartAnimation();
    QVPlane::Init(enemyId);
}

// Restores hit points, gauge and start animation only; the collide box, drops, score and shooters
// stay as the earlier Init left them.
void QVEnemyPlane::Relive()
{
    if (m_enemyRow) {
        SetHP(m_enemyRow->nHP.Int());
        SetMaxHP(m_enemyRow->nHP.Int());
    }
    if (m_gaugeBar)
        m_gaugeBar->setPercentage(100.f);
    PlayStartAnimation();
}

// Needs a non-null m_enemyRow, which both callers check.
void QVEnemyPlane::InstallShooters()
{
    const std::string group = EnemyTable()->GetString(m_enemyRow->szShooterGroup);
    if (group.empty())
        return;
    if (QVShooterGroup* shooters = ShooterManager()->GetShooterByName(group))
        InitShooters(shooters);
}

// A name such as "a,b" is split into two animations, "a" and "b", and pieces after the second are
// ignored. A name with fewer than two pieces is passed on whole.
void QVEnemyPlane::PlayStartAnimation()
{
    const std::string name = GetStartAnimationName();
    if (name.empty())
        return;
    std::string path = GetStartAnimationPath();
    std::string_view pieces[2];
    int found = 0;
    ForEachPiece(name, ',', [&](std::string_view piece) {
        if (found < 2)
            pieces[found] = piece;
        ++found;
    });
    if (found < 2) {
        PlayAnimaton(path, name, std::string(), ANIM_PLAY_LOOP, false);
        return;
    }
    PlayAnimaton(path, std::string(pieces[0]), std::string(pieces[1]), ANIM_PLAY_LOOP, false);
}

std::string QVEnemyPlane::GetStartAnimationPath() { return kEnemyAnimationFile; }

std::string QVEnemyPlane::GetStartAnimationName()
{
    return m_planeRow ? planeTable()->GetString(m_planeRow->szStartAnimation) : std::string();
}

void QVEnemyPlane::InitData()
{
    if (!m_enemyRow || m_enemyRow->nKind.Int() != 0)
        return;
    m_planeRow = FindRow<_DBC_PLANE>(planeTable(), m_enemyRow->nModelID.Int());
    if (!m_planeRow)
        return;
    SetCollideInfo(engine::Rect(float(m_planeRow->nCollideX.Int()), float(m_planeRow->nCollideY.Int()),
                                float(m_planeRow->nCollideWidth.Int()), float(m_planeRow->nCollideHeight.Int())));
    SetHP(m_enemyRow->nHP.Int());
    SetMaxHP(m_enemyRow->nHP.Int());
    SetDropItemID(m_enemyRow->nDropItemID.Int());
    SetDropItemNum(m_enemyRow->nDropItemNum.Int());
    SetScore(m_enemyRow->nScore.Int());
    SetDieAnimate(planeTable()->GetString(m_planeRow->szDieAnimation));
    InstallShooters();
    // An existing frame means the gauge was already built, so a pooled plane set up for another id
    // does not get a second one.
    if (GetDieAnimate() != kHeavyDeath || m_gaugeFrame)
        return;
    // Both frames come with the battle HUD's sheet; without them the plane simply shows no gauge.
    m_gaugeFrame = engine::Sprite::createWithSpriteFrameName("play_15.png");
    engine::Sprite* fill = engine::Sprite::createWithSpriteFrameName("play_15-2.png");
    if (!m_gaugeFrame || !fill) {
        // Clearing the frame keeps the gauge all or nothing, and lets a later InitData try again.
        m_gaugeFrame = nullptr;
        return;
    }
    m_gaugeFrame->setPosition(0.f, kGaugeY);
    addChild(m_gaugeFrame);
    m_gaugeBar = engine::ProgressTimer::create(fill);
    m_gaugeBar->setType(engine::ProgressTimer::Type::BAR);
    // With the midpoint at x = 0 and change only along x, the bar keeps its left edge and shrinks
    // from the right.
    m_gaugeBar->setMidpoint(engine::Vec2(0.f, 1.f));
    m_gaugeBar->setBarChangeRate(engine::Vec2(1.f, 0.f));
    m_gaugeBar->setPercentage(100.f);
    m_gaugeBar->setPosition(0.f, kGaugeY);
    addChild(m_gaugeBar);
}

// The product is taken in long long because 30,000,000 hit points times 100 would overflow an int.
// Division rounds down, so 1 of 200 reads as 0 while the plane still lives.
int QVEnemyPlane::GetHPPercent() const
{
    // A row whose hit points are not positive would divide by zero here.
    return GetMaxHP() > 0 ? int(static_cast<long long>(GetHP()) * 100 / GetMaxHP()) : 0;
}

void QVEnemyPlane::Hit(int damage)
{
    // The base class goes first so that the percentage is taken from the reduced hit points.
    QVPlane::Hit(damage);
    if (m_gaugeFrame && m_gaugeBar)
        m_gaugeBar->setPercentage(float(GetHPPercent()));
}

void QVEnemyPlane::Destroy()
{
    QVPlane::Destroy();
    // Only a plane with the dead flag pays out, and clearing the flag keeps one kill from paying
    // twice.
    if (GetDeadFlag()) {
        PlayDestroyEffect();
        PlayDestroySound();
        DestroyLogic();
        SetDeadFlag(false);
    }
    SetCleanUp(false);
}

void QVEnemyPlane::PlayDestroyEffect()
{
    PlayBattleEffect("p0/" + GetDieAnimate() + ".p", getPositionX(), getPositionY());
}

void QVEnemyPlane::PlayDestroySound() { SoundSystem()->playEffect(GetDieAnimate() == kHeavyDeath ? 6 : 7); }

// A common mission still drops crystals and counts the kill, but it pays no score and drops only
// items 1 and 2. Elsewhere plane 4 doubles the score: 150 becomes 300.
void QVEnemyPlane::DestroyLogic()
{
    DropCrystal();
    const bool replay = DBManager()->IsCommonMission();
    if (!replay || GetDropItemID() == 1 || GetDropItemID() == 2)
        DropItem();
    DBManager()->AddMissionKilled();
    if (!replay)
        DBManager()->AddMissionScore(DBManager()->GetCurrPlaneID() == 4 ? GetScore() * 2 : GetScore());
}

void QVEnemyPlane::DropCrystal()
{
    if (!m_planeRow)
        return;
    const int n = GetDropItemNum();
    // With n = 20, n / 6 is 3, so 14 crystals of the first kind and 3 of the second fall. Below 6
    // all are of the first kind.
    if (GetDieAnimate() == kNoDeathEffect)
        CreatCrystal(DBManager()->IsCommonMission(), {n});
    else
        CreatCrystal(DBManager()->IsCommonMission(), {n - 2 * (n / 6), n / 6});
}
