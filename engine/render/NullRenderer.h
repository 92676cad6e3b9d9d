// The renderer of headless tests and benchmarks: textures only know their size (read from a PNG or JPEG header),
// quads are counted, nothing is drawn. Counting a frame allocates nothing.
#pragma once

#include "engine/render/Renderer.h"

namespace engine {

class NullRenderer : public Renderer {
public:
    bool createTextureFromImage(Texture2D& texture, const unsigned char* bytes, std::size_t size) override;
    bool createTextureFromRGBA(Texture2D& texture, const unsigned char* pixels, int width, int height) override;
    void destroyTexture(Texture2D& texture) override;

    void beginFrame(const Color4B& clearColor) override;
    void drawQuad(const Texture2D* texture, const Quad& quad, const BlendFunc& blend) override;
    void beginStencil(float alphaThreshold, bool inverted) override;
    void endStencil() override;
    void popClip() override;
    void pushScissor(const Rect& designRect) override;
    void popScissor() override;
    void endFrame() override;

    // The stats of the frame in progress.
    const RenderStats& currentFrameStats() const { return _frameStats; }
    unsigned getFramesDrawn() const { return _framesDrawn; }
    std::size_t getLiveTextureCount() const { return _liveTextures; }

    // Width and height of a PNG (IHDR) or a baseline/progressive JPEG (SOF); false for anything else.
    static bool readImageSize(const unsigned char* bytes, std::size_t size, int& width, int& height);

private:
    const Texture2D* _lastTexture = nullptr;
    BlendFunc _lastBlend;
    bool _inBatch = false;
    unsigned _framesDrawn = 0;
    std::size_t _liveTextures = 0;
};

} // namespace engine
