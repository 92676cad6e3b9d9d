// How the design area maps onto the window: the policy, and the viewport, visible area and pixel conversion it
// gives for a frame size.
#pragma once

#include "engine/base/Types.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class ResolutionPolicy {
    // The whole design area shows, scaled by the smaller ratio and centred, with borders on the other axis.
    SHOW_ALL,
    // The design area fills the window, scaled by the larger ratio and centred; what overflows is cut off.
    NO_BORDER,
};

Viewport computeViewport(const Size& frameSize, const Size& designSize, ResolutionPolicy policy);
// The part of the design area that is on screen (the whole of it under SHOW_ALL).
Rect visibleDesignRect(const Viewport& viewport);
// A window pixel (y down from the top-left corner) to design coordinates (y up).
Vec2 framePixelToDesign(const Viewport& viewport, const Vec2& framePixel);

} // namespace engine
