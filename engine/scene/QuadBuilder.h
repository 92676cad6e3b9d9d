// Quads of a rectangle of a sprite frame or texture, shared by the nodes that draw several pieces of one image
// (character atlases, nine-slice sprites, bars): source rectangles are given in the frame's displayed pixels with y
// from the top, so frames stored rotated in their sheet need no care by the caller.
#pragma once

#include "engine/render/Renderer.h"

namespace engine {

class Texture2D;

struct ImageRegion {
    const Texture2D* texture = nullptr;
    Rect rect;              // in the texture, pixels; size as displayed
    bool rotated = false;   // stored turned 90 degrees clockwise
};

// A quad covering `dest` (node space, y up) showing the part `source` (displayed pixels of the region, y down).
Quad regionQuad(const ImageRegion& region, const Rect& source, const Rect& dest, const Color4B& color);
// The quad moved into world space.
Quad transformQuad(const Quad& quad, const AffineTransform& nodeToWorld);
// Normal alpha blending for the texture's alpha form.
BlendFunc blendForTexture(const Texture2D* texture);

} // namespace engine
