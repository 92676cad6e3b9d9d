/*
 * Keeps the typed text and its colour apart from the label inherited from Text, which shows either
 * them or the placeholder. Setters and typing change the stored values and then redraw through
 * showText. Touches, Return and leaving the scene drive the attached state, which this field and
 * TextInput hold together.
 */
#include "engine/ui/TextField.h"

#include "engine/input/Touch.h"
#include "engine/scene/TextRasterizer.h"
#include "engine/ui/TextInput.h"

namespace engine::ui {

TextField* TextField::create(const std::string& placeholder, const std::string& fontName, float fontSize)
{
    TextField* field = create();
    if (field) {
        field->setFontName(fontName);
        field->setFontSize(fontSize);
        field->setPlaceHolder(placeholder);
    }
    return field;
}

// Goes straight to TextInput, so no detach event reaches the callback with a field that is being
// destroyed.
TextField::~TextField()
{
    TextInput::detach(this);
}

bool TextField::init()
{
    if (!Text::init()) {
        return false;
    }
    setTouchEnabled(true);
    showText();
    return true;
}

std::string TextField::limited(const std::string& text) const
{
    // A negative length counts as 0; cast directly, it would become a huge limit.
    return _maxLengthEnabled ? utf8Prefix(text, std::size_t(std::max(0, _maxLength))) : text;
}

void TextField::setString(const std::string& text)
{
    _text = limited(text);
    showText();
}

void TextField::setPlaceHolder(const std::string& placeholder)
{
    _placeholder = placeholder;
    showText();
}

void TextField::setPlaceHolderColor(const Color4B& color)
{
    _placeholderColor = color;
    showText();
}

void TextField::setTextColor(const Color4B& color)
{
    _textColor = color;
    showText();
}

// The stored text itself is cut, so enabling while the length is still its initial 0 empties the
// field.
void TextField::setMaxLengthEnabled(bool enabled)
{
    _maxLengthEnabled = enabled;
    setString(_text);
}

void TextField::setMaxLength(int length)
{
    _maxLength = length;
    setString(_text);
}

void TextField::showText()
{
    const bool empty = _text.empty();
    // The calls name Text because the overrides here call showText again and would recurse without
    // end.
    Text::setTextColor(empty ? _placeholderColor : _textColor);
    Text::setString(empty ? _placeholder : _text);
}

void TextField::fire(EventType type)
{
    if (_eventCallback) {
        // The callback may release the field or replace the listener; the reference and the copy
        // outlast the call.
        RefPtr<TextField> keep(this);
        EventCallback callback = _eventCallback;
        callback(this, type);
    }
}

void TextField::attachWithIME()
{
    if (_attached) {
        return;
    }
    // The other field detaches first, so its event precedes this one's.
    if (TextField* other = TextInput::getAttachedField()) {
        other->detachWithIME();
    }
    _attached = true;
    TextInput::attach(this);
    fire(EventType::ATTACH_WITH_IME);
}

void TextField::detachWithIME()
{
    if (!_attached) {
        return;
    }
    _attached = false;
    TextInput::detach(this);
    fire(EventType::DETACH_WITH_IME);
}

void TextField::insertText(const std::string& utf8)
{
    const std::size_t newline = utf8.find('\n');
    const std::string before = _text;
    // With a limit of 5, "abc" plus "def\nx" stores "abcde", then reports the insertion and
    // Return.
    _text = limited(_text + utf8.substr(0, newline));
    if (_text != before) {
        showText();
        fire(EventType::INSERT_TEXT);
    }
    if (newline != std::string::npos) {
        RefPtr<TextField> keep(this);
        fire(EventType::RETURN_KEY);
        detachWithIME();
    }
}

void TextField::deleteBackward()
{
    if (_text.empty()) {
        return;
    }
    _text = utf8DropLast(_text);
    showText();
    fire(EventType::DELETE_BACKWARD);
}

void TextField::onExit()
{
    detachWithIME();
    Text::onExit();
}

void TextField::releaseUpEvent()
{
    Text::releaseUpEvent();
    attachWithIME();
}

bool TextField::onTouchBegan(Touch* touch, Event* event)
{
    const bool claimed = Text::onTouchBegan(touch, event);
    if (!claimed && _attached) {
        detachWithIME();
    }
    return claimed;
}

} // namespace engine::ui
