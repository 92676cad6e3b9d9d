// Turns one line of UTF-8 text into pixels. Labels lay out lines and alignment themselves and ask the rasteriser
// only for line widths, the line height and the white coverage of a line. The installed rasteriser is process-wide:
// by default a metrics-only one (sizes from a fixed advance, no pixels) that headless tests and the null renderer
// use; the desktop host installs the TrueType one. Every font name the data ask for maps to one bundled font file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// One rendered line: width x height pixels of alpha coverage, rows top first.
struct TextLineImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> alpha;
};

class TextRasterizer {
public:
    virtual ~TextRasterizer() = default;

    virtual int lineWidth(const std::string& fontName, float fontSize, const std::string& utf8Line) = 0;
    virtual int lineHeight(const std::string& fontName, float fontSize) = 0;
    // False when nothing can be drawn (the metrics-only rasteriser, or a font that fails to open).
    virtual bool renderLine(const std::string& fontName, float fontSize, const std::string& utf8Line,
                            TextLineImage& out) = 0;

    // The installed rasteriser; never null.
    static TextRasterizer& getInstance();
    // Null puts the metrics-only rasteriser back.
    static void setInstance(std::unique_ptr<TextRasterizer> rasterizer);

    // The font file every font name maps to; a setting whose default is the system's DejaVu Sans.
    static const std::string& getFontFile();
    static void setFontFile(const std::string& path);
};

// Sizes without pixels: every character advances 0.6 of the font size, a line is 1.25 font sizes high.
class MetricsTextRasterizer : public TextRasterizer {
public:
    int lineWidth(const std::string& fontName, float fontSize, const std::string& utf8Line) override;
    int lineHeight(const std::string& fontName, float fontSize) override;
    bool renderLine(const std::string& fontName, float fontSize, const std::string& utf8Line,
                    TextLineImage& out) override;
};

// UTF-8 helpers shared by labels and text fields. Invalid bytes count as one character each.
std::size_t utf8Length(const std::string& text);
// Each character's bytes, in order.
std::vector<std::string> utf8Characters(const std::string& text);
// The first `count` characters.
std::string utf8Prefix(const std::string& text, std::size_t count);
// The text without its last character.
std::string utf8DropLast(const std::string& text);

} // namespace engine
