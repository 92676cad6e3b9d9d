// QVEnemyPlane: an enemy configured from its row of the enemy table and the plane table's look and collide box.
// A killed enemy explodes, sounds, drops its crystals and item and pays its kill and score when the object manager
// recycles it; heavy planes (death effect "boom_m") carry a small HP gauge.
#pragma once

#include "ObjectEx/Plane/PlaneRows.h"
#include "ObjectEx/Plane/QVPlane.h"

#include <string>

namespace engine {
class ProgressTimer;
class Sprite;
} // namespace engine

class QVEnemyPlane : public QVPlane {
public:
    ENGINE_CREATE_FUNC(QVEnemyPlane)

    // Configures the plane for an enemy id; a pooled plane of the same id is only re-armed.
    void Init(int enemyId) override;
    void Relive() override;
    void Tick(float dt) override { QVPlane::Tick(dt); }
    void PlayDestroyEffect() override;
    void PlayDestroySound() override;
    // A killed plane explodes and drops here, on the object manager's tick after the killing hit.
    void Destroy() override;
    void Hit(int damage) override;
    void DropCrystal() override;

    virtual void InitData();
    virtual void DestroyLogic();
    virtual std::string GetStartAnimationPath();
    virtual std::string GetStartAnimationName();

    // HP in whole percent of the maximum; 0 for a plane whose maximum is not positive.
    int GetHPPercent() const;
    engine::ProgressTimer* GetGaugeBar() const { return m_gaugeBar; }

protected:
    static const CDataBase* EnemyTable();
    // The shooter group of the enemy row, when the shooter manager knows it.
    void InstallShooters();
    void PlayStartAnimation();

    const _DBC_ENEMY* m_enemyRow = nullptr;
    const _DBC_PLANE* m_planeRow = nullptr;
    engine::Sprite* m_gaugeFrame = nullptr;
    engine::ProgressTimer* m_gaugeBar = nullptr;
};
