// CTimeSystem: the game's clock: a 32-bit millisecond stamp (the random seed at start-up), the calendar day in
// UTC+8 for the daily login, a date text, and a frame clock with a capped, scaled frame delta.
#pragma once

#include <cstdint>
#include <string>

class CTimeSystem {
public:
    static constexpr uint32_t kMaxFrameDelta = 50;

    virtual uint32_t Tick();
    virtual uint32_t GetFrameTime() const;
    virtual uint32_t CalSubTime(uint32_t earlier, uint32_t later) const;
    virtual uint32_t GetLastFrameTime() const { return _frameTime; }
    virtual std::string GetDateTimeAsString() const;
    virtual int GetDateTime() const;
    virtual int GetFrame() const { return _frameCount; }
    virtual uint32_t GetPastTime() const { return _pastTime; }
    virtual void SetTimeScale(float scale) { _timeScale = scale; }

private:
    uint32_t _lastStamp = 0;
    uint32_t _frameTime = 0;
    uint32_t _pastTime = 0;
    int _frameCount = 0;
    float _timeScale = 1.0f;
};

CTimeSystem* TimeSystem();
