// Placing one element of a frame: a pooled sprite of a sheet frame, or a container holding one frame of a nested
// animation, with pivot, position, scale, tint, opacity, rotation and flips by the flip mode.
#include "Action/Truncate.h"
#include "Animation/AnimationManager.h"
#include "Animation/QVAnimation.h"
#include "Animation/QVAnimationLogic.h"

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

#include <cstdint>

namespace {

// The flip modes are bit sets: 1 flips X, 2 flips Y and 3 flips both.
constexpr int kFlipX = 1;
constexpr int kFlipY = 2;

// A sprite already under the right parent is left attached, so drawing it there again does not
// move it among the children.
void AttachTo(engine::Node* parent, engine::Sprite* sprite)
{
    engine::Node* current = sprite->getParent();
    if (current == parent)
        return;
    if (current) {
        // The pool keeps its own reference, so the sprite survives the move.
        sprite->removeFromParentAndCleanup(false);
    }
    parent->addChild(sprite);
}

// The pivot as a fraction of the element's size; an element without a width or height pivots on its edge.
engine::Vec2 AnchorFor(float originX, float originY, float w, float h)
{
    // The pivot is measured from the top but the anchor from the bottom, hence h - originY. A 40
    // by 20 element with pivot (10, 5) gets the anchor (0.25, 0.75).
    return engine::Vec2(w != 0.f ? originX / w : 0.f, h != 0.f ? (h - originY) / h : 0.f);
}

} // namespace

void QVElement::Render(QVAnimation* animation, QVAnimationLogic* player, engine::Node* parent,
                       const std::string& nameFix, int flipMode)
{
    if (!parent || !player)
        return;
    // Only type 0 is a sprite. A nested element does not get the outer animation, because the
    // inner one passes itself on when its frame is drawn.
    if (m_resType == kElementSprite)
        RenderSprite(animation, player, parent, nameFix, flipMode);
    else
        RenderNested(player, parent, nameFix, flipMode);
}

void QVElement::RenderSprite(QVAnimation* animation, QVAnimationLogic* player, engine::Node* parent,
                             const std::string& nameFix, int flipMode)
{
    if (m_resName.empty())
        return;
    engine::Sprite* sprite = player->GetRenderElement(m_resDir, m_frameKey, nameFix);
    if (!sprite)
        return;
    AttachTo(parent, sprite);
    sprite->setVisible(true);
    sprite->setAnchorPoint(AnchorFor(m_originX, m_originY, m_w, m_h));

    // The animation's size is the mirror range for the flipped positions below; without an
    // animation it is 0.
    const float width = animation ? animation->GetWidth() : 0.f;
    const float height = animation ? animation->GetHeight() : 0.f;
    switch (flipMode) {
    // With width 100, x 12 and originX 10, the pivot at 22 moves to 78.
    case 1: sprite->setPosition(width - m_x - m_originX, -m_y - m_originY); break;
    case 2: sprite->setPosition(m_x + m_originX, -(height - m_y) - m_originY); break;
    case 3: sprite->setPosition(width - m_x + m_originX, -(height - m_y) - m_originY); break;
    // The file counts y downwards and the scene upwards, so y is negated. Position (12, 30) with
    // pivot (10, 5) puts the anchor at (22, -35).
    default: sprite->setPosition(m_x + m_originX, -m_y - m_originY); break;
    }
    sprite->setScaleX(m_scaleX);
    sprite->setScaleY(m_scaleY);
    sprite->setColor(player->GetColor());
    // The value -1 leaves the opacity untouched; otherwise the top byte is the opacity, so
    // 0x80ffffff gives 128.
    if (m_argb != -1)
        sprite->setOpacity(uint8_t(uint32_t(m_argb) >> 24));

    // XOR lets two flips on the same axis cancel: 1 with 1 gives 0, while 1 with 2 gives 3.
    const int flips = m_transMode ^ flipMode;
    // Angles are cut to whole degrees, so 45.7 becomes 45.
    int degrees = TruncateToInt(m_rotation);
    if (m_rotation != 0.f && m_rotation != 360.f && flips != 0) {
        switch (flips) {
        case 3:
            degrees = TruncateToInt(double(m_rotation) + 180.0);
            sprite->setFlippedX(true);
            sprite->setFlippedY(true);
            break;
        case 2:
            degrees = TruncateToInt(180.0 - double(m_rotation));
            sprite->setFlippedX(false);
            sprite->setFlippedY(true);
            break;
        case 1:
            degrees = TruncateToInt(-double(m_rotation));
            sprite->setFlippedX(true);
            sprite->setFlippedY(false);
            break;
        default: break;
        }
    } else {
        // Both flags are written even when no flip applies, because a pooled sprite may still
        // carry those of an earlier use. A mode outside 0 to 3 clears both.
        const bool known = flips >= 0 && flips <= 3;
        sprite->setFlippedX(known && (flips & kFlipX));
        sprite->setFlippedY(known && (flips & kFlipY));
    }
    sprite->setRotation(float(degrees));
}

void QVElement::RenderNested(QVAnimationLogic* player, engine::Node* parent, const std::string& nameFix,
                             int flipMode)
{
    if (m_nestRefused)
        return;
    // The lookup is kept once it succeeds; until then each draw asks again, so an animation
    // registered later is still picked up.
    if (!m_nested)
        m_nested = AnimationManager()->GetAnimation(m_animationKey);
    if (!m_nested)
        return;
    // EnterNested guards the recursion that runs from InitElementsInfo through QVFrame::Render
    // back to this method. A refusal is remembered in the element, so it is logged once and later
    // draws return early.
    if (!player->EnterNested(m_nested)) {
        m_nestRefused = true;
        engine::log("animation %s is nested inside itself or too deeply; that element is not drawn",
                    m_animationKey.c_str());
        return;
    }
    if (engine::Sprite* container = player->GetRenderElement(std::string(), kNestedContainerKey)) {
        AttachTo(parent, container);
        container->setVisible(true);
        container->setContentSize(engine::Size(m_w, m_h));
        container->setAnchorPoint(AnchorFor(m_originX, m_originY, m_w, m_h));
        container->setScaleX(m_scaleX);
        container->setScaleY(m_scaleY);
        container->setRotation(360.f - m_rotation);
        container->setPosition(m_x + m_originX, -m_y + m_originY - (1.f - m_scaleY) * m_h);
        // m_curFrame counts from 0 but frame numbers from 1, so 0 draws the first frame. The
        // combined flips are handed down and combine again with those of the inner elements.
        m_nested->InitElementsInfo(player, container, m_curFrame + 1, nameFix, m_transMode ^ flipMode);
    }
    // Each successful EnterNested is matched here, also when no container was available; the
    // refused path above returns without it.
    player->LeaveNested();
}
