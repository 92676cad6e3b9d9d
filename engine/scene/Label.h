// A text label: UTF-8 text in one font name and size, optionally inside fixed dimensions (lines wrap at the width),
// aligned horizontally and vertically, drawn in its text colour through the installed text rasteriser. With the
// metrics-only rasteriser it only has a size.
#pragma once

#include "engine/scene/Sprite.h"

#include <string>
#include <vector>

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

class Label : public Sprite {
public:
    ENGINE_CREATE_FUNC(Label)
    // dimensions of 0 x 0: the label is as large as its text. A width alone wraps lines; the height then follows.
    static Label* createWithTTF(const std::string& text, const std::string& fontName, float fontSize,
                                const Size& dimensions = Size::ZERO, TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);
    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return _fontName; }
    void setFontSize(float size);
    float getFontSize() const { return _fontSize; }
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return _dimensions; }
    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return _hAlignment; }
    void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getVerticalAlignment() const { return _vAlignment; }
    // The colour of the glyphs; the node's colour and opacity tint them further.
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return _textColor; }

    // The lines as laid out for the current text, font and width.
    const std::vector<std::string>& getLines() const { return _lines; }

private:
    void relayout();
    void wrapParagraph(const std::string& paragraph, int maxWidth);

    std::string _text;
    std::string _fontName = "Arial";
    float _fontSize = 12.f;
    Size _dimensions;
    TextHAlignment _hAlignment = TextHAlignment::LEFT;
    TextVAlignment _vAlignment = TextVAlignment::TOP;
    Color4B _textColor = Color4B::WHITE;
    std::vector<std::string> _lines;
};

} // namespace engine
