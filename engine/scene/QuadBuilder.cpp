/*
 * Builds textured quads from a source rectangle in image pixels and a destination rectangle in
 * node space. regionQuad pairs the corners of the two and leaves the mapping into the texture,
 * rotation included, to texCoord. transformQuad then changes the positions alone, so a quad can be
 * built once in node space and moved afterwards.
 */
#include "engine/scene/QuadBuilder.h"

#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// A displayed pixel (u right, v down) of the region as a texture coordinate.
Vec2 texCoord(const ImageRegion& region, float u, float v)
{
    const float texW = float(region.texture->getPixelsWide());
    const float texH = float(region.texture->getPixelsHigh());
    // Guards the divisions below against a texture without pixels.
    if (texW <= 0.f || texH <= 0.f) {
        return Vec2::ZERO;
    }
    // A rotated frame lies turned clockwise: displayed x runs down the texture, displayed y up runs across it.
    const Vec2 pixel = region.rotated ? Vec2(region.rect.origin.x + region.rect.size.height - v, region.rect.origin.y + u)
                                      : Vec2(region.rect.origin.x + u, region.rect.origin.y + v);
    return Vec2(pixel.x / texW, pixel.y / texH);
}

} // namespace

Quad regionQuad(const ImageRegion& region, const Rect& source, const Rect& dest, const Color4B& color)
{
    Quad quad;
    quad.bl.position = Vec2(dest.getMinX(), dest.getMinY());
    quad.br.position = Vec2(dest.getMaxX(), dest.getMinY());
    quad.tl.position = Vec2(dest.getMinX(), dest.getMaxY());
    quad.tr.position = Vec2(dest.getMaxX(), dest.getMaxY());
    if (region.texture) {
        // Source y runs down and node y up, so the bottom corners take the source's largest y.
        quad.bl.texCoord = texCoord(region, source.getMinX(), source.getMaxY());
        quad.br.texCoord = texCoord(region, source.getMaxX(), source.getMaxY());
        quad.tl.texCoord = texCoord(region, source.getMinX(), source.getMinY());
        quad.tr.texCoord = texCoord(region, source.getMaxX(), source.getMinY());
    }
    quad.bl.color = quad.br.color = quad.tl.color = quad.tr.color = color;
    return quad;
}

Quad transformQuad(const Quad& quad, const AffineTransform& nodeToWorld)
{
    Quad out = quad;
    out.bl.position = nodeToWorld.apply(quad.bl.position);
    out.br.position = nodeToWorld.apply(quad.br.position);
    out.tl.position = nodeToWorld.apply(quad.tl.position);
    out.tr.position = nodeToWorld.apply(quad.tr.position);
    return out;
}

// A null texture gets the non-premultiplied blend.
BlendFunc blendForTexture(const Texture2D* texture)
{
    return texture && texture->hasPremultipliedAlpha() ? BlendFunc::ALPHA_PREMULTIPLIED
                                                       : BlendFunc::ALPHA_NON_PREMULTIPLIED;
}

} // namespace engine
