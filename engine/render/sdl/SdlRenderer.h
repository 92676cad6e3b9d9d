// The SDL2 renderer backend: draws the scene into a window or offscreen, batching runs of quads that share a
// texture and a blend mode into one SDL_RenderGeometry call, and saves the frame as PNG.
//
// Offscreen, it prefers a GL renderer on a hidden window drawing into a target texture and falls back to SDL's
// software renderer on a surface of its own when no GL renderer can be made; the choice is made in createOffscreen
// alone and can be forced (see SdlBackend.h).
//
// Textures are held with straight alpha, the form SDL's built-in blend modes (the only ones the software renderer
// takes) expect; every blend mode weights colour by alpha, so a texture behaves as premultiplied towards the
// scene graph. Normal blending is SDL_BLENDMODE_BLEND and additive blending ({ONE, ONE} or {SRC_ALPHA, ONE}) is
// SDL_BLENDMODE_ADD on every renderer: on straight alpha that is exactly {ONE, ONE} on premultiplied colour.
//
// Stencil clipping: the stencil content is drawn into a mask texture, the clipped content straight onto the frame,
// and when the clip ends every pixel the mask does not let through is put back as it was before the content. Only
// the pixels that both the mask and the content can have touched are kept and put back. A renderer that takes
// custom blend modes does all of it in textures (the mask's alpha is cut at the threshold by blending, the kept
// pixels ride in the mask's colour); the software renderer does the cut and the putting back on the CPU.
#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/sdl/SdlBackend.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SdlRenderer : public Renderer {
public:
    // A window of the given pixel size. Automatic: an accelerated renderer, else a software one. Null, with a log
    // line, when SDL's video cannot start, no renderer of the kind asked for can draw into target textures, or the
    // backend asked for is Null.
    static std::unique_ptr<SdlRenderer> createWindowed(const std::string& title, int width, int height,
                                                       SdlBackend backend = SdlBackend::Automatic);
    // An offscreen frame. Automatic: GL when a GL renderer can be made, else software, with one log line saying
    // which. A forced backend that cannot be made (or Null) gives null with a log line.
    static std::unique_ptr<SdlRenderer> createOffscreen(int width, int height,
                                                        SdlBackend backend = requestedSdlBackend());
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

    // The pixels the scene is drawn into (the window's drawable size, or the offscreen frame).
    int getOutputWidth() const { return _width; }
    int getOutputHeight() const { return _height; }
    // The window shown; null offscreen.
    SDL_Window* getWindow() const { return _offscreen ? nullptr : _window; }
    bool isOffscreen() const { return _offscreen; }
    // Gl when SDL's renderer is accelerated, Software otherwise.
    SdlBackend getBackend() const { return _backend; }

    // The last frame drawn, rows top first.
    bool readPixels(std::vector<Color4B>& pixels);
    // The last frame drawn as a PNG file; false, with a log line, when it cannot be written.
    bool saveScreenshot(const std::string& path);

    // The SDL blend mode a blend function is drawn with.
    static SDL_BlendMode blendModeFor(const BlendFunc& blend);
    // A design point (y up) to a pixel of the frame (y down).
    static SDL_FPoint designToPixel(const Viewport& viewport, int frameHeight, const Vec2& design);

private:
    // Pixels touched by the quads of one clip, grown quad by quad.
    struct PixelBounds {
        float left = 0.f, top = 0.f, right = 0.f, bottom = 0.f;
        bool empty = true;
        void add(const SDL_FPoint& point);
        void add(const PixelBounds& other);
        SDL_Rect within(const SDL_Rect& clip) const;
    };

    struct StencilLayer {
        float alphaThreshold = 0.f;
        bool inverted = false;
        bool drawingMask = false;
        // Whether endStencil kept the pixels that popClip may have to put back.
        bool kept = false;
        SDL_Texture* contentTarget = nullptr;
        SDL_Texture* maskTarget = nullptr;
        SDL_Rect scissor{0, 0, 0, 0};
        // The pixels the mask may let through or hold back, kept at endStencil.
        SDL_Rect region{0, 0, 0, 0};
        PixelBounds maskBounds;
        PixelBounds contentBounds;
        // Software renderer: the region's mask and the frame below the content, in kTargetFormat.
        std::vector<uint32_t> below;
        std::vector<uint32_t> mask;
    };

    SdlRenderer(SDL_Window* window, SDL_Surface* surface, SDL_Renderer* renderer, int width, int height,
                bool offscreen);
    static std::unique_ptr<SdlRenderer> createOffscreenGl(int width, int height, std::string& why);
    static std::unique_ptr<SdlRenderer> createOffscreenSoftware(int width, int height, std::string& why);
    bool createFrameTargets();
    void flush();
    void appendQuad(const Quad& quad, const Color4B* colorOverride);
    void applyClip();
    SDL_Rect designAreaPixels() const;
    SDL_Rect designRectToPixels(const Rect& designRect) const;
    SDL_Texture* sceneTarget() const { return _frameTarget; }
    SDL_Texture* maskTarget(std::size_t depth);
    bool readTarget(std::vector<Color4B>& pixels);
    // Offscreen GL: waits for the driver every few frames (see kMostFramesQueued).
    void finishQueuedFrames();

    // Clipping in textures (renderers with custom blend modes).
    void keepInMask(const StencilLayer& layer);
    void putBackFromMask(const StencilLayer& layer, const SDL_Rect& area);
    void fillMask(const SDL_Rect& area, uint8_t alpha, SDL_BlendMode mode, int times);
    // Clipping on the CPU (the software renderer).
    bool readRect(const SDL_Rect& rect, std::vector<uint32_t>& pixels);
    bool writeRect(const SDL_Rect& rect, const std::vector<uint32_t>& pixels);
    void putBackOnCpu(StencilLayer& layer, const SDL_Rect& area);

    SDL_Window* _window;
    SDL_Surface* _surface;
    SDL_Renderer* _renderer;
    int _width;
    int _height;
    bool _offscreen;
    SdlBackend _backend = SdlBackend::Software;
    bool _clipsInTextures = false;
    // Window and GL renderers draw into this texture (copied to a window at the end of the frame), so read-backs
    // always see a defined image. Null with the software surface, which is itself the target.
    SDL_Texture* _frameTarget = nullptr;
    std::vector<SDL_Texture*> _maskTargets;

    // Offscreen nothing shows a frame, so nothing waits for the GL driver to draw one, and a driver that draws on
    // the CPU keeps every frame's commands queued: hundreds of megabytes within seconds of a battle. Waiting for
    // the driver every few frames bounds the queue. Waiting every frame would make it draw each frame whole, which
    // costs a software driver several times the game's own time; of frames queued together it draws only what the
    // last one leaves showing, since each frame starts by filling the whole frame.
    static constexpr int kMostFramesQueued = 4;
    SDL_GLContext _glContext = nullptr;
    void (*_glFinish)() = nullptr;
    int _framesQueued = 0;

    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    SDL_Texture* _batchTexture = nullptr;
    SDL_BlendMode _batchMode = SDL_BLENDMODE_BLEND;
    bool _inFrame = false;

    std::vector<SDL_Rect> _scissors;
    std::vector<StencilLayer> _stencils;
    std::size_t _stencilDepth = 0;
    std::vector<uint32_t> _scratch;
};

} // namespace engine
