#include "engine/render/sdl/SdlRenderer.h"

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"

#include <SDL_image.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {

namespace {

constexpr const char* kTag = "render";
constexpr Uint32 kTargetFormat = SDL_PIXELFORMAT_ARGB8888;
static_assert(sizeof(Color4B) == 4, "Color4B is read back as SDL_PIXELFORMAT_RGBA32");

SDL_Color toSdl(const Color4B& c) { return SDL_Color{c.r, c.g, c.b, c.a}; }

void startImageDecoder()
{
    static const bool started = [] {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        return true;
    }();
    (void)started;
}

SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b)
{
    SDL_Rect result{0, 0, 0, 0};
    if (!SDL_IntersectRect(&a, &b, &result)) {
        return SDL_Rect{0, 0, 0, 0};
    }
    return result;
}

SDL_Rect pixelRect(float left, float top, float right, float bottom)
{
    int x0 = int(std::lround(left));
    int y0 = int(std::lround(top));
    return SDL_Rect{x0, y0, int(std::lround(right)) - x0, int(std::lround(bottom)) - y0};
}

// The mask lets a pixel through when its alpha is above the threshold; a threshold of 1 or more tests no alpha,
// so the stencil's shapes count whole (they are drawn opaque into the mask).
bool testsGeometryOnly(float alphaThreshold) { return alphaThreshold >= 1.f; }

uint8_t maskCutoff(float alphaThreshold)
{
    if (testsGeometryOnly(alphaThreshold) || alphaThreshold <= 0.f) {
        return 0;
    }
    return uint8_t(std::lround(alphaThreshold * 255.f));
}

} // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::createWindowed(const std::string& title, int width, int height)
{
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
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) {
        logTagged(kTag, "no accelerated renderer (%s); drawing in software", SDL_GetError());
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!renderer) {
        logTagged(kTag, "no renderer for the window (%s)", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    int outputWidth = width;
    int outputHeight = height;
    SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        logTagged(kTag, "window of %dx%d pixels drawn by SDL's %s renderer", outputWidth, outputHeight, info.name);
    }
    std::unique_ptr<SdlRenderer> result(new SdlRenderer(window, nullptr, renderer, outputWidth, outputHeight));
    if (!result->createFrameTargets()) {
        return nullptr;
    }
    return result;
}

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int width, int height)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kTargetFormat);
    if (!surface) {
        logTagged(kTag, "cannot make a %dx%d surface (%s)", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        logTagged(kTag, "no software renderer (%s)", SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(nullptr, surface, renderer, width, height));
}

SdlRenderer::SdlRenderer(SDL_Window* window, SDL_Surface* surface, SDL_Renderer* renderer, int width, int height)
    : _window(window), _surface(surface), _renderer(renderer), _width(width), _height(height)
{
    startImageDecoder();
    _vertices.reserve(4 * 1024);
    _scissors.reserve(16);
}

SdlRenderer::~SdlRenderer()
{
    for (SDL_Texture* mask : _maskTargets) {
        SDL_DestroyTexture(mask);
    }
    if (_uploadTexture) {
        SDL_DestroyTexture(_uploadTexture);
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
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

bool SdlRenderer::createFrameTargets()
{
    _frameTarget = SDL_CreateTexture(_renderer, kTargetFormat, SDL_TEXTUREACCESS_TARGET, _width, _height);
    if (!_frameTarget) {
        logTagged(kTag, "the renderer cannot draw into a texture (%s)", SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(_frameTarget, SDL_BLENDMODE_NONE);
    return true;
}

bool SdlRenderer::createTextureFromImage(Texture2D& texture, const unsigned char* bytes, std::size_t size)
{
    if (!bytes || size == 0 || size > std::size_t(INT_MAX)) {
        return false;
    }
    SDL_Surface* decoded = IMG_Load_RW(SDL_RWFromConstMem(bytes, int(size)), 1);
    if (!decoded) {
        logTagged(kTag, "not an image \"%s\" (%s)", texture.getKey().c_str(), IMG_GetError());
        return false;
    }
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
    if (handle && handle == _batchTexture) {
        flush();
        _batchTexture = nullptr;
    }
    if (handle) {
        SDL_DestroyTexture(handle);
    }
    clearTexture(texture);
}

SDL_BlendMode SdlRenderer::blendModeFor(const BlendFunc& blend)
{
    return blend.dst == blend::ONE ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

SDL_FPoint SdlRenderer::designToPixel(const Viewport& viewport, int frameHeight, const Vec2& design)
{
    return SDL_FPoint{viewport.offset.x + design.x * viewport.scale,
                      float(frameHeight) - (viewport.offset.y + design.y * viewport.scale)};
}

SDL_Rect SdlRenderer::designAreaPixels() const
{
    const Size& design = _viewport.designSize;
    if (design.width <= 0.f || design.height <= 0.f) {
        return SDL_Rect{0, 0, _width, _height};
    }
    SDL_FPoint topLeft = designToPixel(_viewport, _height, Vec2(0.f, design.height));
    SDL_FPoint bottomRight = designToPixel(_viewport, _height, Vec2(design.width, 0.f));
    return intersect(pixelRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y), SDL_Rect{0, 0, _width, _height});
}

SDL_Rect SdlRenderer::designRectToPixels(const Rect& designRect) const
{
    SDL_FPoint a = designToPixel(_viewport, _height, designRect.origin);
    SDL_FPoint b = designToPixel(_viewport, _height,
                                 Vec2(designRect.getMaxX(), designRect.getMaxY()));
    return pixelRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

void SdlRenderer::applyClip()
{
    SDL_RenderSetClipRect(_renderer, _scissors.empty() ? nullptr : &_scissors.back());
}

void SdlRenderer::beginFrame(const Color4B& clearColor)
{
    _frameStats = RenderStats();
    _vertices.clear();
    _scissors.clear();
    _stencilDepth = 0;
    _inFrame = true;

    SDL_SetRenderTarget(_renderer, sceneTarget());
    SDL_RenderSetClipRect(_renderer, nullptr);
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
    ++_frameStats.quads;
    SDL_Texture* handle = texture ? static_cast<SDL_Texture*>(texture->getBackendHandle()) : nullptr;
    if (texture && !handle) {
        return;
    }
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
        if (testsGeometryOnly(layer.alphaThreshold)) {
            handle = nullptr;
            colorOverride = &kOpaqueWhite;
        }
    }
    if (!_vertices.empty() && (handle != _batchTexture || mode != _batchMode)) {
        flush();
    }
    _batchTexture = handle;
    _batchMode = mode;
    appendQuad(quad, colorOverride);
}

void SdlRenderer::appendQuad(const Quad& quad, const Color4B* colorOverride)
{
    for (const Vertex* v : {&quad.bl, &quad.br, &quad.tl, &quad.tr}) {
        SDL_Vertex out;
        out.position = designToPixel(_viewport, _height, v->position);
        out.color = toSdl(colorOverride ? *colorOverride : v->color);
        out.tex_coord = SDL_FPoint{v->texCoord.x, v->texCoord.y};
        _vertices.push_back(out);
    }
}

void SdlRenderer::flush()
{
    if (_vertices.empty()) {
        return;
    }
    int quads = int(_vertices.size() / 4);
    while (_indices.size() < std::size_t(quads) * 6) {
        int base = int(_indices.size() / 6) * 4;
        // bl, br, tl and tl, br, tr
        for (int offset : {0, 1, 2, 2, 1, 3}) {
            _indices.push_back(base + offset);
        }
    }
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
    flush();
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

bool SdlRenderer::writeWholeTarget(const std::vector<Color4B>& pixels)
{
    if (!_uploadTexture) {
        _uploadTexture =
            SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, _width, _height);
        if (!_uploadTexture) {
            logTagged(kTag, "no texture to put clipped pixels back (%s)", SDL_GetError());
            return false;
        }
        SDL_SetTextureBlendMode(_uploadTexture, SDL_BLENDMODE_NONE);
    }
    SDL_UpdateTexture(_uploadTexture, nullptr, pixels.data(), _width * 4);
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_RenderCopy(_renderer, _uploadTexture, nullptr, nullptr);
    applyClip();
    return true;
}

void SdlRenderer::beginStencil(float alphaThreshold, bool inverted)
{
    if (!_inFrame) {
        return;
    }
    flush();
    if (_stencils.size() <= _stencilDepth) {
        _stencils.emplace_back();
    }
    StencilLayer& layer = _stencils[_stencilDepth];
    layer.alphaThreshold = alphaThreshold;
    layer.inverted = inverted;
    layer.contentTarget = SDL_GetRenderTarget(_renderer);
    layer.readBack = readTarget(layer.below);
    layer.maskTarget = maskTarget(_stencilDepth);
    layer.drawingMask = true;
    ++_stencilDepth;
    if (layer.maskTarget) {
        SDL_SetRenderTarget(_renderer, layer.maskTarget);
        SDL_RenderSetClipRect(_renderer, nullptr);
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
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
    flush();
    StencilLayer& layer = _stencils[_stencilDepth - 1];
    layer.drawingMask = false;
    if (!layer.maskTarget) {
        layer.mask.assign(std::size_t(_width) * std::size_t(_height), Color4B(0, 0, 0, 0));
        return;
    }
    layer.readBack = readTarget(layer.mask) && layer.readBack;
    SDL_SetRenderTarget(_renderer, layer.contentTarget);
    applyClip();
}

void SdlRenderer::popClip()
{
    if (!_inFrame || _stencilDepth == 0) {
        return;
    }
    endStencil();
    flush();
    StencilLayer& layer = _stencils[_stencilDepth - 1];
    --_stencilDepth;
    // A clip whose pixels could not be read back leaves its content unclipped rather than corrupt the frame.
    if (!layer.readBack || !readTarget(_scratch)) {
        return;
    }
    uint8_t cutoff = maskCutoff(layer.alphaThreshold);
    for (std::size_t i = 0; i < _scratch.size(); ++i) {
        bool inside = layer.mask[i].a > cutoff;
        if (inside == layer.inverted) {
            _scratch[i] = layer.below[i];
        }
    }
    writeWholeTarget(_scratch);
}

void SdlRenderer::endFrame()
{
    if (!_inFrame) {
        return;
    }
    while (_stencilDepth > 0) {
        popClip();
    }
    flush();
    _lastStats = _frameStats;
    _inFrame = false;
    SDL_RenderSetClipRect(_renderer, nullptr);
    if (_window) {
        SDL_SetRenderTarget(_renderer, nullptr);
        SDL_RenderCopy(_renderer, _frameTarget, nullptr, nullptr);
        SDL_RenderPresent(_renderer);
    } else {
        SDL_RenderFlush(_renderer);
    }
}

bool SdlRenderer::readPixels(std::vector<Color4B>& pixels)
{
    SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
    SDL_SetRenderTarget(_renderer, sceneTarget());
    bool read = readTarget(pixels);
    SDL_SetRenderTarget(_renderer, previous);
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
