// The desktop message box: a real dialog through SDL, also logged.
#pragma once

#include "engine/platform/MessageBox.h"

struct SDL_Window;

namespace engine {

// Shown over the given window (may be null), blocking until dismissed.
class SdlMessageBoxBackend : public MessageBoxBackend {
public:
    explicit SdlMessageBoxBackend(SDL_Window* window = nullptr) : _window(window) {}
    void show(const std::string& title, const std::string& text) override;

private:
    SDL_Window* _window;
};

} // namespace engine
