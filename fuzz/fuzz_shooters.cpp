// Fuzzes the bullet-pattern files: any bytes as one pattern file, parsed into a group, and every pattern of it fired
// from an enemy and from the player plane in a small battle, with the bullets it makes moved and ticked for a few
// frames (one of them longer than the frame cap), then recycled.
#include "FuzzStart.h"

#include "ObjectEx/Plane/QVPlayerPlane.h"
#include "ObjectEx/QVObjectManager.h"
#include "Scene/GameScene.h"
#include "Shooter/QVShooterLogic.h"
#include "Shooter/QVShooterManager.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/Director.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Enough patterns to reach every path of the firing engine without letting one input run for long.
constexpr std::size_t kMaxPatterns = 8;
constexpr float kFrames[] = {1.f / 60.f, 1.f / 60.f, 2.f, 1.f / 60.f, 0.f, -1.f, 1.f / 60.f};

void fireAll(QVShooterGroup& group, QVObject& firer)
{
    engine::ActionManager* actions = engine::Director::getInstance()->getActionManager();
    std::vector<QVShooterLogic*> logics;
    group.InitShooterLogic(&firer, logics);
    for (std::size_t i = 0; i < logics.size() && i < kMaxPatterns; ++i)
        logics[i]->InitAction();
    for (float dt : kFrames) {
        actions->update(dt);
        ObjectManager()->Tick(dt);
    }
    for (QVShooterLogic* logic : logics) {
        logic->StopAction();
        delete logic;
    }
    ObjectManager()->CleanAllObject();
    ObjectManager()->Tick(0.f);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    startBattleScreen();
    QVShooterGroup group;
    QVShooterManager::ParseShooterText(std::string(reinterpret_cast<const char*>(data), size), "shooters/fuzz.bp",
                                       group);

    engine::RefPtr<GameScene> scene = GameScene::create();
    scene->onEnter();
    ObjectManager()->SetGameSceneNode(scene.get());
    engine::RefPtr<QVPlayerPlane> player = QVPlayerPlane::create();
    player->SetObjectType(OBJECT_PLAYER_PLANE);
    player->QVObject::Init(1);
    player->setPosition(240.f, 100.f);
    scene->GetNodeByZOrder(4)->addChild(player.get());
    ObjectManager()->RigisterPlayer(player.get());
    engine::RefPtr<QVObject> enemy = QVObject::create();
    enemy->SetObjectType(OBJECT_ENEMY_PLANE);
    enemy->setPosition(240.f, 600.f);
    enemy->SetAttack(100);
    scene->GetNodeByZOrder(1)->addChild(enemy.get());

    fireAll(group, *enemy);
    fireAll(group, *player);

    ObjectManager()->RigisterPlayer(nullptr);
    ObjectManager()->SetGameSceneNode(nullptr);
    engine::Director::getInstance()->getActionManager()->removeAllActions();
    scene->onExit();
    engine::AutoreleasePool::getInstance().clear();
    return 0;
}
