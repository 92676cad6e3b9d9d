#include "Scene/GameScene.h"

GameScene* GameScene::create()
{
    return engine::createAndInit<GameScene>();
}

GameScene::GameScene()
{
    m_vecLayers.reserve(kLayerCount);
    for (int z = 0; z < kLayerCount; ++z) {
        engine::Layer* layer = engine::Layer::create();
        addChild(layer, z);
        m_vecLayers.push_back(layer);
    }
}

bool GameScene::init()
{
    return engine::Layer::init();
}

engine::Node* GameScene::GetNodeByZOrder(int z) const
{
    if (z < 0 || z >= kLayerCount)
        return nullptr;
    return m_vecLayers[std::size_t(z)];
}

void GameScene::SetBossBloodBar(float)
{
    // The boss gauge belongs to the battle HUD, which the full battle scene brings.
}
