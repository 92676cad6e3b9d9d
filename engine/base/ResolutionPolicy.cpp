/*
 * Computes one scale and a centring offset that place the design area in the frame, and derives
 * the visible area and the pixel conversion from them. Both readers take a scale of zero or less
 * as "no mapping" and return a plain fallback instead of dividing.
 */
#include "engine/base/ResolutionPolicy.h"

#include <algorithm>

namespace engine {

Viewport computeViewport(const Size& frameSize, const Size& designSize, ResolutionPolicy policy)
{
    Viewport viewport;
    viewport.frameSize = frameSize;
    viewport.designSize = designSize;
    if (designSize.width <= 0.f || designSize.height <= 0.f || frameSize.width <= 0.f || frameSize.height <= 0.f) {
        return viewport;
    }
    float scaleX = frameSize.width / designSize.width;
    float scaleY = frameSize.height / designSize.height;
    // A 480x800 design in a 960x1000 frame has ratios 2 and 1.25. SHOW_ALL takes 1.25 and leaves
    // borders of 180 pixels left and right; NO_BORDER takes 2, and the vertical offset becomes
    // -300.
    viewport.scale = policy == ResolutionPolicy::SHOW_ALL ? std::min(scaleX, scaleY) : std::max(scaleX, scaleY);
    viewport.offset = Vec2((frameSize.width - designSize.width * viewport.scale) * 0.5f,
                           (frameSize.height - designSize.height * viewport.scale) * 0.5f);
    return viewport;
}

Rect visibleDesignRect(const Viewport& viewport)
{
    if (viewport.scale <= 0.f) {
        return Rect(Vec2::ZERO, viewport.designSize);
    }
    // Borders (positive offsets) are not part of the design area; cut-off parts (negative offsets) are outside.
    float cutX = std::max(0.f, -viewport.offset.x) / viewport.scale;
    // Offsets are in pixels, so they are divided by the scale: -300 at scale 2 cuts 150 design
    // units at each end, and 500 of 800 stay visible.
    float cutY = std::max(0.f, -viewport.offset.y) / viewport.scale;
    return Rect(cutX, cutY, viewport.designSize.width - 2.f * cutX, viewport.designSize.height - 2.f * cutY);
}

Vec2 framePixelToDesign(const Viewport& viewport, const Vec2& framePixel)
{
    if (viewport.scale <= 0.f) {
        return framePixel;
    }
    // Flips y before the offset is removed, because the offset is measured from the bottom edge
    // here.
    float fromBottom = viewport.frameSize.height - framePixel.y;
    return Vec2((framePixel.x - viewport.offset.x) / viewport.scale, (fromBottom - viewport.offset.y) / viewport.scale);
}

} // namespace engine
