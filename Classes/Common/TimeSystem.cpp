/*
 * Gives the current time as a stamp, a day number or a text, and advances a frame clock once per
 * Tick.
 */
#include "Common/TimeSystem.h"

#include "engine/base/Clock.h"

#include <ctime>

CTimeSystem* TimeSystem()
{
    static CTimeSystem clock;
    return &clock;
}

uint32_t CTimeSystem::GetFrameTime() const
{
    return static_cast<uint32_t>(engine::Clock::nowMilliseconds());
}

uint32_t CTimeSystem::CalSubTime(uint32_t earlier, uint32_t later) const
{
    return later >= earlier ? later - earlier : 4294967295u - earlier + later;
}

uint32_t CTimeSystem::Tick()
{
    const uint32_t now = GetFrameTime();
    // Unsigned subtraction survives the wrap of the 32-bit stamp: from 4294967290 to 5 gives 11.
    uint32_t delta = now - _lastStamp;
    if (delta > kMaxFrameDelta) {
        delta = kMaxFrameDelta;
    }
    // The cap comes before the scale, so 80 ms at scale 2 becomes 50, then 100.
    delta = static_cast<uint32_t>(static_cast<float>(delta) * _timeScale);
    _frameTime = delta;
    _pastTime += delta;
    _lastStamp = now;
    return static_cast<uint32_t>(++_frameCount);
}

int CTimeSystem::GetDateTime() const
{
    const int64_t seconds = engine::Clock::nowMilliseconds() / 1000;
    // The 28800 seconds are eight hours, so the day number changes at 16:00 UTC.
    return static_cast<int>((seconds + 28800) / 86400);
}

std::string CTimeSystem::GetDateTimeAsString() const
{
    const std::time_t seconds = static_cast<std::time_t>(engine::Clock::nowMilliseconds() / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    // Raw tm fields without padding: the year counts from 1900 and the month from 0.
    return std::to_string(local.tm_year) + ":" + std::to_string(local.tm_mon) + ":" + std::to_string(local.tm_mday) +
           ":" + std::to_string(local.tm_hour) + ":" + std::to_string(local.tm_min) + ":" +
           std::to_string(local.tm_sec);
}
