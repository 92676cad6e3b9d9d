/*
 * Draws a cut-out of another sprite's quad instead of drawing the sprite itself. The setters store
 * a clamped midpoint, change rate and percentage; getVisibleRect turns them into a rectangle of
 * the content, and draw cuts the sprite's local quad to that rectangle and sends the remainder to
 * the renderer. The sprite is held by a retained reference and lends its quad, texture and blend
 * function, while the tint comes from this node.
 */
#include "engine/scene/ProgressTimer.h"

#include "engine/scene/QuadBuilder.h"
#include "engine/scene/Sprite.h"

#include <algorithm>

namespace engine {

namespace {

Vec2 clamp01(const Vec2& v)
{
    return Vec2(std::clamp(v.x, 0.f, 1.f), std::clamp(v.y, 0.f, 1.f));
}

Vertex mix(const Vertex& a, const Vertex& b, float t)
{
    Vertex v = a;
    v.position = a.position + (b.position - a.position) * t;
    v.texCoord = a.texCoord + (b.texCoord - a.texCoord) * t;
    return v;
}

// The point (s, t) of the quad, 0..1 across and up, positions and texture coordinates alike.
Vertex bilinear(const Quad& quad, float s, float t)
{
    return mix(mix(quad.bl, quad.br, s), mix(quad.tl, quad.tr, s), t);
}

} // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite)
{
    return sprite ? createAndInit<ProgressTimer>(sprite) : nullptr;
}

ProgressTimer::~ProgressTimer()
{
    if (_sprite) {
        _sprite->release();
    }
}

bool ProgressTimer::init(Sprite* sprite)
{
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite)
{
    // Retained before the old sprite is released, so setting the same sprite again cannot drop its
    // last reference in between.
    if (sprite) {
        sprite->retain();
    }
    if (_sprite) {
        _sprite->release();
    }
    _sprite = sprite;
    // The size is taken when the sprite is set; a later resize of the sprite reaches this node
    // only through another call.
    setContentSize(sprite ? sprite->getContentSize() : Size::ZERO);
}

void ProgressTimer::setMidpoint(const Vec2& midpoint)
{
    _midpoint = clamp01(midpoint);
}

void ProgressTimer::setBarChangeRate(const Vec2& rate)
{
    _barChangeRate = clamp01(rate);
}

void ProgressTimer::setPercentage(float percentage)
{
    _percentage = std::clamp(percentage, 0.f, 100.f);
}

Rect ProgressTimer::getVisibleRect() const
{
    // At 50 percent with rate 1, midpoint 0.5 and width 200, the fraction is 0.5 and the left edge
    // 0.5 * 0.5 * 200 = 50, so 50..150 shows.
    const float alpha = _percentage / 100.f;
    const float fractionX = 1.f - _barChangeRate.x + _barChangeRate.x * alpha;
    const float fractionY = 1.f - _barChangeRate.y + _barChangeRate.y * alpha;
    const float minX = _midpoint.x * (1.f - fractionX);
    const float minY = _midpoint.y * (1.f - fractionY);
    return Rect(minX * _contentSize.width, minY * _contentSize.height, fractionX * _contentSize.width,
                fractionY * _contentSize.height);
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    if (!_sprite || !_sprite->getTexture() || _percentage <= 0.f) {
        return;
    }
    Quad quad = _sprite->getLocalQuad();
    const Rect visible = getVisibleRect();
    // The sprite's quad may be smaller than its content (a trimmed frame): show where the two overlap.
    const float qx0 = quad.bl.position.x;
    const float qy0 = quad.bl.position.y;
    const float qw = quad.tr.position.x - qx0;
    const float qh = quad.tr.position.y - qy0;
    if (qw <= 0.f || qh <= 0.f) {
        return;
    }
    // Content coordinates become fractions of the quad: with a quad spanning 20..80 and 0..50
    // visible, s0 clamps to 0 and s1 is (50 - 20) / 60 = 0.5.
    const float s0 = std::clamp((visible.getMinX() - qx0) / qw, 0.f, 1.f);
    const float s1 = std::clamp((visible.getMaxX() - qx0) / qw, 0.f, 1.f);
    const float t0 = std::clamp((visible.getMinY() - qy0) / qh, 0.f, 1.f);
    const float t1 = std::clamp((visible.getMaxY() - qy0) / qh, 0.f, 1.f);
    if (s1 <= s0 || t1 <= t0) {
        return;
    }
    Quad part;
    // Texture coordinates are blended from the corners like positions, so flipped and rotated
    // sprites need no case of their own.
    part.bl = bilinear(quad, s0, t0);
    part.br = bilinear(quad, s1, t0);
    part.tl = bilinear(quad, s0, t1);
    part.tr = bilinear(quad, s1, t1);
    const Color4B color(_displayedColor, _displayedOpacity);
    part.bl.color = part.br.color = part.tl.color = part.tr.color = color;
    renderer.drawQuad(_sprite->getTexture(), transformQuad(part, nodeToWorld), _sprite->getBlendFunc());
}

} // namespace engine
