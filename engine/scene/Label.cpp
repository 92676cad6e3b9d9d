/*
 * Turns text into a sprite texture: the text is split into lines, the lines are measured, then
 * their glyph coverage is drawn into one RGBA image. Every setter that changes a value ends in
 * relayout, which rebuilds the lines, the image and the size from the current fields, so several
 * changes in a row cost several full rebuilds. Setting an equal value costs nothing. Measuring and
 * drawing both go through the shared TextRasterizer, and the texture is made with the Director's
 * renderer.
 */
#include "engine/scene/Label.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/TextRasterizer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// The largest texture side common devices take; a bigger text image could not be drawn anyway.
constexpr int kLargestTextureSide = 4096;
} // namespace

Label* Label::createWithTTF(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    Label* label = create();
    if (!label) {
        return nullptr;
    }
    // The fields are written directly rather than through the setters, so that one relayout covers
    // them all.
    label->_fontName = fontName;
    label->_fontSize = fontSize;
    label->_dimensions = dimensions;
    label->_hAlignment = hAlignment;
    label->_vAlignment = vAlignment;
    label->_text = text;
    label->relayout();
    return label;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    return createWithTTF(text, fontName, fontSize, dimensions, hAlignment, vAlignment);
}

bool Label::init()
{
    if (!Sprite::init()) {
        return false;
    }
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    relayout();
    return true;
}

void Label::setString(const std::string& text)
{
    if (text != _text) {
        _text = text;
        relayout();
    }
}

void Label::setFontName(const std::string& fontName)
{
    if (fontName != _fontName) {
        _fontName = fontName;
        relayout();
    }
}

void Label::setFontSize(float size)
{
    if (size != _fontSize) {
        _fontSize = size;
        relayout();
    }
}

void Label::setDimensions(const Size& dimensions)
{
    if (dimensions != _dimensions) {
        _dimensions = dimensions;
        relayout();
    }
}

void Label::setHorizontalAlignment(TextHAlignment alignment)
{
    if (alignment != _hAlignment) {
        _hAlignment = alignment;
        relayout();
    }
}

void Label::setVerticalAlignment(TextVAlignment alignment)
{
    if (alignment != _vAlignment) {
        _vAlignment = alignment;
        relayout();
    }
}

void Label::setTextColor(const Color4B& color)
{
    if (!(color == _textColor)) {
        _textColor = color;
        relayout();
    }
}

// Fills lines greedily: a word joins the current line while the joined text still fits, else the
// line is pushed and the word starts the next one. Spaces at the start of a line are dropped,
// because an empty line takes the next word without a separator; double spaces inside a line are
// kept.
void Label::wrapParagraph(const std::string& paragraph, int maxWidth)
{
    TextRasterizer& rasterizer = TextRasterizer::getInstance();
    auto fits = [&](const std::string& line) { return rasterizer.lineWidth(_fontName, _fontSize, line) <= maxWidth; };
    std::string line;
    std::size_t start = 0;
    // After a trailing space start equals the size, which is still valid for substr and gives an
    // empty last word.
    while (start <= paragraph.size()) {
        std::size_t space = paragraph.find(' ', start);
        std::string word = paragraph.substr(start, space == std::string::npos ? std::string::npos : space - start);
        std::string candidate = line.empty() ? word : line + " " + word;
        if (fits(candidate)) {
            line = candidate;
        } else {
            if (!line.empty()) {
                _lines.push_back(line);
            }
            // A word wider than the box (or text without spaces) breaks between characters.
            line.clear();
            for (const std::string& character : utf8Characters(word)) {
                // The check for an empty line lets a character wider than the box stand on a line
                // of its own instead of pushing empty lines before it.
                if (!line.empty() && !fits(line + character)) {
                    _lines.push_back(line);
                    line.clear();
                }
                line += character;
            }
        }
        if (space == std::string::npos) {
            break;
        }
        start = space + 1;
    }
    // Pushed even when empty, so a blank paragraph still takes up a line's height.
    _lines.push_back(line);
}

void Label::relayout()
{
    TextRasterizer& rasterizer = TextRasterizer::getInstance();
    _lines.clear();
    // Rounded down so that lines never exceed the width asked for; a width below 1 becomes 0 and
    // turns wrapping off.
    const int wrapWidth = int(std::floor(_dimensions.width));
    std::size_t start = 0;
    // Empty text gives no lines at all, while "a\n" gives two, the second one empty.
    while (!_text.empty() && start <= _text.size()) {
        std::size_t newline = _text.find('\n', start);
        std::string paragraph = _text.substr(start, newline == std::string::npos ? std::string::npos : newline - start);
        if (wrapWidth > 0) {
            wrapParagraph(paragraph, wrapWidth);
        } else {
            _lines.push_back(paragraph);
        }
        if (newline == std::string::npos) {
            break;
        }
        start = newline + 1;
    }

    const int lineHeight = rasterizer.lineHeight(_fontName, _fontSize);
    std::vector<int> widths;
    int textWidth = 0;
    for (const std::string& line : _lines) {
        widths.push_back(rasterizer.lineWidth(_fontName, _fontSize, line));
        textWidth = std::max(textWidth, widths.back());
    }
    const int textHeight = _lines.empty() ? 0 : lineHeight * int(_lines.size());
    const int boxWidth = wrapWidth > 0 ? wrapWidth : textWidth;
    const int boxHeight = _dimensions.height > 0.f ? int(std::ceil(_dimensions.height)) : textHeight;

    std::vector<Color4B> pixels;
    bool drawn = false;
    const bool fitsATexture = boxWidth <= kLargestTextureSide && boxHeight <= kLargestTextureSide;
    if (!fitsATexture) {
        log("Label: a text image of %d x %d is larger than %d x %d; the text is not drawn", boxWidth, boxHeight,
            kLargestTextureSide, kLargestTextureSide);
    }
    if (fitsATexture && boxWidth > 0 && boxHeight > 0 && !_lines.empty()) {
        // Empty pixels carry the text colour with zero alpha, so smoothing at glyph edges blends
        // in no foreign colour.
        pixels.assign(std::size_t(boxWidth) * std::size_t(boxHeight), Color4B(_textColor.r, _textColor.g, _textColor.b, 0));
        // The top goes negative when the text is taller than the box: 60 in 40 gives -10 centred,
        // cutting both ends, and -20 at the bottom, cutting only the first lines. The bounds
        // checks below do the cutting.
        int top = 0;
        if (_vAlignment == TextVAlignment::CENTER) {
            top = (boxHeight - textHeight) / 2;
        } else if (_vAlignment == TextVAlignment::BOTTOM) {
            top = boxHeight - textHeight;
        }
        TextLineImage image;
        for (std::size_t i = 0; i < _lines.size(); ++i) {
            if (!rasterizer.renderLine(_fontName, _fontSize, _lines[i], image)) {
                // A skipped line keeps its place, since the lines' tops follow from the index.
                continue;
            }
            drawn = true;
            int left = 0;
            if (_hAlignment == TextHAlignment::CENTER) {
                left = (boxWidth - widths[i]) / 2;
            } else if (_hAlignment == TextHAlignment::RIGHT) {
                left = boxWidth - widths[i];
            }
            const int lineTop = top + int(i) * lineHeight;
            for (int y = 0; y < image.height; ++y) {
                const int py = lineTop + y;
                if (py < 0 || py >= boxHeight) {
                    continue;
                }
                for (int x = 0; x < image.width; ++x) {
                    const int px = left + x;
                    if (px < 0 || px >= boxWidth) {
                        continue;
                    }
                    // Coverage scales the text colour's alpha: 128 with an alpha of 200 gives 100.
                    // The result replaces what is there, so where line images overlap the later
                    // line wins.
                    const unsigned coverage = image.alpha[std::size_t(y) * std::size_t(image.width) + std::size_t(x)];
                    pixels[std::size_t(py) * std::size_t(boxWidth) + std::size_t(px)].a =
                        uint8_t(coverage * _textColor.a / 255u);
                }
            }
        }
    }

    Texture2D* texture = nullptr;
    if (drawn) {
        texture = new Texture2D();
        if (!texture->initWithRGBA(*Director::getInstance()->getRenderer(),
                                   reinterpret_cast<const unsigned char*>(pixels.data()), boxWidth, boxHeight,
                                   "label")) {
            texture->release();
            texture = nullptr;
        }
    }
    // Set even when null, so text that could not be drawn does not leave the previous image in
    // place.
    setTexture(texture);
    const Size size{float(boxWidth), float(boxHeight)};
    if (texture) {
        setTextureRect(Rect(0.f, 0.f, size.width, size.height));
        // Gives up the reference that came with new, once the sprite has been handed the texture.
        texture->release();
    } else {
        // Without a texture the label still takes its box size, so layout around it works the
        // same.
        setContentSize(size);
    }
}

} // namespace engine
