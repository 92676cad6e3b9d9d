// Turns the window's events into the engine's input and the application's lifecycle: the left mouse button and
// fingers become touches in design coordinates (through the letterbox; one that goes down in a border is no touch,
// and one that goes down on the design area keeps its moves, held at the area's edge), Escape and the Back key
// become the back key released, focus loss or minimising sends the application to the background and focus or restoring
// brings it back.
#pragma once

#include "engine/base/Types.h"

#include <SDL.h>

#include <vector>

namespace engine {
class Application;
class Director;
} // namespace engine

namespace host {

class InputPump {
public:
    // pixelsPerWindowPoint: drawable pixels per window coordinate (above 1 on high-density screens).
    InputPump(engine::Director& director, engine::Application& application, engine::Vec2 pixelsPerWindowPoint);

    // False when the event asks the program to quit.
    bool handle(const SDL_Event& event);
    bool isInBackground() const { return _inBackground; }

private:
    // The mouse's touch; fingers get ids from 1 up.
    static constexpr int kMouseTouchId = 0;

    engine::Vec2 designAtWindowPoint(float x, float y) const;
    engine::Vec2 designAtFinger(const SDL_TouchFingerEvent& finger) const;
    // The part of the design area on screen, and the point of it nearest to a design location.
    engine::Rect designArea() const;
    engine::Vec2 heldOnDesignArea(const engine::Vec2& design) const;
    int touchIdForFinger(SDL_FingerID finger);
    // The finger's id, or -1 when it has no touch.
    int findFinger(SDL_FingerID finger) const;
    void handleWindowEvent(const SDL_WindowEvent& event);
    void enterBackground();
    void enterForeground();

    engine::Director& _director;
    engine::Application& _application;
    engine::Vec2 _pixelsPerWindowPoint;
    bool _mouseDown = false;
    bool _inBackground = false;
    struct Finger {
        SDL_FingerID finger;
        int touchId;
    };
    std::vector<Finger> _fingers;
};

} // namespace host
