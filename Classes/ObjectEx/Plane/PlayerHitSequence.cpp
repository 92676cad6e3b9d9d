// What a hit on the player plane means (a shield spent, a life spent and the plane flown in again, or the mission
// lost), and the protect time's conversion of every enemy bullet into a crystal flying to the player.
#include "ObjectEx/Plane/QVPlayerPlane.h"
#include "ObjectEx/QVDropItem.h"
#include "ObjectEx/QVObjectManager.h"

#include "Common/Utils.h"
#include "DB/DBManager.h"
#include "Scene/MainScene.h"
#include "Sound/QVSoundSystem.h"
#include "TaskOption/TaskOptionMgr.h"

#include <cstdlib>

namespace {

constexpr float kSwaySeconds = 0.5f;
constexpr int kLifeLostTask = 5;
constexpr int kLostMissionCrystals = 100;
constexpr int kLostMissionDiamonds = 30;

void leaveForHangar()
{
    // The cast gives null when the main scene node is missing or of another type, and then no
    // scene change is requested.
    if (auto* main = dynamic_cast<MainScene*>(ObjectManager()->GetMainSceneNode()))
        main->LeaveGameSence(INTERFACE_MENU);
}

} // namespace

// The outcomes are tried in order: a shield is spent first, then a life, and only with neither
// left is the mission lost. The screen sways in all three cases.
void QVObjectManager::PlayerPlaneBeHit()
{
    auto* plane = dynamic_cast<QVPlayerPlane*>(m_player);
    if (plane == nullptr)
        return;
    InitSwayScreen(kSwaySeconds);
    QVDBManager* record = DBManager();
    // A shield absorbs the whole hit: no death is counted, the plane keeps shooting and no item is
    // dropped.
    if (record->GetMissionShield() >= 1) {
        record->UseMissionShield(1);
        plane->CreatProtectEffect();
        plane->ShowProtectEffect();
        plane->SetInvincibleTime(3.f);
        plane->SetProtectTime(1.f);
        SoundSystem()->playEffect(35);
        return;
    }
    record->AddDieTimes();
    plane->StopShootLogic();
    plane->ShowPlane(false);
    plane->CreatItem(3);
    TaskMgr()->DoneTaskOption(kLifeLostTask);
    QVPlane::PlayBattleEffect("p0/boom_m.p", plane->getPositionX(), plane->getPositionY());
    SoundSystem()->playEffect(6);
    // Losing a life drops item 3 once, from the shared part above, and item 1 twice.
    if (record->GetMissionLife() >= 1) {
        record->UseMissionLife(1);
        plane->CreatItem(1);
        plane->CreatItem(1);
        plane->RunIntoScreen();
        plane->RefreshProtectWithReLife();
        return;
    }
    plane->CreatCrystal(false, {kLostMissionCrystals});
    // With the item dropped above, a lost mission yields item 3 three times, item 1 twice and item
    // 2 once.
    for (int id : {2, 1, 1, 3, 3})
        plane->CreatItem(id);
    for (int i = 0; i < kLostMissionDiamonds; ++i)
        plane->CreatItem(12);
    plane->Hit(plane->GetHP());
    plane->SetDeadFlag(true);
    leaveForHangar();
    // The move below the screen comes last because the explosion above reads the plane's position.
    plane->setPosition(Utils()->GetFixedX(240.f), -100.f);
}

void QVObjectManager::EnemyWeaponBecomeCrystal()
{
    QVPlane::DriftRect rect = QVPlane::DropDriftRect();
    ForEach(m_enemyBullets, [&](QVObject* bullet) {
        QVDropItem* crystal = QVPlane::NewDrop(6);
        // Without a crystal only this bullet is skipped: it keeps flying and the walk goes on to
        // the next one.
        if (crystal == nullptr)
            return;
        crystal->SetTarget(true);
        crystal->SetTargetRange(-1.f);
        crystal->SetTargetMoveSpeed(1200.f);
        crystal->SetTargetDelayTime(1.5f);
        crystal->InitAction(0.5f, 30.f, 30.f, 30.f, float(lrand48() % 360), 0.f, 0.f, false, false, rect.x, rect.y,
                            rect.width, rect.height);
        crystal->setPosition(bullet->getPosition());
        bullet->SetCleanUp(true);
    });
}
