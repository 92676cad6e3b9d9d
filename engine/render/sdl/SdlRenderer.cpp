/*
 * Draws quads through SDL into a window or an offscreen frame, and clips them to stencil shapes.
 * drawQuad gathers vertices while texture and blend mode stay the same, and flush sends them as
 * one batch; scissor and stencil changes flush first, so that waiting quads are drawn under the
 * state they were given in. Stencil shapes go into a mask texture, endStencil keeps the pixels
 * below the content, and popClip puts them back where the mask holds the content out. That happens
 * in textures if the renderer takes custom blend modes, else on the CPU. Drawing needs an open
 * frame, from beginFrame to endFrame.
 */
#include "engine/render/sdl/SdlRenderer.h"

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"

#include <SDL_image.h>

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

constexpr const char* kTag = "render";
// Packed 32-bit pixels with alpha in the top byte. The offscreen surface, the frame target and the
// masks all use it, so alphaOf can shift the alpha out and writeRect can copy rows unconverted.
constexpr Uint32 kTargetFormat = SDL_PIXELFORMAT_ARGB8888;
static_assert(sizeof(Color4B) == 4, "Color4B is read back as SDL_PIXELFORMAT_RGBA32");
// Doublings of the mask's alpha after the threshold is taken off: 2^8 lifts the least alpha left, 1/255, to 1.
constexpr int kAlphaDoublings = 8;

SDL_Color toSdl(const Color4B& c) { return SDL_Color{c.r, c.g, c.b, c.a}; }

uint8_t alphaOf(uint32_t targetPixel) { return uint8_t(targetPixel >> 24); }

void startImageDecoder()
{
    // A static initialiser runs once per process, so further renderers do not start the decoders
    // again.
    static const bool started = [] {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        return true;
    }();
    (void)started;
}

const char* rendererName(SDL_Renderer* renderer)
{
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 ? info.name : "unknown";
}

// The video subsystem a hidden GL window needs: the one already running (a display's), else SDL's offscreen
// driver, which needs no display, else whatever SDL would start by itself.
bool startOffscreenVideo(std::string& why)
{
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        // SDL counts the starts of a subsystem. This one adds a use, which the owner of the window
        // gives back later without stopping the video that was already running.
        return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    // The driver is forced for this one start and the hint reset at once, so the second try below
    // and any later start choose their driver as usual.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (started) {
        return true;
    }
    // SDL keeps only its latest error, so the first is saved before the second try can replace it.
    why = SDL_GetError();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        return true;
    }
    why += std::string("; ") + SDL_GetError();
    return false;
}

// Once a GL renderer works, every library then loaded (the GL driver among them) stays loaded until the process
// ends. SDL unloads the driver with its last GL window, and a driver unloaded leaves its allocations to the leak
// checker and is loaded and started again, at some cost, by the next offscreen frame.
void keepLoadedLibraries()
{
    static const bool kept = [] {
        dl_iterate_phdr(
            [](dl_phdr_info* info, std::size_t, void*) {
                // The main program is listed with an empty name and needs no pinning.
                if (info->dlpi_name && info->dlpi_name[0] != '\0') {
                    // RTLD_NOLOAD loads nothing new; it finds the library already there so that
                    // RTLD_NODELETE can be added to it.
                    dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
                }
                // Any other value would end the walk before all libraries are seen.
                return 0;
            },
            nullptr);
        return true;
    }();
    (void)kept;
}

// The blend modes that clip in textures. The mask texture's alpha says where the content is held back; its colour
// carries the pixels to put back there.
SDL_BlendMode keepAlphaCopy()
{
    // Colour is src * 1 + dst * 0 and alpha is src * 0 + dst * 1: the frame's colour replaces the
    // mask's, and the mask's coverage survives the copy.
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ZERO, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
}

// dst - src on alpha; colour stays (OpenGL takes one operation for both).
SDL_BlendMode subtractAlpha()
{
    // With a source alpha of 128, a mask alpha of 129 becomes 1, while 100 would fall below zero
    // and is held at 0 by the target's range.
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_REV_SUBTRACT,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_REV_SUBTRACT);
}

// With a source alpha of 1: dst alpha doubled.
SDL_BlendMode doubleAlpha()
{
    // Alpha is 1 * dst + dst * 1, held at 1 once it would pass that, so full coverage stays full.
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_DST_ALPHA, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
}

// With a source alpha of 1: dst alpha becomes 1 - dst alpha.
SDL_BlendMode invertAlpha()
{
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA, SDL_BLENDFACTOR_ZERO,
                                      SDL_BLENDOPERATION_ADD);
}

// The mask's colour over the frame where its alpha is 1; the frame's alpha stays.
SDL_BlendMode putBackMode()
{
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDOPERATION_ADD);
}

// SDL refuses a custom blend mode the renderer cannot do when it is set, so setting each one is
// the test. A single refusal sends all clipping to the CPU path.
bool takesBlendModes(SDL_Renderer* renderer)
{
    bool takesAll = true;
    for (SDL_BlendMode mode : {keepAlphaCopy(), subtractAlpha(), doubleAlpha(), invertAlpha(), putBackMode()}) {
        takesAll = SDL_SetRenderDrawBlendMode(renderer, mode) == 0 && takesAll;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    return takesAll;
}

SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b)
{
    SDL_Rect result{0, 0, 0, 0};
    // Rectangles that do not overlap give one plain empty rectangle. Width and height are
    // therefore never negative, which matters where buffer sizes are computed from them.
    if (!SDL_IntersectRect(&a, &b, &result)) {
        return SDL_Rect{0, 0, 0, 0};
    }
    return result;
}

bool isEmpty(const SDL_Rect& rect) { return rect.w <= 0 || rect.h <= 0; }

// Rounds the edges and takes the size from them, so rectangles that share an edge in design space
// share it in pixels too. Edges at 10.4 and 20.6 become 10 and 21, a width of 11.
SDL_Rect pixelRect(float left, float top, float right, float bottom)
{
    int x0 = int(std::lround(left));
    int y0 = int(std::lround(top));
    return SDL_Rect{x0, y0, int(std::lround(right)) - x0, int(std::lround(bottom)) - y0};
}

// The mask lets a pixel through when its alpha is above the threshold; a threshold of 1 or more tests no alpha,
// so the stencil's shapes count whole (they are drawn opaque into the mask).
bool testsGeometryOnly(float alphaThreshold) { return alphaThreshold >= 1.f; }

// The highest mask alpha that still counts as outside. A threshold of 0.5 gives 127.5, rounded to
// 128, so 129 passes and 128 does not. The two special cases give 0, where any alpha at all
// passes.
uint8_t maskCutoff(float alphaThreshold)
{
    if (testsGeometryOnly(alphaThreshold) || alphaThreshold <= 0.f) {
        return 0;
    }
    return uint8_t(std::lround(alphaThreshold * 255.f));
}

} // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::createWindowed(const std::string& title, int width, int height,
                                                         SdlBackend backend)
{
    if (backend == SdlBackend::Null) {
        logTagged(kTag, "the null renderer draws no window");
        return nullptr;
    }
    // Up to the constructor call each failure undoes by hand what was made before it. Afterwards
    // the SdlRenderer owns the window, the renderer and this use of the video subsystem, and
    // dropping it frees them.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        logTagged(kTag, "no video (%s)", SDL_GetError());
        return nullptr;
    }
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                          height, SDL_WINDOW_SHOWN);
    if (!window) {
        logTagged(kTag, "cannot open a %dx%d window (%s)", width, height, SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_Renderer* renderer = nullptr;
    // Gl gets only the accelerated try and Software only the software one; Automatic falls from
    // the first to the second. Both ask for target textures, because the frame is drawn into one.
    if (backend != SdlBackend::Software) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (!renderer && backend == SdlBackend::Automatic) {
            logTagged(kTag, "no accelerated renderer (%s); drawing in software", SDL_GetError());
        }
    }
    if (!renderer && backend != SdlBackend::Gl) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!renderer) {
        logTagged(kTag, "no renderer for the window (%s)", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // The frame targets are sized in the renderer's output pixels, which can differ from the
    // window size asked for.
    int outputWidth = width;
    int outputHeight = height;
    SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
    std::unique_ptr<SdlRenderer> result(
        new SdlRenderer(window, nullptr, renderer, outputWidth, outputHeight, false));
    if (!result->createFrameTargets()) {
        return nullptr;
    }
    logTagged(kTag, "window of %dx%d pixels drawn by SDL's %s renderer", outputWidth, outputHeight,
              rendererName(renderer));
    return result;
}

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int width, int height, SdlBackend backend)
{
    if (backend == SdlBackend::Null) {
        logTagged(kTag, "the null renderer is not an SDL renderer: no offscreen frame");
        return nullptr;
    }
    // Kept until the end, where the log line of a software fallback gives it as the reason.
    std::string glFailure;
    if (backend != SdlBackend::Software) {
        if (auto gl = createOffscreenGl(width, height, glFailure)) {
            logTagged(kTag, "offscreen frame of %dx%d pixels drawn by SDL's %s renderer on the %s video driver",
                      width, height, rendererName(gl->_renderer), SDL_GetCurrentVideoDriver());
            return gl;
        }
        // A run that demands GL gets null here instead of a software frame.
        if (backend == SdlBackend::Gl) {
            logTagged(kTag, "no GL renderer for an offscreen frame (%s)", glFailure.c_str());
            return nullptr;
        }
    }
    std::string softwareFailure;
    auto software = createOffscreenSoftware(width, height, softwareFailure);
    if (!software) {
        logTagged(kTag, "no offscreen frame of %dx%d pixels (%s)", width, height, softwareFailure.c_str());
    } else if (backend == SdlBackend::Software) {
        logTagged(kTag, "offscreen frame of %dx%d pixels drawn in software, as asked", width, height);
    } else {
        logTagged(kTag, "offscreen frame of %dx%d pixels drawn in software: no GL renderer (%s)", width, height,
                  glFailure.c_str());
    }
    return software;
}

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreenGl(int width, int height, std::string& why)
{
    // Success holds one use of the video subsystem, which the failure path below has to give back.
    if (!startOffscreenVideo(why)) {
        return nullptr;
    }
    SDL_Window* window = SDL_CreateWindow("offscreen", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                                          height, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE) : nullptr;
    SDL_RendererInfo info;
    if (renderer && (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_ACCELERATED))) {
        SDL_SetError("SDL's accelerated renderer is %s", info.name);
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
    }
    if (!renderer) {
        why = SDL_GetError();
        if (window) {
            SDL_DestroyWindow(window);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Has to run while the renderer is alive: only libraries loaded at this moment are kept.
    keepLoadedLibraries();
    // From here on the result owns window and renderer, so the early return below also destroys
    // them.
    std::unique_ptr<SdlRenderer> result(new SdlRenderer(window, nullptr, renderer, width, height, true));
    if (!result->createFrameTargets()) {
        why = "no target texture";
        return nullptr;
    }
    // SDL's GL renderer leaves its context current once it has drawn, as it has just done into the frame target.
    result->_glContext = SDL_GL_GetCurrentContext();
    // Looked up at run time. Without a context it is set back to null, and finishQueuedFrames then
    // does nothing.
    result->_glFinish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    if (!result->_glContext) {
        result->_glFinish = nullptr;
    }
    return result;
}

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreenSoftware(int width, int height, std::string& why)
{
    // The software renderer draws straight into this surface, so no frame target is made. The
    // SdlRenderer takes it over and frees it after the renderer.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kTargetFormat);
    if (!surface) {
        why = SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        why = SDL_GetError();
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(nullptr, surface, renderer, width, height, true));
}

SdlRenderer::SdlRenderer(SDL_Window* window, SDL_Surface* surface, SDL_Renderer* renderer, int width, int height,
                         bool offscreen)
    : _window(window), _surface(surface), _renderer(renderer), _width(width), _height(height), _offscreen(offscreen)
{
    startImageDecoder();
    // Room for 1024 quads of four vertices before the vector has to grow.
    _vertices.reserve(4 * 1024);
    _scissors.reserve(16);
    SDL_RendererInfo info;
    // Any accelerated renderer counts as Gl, whichever graphics API SDL picked for it.
    if (SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED)) {
        _backend = SdlBackend::Gl;
    }
    _clipsInTextures = takesBlendModes(_renderer);
}

SdlRenderer::~SdlRenderer()
{
    // Textures go before the renderer that made them; the surface or window goes after it, because
    // the renderer draws into it.
    for (SDL_Texture* mask : _maskTargets) {
        SDL_DestroyTexture(mask);
    }
    if (_frameTarget) {
        SDL_DestroyTexture(_frameTarget);
    }
    SDL_DestroyRenderer(_renderer);
    if (_surface) {
        SDL_FreeSurface(_surface);
    }
    if (_window) {
        SDL_DestroyWindow(_window);
        // Balances the start made for the window; the surface-only renderer never started video.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

// Makes the texture the frame is drawn into. Clipping in textures copies from the frame, which
// needs it to be a texture, and endFrame copies it to the window.
bool SdlRenderer::createFrameTargets()
{
    _frameTarget = SDL_CreateTexture(_renderer, kTargetFormat, SDL_TEXTUREACCESS_TARGET, _width, _height);
    if (!_frameTarget) {
        logTagged(kTag, "the renderer cannot draw into a texture (%s)", SDL_GetError());
        return false;
    }
    // Copying the frame to the window replaces what is there; its alpha must not mix in older
    // pixels.
    SDL_SetTextureBlendMode(_frameTarget, SDL_BLENDMODE_NONE);
    return true;
}

bool SdlRenderer::createTextureFromImage(Texture2D& texture, const unsigned char* bytes, std::size_t size)
{
    // SDL_RWFromConstMem takes an int, so a larger size is refused before the cast could change
    // it.
    if (!bytes || size == 0 || size > std::size_t(INT_MAX)) {
        return false;
    }
    // The 1 makes SDL_image close the stream, on failure too. The caller's bytes are read only
    // during this call.
    SDL_Surface* decoded = IMG_Load_RW(SDL_RWFromConstMem(bytes, int(size)), 1);
    if (!decoded) {
        logTagged(kTag, "not an image \"%s\" (%s)", texture.getKey().c_str(), IMG_GetError());
        return false;
    }
    // Whatever layout the decoder chose, such as a palette or no alpha, becomes the R, G, B, A
    // byte order that createTextureFromRGBA expects.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) {
        logTagged(kTag, "cannot convert \"%s\" (%s)", texture.getKey().c_str(), SDL_GetError());
        return false;
    }
    SDL_LockSurface(rgba);
    bool made = createTextureFromRGBA(texture, static_cast<const unsigned char*>(rgba->pixels), rgba->w, rgba->h);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return made;
}

bool SdlRenderer::createTextureFromRGBA(Texture2D& texture, const unsigned char* pixels, int width, int height)
{
    if (!pixels || width <= 0 || height <= 0) {
        return false;
    }
    SDL_Texture* handle =
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    // Rows must be packed, width * 4 bytes each. The texture's fields are filled only after the
    // upload has worked, so a failure leaves them as they were.
    if (!handle || SDL_UpdateTexture(handle, nullptr, pixels, width * 4) != 0) {
        logTagged(kTag, "cannot make a %dx%d texture \"%s\" (%s)", width, height, texture.getKey().c_str(),
                  SDL_GetError());
        if (handle) {
            SDL_DestroyTexture(handle);
        }
        return false;
    }
    SDL_SetTextureScaleMode(handle, SDL_ScaleModeLinear);
    fillTexture(texture, this, handle, width, height, true);
    return true;
}

void SdlRenderer::destroyTexture(Texture2D& texture)
{
    auto* handle = static_cast<SDL_Texture*>(texture.getBackendHandle());
    // Waiting quads still refer to this texture, so they are drawn before it is destroyed.
    if (handle && handle == _batchTexture) {
        flush();
        _batchTexture = nullptr;
    }
    if (handle) {
        SDL_DestroyTexture(handle);
    }
    // With no renderer left in its fields the texture's destructor will not come back here, and
    // with no handle drawQuad skips it.
    clearTexture(texture);
}

SDL_BlendMode SdlRenderer::blendModeFor(const BlendFunc& blend)
{
    // Only dst decides and src is ignored: a dst of ONE adds, and every other function becomes
    // SDL's normal alpha blending.
    return blend.dst == blend::ONE ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

// Scales, shifts by the border and flips y, since design y grows upwards and pixel y downwards.
// With scale 2, offset (40, 0) and a frame 720 high, design (100, 50) lands at (240, 620).
SDL_FPoint SdlRenderer::designToPixel(const Viewport& viewport, int frameHeight, const Vec2& design)
{
    return SDL_FPoint{viewport.offset.x + design.x * viewport.scale,
                      float(frameHeight) - (viewport.offset.y + design.y * viewport.scale)};
}

SDL_Rect SdlRenderer::designAreaPixels() const
{
    const Size& design = _viewport.designSize;
    // Without a usable design size the whole frame is the design area.
    if (design.width <= 0.f || design.height <= 0.f) {
        return SDL_Rect{0, 0, _width, _height};
    }
    // The top edge in pixels comes from the design height, because y is flipped. A 400x225 design
    // at scale 2 with offset (0, 75) in an 800x600 frame gives rows 75 to 525.
    SDL_FPoint topLeft = designToPixel(_viewport, _height, Vec2(0.f, design.height));
    SDL_FPoint bottomRight = designToPixel(_viewport, _height, Vec2(design.width, 0.f));
    return intersect(pixelRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y), SDL_Rect{0, 0, _width, _height});
}

SDL_Rect SdlRenderer::designRectToPixels(const Rect& designRect) const
{
    SDL_FPoint a = designToPixel(_viewport, _height, designRect.origin);
    SDL_FPoint b = designToPixel(_viewport, _height,
                                 Vec2(designRect.getMaxX(), designRect.getMaxY()));
    // The flip turns the rectangle's lowest y into the largest pixel y, so the corners are sorted
    // before the size is taken.
    return pixelRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

// Sets SDL's clip from the top of the scissor stack. It has to be called again after a switch of
// render target or a temporary clip, as neither leaves the scissor in place.
void SdlRenderer::applyClip()
{
    SDL_RenderSetClipRect(_renderer, _scissors.empty() ? nullptr : &_scissors.back());
}

void SdlRenderer::beginFrame(const Color4B& clearColor)
{
    _frameStats = RenderStats();
    // Drops whatever an earlier frame left, including one that was never ended, so the scissor
    // stack starts with nothing but the design area.
    _vertices.clear();
    _scissors.clear();
    _stencilDepth = 0;
    _inFrame = true;

    SDL_SetRenderTarget(_renderer, sceneTarget());
    SDL_RenderSetClipRect(_renderer, nullptr);
    // Unblended, so the clear colour is written as given, alpha included, over the black that
    // fills the borders.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
    SDL_Rect designArea = designAreaPixels();
    SDL_SetRenderDrawColor(_renderer, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    SDL_RenderFillRect(_renderer, &designArea);
    // Nothing is drawn on the borders: the design area is the outermost scissor.
    _scissors.push_back(designArea);
    applyClip();
}

void SdlRenderer::drawQuad(const Texture2D* texture, const Quad& quad, const BlendFunc& blend)
{
    if (!_inFrame) {
        return;
    }
    // Counted before the checks below, so quads skipped for a missing handle or an empty scissor
    // are in the statistics too.
    ++_frameStats.quads;
    SDL_Texture* handle = texture ? static_cast<SDL_Texture*>(texture->getBackendHandle()) : nullptr;
    if (texture && !handle) {
        return;
    }
    // The stack is never empty inside a frame: beginFrame pushes the design area and popScissor
    // leaves it there.
    if (_scissors.back().w <= 0 || _scissors.back().h <= 0) {
        return;
    }
    SDL_BlendMode mode = blendModeFor(blend);
    const Color4B* colorOverride = nullptr;
    static constexpr Color4B kOpaqueWhite(255, 255, 255, 255);
    if (_stencilDepth > 0 && _stencils[_stencilDepth - 1].drawingMask) {
        const StencilLayer& layer = _stencils[_stencilDepth - 1];
        // Without a mask texture the stencil shapes would land on the frame; the mask stays empty instead.
        if (!layer.maskTarget) {
            return;
        }
        // The mask only records coverage, so every stencil shape blends normally into it.
        mode = SDL_BLENDMODE_BLEND;
        // A threshold of 1 or more takes the shape whole: no texture, and opaque white in place of
        // the vertex colours, so even a transparent quad covers its area.
        if (testsGeometryOnly(layer.alphaThreshold)) {
            handle = nullptr;
            colorOverride = &kOpaqueWhite;
        }
    }
    // The waiting quads belong to the old texture and mode, so they must go out before these two
    // are replaced.
    if (!_vertices.empty() && (handle != _batchTexture || mode != _batchMode)) {
        flush();
    }
    _batchTexture = handle;
    _batchMode = mode;
    appendQuad(quad, colorOverride);
}

void SdlRenderer::appendQuad(const Quad& quad, const Color4B* colorOverride)
{
    PixelBounds* bounds = nullptr;
    // Inside a stencil the covered area is tracked, separately for mask shapes and content, so
    // that endStencil and popClip can limit their work to it.
    if (_stencilDepth > 0) {
        StencilLayer& layer = _stencils[_stencilDepth - 1];
        bounds = layer.drawingMask ? &layer.maskBounds : &layer.contentBounds;
    }
    // The order must stay bl, br, tl, tr, since the indices made in flush count on it.
    for (const Vertex* v : {&quad.bl, &quad.br, &quad.tl, &quad.tr}) {
        SDL_Vertex out;
        out.position = designToPixel(_viewport, _height, v->position);
        out.color = toSdl(colorOverride ? *colorOverride : v->color);
        out.tex_coord = SDL_FPoint{v->texCoord.x, v->texCoord.y};
        _vertices.push_back(out);
        if (bounds) {
            bounds->add(out.position);
        }
    }
}

void SdlRenderer::flush()
{
    if (_vertices.empty()) {
        return;
    }
    int quads = int(_vertices.size() / 4);
    // The index pattern is the same for any quads, so the list only grows and is reused by later
    // batches and by fillMask. The second quad starts at base 6 / 6 * 4 = 4 and adds 4, 5, 6, 6,
    // 5, 7.
    while (_indices.size() < std::size_t(quads) * 6) {
        int base = int(_indices.size() / 6) * 4;
        // bl, br, tl and tl, br, tr
        for (int offset : {0, 1, 2, 2, 1, 3}) {
            _indices.push_back(base + offset);
        }
    }
    // SDL_RenderGeometry takes its blend mode from the texture if there is one, and from the
    // renderer's draw mode if not.
    if (_batchTexture) {
        SDL_SetTextureBlendMode(_batchTexture, _batchMode);
    } else {
        SDL_SetRenderDrawBlendMode(_renderer, _batchMode);
    }
    if (SDL_RenderGeometry(_renderer, _batchTexture, _vertices.data(), int(_vertices.size()), _indices.data(),
                           quads * 6) != 0) {
        logTagged(kTag, "drawing %d quads failed (%s)", quads, SDL_GetError());
    }
    ++_frameStats.batches;
    _vertices.clear();
}

void SdlRenderer::pushScissor(const Rect& designRect)
{
    if (!_inFrame) {
        return;
    }
    // Quads gathered so far belong under the old clip.
    flush();
    // Intersecting with the current top means a nested scissor can only shrink the area, and
    // popping restores the outer one exactly.
    _scissors.push_back(intersect(_scissors.back(), designRectToPixels(designRect)));
    applyClip();
}

void SdlRenderer::popScissor()
{
    // The design area at the bottom of the stack stays.
    if (!_inFrame || _scissors.size() <= 1) {
        return;
    }
    flush();
    _scissors.pop_back();
    applyClip();
}

void SdlRenderer::PixelBounds::add(const SDL_FPoint& point)
{
    // The first point sets all four edges. Starting from zeros instead would stretch the box to
    // the frame's corner.
    if (empty) {
        left = right = point.x;
        top = bottom = point.y;
        empty = false;
        return;
    }
    left = std::min(left, point.x);
    right = std::max(right, point.x);
    top = std::min(top, point.y);
    bottom = std::max(bottom, point.y);
}

void SdlRenderer::PixelBounds::add(const PixelBounds& other)
{
    // Two opposite corners widen the box as far as all four would; an empty box has no points to
    // add.
    if (!other.empty) {
        add(SDL_FPoint{other.left, other.top});
        add(SDL_FPoint{other.right, other.bottom});
    }
}

SDL_Rect SdlRenderer::PixelBounds::within(const SDL_Rect& clip) const
{
    // Far outside the frame (or not a number) a corner would not fit an int; the clip holds it anyway.
    auto pixel = [](float v) { return std::isnan(v) ? 0 : int(std::clamp(v, -1e6f, 1e6f)); };
    if (empty) {
        return SDL_Rect{0, 0, 0, 0};
    }
    // Rounds outwards, so partly covered pixels are included. Edges at 10.2 and 20.1 give 10 to
    // 21.
    const int x0 = pixel(std::floor(left));
    const int y0 = pixel(std::floor(top));
    return intersect(SDL_Rect{x0, y0, pixel(std::ceil(right)) - x0, pixel(std::ceil(bottom)) - y0}, clip);
}

// One mask per nesting depth, made at first use and kept for later frames. Depths cannot share
// one, because an inner stencil may be drawing into the mask of the outer. A failed texture stays
// null and is tried again next time.
SDL_Texture* SdlRenderer::maskTarget(std::size_t depth)
{
    if (_maskTargets.size() <= depth) {
        _maskTargets.resize(depth + 1, nullptr);
    }
    if (!_maskTargets[depth]) {
        _maskTargets[depth] = SDL_CreateTexture(_renderer, kTargetFormat, SDL_TEXTUREACCESS_TARGET, _width, _height);
        if (!_maskTargets[depth]) {
            logTagged(kTag, "no texture for a clipping mask (%s)", SDL_GetError());
        }
    }
    return _maskTargets[depth];
}

bool SdlRenderer::readTarget(std::vector<Color4B>& pixels)
{
    pixels.resize(std::size_t(_width) * std::size_t(_height));
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), _width * 4) != 0) {
        logTagged(kTag, "cannot read the frame back (%s)", SDL_GetError());
        return false;
    }
    return true;
}

void SdlRenderer::beginStencil(float alphaThreshold, bool inverted)
{
    if (!_inFrame) {
        return;
    }
    flush();
    // Layers are reused across frames, so their pixel buffers keep their memory. Growing the
    // vector can move the layers, so no reference to one may be held across this call.
    if (_stencils.size() <= _stencilDepth) {
        _stencils.emplace_back();
    }
    StencilLayer& layer = _stencils[_stencilDepth];
    layer.alphaThreshold = alphaThreshold;
    layer.inverted = inverted;
    layer.kept = false;
    // The scene, or the outer stencil's mask when this clip is part of its shapes; drawing returns
    // there when the mask is done.
    layer.contentTarget = SDL_GetRenderTarget(_renderer);
    layer.scissor = _scissors.back();
    layer.maskBounds = PixelBounds();
    layer.contentBounds = PixelBounds();
    // May be null. drawQuad then drops the stencil's shapes, and drawing stays on the content's
    // target.
    layer.maskTarget = maskTarget(_stencilDepth);
    layer.drawingMask = true;
    ++_stencilDepth;
    if (layer.maskTarget) {
        SDL_SetRenderTarget(_renderer, layer.maskTarget);
        SDL_RenderSetClipRect(_renderer, nullptr);
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        // Alpha 0 everywhere means no pixel is covered until a shape is drawn on it.
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
        SDL_RenderClear(_renderer);
        applyClip();
    }
}

void SdlRenderer::endStencil()
{
    if (!_inFrame || _stencilDepth == 0 || !_stencils[_stencilDepth - 1].drawingMask) {
        return;
    }
    // The last stencil shapes must reach the mask before the target changes or the mask is read.
    flush();
    StencilLayer& layer = _stencils[_stencilDepth - 1];
    layer.drawingMask = false;
    // Content can only be held back inside the scissor, and an inverted clip only inside the mask's shapes.
    layer.region = layer.inverted ? layer.maskBounds.within(layer.scissor) : layer.scissor;
    // Nothing can be held back here, so kept stays false and popClip puts nothing back. An
    // inverted clip whose stencil drew no shape ends up here and shows its content everywhere.
    if (isEmpty(layer.region)) {
        SDL_SetRenderTarget(_renderer, layer.contentTarget);
        applyClip();
        return;
    }
    if (_clipsInTextures) {
        // Without a mask texture nothing can be put back: the content stays unclipped.
        if (layer.maskTarget) {
            // The mask has to be the render target still, as the copy and the alpha passes draw
            // into it.
            keepInMask(layer);
            layer.kept = true;
        }
        SDL_SetRenderTarget(_renderer, layer.contentTarget);
    } else {
        bool maskRead = true;
        if (layer.maskTarget) {
            // Reading works on the current target, so the mask is read first, and the pixels below
            // only after the switch back.
            maskRead = readRect(layer.region, layer.mask);
            SDL_SetRenderTarget(_renderer, layer.contentTarget);
        } else {
            // No mask texture means no coverage: zeros make a normal clip hide all its content and
            // an inverted one show it.
            layer.mask.assign(std::size_t(layer.region.w) * std::size_t(layer.region.h), 0);
        }
        layer.kept = readRect(layer.region, layer.below) && maskRead;
    }
    applyClip();
}

void SdlRenderer::popClip()
{
    if (!_inFrame || _stencilDepth == 0) {
        return;
    }
    // Ends the mask if the caller has not done so; otherwise it returns at once.
    endStencil();
    // The content must be on the target before the kept pixels are laid over it.
    flush();
    StencilLayer& layer = _stencils[_stencilDepth - 1];
    --_stencilDepth;
    // Only pixels the content drew on can differ from the kept ones. A clip whose pixels could not be kept leaves
    // its content unclipped rather than corrupt the frame.
    const SDL_Rect area = layer.contentBounds.within(layer.region);
    if (layer.kept && !isEmpty(area)) {
        if (_clipsInTextures) {
            putBackFromMask(layer, area);
        } else {
            putBackOnCpu(layer, area);
        }
    }
    // To the clip around this one, the content just drawn is part of its own mask or content.
    // Without these bounds the outer popClip could miss pixels it has to put back.
    if (_stencilDepth > 0) {
        StencilLayer& outer = _stencils[_stencilDepth - 1];
        (outer.drawingMask ? outer.maskBounds : outer.contentBounds).add(layer.contentBounds);
    }
    // Putting back narrowed SDL's clip to the area, so the scissor is set again.
    applyClip();
}

// Runs one alpha pass, or several, over an area of the mask in a single draw call, one quad per
// pass. The colour given is irrelevant, since the modes used with it leave the mask's colour
// alone.
void SdlRenderer::fillMask(const SDL_Rect& area, uint8_t alpha, SDL_BlendMode mode, int times)
{
    std::array<SDL_Vertex, 4 * kAlphaDoublings> quads;
    // Keeps the count within the fixed array.
    times = std::clamp(times, 1, kAlphaDoublings);
    const SDL_Color color{0, 0, 0, alpha};
    const float x0 = float(area.x);
    const float y0 = float(area.y);
    const float x1 = float(area.x + area.w);
    const float y1 = float(area.y + area.h);
    std::size_t count = 0;
    for (int i = 0; i < times; ++i) {
        for (SDL_FPoint corner : {SDL_FPoint{x0, y1}, SDL_FPoint{x1, y1}, SDL_FPoint{x0, y0}, SDL_FPoint{x1, y0}}) {
            quads[count++] = SDL_Vertex{corner, color, SDL_FPoint{0.f, 0.f}};
        }
    }
    // The same index pattern as in flush, whose list it shares and extends if it is too short.
    while (_indices.size() < std::size_t(times) * 6) {
        int base = int(_indices.size() / 6) * 4;
        for (int offset : {0, 1, 2, 2, 1, 3}) {
            _indices.push_back(base + offset);
        }
    }
    SDL_SetRenderDrawBlendMode(_renderer, mode);
    // Triangles of one call blend in order, so the passes build on each other.
    SDL_RenderGeometry(_renderer, nullptr, quads.data(), int(count), _indices.data(), times * 6);
}

void SdlRenderer::keepInMask(const StencilLayer& layer)
{
    const SDL_Rect& area = layer.region;
    // Limits the copy and all passes to the region; the rest of the mask is not used by popClip.
    SDL_RenderSetClipRect(_renderer, &area);
    // The frame below the content rides in the mask's colour.
    SDL_SetTextureBlendMode(layer.contentTarget, keepAlphaCopy());
    SDL_RenderCopy(_renderer, layer.contentTarget, &area, &area);
    // The frame target must go back to plain copying, which endFrame relies on when it shows the
    // frame.
    SDL_SetTextureBlendMode(layer.contentTarget, SDL_BLENDMODE_NONE);
    // The mask's alpha cut at the threshold: what is above it stays above 0 after the subtraction, and enough
    // doublings lift it to 1; what is not is 0.
    if (!testsGeometryOnly(layer.alphaThreshold)) {
        // With threshold 0.5 the cutoff is 128: alpha 129 becomes 1 and eight doublings lift it to
        // full, while 128 becomes 0 and stays there. The CPU path's test, alpha above cutoff,
        // splits them the same way.
        const uint8_t cutoff = maskCutoff(layer.alphaThreshold);
        if (cutoff > 0) {
            fillMask(area, cutoff, subtractAlpha(), 1);
        }
        fillMask(area, 255, doubleAlpha(), kAlphaDoublings);
    }
    // Alpha 1 now marks where the content is let through; the put-back wants where it is held back.
    if (!layer.inverted) {
        // An inverted clip needs no flip, because it holds content back exactly where the shapes
        // are.
        fillMask(area, 255, invertAlpha(), 1);
    }
}

// Lays the kept colours over the content at the same pixel positions. Mask alpha 1 restores the
// pixel from before the content, and 0 leaves the content showing.
void SdlRenderer::putBackFromMask(const StencilLayer& layer, const SDL_Rect& area)
{
    SDL_RenderSetClipRect(_renderer, &area);
    SDL_SetTextureBlendMode(layer.maskTarget, putBackMode());
    SDL_RenderCopy(_renderer, layer.maskTarget, &area, &area);
}

// Reads a part of the current render target into packed rows, resizing the buffer to fit. On
// failure the buffer's contents must not be used, and callers then leave the content unclipped.
bool SdlRenderer::readRect(const SDL_Rect& rect, std::vector<uint32_t>& pixels)
{
    pixels.resize(std::size_t(rect.w) * std::size_t(rect.h));
    if (SDL_RenderReadPixels(_renderer, &rect, kTargetFormat, pixels.data(), rect.w * 4) != 0) {
        logTagged(kTag, "cannot read the frame back (%s)", SDL_GetError());
        return false;
    }
    return true;
}

bool SdlRenderer::writeRect(const SDL_Rect& rect, const std::vector<uint32_t>& pixels)
{
    // SDL queues its drawing, so the queue is run first; otherwise older draws could land on top
    // of the pixels written here.
    SDL_RenderFlush(_renderer);
    SDL_Texture* target = SDL_GetRenderTarget(_renderer);
    if (target) {
        if (SDL_UpdateTexture(target, &rect, pixels.data(), rect.w * 4) != 0) {
            logTagged(kTag, "cannot put clipped pixels back (%s)", SDL_GetError());
            return false;
        }
        return true;
    }
    // The software surface is the target: the rows go straight into it.
    auto* rows = static_cast<unsigned char*>(_surface->pixels) + std::size_t(rect.y) * std::size_t(_surface->pitch) +
                 std::size_t(rect.x) * 4;
    // Row by row, because the surface's pitch may be larger than the packed width.
    for (int y = 0; y < rect.h; ++y) {
        std::memcpy(rows + std::size_t(y) * std::size_t(_surface->pitch), pixels.data() + std::size_t(y) * rect.w,
                    std::size_t(rect.w) * 4);
    }
    return true;
}

void SdlRenderer::putBackOnCpu(StencilLayer& layer, const SDL_Rect& area)
{
    // Starts from the content as drawn, so pixels the clip lets through are written back
    // unchanged.
    if (!readRect(area, _scratch)) {
        return;
    }
    const uint8_t cutoff = maskCutoff(layer.alphaThreshold);
    const SDL_Rect& region = layer.region;
    for (int y = 0; y < area.h; ++y) {
        // Finds the area's row inside the buffers kept for the whole region. With a region at (10,
        // 20), 100 wide, and an area at (15, 22), the first row starts at 2 * 100 + 5 = 205.
        const std::size_t kept = std::size_t(area.y - region.y + y) * std::size_t(region.w) + std::size_t(area.x - region.x);
        uint32_t* row = _scratch.data() + std::size_t(y) * std::size_t(area.w);
        const uint32_t* mask = layer.mask.data() + kept;
        const uint32_t* below = layer.below.data() + kept;
        for (int x = 0; x < area.w; ++x) {
            const bool inside = alphaOf(mask[x]) > cutoff;
            // Equal means held back: outside the shapes for a normal clip, inside them for an
            // inverted one.
            if (inside == layer.inverted) {
                row[x] = below[x];
            }
        }
    }
    writeRect(area, _scratch);
}

void SdlRenderer::endFrame()
{
    if (!_inFrame) {
        return;
    }
    // Clips left open are closed, so their content is clipped and drawing is back on the scene
    // before the last flush.
    while (_stencilDepth > 0) {
        popClip();
    }
    flush();
    _lastStats = _frameStats;
    _inFrame = false;
    // A scissor left on would cut the frame when it is copied to the window.
    SDL_RenderSetClipRect(_renderer, nullptr);
    if (!_offscreen) {
        SDL_SetRenderTarget(_renderer, nullptr);
        SDL_RenderCopy(_renderer, _frameTarget, nullptr, nullptr);
        SDL_RenderPresent(_renderer);
    } else {
        // Nothing is presented offscreen, so the queued commands are sent to the renderer
        // explicitly.
        SDL_RenderFlush(_renderer);
        finishQueuedFrames();
    }
}

void SdlRenderer::finishQueuedFrames()
{
    // Counts offscreen frames and goes on only at the limit, which bounds how much work the GL
    // driver can pile up while the waits stay rare.
    if (!_glFinish || ++_framesQueued < kMostFramesQueued) {
        return;
    }
    _framesQueued = 0;
    // glFinish acts on the current context, so this renderer's own is made current before waiting.
    SDL_GL_MakeCurrent(_window, _glContext);
    _glFinish();
}

// Reads the scene even while a stencil is drawing into a mask, then restores the target that was
// set.
bool SdlRenderer::readPixels(std::vector<Color4B>& pixels)
{
    SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
    SDL_SetRenderTarget(_renderer, sceneTarget());
    bool read = readTarget(pixels);
    SDL_SetRenderTarget(_renderer, previous);
    // The switch of targets can lose the clip; inside a frame the following quads still need it.
    if (_inFrame) {
        applyClip();
    }
    return read;
}

bool SdlRenderer::saveScreenshot(const std::string& path)
{
    std::vector<Color4B> pixels;
    if (!readPixels(pixels)) {
        return false;
    }
    // The surface only borrows the vector's memory, so the pixels must stay alive and unresized
    // until it is freed.
    SDL_Surface* image =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), _width, _height, 32, _width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!image) {
        logTagged(kTag, "cannot save \"%s\" (%s)", path.c_str(), SDL_GetError());
        return false;
    }
    bool saved = IMG_SavePNG(image, path.c_str()) == 0;
    if (!saved) {
        logTagged(kTag, "cannot save \"%s\" (%s)", path.c_str(), IMG_GetError());
    }
    SDL_FreeSurface(image);
    return saved;
}

} // namespace engine
