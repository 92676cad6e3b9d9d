// A text field: editable text with a placeholder shown while it is empty and an optional maximum length in UTF-8
// characters. A tap that ends on the field attaches it to the keyboard (TextInput); a touch that begins outside
// it, another field attaching, the keyboard's Return key, or the field leaving the scene detaches it. Attaching,
// detaching, inserted text, deletions and Return are reported to the event callback. Touch-enabled from creation.
#pragma once

#include "engine/ui/Text.h"

namespace engine::ui {

class TextField : public Text {
public:
    // RETURN_KEY: the keyboard's Return (a phone's Done) was pressed; the field detaches right after reporting it.
    enum class EventType { ATTACH_WITH_IME, DETACH_WITH_IME, INSERT_TEXT, DELETE_BACKWARD, RETURN_KEY };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;

    ENGINE_CREATE_FUNC(TextField)
    static TextField* create(const std::string& placeholder, const std::string& fontName, float fontSize);
    ~TextField() override;
    bool init() override;

    // Cut to the maximum length when one is enabled. Reports nothing.
    void setString(const std::string& text) override;
    const std::string& getString() const override { return _text; }
    void setPlaceHolder(const std::string& placeholder);
    const std::string& getPlaceHolder() const { return _placeholder; }
    void setPlaceHolderColor(const Color4B& color);
    void setTextColor(const Color4B& color) override;
    void setMaxLengthEnabled(bool enabled);
    bool isMaxLengthEnabled() const { return _maxLengthEnabled; }
    void setMaxLength(int length);
    int getMaxLength() const { return _maxLength; }

    void attachWithIME();
    void detachWithIME();
    bool isAttachedWithIME() const { return _attached; }
    // Typing: as much of the text as the maximum length leaves room for; reported when anything went in. A newline
    // is the Return key, as keyboards send it: what comes before it goes in, and the rest is dropped.
    void insertText(const std::string& utf8);
    // Removes the last character; reported when there was one.
    void deleteBackward();

    void addEventListener(EventCallback callback) { _eventCallback = std::move(callback); }

    void onExit() override;

protected:
    void releaseUpEvent() override;
    bool onTouchBegan(Touch* touch, Event* event) override;

private:
    void showText();
    void fire(EventType type);
    std::string limited(const std::string& text) const;

    std::string _text;
    std::string _placeholder;
    Color4B _textColor = Color4B::WHITE;
    Color4B _placeholderColor = Color4B(160, 160, 160, 255);
    bool _maxLengthEnabled = false;
    int _maxLength = 0;
    bool _attached = false;
    EventCallback _eventCallback;
};

} // namespace engine::ui
