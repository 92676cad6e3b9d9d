// The data of a skeletal export: armatures of bones in a setup pose, each bone with an optional display image,
// and named movements that key the bones' position, rotation, scale and opacity over frames.
#pragma once

#include "engine/base/Types.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

// What a bone shows and how it sits: position in its parent bone (or the armature), rotation in degrees clockwise,
// scale, and the opacity of its display.
struct BonePose {
    Vec2 position;
    float rotation = 0.f;
    float scaleX = 1.f;
    float scaleY = 1.f;
    float opacity = 255.f;
    bool operator==(const BonePose&) const = default;
};

struct BoneData {
    std::string name;
    // Empty: the bone hangs from the armature itself.
    std::string parent;
    int z = 0;
    BonePose setup;
    // A frame of the loaded sheets, else a file; both empty: the bone shows nothing.
    std::string displayFrame;
    std::string displayFile;
    Vec2 displayAnchor{0.5f, 0.5f};
};

// One key of a bone's track. A value the key leaves out is the bone's setup value.
struct BoneKey {
    float frame = 0.f;
    BonePose pose;
};

struct MovementData {
    std::string name;
    // Length in frames; a looping movement starts over after it.
    float duration = 0.f;
    bool loop = true;
    // Keys by bone name, in ascending frame order.
    std::map<std::string, std::vector<BoneKey>> tracks;
};

struct ArmatureData {
    std::string name;
    // Parents come before their children.
    std::vector<BoneData> bones;
    std::vector<MovementData> movements;
    // Frames per second of the movements.
    float frameRate = 60.f;

    const BoneData* findBone(const std::string& boneName) const;
    const MovementData* findMovement(const std::string& movementName) const;
};

// The pose of a track at a frame: linear between the keys around it, the first key before it, the last after it.
// An empty track gives the setup pose.
BonePose samplePose(const std::vector<BoneKey>& keys, const BonePose& setup, float frame);

} // namespace engine
