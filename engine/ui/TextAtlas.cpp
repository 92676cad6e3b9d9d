/*
 * Draws text with a LabelAtlas that is replaced as a whole when the map or cell size changes. The
 * text is also stored in the widget, so it can be read back while no map is loaded.
 */
#include "engine/ui/TextAtlas.h"

#include "engine/scene/LabelAtlas.h"

namespace engine::ui {

TextAtlas* TextAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                             const std::string& startCharMap)
{
    TextAtlas* widget = create();
    if (widget) {
        widget->setProperty(text, charMapFile, itemWidth, itemHeight, startCharMap);
    }
    return widget;
}

bool TextAtlas::init()
{
    if (!Widget::init()) {
        return false;
    }
    _ignoreSize = true;
    return true;
}

bool TextAtlas::setProperty(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                            const std::string& startCharMap)
{
    // The cast through unsigned char keeps bytes above 127 from turning negative; "0" gives 48 and
    // an empty string gives 0.
    const int startChar = startCharMap.empty() ? 0 : int(static_cast<unsigned char>(startCharMap[0]));
    LabelAtlas* atlas = LabelAtlas::create(text, charMapFile, itemWidth, itemHeight, startChar);
    // The new atlas is made before the old one is touched, so a failure leaves map, text and size
    // as they were.
    if (!atlas) {
        return false;
    }
    if (_atlas) {
        removeChild(_atlas);
    }
    _atlas = atlas;
    _atlas->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    addRenderer(_atlas);
    // Stores the text and adapts the widget's size to the new atlas.
    setString(text);
    return true;
}

void TextAtlas::setString(const std::string& text)
{
    _text = text;
    if (_atlas) {
        _atlas->setString(text);
        setAdaptedSize(_atlas->getContentSize());
    }
}

void TextAtlas::onSizeChanged()
{
    if (_atlas) {
        fitRenderer(_atlas, _atlas->getContentSize(), false);
    }
}

} // namespace engine::ui
