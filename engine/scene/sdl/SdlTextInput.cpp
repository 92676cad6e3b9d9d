#include "engine/scene/sdl/SdlTextInput.h"

#include "engine/ui/TextInput.h"

#include <SDL.h>

namespace engine {

void installSdlTextInput()
{
    ui::TextInput::setKeyboardHandler([](bool open) {
        if (open) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    });
    // SDL starts with text input on where a window exists; the fields decide.
    SDL_StopTextInput();
}

bool handleSdlTextEvent(const SDL_Event& event)
{
    if (!ui::TextInput::getAttachedField()) {
        return false;
    }
    if (event.type == SDL_TEXTINPUT) {
        ui::TextInput::insertText(event.text.text);
        return true;
    }
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_BACKSPACE) {
        ui::TextInput::deleteBackward();
        return true;
    }
    // SDL gives Return no text of its own; a phone's keyboard sends it as a newline, and so does this.
    if (event.type == SDL_KEYDOWN && (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER)) {
        ui::TextInput::insertText("\n");
        return true;
    }
    return false;
}

} // namespace engine
