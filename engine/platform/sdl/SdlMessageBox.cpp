/*
 * Shows the box as an SDL error dialog; when SDL fails, the reason is logged and the caller is not
 * told.
 */
#include "engine/platform/sdl/SdlMessageBox.h"

#include "engine/base/Log.h"

#include <SDL.h>

namespace engine {

void SdlMessageBoxBackend::show(const std::string& title, const std::string& text)
{
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), _window) != 0) {
        log("message box could not be shown: %s", SDL_GetError());
    }
}

} // namespace engine
