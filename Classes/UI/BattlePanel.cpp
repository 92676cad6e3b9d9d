/*
 * Parent links are climbed with a null check at each level, and the casts also give null when the
 * ancestor is of another type.
 */
#include "UI/BattlePanel.h"

#include "Scene/GameScene.h"
#include "Scene/MainScene.h"

GameScene* BattleSceneOf(const engine::Node* panel)
{
    const engine::Node* layer = panel != nullptr ? panel->getParent() : nullptr;
    return dynamic_cast<GameScene*>(layer != nullptr ? layer->getParent() : nullptr);
}

MainScene* MainSceneOfBattlePanel(const engine::Node* panel)
{
    GameScene* battle = BattleSceneOf(panel);
    return dynamic_cast<MainScene*>(battle != nullptr ? battle->getParent() : nullptr);
}
