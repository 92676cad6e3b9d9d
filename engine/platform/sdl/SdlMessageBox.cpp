#include "engine/platform/sdl/SdlMessageBox.h"

#include "engine/base/Log.h"

#include <SDL.h>

namespace engine {

namespace {

// The desktop dialog keeps each line whole, however wide; lines this long fit a phone-sized window.
constexpr std::size_t kDialogColumns = 44;

} // namespace

void SdlMessageBoxBackend::show(const std::string& title, const std::string& text)
{
    const std::string lines = wrapMessageText(text, kDialogColumns);
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), lines.c_str(), _window) != 0) {
        log("message box could not be shown: %s", SDL_GetError());
    }
}

} // namespace engine
