/*
 * Runs a held beam frame by frame. Init sets the direction and collide box; SetShooterLogic then
 * picks the look by resource id and creates the effects, so it must come after Init. Each Tick
 * restores the full length, lets the base Tick run the hit rule of the beam's side, which may
 * shorten it, and only then places the effects and lays out the pieces to the length left.
 */
#include "ObjectEx/Weapon/QVLaserWeapon.h"

#include "Common/QVFileUtils.h"
#include "Common/Utils.h"
#include "ObjectEx/Plane/QVPlayerPlane.h"
#include "ObjectEx/QVObjectManager.h"
#include "Particle/ParticleEffect.h"
#include "Particle/QVEffectManager.h"
#include "Shooter/QVShooterLogic.h"

#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr QVLaserWeapon::Style kStyles[] = {
    {17, "laser1", "p0/laser_hited.p", 25, 1.f},      {25, "laser3", "p0/laser_hited_red2.p", 15, 0.25f},
    {26, "laser3", "p0/laser_hited_red2.p", 15, 0.5f}, {27, "laser3", "p0/laser_hited_red.p", 15, 0.75f},
    {28, "laser3", "p0/laser_hited_red.p", 15, 1.f},   {29, "laser2", "p0/laser_hited.p", 25, 1.f},
    {37, "laser3", "p0/laser_hited_red2.p", 15, 0.25f},
};

constexpr float kHitEffectInset = 10.f;
constexpr const char* kBeamSheet = "sucai";

} // namespace

const QVLaserWeapon::Style* QVLaserWeapon::FindStyle(int resId)
{
    for (const Style& style : kStyles)
        if (style.resId == resId)
            return &style;
    return nullptr;
}

void QVLaserWeapon::SetShooterLogic(QVShooterLogic* logic)
{
    QVWeapon::SetShooterLogic(logic);
    // The first tick after a shot passes no time to the hit rules.
    m_lastDt = 0.f;
    // An id outside the table keeps the scroll speed already set, gets width 1 and has no hit
    // effect.
    const Style* style = FindStyle(GetResID());
    if (style)
        m_scrollSpeed = style->scrollSpeed;
    const std::string frameName = std::string(kBeamSheet) + "_" + (style ? style->image : "") + ".png";
    if (m_beamFrameName != frameName) {
        m_beamFrameName = frameName;
        engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
        // The beam images live in the bullets' sheet, which the first beam of a battle may be the first to need.
        if (!cache->getSpriteFrameByName(frameName))
            QVFileUtils::AddSpriteFrameCache(std::string(kBeamSheet) + ".plist", std::string(kBeamSheet) + ".png");
        engine::SpriteFrame* frame = cache->getSpriteFrameByName(frameName);
        // An empty rect has height 0, which makes Tick skip scrolling and LayOut, both of which
        // divide by that height.
        m_beamFrameRect = frame ? frame->getRect() : engine::Rect();
        for (auto it = m_segments.rbegin(); frame && it != m_segments.rend(); ++it) {
            (*it)->setSpriteFrame(frame);
            (*it)->setAnchorPoint(engine::Vec2(0.5f, 0.f));
        }
    }
    engine::Node* muzzleParent = IsUIObject() ? getParent() : BattleLayer(3);
    if (!m_muzzleEffect && muzzleParent)
        m_muzzleEffect = EffectManager()->CreateEffect(muzzleParent, "p0/laser_fire.p", getPositionX(),
                                                       getPositionY(), 3, true, true);
    if (!m_hitEffect && style)
        m_hitEffect = EffectManager()->CreateEffect(this, style->hitEffect, 0.f, 0.f, 3, true, true);
    m_widthScale = style ? style->widthScale : 1.f;
}

void QVLaserWeapon::Init(int resId)
{
    QVWeapon::Init(resId);
    // A pooled beam may have last fired for the other side.
    GetRenderHolder()->setScaleY(Facing());
    if (!GetBulletRow())
        return;
    engine::Rect box = RowCollideRect();
    // Mirrors the box across the origin: y 10 with height 50 spans 10 to 60 and becomes y -60,
    // spanning -60 to -10.
    if (!m_IsPlayer)
        box.origin.y = -(box.origin.y + box.size.height);
    // The base Init sets the row's box only for a new id, so a reused beam may still hold the
    // other side's box.
    if (!(box == m_CollideRect)) {
        SetCollideInfo(box);
        // Boxed anew at its next hit test, even if fired from where it last stood.
        m_lastCollidePosition = engine::Vec2(NAN, NAN);
    }
}

engine::Vec2 QVLaserWeapon::BeamOrigin() const
{
    QVShooterLogic* logic = GetShooterLogic();
    QVObject* firing = logic ? logic->GetParent() : nullptr;
    if (firing == nullptr)
        return getPosition();
    if (GetObjectType() != OBJECT_LASER_WEAPON)
        return firing->getPosition();
    // Node y grows upward while the offset's grows downward, hence the sign: a plane at (100, 300)
    // with offset (5, 20) gives (105, 280).
    return firing->getPosition() + engine::Vec2(m_posOffset.x, -m_posOffset.y);
}

// Unlike the base rule, this one neither marks the hit as done nor recycles the beam, so a
// touching beam is tested again on the next frame.
void QVLaserWeapon::playerWeaponLogic()
{
    auto* player = dynamic_cast<QVPlayerPlane*>(ObjectManager()->GetPlayer());
    if (!player || !player->GetFireState())
        return;
    if (QVObject* enemy = ObjectManager()->PlayerLaserHitLogic(this, m_lastDt))
        CutBeam(enemy->getPositionY() - BeamOrigin().y);
}

void QVLaserWeapon::AIWeaponLogic()
{
    auto* player = dynamic_cast<QVPlayerPlane*>(ObjectManager()->GetPlayer());
    if (!player || player->GetProtectTime() > 0.f)
        return;
    // The test comes before the invincibility check, so a target found still cuts the beam while
    // the player is invincible.
    QVObject* target = ObjectManager()->EnemyLaserHitLogic(this, m_lastDt);
    if (target)
        CutBeam(BeamOrigin().y - target->getPositionY());
    if (int(player->GetInvincibleTime()) > 0)
        return;
    if (player->IsAlive() && target)
        ObjectManager()->PlayerPlaneBeHit();
}

void QVLaserWeapon::CutBeam(float length)
{
    // A target behind the muzzle stops the beam at its origin rather than turning it around.
    m_beamLength = std::clamp(length, 0.f, m_beamLength);
}

void QVLaserWeapon::Tick(float dt)
{
    QVShooterLogic* logic = GetShooterLogic();
    const QVObject* firing = logic ? logic->GetParent() : nullptr;
    if (!firing || firing->NeedClean()) {
        SetCleanUp(true);
        return;
    }
    // Must precede the base Tick, whose hit rule cuts this length; without the reset a cut beam
    // would never grow back.
    m_beamLength = Utils()->GetDesignHeight();
    QVWeapon::Tick(dt);
    setPosition(BeamOrigin());
    if (m_muzzleEffect)
        m_muzzleEffect->setPosition(getPositionX(), getPositionY());
    // The effect is a child of the beam, not of the mirrored render holder, so Facing supplies the
    // sign: at length 300 an enemy's sits at -290.
    if (m_hitEffect)
        m_hitEffect->setPosition(0.f, Facing() * (m_beamLength - kHitEffectInset));
    // Stored after the hit rule ran, so that rule works with the previous frame's time.
    m_lastDt = dt;
    const int imageHeight = int(m_beamFrameRect.size.height);
    // Wraps within one image: height 64, offset 60 and speed 25 give 85 % 64 = 21.
    if (imageHeight > 0)
        m_scrollOffset = (m_scrollOffset + m_scrollSpeed) % imageHeight;
    // LayOut shows again just the pieces it uses, so those left from a longer beam stay hidden.
    for (engine::Sprite* segment : m_segments)
        segment->setVisible(false);
    if (imageHeight > 0)
        LayOut();
}

engine::Sprite* QVLaserWeapon::GetRenderElement(int index)
{
    if (index < 0 || index > int(m_segments.size()))
        return nullptr;
    if (index == int(m_segments.size())) {
        engine::Sprite* segment = engine::Sprite::createWithSpriteFrameName(m_beamFrameName);
        if (segment == nullptr)
            return nullptr;
        segment->setAnchorPoint(engine::Vec2(0.5f, 0.f));
        segment->setScaleX(m_widthScale);
        // The render holder owns the pieces from the start, so a piece is never left without an owner.
        GetRenderHolder()->addChild(segment);
        m_segments.push_back(segment);
    }
    engine::Sprite* segment = m_segments[std::size_t(index)];
    segment->setVisible(true);
    return segment;
}

void QVLaserWeapon::Piece(int& index, const engine::Rect& rect, float y)
{
    engine::Sprite* segment = GetRenderElement(index);
    if (!segment)
        return;
    ++index;
    segment->setTextureRect(rect, false, rect.size);
    segment->setPosition(0.f, y);
}

// With image height 64, offset 20 and length 200, the bottom piece is 20 high at 0, whole images
// go at 19 and 82, and a 52-high top piece at 145 ends at 197, short by the three overlaps.
void QVLaserWeapon::LayOut()
{
    const float x = m_beamFrameRect.origin.x;
    const float y = m_beamFrameRect.origin.y;
    const float w = m_beamFrameRect.size.width;
    const int h = int(m_beamFrameRect.size.height);
    const int s = m_scrollOffset;
    const float length = m_beamLength;
    int index = 0;
    if (length >= float(s))
        Piece(index, engine::Rect(x, y, w, float(s)), 0.f);
    else
        Piece(index, engine::Rect(x, y + float(s) - length, w, length), 0.f);
    // A beam shorter than the offset makes rest negative but above -h: length 12 and offset 20
    // give -8, so whole is 0, top is not positive and the bottom piece stands alone.
    const int rest = int(length) - s;
    const int whole = rest / h;
    const int top = rest % h;
    // Whole images overlap by one point so no seam shows between them.
    for (int k = 0; k < whole; ++k)
        Piece(index, engine::Rect(x, y, w, float(h)), float(s + k * h - (k + 1)));
    if (top > 0)
        Piece(index, engine::Rect(x, y + float(h - top), w, float(top)), float(s + whole * h - (whole + 1)));
}

void QVLaserWeapon::Destroy()
{
    QVWeapon::Destroy();
    if (m_hitEffect) {
        EffectManager()->DeleteEffect(m_hitEffect);
        // Clearing the pointer lets SetShooterLogic make a new effect when the pooled beam is
        // fired again.
        m_hitEffect = nullptr;
    }
    if (m_muzzleEffect) {
        EffectManager()->DeleteEffect(m_muzzleEffect);
        m_muzzleEffect = nullptr;
    }
}
