/*
 * Estimates how many enemies, action scripts and bullets can be alive at once. PeakEnemies and
 * PeakScripts share PeakSpawns, which turns batches into spawn times and slides a window of
 * kEnemyStay seconds over them; BulletsInFlight works from a single shooter pattern.
 */
#include "Scene/MissionPeak.h"

#include "ObjectEx/QVObject.h"
#include "Shooter/QVShooter.h"
#include "Shooter/QVShooterLogic.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kFrame = 1.f / 60.f;

// For each key of the batches, the most spawns within any kEnemyStay seconds of battle time.
template <class Key, class KeyOf>
std::map<Key, int> PeakSpawns(const std::vector<BatchInfo>& batches, KeyOf keyOf)
{
    std::map<Key, std::vector<float>> spawns;
    for (const BatchInfo& batch : batches) {
        std::vector<float>& times = spawns[keyOf(batch)];
        // For example, pos 120 and delay 0.5 release at 2.5 seconds; with waitTime 0.25 the third
        // spawn comes at 3.0.
        const float release = float(batch.pos) / 60.f + batch.delay;
        for (int i = 0; i < batch.num; ++i)
            times.push_back(release + batch.waitTime * float(i));
    }
    std::map<Key, int> peaks;
    for (auto& [key, times] : spawns) {
        std::sort(times.begin(), times.end());
        int peak = 0;
        std::size_t first = 0;
        for (std::size_t last = 0; last < times.size(); ++last) {
            // Spawns exactly kEnemyStay apart do not count as overlapping.
            while (times[last] - times[first] >= kEnemyStay)
                ++first;
            peak = std::max(peak, int(last - first + 1));
        }
        if (peak > 0)
            peaks[key] = peak;
    }
    return peaks;
}

} // namespace

std::map<int, int> PeakEnemies(const std::vector<BatchInfo>& batches)
{
    return PeakSpawns<int>(batches, [](const BatchInfo& batch) { return batch.model; });
}

std::map<std::string, int> PeakScripts(const std::vector<BatchInfo>& batches)
{
    return PeakSpawns<std::string>(batches, [](const BatchInfo& batch) { return batch.action; });
}

int BulletsInFlight(const QVShooter& pattern)
{
    // A beam is one object however long it is held.
    const int weapon = QVShooterLogic::WeaponTypeFor(pattern.GetType(), 0, 0);
    if (weapon == OBJECT_LASER_WEAPON || weapon == OBJECT_LASER_WEAPON_2)
        return 1;
    const int shots = std::clamp(pattern.GetNum(), 1, kMostInFlight);
    // A speed bullet slows down to its least speed; it is counted at that speed.
    float speed = std::fabs(pattern.GetSpeed());
    if (pattern.GetMinSpeed() > 0.f)
        speed = std::min(speed, pattern.GetMinSpeed());
    // The negated test also replaces a NaN, and the floor keeps a bullet at rest from causing a
    // division by zero.
    if (!(speed >= kSlowestCounted))
        speed = kSlowestCounted;
    float volley = float(shots) * pattern.GetWaitTime() + pattern.GetGroupWaitTime();
    if (!(volley >= kFrame))
        volley = kFrame;
    // Rounded up so a started volley counts in full: a 2 second flight with 0.75 seconds per
    // volley gives 3 volleys, or 12 bullets at 4 shots each, before the limits below.
    float volleys = std::ceil(kLongestFlight / speed / volley);
    // A group of zero or less sets no limit on the volleys.
    if (pattern.GetGroup() > 0)
        volleys = std::min(volleys, float(pattern.GetGroup()));
    return int(std::min(volleys * float(shots), float(kMostInFlight)));
}
