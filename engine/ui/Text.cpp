/*
 * Wraps a Label and keeps its size and the widget's in step. While the widget adapts, size flows
 * from label to widget through labelChanged; once an area is set, it flows back through
 * onSizeChanged.
 */
#include "engine/ui/Text.h"

#include "engine/scene/TextRasterizer.h"

namespace engine::ui {

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize)
{
    Text* widget = create();
    if (widget) {
        widget->setFontName(fontName);
        widget->setFontSize(fontSize);
        widget->setString(text);
    }
    return widget;
}

bool Text::init()
{
    if (!Widget::init()) {
        return false;
    }
    _ignoreSize = true;
    _label = Label::create();
    _label->setFontSize(10.f);
    addRenderer(_label);
    labelChanged();
    return true;
}

void Text::setString(const std::string& text)
{
    _label->setString(text);
    labelChanged();
}

std::size_t Text::getStringLength() const
{
    // Goes through the virtual getString, so a subclass that keeps its own text has that text
    // counted.
    return utf8Length(getString());
}

void Text::setFontName(const std::string& fontName)
{
    _label->setFontName(fontName);
    labelChanged();
}

void Text::setFontSize(float size)
{
    _label->setFontSize(size);
    labelChanged();
}

void Text::setTextAreaSize(const Size& size)
{
    // Cleared before the size is set, so that onSizeChanged hands the area to the label.
    _ignoreSize = false;
    setContentSize(size);
}

void Text::labelChanged()
{
    setAdaptedSize(_label->getContentSize());
}

void Text::onSizeChanged()
{
    // The label exists only once init has made it; an earlier size change has nothing to fit.
    if (!_label) {
        return;
    }
    if (!_ignoreSize) {
        _label->setDimensions(_contentSize);
    }
    fitRenderer(_label, _label->getContentSize(), false);
}

} // namespace engine::ui
