// GameScene: the root layer of one mission. It holds thirteen plain layers, one per z-order 0 to 12, on which the
// mission's objects hang: 0 map, 1 enemies, 2 bullets and beams, 3 beam muzzles, 4 player and wing planes and the
// effects objects play on themselves, 6 drops, 7 effects and banners, 8 HUD, 9 panels; 5, 10, 11 and 12 stay empty.
#pragma once

#include "engine/scene/Layer.h"

#include <vector>

class GameScene : public engine::Layer {
public:
    static constexpr int kLayerCount = 13;

    static GameScene* create();
    GameScene();
    bool init() override;

    // Layer z for 0 <= z <= 12, null for any other z.
    engine::Node* GetNodeByZOrder(int z) const;
    // The boss's remaining HP in percent, for the HUD's boss gauge.
    void SetBossBloodBar(float percent);

private:
    std::vector<engine::Layer*> m_vecLayers;
};
