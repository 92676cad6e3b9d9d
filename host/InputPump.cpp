/*
 * Turns SDL events into touches, back-key releases and background changes for the game. Mouse and
 * finger positions are converted to design coordinates and queued on the Director's dispatcher,
 * while focus changes go straight to the application. A touch must begin inside the design area;
 * after that its moves and its end are held to that area's edges, so each touch that began also
 * gets its end when the release arrives. The button state and the finger list carry this from one
 * event to the next.
 */
#include "host/InputPump.h"

#include "engine/base/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/Application.h"

#include <algorithm>

namespace host {

using engine::EventKeyboard;
using engine::Vec2;

InputPump::InputPump(engine::Director& director, engine::Application& application, Vec2 pixelsPerWindowPoint)
    : _director(director), _application(application), _pixelsPerWindowPoint(pixelsPerWindowPoint)
{
}

// Scales points to pixels before the Director converts them: with a factor of 2, the point (100,
// 50) is pixel (200, 100).
Vec2 InputPump::designAtWindowPoint(float x, float y) const
{
    return _director.convertToDesign(Vec2(x * _pixelsPerWindowPoint.x, y * _pixelsPerWindowPoint.y));
}

// Multiplying by the frame size gives pixels directly, so the window-point factor has no part
// here: 0.5 across a 960-pixel frame is 480.
Vec2 InputPump::designAtFinger(const SDL_TouchFingerEvent& finger) const
{
    // Finger positions are fractions of the window.
    const engine::Size& frame = _director.getFrameSize();
    return _director.convertToDesign(Vec2(finger.x * frame.width, finger.y * frame.height));
}

// Asked of the Director each time, so no stored copy can go stale.
engine::Rect InputPump::designArea() const
{
    return engine::Rect(_director.getVisibleOrigin(), _director.getVisibleSize());
}

// A drag that slips into a border stays at the nearest edge: on an area starting at x = 0, a
// position of -20 becomes 0.
Vec2 InputPump::heldOnDesignArea(const Vec2& design) const
{
    const engine::Rect area = designArea();
    return Vec2(std::clamp(design.x, area.getMinX(), area.getMaxX()),
                std::clamp(design.y, area.getMinY(), area.getMaxY()));
}

// Gives -1 for a finger with no running touch, which is why callers test for an id of at least 0.
int InputPump::findFinger(SDL_FingerID finger) const
{
    auto found = std::find_if(_fingers.begin(), _fingers.end(), [finger](const Finger& f) { return f.finger == finger; });
    return found == _fingers.end() ? -1 : found->touchId;
}

// Adds the finger to the list when it is new, so it is called only for a press that was accepted.
// If ids 1, 2 and 3 were in use and 2 was lifted, the next finger would get 2.
int InputPump::touchIdForFinger(SDL_FingerID finger)
{
    int id = findFinger(finger);
    if (id >= 0) {
        return id;
    }
    // The smallest id not in use, so ids stay small however many fingers came and went.
    id = kMouseTouchId + 1;
    while (std::any_of(_fingers.begin(), _fingers.end(), [id](const Finger& f) { return f.touchId == id; })) {
        ++id;
    }
    _fingers.push_back(Finger{finger, id});
    return id;
}

// The result is false only for a quit request; events of no interest also return true.
bool InputPump::handle(const SDL_Event& event)
{
    engine::EventDispatcher& input = *_director.getEventDispatcher();
    switch (event.type) {
    case SDL_QUIT:
        return false;
    // A press in a border is the player's miss, not the game's: only one on the design area becomes a touch.
    case SDL_MOUSEBUTTONDOWN:
        // Mouse events that SDL makes from touches are skipped, since the finger events already
        // report them. A second press while the button counts as down starts nothing.
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID && !_mouseDown) {
            const Vec2 at = designAtWindowPoint(float(event.button.x), float(event.button.y));
            if (designArea().containsPoint(at)) {
                _mouseDown = true;
                input.queueTouchBegan(kMouseTouchId, at);
            }
        }
        break;
    case SDL_MOUSEMOTION:
        // Movement without an accepted press is hovering and is dropped.
        if (_mouseDown && event.motion.which != SDL_TOUCH_MOUSEID) {
            input.queueTouchMoved(kMouseTouchId, heldOnDesignArea(designAtWindowPoint(float(event.motion.x),
                                                                                      float(event.motion.y))));
        }
        break;
    case SDL_MOUSEBUTTONUP:
        // Needs an accepted press, so a click that began in a border ends nothing either.
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID && _mouseDown) {
            _mouseDown = false;
            input.queueTouchEnded(kMouseTouchId, heldOnDesignArea(designAtWindowPoint(float(event.button.x),
                                                                                      float(event.button.y))));
        }
        break;
    case SDL_FINGERDOWN:
        // A finger already in the list cannot begin a second touch.
        if (const Vec2 at = designAtFinger(event.tfinger);
            findFinger(event.tfinger.fingerId) < 0 && designArea().containsPoint(at)) {
            input.queueTouchBegan(touchIdForFinger(event.tfinger.fingerId), at);
        }
        break;
    case SDL_FINGERMOTION:
        if (int id = findFinger(event.tfinger.fingerId); id >= 0) {
            input.queueTouchMoved(id, heldOnDesignArea(designAtFinger(event.tfinger)));
        }
        break;
    case SDL_FINGERUP:
        if (int id = findFinger(event.tfinger.fingerId); id >= 0) {
            input.queueTouchEnded(id, heldOnDesignArea(designAtFinger(event.tfinger)));
            // Removed only after the end is queued; from here on the id can go to another finger.
            std::erase_if(_fingers, [id](const Finger& f) { return f.touchId == id; });
        }
        break;
    case SDL_KEYUP:
        // Acting on release means that a held key, which repeats its press, counts once.
        if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
            input.queueKeyReleased(EventKeyboard::KeyCode::KEY_BACK);
        }
        break;
    case SDL_WINDOWEVENT:
        handleWindowEvent(event.window);
        break;
    default:
        break;
    }
    return true;
}

void InputPump::handleWindowEvent(const SDL_WindowEvent& event)
{
    switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
        enterBackground();
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
        enterForeground();
        break;
    default:
        break;
    }
}

// Minimising also takes the focus away, and restoring gives it back: each change is told once.
void InputPump::enterBackground()
{
    // Minimising can send both a minimise and a focus event; the flag lets just the first through.
    if (!_inBackground) {
        _inBackground = true;
        _application.applicationDidEnterBackground();
    }
}

void InputPump::enterForeground()
{
    // Focus gained without an earlier loss tells the application nothing, so its two calls always
    // alternate.
    if (_inBackground) {
        _inBackground = false;
        _application.applicationWillEnterForeground();
    }
}

} // namespace host
