// The battle's panels (HUD, pause, result, ranking climb) hang on a layer of the battle scene: the scene is their
// grandparent and the main scene its parent. Null when the panel is not (or no longer) in a battle.
#pragma once

namespace engine {
class Node;
}
class GameScene;
class MainScene;

GameScene* BattleSceneOf(const engine::Node* panel);
MainScene* MainSceneOfBattlePanel(const engine::Node* panel);
