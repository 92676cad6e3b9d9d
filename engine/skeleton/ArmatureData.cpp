/*
 * Bones and movements are looked up by name with a linear scan, and a bone's track is sampled at a
 * frame by blending the two keys around it.
 */
#include "engine/skeleton/ArmatureData.h"

#include <algorithm>

namespace engine {

namespace {

float lerp(float from, float to, float t)
{
    return from + (to - from) * t;
}

BonePose lerp(const BonePose& from, const BonePose& to, float t)
{
    // Rotation is blended as a plain number with no wrap at a full turn: from 350 to 10, t = 0.5
    // gives 180.
    return {Vec2(lerp(from.position.x, to.position.x, t), lerp(from.position.y, to.position.y, t)),
            lerp(from.rotation, to.rotation, t), lerp(from.scaleX, to.scaleX, t), lerp(from.scaleY, to.scaleY, t),
            lerp(from.opacity, to.opacity, t)};
}

} // namespace

// The pointer leads into the bones vector, so adding or removing bones can leave it dangling.
const BoneData* ArmatureData::findBone(const std::string& boneName) const
{
    auto found = std::find_if(bones.begin(), bones.end(), [&](const BoneData& b) { return b.name == boneName; });
    return found == bones.end() ? nullptr : &*found;
}

const MovementData* ArmatureData::findMovement(const std::string& movementName) const
{
    auto found = std::find_if(movements.begin(), movements.end(),
                              [&](const MovementData& m) { return m.name == movementName; });
    return found == movements.end() ? nullptr : &*found;
}

BonePose samplePose(const std::vector<BoneKey>& keys, const BonePose& setup, float frame)
{
    if (keys.empty()) {
        return setup;
    }
    if (frame <= keys.front().frame) {
        return keys.front().pose;
    }
    if (frame >= keys.back().frame) {
        return keys.back().pose;
    }
    // The returns above leave a frame between the first and last key, so next - 1 and next both
    // exist. With keys at 0, 10 and 20, frame 15 gives before = 10, next = 20 and t = 0.5.
    auto next = std::upper_bound(keys.begin(), keys.end(), frame,
                                 [](float f, const BoneKey& key) { return f < key.frame; });
    const BoneKey& before = *(next - 1);
    float span = next->frame - before.frame;
    return lerp(before.pose, next->pose, span > 0.f ? (frame - before.frame) / span : 0.f);
}

} // namespace engine
