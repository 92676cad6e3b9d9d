/*
 * Defines the shared constants of the value types and the two affine operations too long for the
 * header: the bounding box of a mapped rectangle, and the inverse.
 */
#include "engine/base/Types.h"

#include <algorithm>

namespace engine {

const Vec2 Vec2::ZERO{0.f, 0.f};
const Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};
const Size Size::ZERO{0.f, 0.f};
const Rect Rect::ZERO{0.f, 0.f, 0.f, 0.f};

const Color3B Color3B::WHITE{255, 255, 255};
const Color3B Color3B::BLACK{0, 0, 0};
const Color3B Color3B::RED{255, 0, 0};
const Color3B Color3B::GREEN{0, 255, 0};
const Color3B Color3B::BLUE{0, 0, 255};
const Color3B Color3B::YELLOW{255, 255, 0};
const Color3B Color3B::GRAY{166, 166, 166};
const Color4B Color4B::WHITE{255, 255, 255, 255};
const Color4B Color4B::BLACK{0, 0, 0, 255};

const BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{blend::ONE, blend::ONE_MINUS_SRC_ALPHA};
const BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{blend::SRC_ALPHA, blend::ONE_MINUS_SRC_ALPHA};
const BlendFunc BlendFunc::ADDITIVE{blend::ONE, blend::ONE};

const AffineTransform AffineTransform::IDENTITY{};

Rect AffineTransform::apply(const Rect& r) const
{
    // Rotation or skew can make any corner the extreme one, so all four are mapped. With a=0, b=1,
    // c=-1, d=0, the rectangle {0, 0, 2, 1} becomes {-1, 0, 1, 2}.
    const Vec2 corners[4] = {apply(Vec2(r.getMinX(), r.getMinY())), apply(Vec2(r.getMaxX(), r.getMinY())),
                             apply(Vec2(r.getMinX(), r.getMaxY())), apply(Vec2(r.getMaxX(), r.getMaxY()))};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

std::optional<AffineTransform> AffineTransform::inverted() const
{
    float det = a * d - b * c;
    if (det == 0.f || !std::isfinite(det)) {
        return std::nullopt;
    }
    float inv = 1.f / det;
    // The translation is undone in the inverse's own scale: a=d=2 with tx=6 gives det 4, a scale
    // of 0.5 and tx=-3, so 1 maps to 8 and back to 1.
    return AffineTransform{d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

} // namespace engine
