// What the player must be told about their saved progress (a record restored from its copy, progress that cannot
// be saved): a message box in a window, its log line headless. A notice speaks once until it is rearmed, so a
// failure met again and again is told once.
#pragma once

#include <atomic>
#include <string>

class PlayerNotice {
public:
    static constexpr const char* kTitle = "Saved progress";

    // Shows text unless this notice has spoken since it was made or rearmed; from any thread (the box itself is
    // shown on the main thread).
    void Tell(const std::string& text);
    void Rearm() { _told = false; }

private:
    std::atomic<bool> _told{false};
};
