/*
 * Measures and draws lines with SDL_ttf. Each call gets its font from fontFor, which opens it on
 * first need and keeps it until destruction. When there is no font, the size methods answer from
 * the metrics fallback and renderLine reports failure, so layout still works without pixels.
 */
#include "engine/scene/sdl/TtfTextRasterizer.h"

#include "engine/base/Log.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace engine {

TtfTextRasterizer::TtfTextRasterizer()
{
    _ready = TTF_Init() == 0;
    if (!_ready) {
        logTagged("text", "the TrueType library cannot start: %s", TTF_GetError());
    }
}

TtfTextRasterizer::~TtfTextRasterizer()
{
    // Fonts must be closed while the library is still running, so this comes before TTF_Quit.
    for (auto& [size, font] : _fonts) {
        TTF_CloseFont(font);
    }
    if (_ready) {
        TTF_Quit();
    }
}

TTF_Font* TtfTextRasterizer::fontFor(float fontSize)
{
    if (!_ready) {
        return nullptr;
    }
    // The rounded size is also the cache key: 17.6 and 18.2 share the font of 18 pixels, and 0.3
    // is raised to 1.
    const int pixels = std::max(1, int(std::lround(fontSize)));
    auto found = _fonts.find(pixels);
    if (found != _fonts.end()) {
        return found->second;
    }
    TTF_Font* font = TTF_OpenFont(getFontFile().c_str(), pixels);
    if (!font) {
        // A failed open is not cached, so later calls try again; the flag keeps those retries from
        // filling the log.
        if (!_openFailureLogged) {
            logTagged("text", "cannot open the font %s: %s", getFontFile().c_str(), TTF_GetError());
            _openFailureLogged = true;
        }
        return nullptr;
    }
    _fonts[pixels] = font;
    return font;
}

int TtfTextRasterizer::lineWidth(const std::string& fontName, float fontSize, const std::string& utf8Line)
{
    TTF_Font* font = fontFor(fontSize);
    int width = 0;
    int height = 0;
    if (!font || TTF_SizeUTF8(font, utf8Line.c_str(), &width, &height) != 0) {
        return _fallback.lineWidth(fontName, fontSize, utf8Line);
    }
    return width;
}

int TtfTextRasterizer::lineHeight(const std::string& fontName, float fontSize)
{
    TTF_Font* font = fontFor(fontSize);
    return font ? TTF_FontHeight(font) : _fallback.lineHeight(fontName, fontSize);
}

bool TtfTextRasterizer::renderLine(const std::string&, float fontSize, const std::string& utf8Line, TextLineImage& out)
{
    out = TextLineImage();
    TTF_Font* font = fontFor(fontSize);
    if (!font || utf8Line.empty()) {
        // An empty line with a usable font counts as drawn, leaving an image of zero size.
        return font != nullptr;
    }
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, utf8Line.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) {
        return false;
    }
    // The fixed format puts alpha in the top byte of each 32-bit pixel, which the shift by 24
    // below relies on: 0x80FFFFFF gives 0x80.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!argb) {
        return false;
    }
    out.width = argb->w;
    out.height = argb->h;
    out.alpha.resize(std::size_t(argb->w) * std::size_t(argb->h));
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        // Rows are stepped by pitch because a surface may pad them, while the output is packed
        // with no gaps.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            out.alpha[std::size_t(y) * std::size_t(argb->w) + std::size_t(x)] = uint8_t(row[x] >> 24);
        }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return true;
}

} // namespace engine
