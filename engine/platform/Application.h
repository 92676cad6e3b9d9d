// The application a host drives: told once it has launched, and when it goes to the background and comes back.
// The game's own application object implements it; the desktop host calls it from its window events.
#pragma once

namespace engine {

class Application {
public:
    virtual ~Application() = default;

    // Builds the first scene. False ends the program.
    virtual bool applicationDidFinishLaunching() = 0;
    // Focus lost or window minimised.
    virtual void applicationDidEnterBackground() = 0;
    // Focus back or window restored.
    virtual void applicationWillEnterForeground() = 0;
    // True while the frames wait on the world outside (an update's transfers): a host that steps time faster
    // than the clock runs these frames at real time instead, and does not count them as the run's frames.
    virtual bool isWaitingOnRealTime() const { return false; }
};

} // namespace engine
