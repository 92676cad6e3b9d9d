// A text widget: a label in a font name and size. It is as large as its text until a text area size is set; the
// text is then laid out inside that area with the chosen alignment.
#pragma once

#include "engine/scene/Label.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class Text : public Widget {
public:
    ENGINE_CREATE_FUNC(Text)
    static Text* create(const std::string& text, const std::string& fontName, float fontSize);
    bool init() override;

    virtual void setString(const std::string& text);
    virtual const std::string& getString() const { return _label->getString(); }
    // In UTF-8 characters.
    std::size_t getStringLength() const;
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return _label->getFontName(); }
    void setFontSize(float size);
    float getFontSize() const { return _label->getFontSize(); }
    virtual void setTextColor(const Color4B& color) { _label->setTextColor(color); }
    const Color4B& getTextColor() const { return _label->getTextColor(); }
    // Fixes the widget's size; the text wraps at its width.
    void setTextAreaSize(const Size& size);
    void setTextHorizontalAlignment(TextHAlignment alignment) { _label->setHorizontalAlignment(alignment); }
    void setTextVerticalAlignment(TextVAlignment alignment) { _label->setVerticalAlignment(alignment); }
    Label* getLabel() const { return _label; }

protected:
    void onSizeChanged() override;
    // The label changed: an adapting widget takes its size.
    void labelChanged();

private:
    Label* _label = nullptr;
};

} // namespace engine::ui
