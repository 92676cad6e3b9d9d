// Connects SDL's keyboard text to the engine's text fields: typed text, Backspace and Return go to the attached field
// (engine::ui::TextInput), and SDL's text input runs only while a field is attached. The desktop host installs it
// once and offers every SDL event to it before its own handling.
#pragma once

union SDL_Event;

namespace engine {

void installSdlTextInput();
// True when the event was text for the attached field (the host then ignores it).
bool handleSdlTextEvent(const SDL_Event& event);

} // namespace engine
