// The keyboard's way into text fields: at most one field is attached at a time; the host feeds typed text and
// backspaces here (the desktop host from SDL's text input) and opens or closes its keyboard when told.
#pragma once

#include <functional>
#include <string>

namespace engine::ui {

class TextField;

class TextInput {
public:
    // The field that receives typing, or null.
    static TextField* getAttachedField();
    // Typed UTF-8 text (a newline in it is the Return key) and the backspace key, for the attached field; nothing
    // happens without one.
    static void insertText(const std::string& utf8);
    static void deleteBackward();
    // Called with true when a field attaches and false when the last one detaches.
    static void setKeyboardHandler(std::function<void(bool open)> handler);

private:
    friend class TextField;
    static void attach(TextField* field);
    static void detach(TextField* field);
};

} // namespace engine::ui
