// QVLaserWeapon: a beam fixed to the object that fires it, reaching one design height along its direction or only
// as far as the first plane it hits. It is drawn as a column of pieces cut from one image of the "sucai" sheet
// whose picture scrolls along the beam every frame, with a muzzle effect at its origin and a hit effect at its
// tip, and it deals damage scaled by the frame time for as long as it touches.
#pragma once

#include "ObjectEx/Weapon/QVWeapon.h"

#include "engine/base/Types.h"

#include <string>
#include <vector>

class ParticleEffect;

namespace engine {
class Sprite;
}

class QVLaserWeapon : public QVWeapon {
public:
    ENGINE_CREATE_FUNC(QVLaserWeapon)

    // How each beam looks, by the laser's resource id.
    struct Style {
        int resId;
        const char* image;     // "sucai_" + image + ".png"
        const char* hitEffect; // at the beam's tip; empty for none
        int scrollSpeed;       // points per frame
        float widthScale;
    };
    static const Style* FindStyle(int resId);

    // Faces the beam the way its side's bullets face: along its local +y for the player, mirrored onto its local -y
    // for an enemy, whose bullets turn to the flight direction - 90 and so fly along their local -y.
    void Init(int resId) override;
    // A beam whose firing object is gone (marked for recycling, or its use ended) ends with it.
    void Tick(float dt) override;
    // Gives back both effects; the pieces stay for the next use of the pooled beam.
    void Destroy() override;
    void InitRenderInfo(const _DBC_BULLET*) override {}
    void InitAction() override {}
    void PlayShootEffect() override {}
    void SetShooterLogic(QVShooterLogic* logic) override;
    void playerWeaponLogic() override;
    void AIWeaponLogic() override;

    // Segment index, made on demand (index equal to the count appends one) and shown; null when it can't be made
    // or the index lies past the list.
    engine::Sprite* GetRenderElement(int index);
    // The muzzle offset as the shooter gives it: x to the right, y downwards.
    void SetPos(engine::Vec2 offset) { m_posOffset = offset; }
    bool GetCanThrough() const { return m_canThrough; }

    // Where the beam starts: its firing object's position moved by the muzzle offset, as the firing engine places
    // the beam before its first tick.
    engine::Vec2 BeamOrigin() const;
    float GetBeamLength() const { return m_beamLength; }
    float GetLastDt() const { return m_lastDt; }
    int GetScrollOffset() const { return m_scrollOffset; }
    int GetScrollSpeed() const { return m_scrollSpeed; }
    float GetWidthScale() const { return m_widthScale; }
    const std::string& GetBeamFrameName() const { return m_beamFrameName; }
    const std::vector<engine::Sprite*>& GetSegments() const { return m_segments; }
    ParticleEffect* GetMuzzleEffect() const { return m_muzzleEffect; }
    ParticleEffect* GetHitEffect() const { return m_hitEffect; }

private:
    // Cuts the beam into its bottom piece, whole images overlapping by one point, and its top piece.
    void LayOut();
    void CutBeam(float length);
    // Sets segment index to show rect at y; a segment that can't be made is skipped and index stays.
    void Piece(int& index, const engine::Rect& rect, float y);
    // 1 for a beam along the local +y, -1 for one mirrored onto the local -y.
    float Facing() const { return m_IsPlayer ? 1.f : -1.f; }

    std::vector<engine::Sprite*> m_segments;
    engine::Vec2 m_posOffset;
    bool m_canThrough = false;
    float m_lastDt = 0.f;
    int m_scrollOffset = 0;
    int m_scrollSpeed = 5;
    float m_beamLength = 0.f;
    engine::Rect m_beamFrameRect;
    std::string m_beamFrameName;
    ParticleEffect* m_muzzleEffect = nullptr;
    ParticleEffect* m_hitEffect = nullptr;
    float m_widthScale = 1.f;
};
