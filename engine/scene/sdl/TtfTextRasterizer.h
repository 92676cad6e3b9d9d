// The TrueType text rasteriser of the desktop backend (SDL2_ttf). Every font name maps to the one font file of
// TextRasterizer::getFontFile; fonts are opened once per pixel size. A font that cannot be opened is logged once
// and its lines fall back to the metrics-only sizes without pixels.
#pragma once

#include "engine/scene/TextRasterizer.h"

#include <map>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class TtfTextRasterizer : public TextRasterizer {
public:
    TtfTextRasterizer();
    ~TtfTextRasterizer() override;
    TtfTextRasterizer(const TtfTextRasterizer&) = delete;
    TtfTextRasterizer& operator=(const TtfTextRasterizer&) = delete;

    int lineWidth(const std::string& fontName, float fontSize, const std::string& utf8Line) override;
    int lineHeight(const std::string& fontName, float fontSize) override;
    bool renderLine(const std::string& fontName, float fontSize, const std::string& utf8Line,
                    TextLineImage& out) override;

private:
    TTF_Font* fontFor(float fontSize);

    bool _ready = false;
    bool _openFailureLogged = false;
    std::map<int, TTF_Font*> _fonts;
    MetricsTextRasterizer _fallback;
};

} // namespace engine
