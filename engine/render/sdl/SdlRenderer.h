// The SDL2 renderer backend: draws the scene into a window or into an offscreen software surface, batching runs of
// quads that share a texture and a blend mode into one SDL_RenderGeometry call, and saves the frame as PNG.
//
// Textures are held with straight alpha, the form SDL's built-in blend modes (the only ones the software renderer
// takes) expect; every blend mode weights colour by alpha, so a texture behaves as premultiplied towards the
// scene graph. Normal blending is SDL_BLENDMODE_BLEND and additive blending ({ONE, ONE} or {SRC_ALPHA, ONE}) is
// SDL_BLENDMODE_ADD on every renderer: on straight alpha that is exactly {ONE, ONE} on premultiplied colour.
//
// Stencil clipping works on the CPU so that it behaves the same on the software renderer: the pixels below the
// clip are kept, the stencil content is drawn into a mask texture, the clipped content is drawn onto the frame, and
// when the clip ends every pixel the mask does not let through is put back from the kept copy.
#pragma once

#include "engine/render/Renderer.h"

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {

class SdlRenderer : public Renderer {
public:
    // A window of the given pixel size with an accelerated renderer, else a software one. Null, with a log
    // line, when SDL's video cannot start or no renderer can draw into target textures.
    static std::unique_ptr<SdlRenderer> createWindowed(const std::string& title, int width, int height);
    // A software renderer on a surface of its own; needs no video driver. Null, with a log line, on failure.
    static std::unique_ptr<SdlRenderer> createOffscreen(int width, int height);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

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

    // The pixels the scene is drawn into (the window's drawable size, or the surface).
    int getOutputWidth() const { return _width; }
    int getOutputHeight() const { return _height; }
    SDL_Window* getWindow() const { return _window; }
    bool isOffscreen() const { return _window == nullptr; }

    // The last frame drawn, rows top first.
    bool readPixels(std::vector<Color4B>& pixels);
    // The last frame drawn as a PNG file; false, with a log line, when it cannot be written.
    bool saveScreenshot(const std::string& path);

    // The SDL blend mode a blend function is drawn with.
    static SDL_BlendMode blendModeFor(const BlendFunc& blend);
    // A design point (y up) to a pixel of the frame (y down).
    static SDL_FPoint designToPixel(const Viewport& viewport, int frameHeight, const Vec2& design);

private:
    struct StencilLayer {
        float alphaThreshold = 0.f;
        bool inverted = false;
        bool drawingMask = false;
        bool readBack = false;
        SDL_Texture* contentTarget = nullptr;
        SDL_Texture* maskTarget = nullptr;
        std::vector<Color4B> below;
        std::vector<Color4B> mask;
    };

    SdlRenderer(SDL_Window* window, SDL_Surface* surface, SDL_Renderer* renderer, int width, int height);
    bool createFrameTargets();
    void flush();
    void appendQuad(const Quad& quad, const Color4B* colorOverride);
    void applyClip();
    SDL_Rect designAreaPixels() const;
    SDL_Rect designRectToPixels(const Rect& designRect) const;
    SDL_Texture* sceneTarget() const { return _frameTarget; }
    SDL_Texture* maskTarget(std::size_t depth);
    bool readTarget(std::vector<Color4B>& pixels);
    bool writeWholeTarget(const std::vector<Color4B>& pixels);

    SDL_Window* _window;
    SDL_Surface* _surface;
    SDL_Renderer* _renderer;
    int _width;
    int _height;
    // Window renderers draw into this texture and copy it to the window at the end of the frame, so read-backs
    // always see a defined image. Null offscreen, where the surface itself is the target.
    SDL_Texture* _frameTarget = nullptr;
    // Frame-sized scratch texture that puts composited pixels back.
    SDL_Texture* _uploadTexture = nullptr;
    std::vector<SDL_Texture*> _maskTargets;

    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    SDL_Texture* _batchTexture = nullptr;
    SDL_BlendMode _batchMode = SDL_BLENDMODE_BLEND;
    bool _inFrame = false;

    std::vector<SDL_Rect> _scissors;
    std::vector<StencilLayer> _stencils;
    std::size_t _stencilDepth = 0;
    std::vector<Color4B> _scratch;
};

} // namespace engine
