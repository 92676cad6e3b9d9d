/*
 * Splits UTF-8 text into characters and supplies the default sizes for text when no real font is
 * in use. The public helpers all work from one list of byte offsets, so counting, cutting and
 * measuring agree on where a character starts. The metrics rasteriser multiplies that count by the
 * font size. The installed rasteriser and the font path are function-local statics, created on
 * first use.
 */
#include "engine/scene/TextRasterizer.h"

#include <cmath>

namespace engine {

namespace {

std::unique_ptr<TextRasterizer>& installed()
{
    static std::unique_ptr<TextRasterizer> rasterizer = std::make_unique<MetricsTextRasterizer>();
    return rasterizer;
}

std::string& fontFile()
{
    static std::string path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    return path;
}

// Bytes of the character that starts with `lead`; a stray continuation byte or a bad lead counts as one.
std::size_t sequenceLength(unsigned char lead)
{
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    if (lead >= 0xE0) {
        return lead <= 0xEF ? 3 : 1;
    }
    // 0xC0 and 0xC1 could only begin overlong forms, so they fall through to 1 along with ASCII
    // and continuation bytes.
    if (lead >= 0xC2) {
        return 2;
    }
    return 1;
}

// Byte offsets where each character starts, clamped so a truncated sequence at the end stays one character.
std::vector<std::size_t> characterStarts(const std::string& text)
{
    std::vector<std::size_t> starts;
    std::size_t i = 0;
    while (i < text.size()) {
        starts.push_back(i);
        std::size_t length = sequenceLength(static_cast<unsigned char>(text[i]));
        std::size_t next = i + 1;
        // Takes only real continuation bytes, up to the length the lead announces. The bytes E2 82
        // 41 therefore give starts 0 and 2: the cut-off sequence is one character and the 'A' is
        // kept.
        while (next < text.size() && next < i + length && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) {
            ++next;
        }
        i = next;
    }
    return starts;
}

// Whole pixels, without the rounding error of the products tipping an exact size over.
int roundedUp(double pixels)
{
    // A product of 12.0000000001 gives 12, while 12.1 still gives 13.
    return int(std::ceil(pixels - 1e-6));
}

} // namespace

TextRasterizer& TextRasterizer::getInstance()
{
    return *installed();
}

void TextRasterizer::setInstance(std::unique_ptr<TextRasterizer> rasterizer)
{
    // The previous rasteriser is destroyed here, so a reference taken earlier from getInstance
    // must not be used afterwards.
    installed() = rasterizer ? std::move(rasterizer) : std::make_unique<MetricsTextRasterizer>();
}

const std::string& TextRasterizer::getFontFile()
{
    return fontFile();
}

void TextRasterizer::setFontFile(const std::string& path)
{
    fontFile() = path;
}

int MetricsTextRasterizer::lineWidth(const std::string&, float fontSize, const std::string& utf8Line)
{
    return roundedUp(double(utf8Length(utf8Line)) * double(fontSize) * 0.6);
}

int MetricsTextRasterizer::lineHeight(const std::string&, float fontSize)
{
    return roundedUp(double(fontSize) * 1.25);
}

bool MetricsTextRasterizer::renderLine(const std::string&, float, const std::string&, TextLineImage& out)
{
    out = TextLineImage();
    return false;
}

std::size_t utf8Length(const std::string& text)
{
    return characterStarts(text).size();
}

std::vector<std::string> utf8Characters(const std::string& text)
{
    std::vector<std::size_t> starts = characterStarts(text);
    std::vector<std::string> characters;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const std::size_t end = i + 1 < starts.size() ? starts[i + 1] : text.size();
        characters.push_back(text.substr(starts[i], end - starts[i]));
    }
    return characters;
}

std::string utf8Prefix(const std::string& text, std::size_t count)
{
    std::vector<std::size_t> starts = characterStarts(text);
    // starts[count] is the first byte left out, so a cut never lands inside a character. A count
    // at or past the end returns the whole text.
    return count >= starts.size() ? text : text.substr(0, starts[count]);
}

std::string utf8DropLast(const std::string& text)
{
    std::vector<std::size_t> starts = characterStarts(text);
    return starts.empty() ? text : text.substr(0, starts.back());
}

} // namespace engine
