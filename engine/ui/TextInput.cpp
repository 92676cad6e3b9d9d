/*
 * Routes typed text and backspaces to the one attached field and tells the host's handler when to
 * open or close the keyboard, with both kept in function-local statics.
 */
#include "engine/ui/TextInput.h"

#include "engine/base/Ref.h"
#include "engine/ui/TextField.h"

namespace engine::ui {

namespace {

TextField*& attachedField()
{
    static TextField* field = nullptr;
    return field;
}

std::function<void(bool)>& keyboardHandler()
{
    static std::function<void(bool)> handler;
    return handler;
}

} // namespace

TextField* TextInput::getAttachedField()
{
    return attachedField();
}

void TextInput::insertText(const std::string& utf8)
{
    if (TextField* field = attachedField()) {
        // Keeps the field alive until its edit returns, should the edit drop the last other
        // reference.
        RefPtr<TextField> keep(field);
        field->insertText(utf8);
    }
}

void TextInput::deleteBackward()
{
    if (TextField* field = attachedField()) {
        RefPtr<TextField> keep(field);
        field->deleteBackward();
    }
}

void TextInput::setKeyboardHandler(std::function<void(bool open)> handler)
{
    keyboardHandler() = std::move(handler);
}

void TextInput::attach(TextField* field)
{
    // Read before the overwrite: moving straight from one field to another sends no second open
    // call.
    const bool wasOpen = attachedField() != nullptr;
    attachedField() = field;
    if (!wasOpen && keyboardHandler()) {
        keyboardHandler()(true);
    }
}

void TextInput::detach(TextField* field)
{
    // A field already replaced may detach late; it must not close its successor's keyboard.
    if (attachedField() != field) {
        return;
    }
    attachedField() = nullptr;
    if (keyboardHandler()) {
        keyboardHandler()(false);
    }
}

} // namespace engine::ui
