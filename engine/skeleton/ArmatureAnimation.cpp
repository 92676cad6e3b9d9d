/*
 * Advances a frame counter through the chosen movement and poses the armature's bones from it.
 * play selects the movement and resets the state, update moves the counter and handles the end,
 * and both finish in applyFrame, which needs a movement to be set.
 */
#include "engine/skeleton/ArmatureAnimation.h"

#include "engine/base/Log.h"
#include "engine/skeleton/Armature.h"

#include <cmath>

namespace engine {

bool ArmatureAnimation::play(const std::string& movementName, int loop)
{
    const MovementData* movement = _armature.getArmatureData().findMovement(movementName);
    if (!movement) {
        log("Armature: '%s' has no movement '%s'", _armature.getArmatureData().name.c_str(), movementName.c_str());
        return false;
    }
    _movement = movement;
    _movementName = movementName;
    _loop = loop < 0 ? movement->loop : loop > 0;
    _frame = 0.f;
    _playing = true;
    _complete = false;
    // Shows the first pose at once instead of waiting for the next update.
    applyFrame();
    return true;
}

void ArmatureAnimation::stop()
{
    _playing = false;
}

void ArmatureAnimation::update(float dt)
{
    if (!_playing || !_movement || dt <= 0.f) {
        return;
    }
    _frame += dt * _armature.getArmatureData().frameRate;
    const float duration = _movement->duration;
    if (_frame >= duration) {
        if (_loop && duration > 0.f) {
            // Keeps the overshoot so that the loop stays in time: frame 31.5 of 30 continues at
            // 1.5. A movement of zero duration ends even when looping, as fmod by zero gives no
            // number.
            _frame = std::fmod(_frame, duration);
        } else {
            _frame = duration;
            _playing = false;
            _complete = true;
        }
    }
    applyFrame();
}

void ArmatureAnimation::applyFrame()
{
    static const std::vector<BoneKey> kNoKeys;
    const ArmatureData& data = _armature.getArmatureData();
    for (std::size_t i = 0; i < data.bones.size(); ++i) {
        const BoneData& bone = data.bones[i];
        // A bone without a track is still posed, from an empty key list and its setup pose, so it
        // does not keep the previous movement's pose.
        auto track = _movement->tracks.find(bone.name);
        _armature._bones[i]->applyPose(samplePose(track == _movement->tracks.end() ? kNoKeys : track->second,
                                                  bone.setup, _frame));
    }
}

} // namespace engine
