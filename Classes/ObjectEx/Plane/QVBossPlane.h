// QVBossPlane: a boss configured from its enemy row and the boss table. It reports its HP to the battle HUD after
// every hit, shows hurt effects at each seventh of its HP, and its HP test of the script's phase checks (scaled by
// the saved record) also clears the enemy bullets and drops a power-up.
#pragma once

#include "ObjectEx/Plane/QVEnemyPlane.h"

class QVBossPlane : public QVEnemyPlane {
public:
    ENGINE_CREATE_FUNC(QVBossPlane)

    void Init(int enemyId) override { QVEnemyPlane::Init(enemyId); }
    void Tick(float dt) override { QVEnemyPlane::Tick(dt); }
    void PlayDestroyEffect() override;
    void PlayDestroySound() override;
    void Destroy() override { QVEnemyPlane::Destroy(); }
    bool CheckHP(int value) override;
    void Hit(int damage) override;
    void DropCrystal() override;
    void DropItem() override;
    void InitData() override;
    void DestroyLogic() override { QVEnemyPlane::DestroyLogic(); }
    std::string GetStartAnimationPath() override;
    std::string GetStartAnimationName() override;

    // The first rectangle of the boss row's collide text becomes the collide rectangle.
    void SplitBossCollideInfo();

private:
    const _DBC_BOSS* m_bossRow = nullptr;
};
