// The renderer interface the scene graph draws through, in design coordinates (y up). A backend maps design
// coordinates to its pixels with the viewport the Director gives it (letterboxing), and batches consecutive quads
// that share a texture and a blend function.
#pragma once

#include "engine/base/Types.h"

#include <cstddef>
#include <cstdint>

namespace engine {

class Texture2D;

struct Vertex {
    Vec2 position;  // world, design coordinates
    Vec2 texCoord;  // 0..1, v = 0 at the top row of the image
    Color4B color;  // tint and opacity, not premultiplied
};

// Four corners: bottom-left, bottom-right, top-left, top-right.
struct Quad {
    Vertex bl, br, tl, tr;
};

struct Viewport {
    Size frameSize;       // pixels of the window or surface
    Size designSize;      // design resolution
    float scale = 1.f;    // pixels per design point
    Vec2 offset;          // pixels of border left and below the design area
};

struct RenderStats {
    std::size_t quads = 0;
    std::size_t batches = 0;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // Texture backend. create fills the texture's size and handle; false when the bytes are not an image.
    virtual bool createTextureFromImage(Texture2D& texture, const unsigned char* bytes, std::size_t size) = 0;
    virtual bool createTextureFromRGBA(Texture2D& texture, const unsigned char* pixels, int width, int height) = 0;
    virtual void destroyTexture(Texture2D& texture) = 0;

    virtual void setViewport(const Viewport& viewport) { _viewport = viewport; }
    const Viewport& getViewport() const { return _viewport; }

    virtual void beginFrame(const Color4B& clearColor) = 0;
    // A null texture draws the quad in its vertex colours (colour layers).
    virtual void drawQuad(const Texture2D* texture, const Quad& quad, const BlendFunc& blend) = 0;
    // Stencil clipping: content drawn between beginStencil and endStencil forms a mask (pixels whose alpha is above
    // the threshold); content drawn until popClip shows only inside the mask, or only outside it when inverted.
    virtual void beginStencil(float alphaThreshold, bool inverted) = 0;
    virtual void endStencil() = 0;
    virtual void popClip() = 0;
    // Rectangular scissor in design coordinates, nested by intersection.
    virtual void pushScissor(const Rect& designRect) = 0;
    virtual void popScissor() = 0;
    virtual void endFrame() = 0;

    const RenderStats& lastFrameStats() const { return _lastStats; }

protected:
    // Backends call these so Texture2D's private fields stay owned by the renderer that filled them.
    static void fillTexture(Texture2D& texture, Renderer* owner, void* handle, int width, int height, bool premultiplied);
    static void clearTexture(Texture2D& texture);

    Viewport _viewport;
    RenderStats _frameStats;
    RenderStats _lastStats;
};

} // namespace engine
