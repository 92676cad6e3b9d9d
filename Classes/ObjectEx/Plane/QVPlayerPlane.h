// QVPlayerPlane: the plane the player flies. Weapon levels 0 to 3 and the crazy state (4) choose its shooters from
// the user table; it runs the timers of a battle life (invincibility with blinking, protection that turns enemy
// bullets into crystals, the crazy time, the wait before firing after an entry run, the bomber call-in), replays
// its own movement on its wing planes with a per-wing delay, picks up drop items, shows the shield effects, flies
// in and out, and calls in the eight support bombers. The hangar's display planes are the same class flagged as
// menu display objects, which only animate.
#pragma once

#include "ObjectEx/Plane/PlaneRows.h"
#include "ObjectEx/Plane/QVPlane.h"

#include <vector>

class ParticleEffect;
class QVWingPlane;

class QVPlayerPlane : public QVPlane {
public:
    ENGINE_CREATE_FUNC(QVPlayerPlane)
    static constexpr int kHistoryFrames = 10;
    static constexpr int kMaxFollowingWings = 6;
    static constexpr int kCrazyLevel = 4;
    static constexpr int kBomberCount = 8;
    // The resource id of the bomber in formation slot 0 <= slot < kBomberCount.
    static int BomberResId(int slot);
    // Frames each wing lags behind the plane, by its place in the wing list.
    static constexpr int kWingFollowDelay[kMaxFollowingWings] = {3, 3, 4, 4, 3, 3};

    QVPlayerPlane() { SetIsPlayer(true); }

    void Init(int planeId) override;
    void InitShootLogic() override;
    void StopShootLogic() override;
    void Tick(float dt) override;
    void Destroy() override;
    // The hit sequence decides what a hit means, so a hit never marks the plane for clean-up.
    void Hit(int damage) override;

    virtual void InitData();
    virtual void Move(engine::Vec2 delta);

    void initShooter();
    int calcUserDataID() const { return GetResID() * kLevels + m_level; }

    void SetLevel(int level);
    int GetLevel() const { return m_level; }
    void SetFireState(bool on);
    bool GetFireState() const { return m_firing; }
    void SetWeaponSpecialEffect() { StopShootLogic(); }
    void SetCrazyState(bool on);
    bool IsCrazy() const { return m_crazy; }
    void PickItem(QVObject* item);
    void RunIntoScreen();
    void ShowPlane(bool show);
    void FighterWin();
    void FighterWinCallback();
    void ActiveBombPlane();
    bool IsBombPlaneActive() const { return m_bombing; }

    void CreatProtectEffect();
    void ClearUpProtectEffect();
    void ShowProtectEffect();
    void RefreshProtectWithReLife();
    void AddWingPlane(QVWingPlane* wing);
    const std::vector<QVWingPlane*>& GetWingPlanes() const { return m_wings; }

    void SetInvincibleTime(float seconds) { m_invincibleTime = seconds; }
    float GetInvincibleTime() const { return m_invincibleTime; }
    void SetProtectTime(float seconds) { m_protectTime = seconds; }
    float GetProtectTime() const { return m_protectTime; }
    float GetCrazyTime() const { return m_crazyTime; }
    float GetFireWait() const { return m_fireWait; }
    bool IsFireWaitPending() const { return m_fireWaitPending; }
    bool IsControlLocked() const { return m_controlsLocked; }
    bool IsFiringSoundOn() const { return m_fireSoundOn; }
    const std::vector<int>& GetShooterIndices() const { return m_shooterIndices; }
    // The shooter indices the plane fires at a weapon level (0 to kLevels - 1); none without its user row.
    std::vector<int> ShooterIndicesAt(int level) const;
    static constexpr int kLevels = 5;
    ParticleEffect* GetShieldEffect() const { return m_shieldEffect; }

private:
    static const CDataBase* UserTable();
    // The shooter indices of a user row, in place of what indices held.
    static void ReadShooterIndices(const _DBC_USER& row, std::vector<int>& indices);
    void RecordMotion();
    void MoveWings();
    void UpdateInvincibility(float dt);
    void PowerUp(bool big);
    void EnterCrazy();

    int m_level = 0;
    bool m_firing = true;
    bool m_fireWaitPending = false;
    bool m_controlsLocked = false;
    bool m_crazy = false;
    float m_invincibleTime = 5.f;
    float m_protectTime = 0.f;
    float m_crazyTime = 0.f;
    float m_fireWait = 0.f;
    int m_recordedFrames = 0;
    int m_historyIndex = 0;
    engine::Vec2 m_lastPosition;
    std::vector<QVWingPlane*> m_wings;
    std::vector<int> m_shooterIndices;
    float m_historyX[kHistoryFrames] = {};
    float m_historyY[kHistoryFrames] = {};
    ParticleEffect* m_shieldEffect = nullptr;
    // The firing loop is stopped by the handle its start gave, so no other sound is stopped in its place.
    bool m_fireSoundOn = false;
    unsigned m_fireSoundHandle = 0;
    bool m_bombing = false;
    float m_bombingTime = 0.f;
};
