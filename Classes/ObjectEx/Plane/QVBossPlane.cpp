/*
 * Gives a boss its data, its reactions to damage and its rewards. InitData links the enemy row to
 * a boss row, which the collide box and the animation getters then read. Hit compares the HP
 * before and after the damage to place hurt effects, then passes the new percentage to the battle
 * scene. CheckHP and the drop methods depend on the saved record for their scaling and conditions.
 */
#include "ObjectEx/Plane/QVBossPlane.h"

#include "Common/Utils.h"
#include "DB/DBManager.h"
#include "ObjectEx/QVObjectManager.h"
#include "Particle/QVEffectManager.h"
#include "Scene/GameScene.h"
#include "Scene/MainScene.h"
#include "Sound/QVSoundSystem.h"

#include "engine/base/Director.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const CDataBase* bossTable() { return RequireDataBase(DBC_BOSS, __FILE__, __func__, "s_pBossDBC"); }

constexpr int kHurtSteps = 5;
constexpr int kHurtDivisions = 7;

// Looks the battle up from the running scene on each call and gives null when a step is missing,
// so Hit can work without a health bar to update.
GameScene* currentBattle()
{
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    auto* main = running ? dynamic_cast<MainScene*>(running->getChildByName(MainScene::kNodeName)) : nullptr;
    return main ? main->GetGameScene() : nullptr;
}

} // namespace

void QVBossPlane::InitData()
{
    if (!m_enemyRow || m_enemyRow->nKind.Int() != 1)
        return;
    m_bossRow = FindRow<_DBC_BOSS>(bossTable(), m_enemyRow->nModelID.Int());
    if (!m_bossRow)
        return;
    SplitBossCollideInfo();
    SetDropItemID(m_enemyRow->nDropItemID.Int());
    SetDropItemNum(m_enemyRow->nDropItemNum.Int());
    SetScore(m_enemyRow->nScore.Int());
    SetDieAnimate(bossTable()->GetString(m_bossRow->szDieAnimation));
}

void QVBossPlane::SplitBossCollideInfo()
{
    const std::string text = bossTable()->GetString(m_bossRow->szCollideRects);
    // The text carries one enclosing character at each end, which the substr below strips. For
    // example, "[-50,-40,100,80/0,0,9,9]" gives a box at -50, -40 that is 100 wide and 80 high.
    // Text that does not yield four numbers leaves the collide box as it was.
    if (text.size() < 2)
        return;
    std::vector<std::string> rects;
    Utils()->split(text.substr(1, text.size() - 2), rects, "/");
    if (rects.empty())
        return;
    // Only the first rectangle is the boss's box; the later ones are read and left unused.
    std::vector<std::string> pieces;
    Utils()->split(rects[0], pieces, ",");
    if (pieces.size() != 4)
        return;
    SetCollideInfo(engine::Rect(float(std::atoi(pieces[0].c_str())), float(std::atoi(pieces[1].c_str())),
                                float(std::atoi(pieces[2].c_str())), float(std::atoi(pieces[3].c_str()))));
}

std::string QVBossPlane::GetStartAnimationPath()
{
    return m_bossRow ? bossTable()->GetString(m_bossRow->szAnimationFile) : std::string();
}

std::string QVBossPlane::GetStartAnimationName()
{
    return m_bossRow ? bossTable()->GetString(m_bossRow->szStartAnimation) : std::string();
}

void QVBossPlane::Hit(int damage)
{
    const long long hp = GetHP();
    // The effects are worked out before the damage is applied, since GetHP must still give the old
    // value. With 700 maximum HP the marks are 100 to 500, so a hit of 200 at 450 HP passes 400
    // and 300 and shows two effects. Landing exactly on a mark does not count until the next hit
    // goes below it, so no mark fires twice on the way down.
    for (int i = 1; i <= kHurtSteps; ++i) {
        const long long threshold = static_cast<long long>(i) * GetMaxHP() / kHurtDivisions;
        if (threshold > hp)
            break;
        if (hp - damage < threshold) {
            const float x = float(lrand48() % 100 - 50);
            const float y = float(lrand48() % 100 - 50);
            EffectManager()->CreateEffect(this, "p0/hurt.p", x, y, 7, false, true);
        }
    }
    QVObject::Hit(damage);
    if (GameScene* battle = currentBattle())
        battle->SetBossBloodBar(float(GetHPPercent()));
}

bool QVBossPlane::CheckHP(int value)
{
    const int scale = DBManager()->GetData(PDS_BOSS_HP_SCALE);
    long long scaled = value;
    // A script value of 1000 becomes 1500 at scale 2 and 2000 above it, and stays 1000 below it.
    if (scale == 2)
        scaled = scaled * 3 / 2;
    else if (scale > 2)
        scaled = scaled * 2;
    // A script value scaled past the int range still means "at or below that much HP".
    const bool reached = QVObject::CheckHP(int(std::clamp<long long>(scaled, INT_MIN, INT_MAX)));
    // These effects run on each call that passes, not just the first one.
    if (reached) {
        PlayBattleEffect("p0/boom_m.p", getPositionX(), getPositionY());
        SoundSystem()->playEffect(6);
        CreatItem(1);
        ObjectManager()->CleanEnemyWeapon();
    }
    return reached;
}

void QVBossPlane::PlayDestroyEffect() { PlayBattleEffect("p0/bossdeath.p", getPositionX(), getPositionY()); }

void QVBossPlane::PlayDestroySound() { SoundSystem()->playEffect(5); }

void QVBossPlane::DropCrystal()
{
    const int n = GetDropItemNum();
    const int c = n / 12;
    const int b = n / 8;
    // The counts weighted 1, 2 and 3 add up to n again: 50 gives 26, 6 and 4, and 26 + 12 + 12 =
    // 50. The first count cannot go negative for a positive n, as the other two parts take at most
    // half of it.
    CreatCrystal(DBManager()->IsCommonMission(), {n - 2 * b - 3 * c, b, c});
}

void QVBossPlane::DropItem()
{
    if (!DBManager()->IsBossMission())
        return;
    const long r = lrand48() % 99;
    const int level = DBManager()->GetCurrMissionLevel();
    // r runs from 0 to 98, so level 1 drops in 20 of 99 cases and level 2 in 30 of 99. Other
    // levels drop nothing here.
    if (!((level == 1 && r < 20) || (level == 2 && r < 30)))
        return;
    int count = 3;
    if (lrand48() % 2 == 0)
        count = 4;
    CreatCrystal(false, {count});
}
