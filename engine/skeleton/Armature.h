// The armature node: one bone node per bone of an armature in the data cache, each with its display sprite,
// posed by the armature's animation. Its content size is the box of the displays in the setup pose, and its
// anchor sits on the armature's own origin, so the position places the origin the export was drawn around.
#pragma once

#include "engine/scene/Node.h"
#include "engine/skeleton/ArmatureAnimation.h"
#include "engine/skeleton/ArmatureData.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Sprite;

class Bone : public Node {
public:
    static Bone* create(const BoneData& data);
    using Node::init;
    bool init(const BoneData& data);

    const std::string& getBoneName() const { return _boneName; }
    // Null when the bone shows nothing.
    Sprite* getDisplay() const { return _display; }
    // Places the bone and sets its display's opacity.
    void applyPose(const BonePose& pose);

private:
    std::string _boneName;
    Sprite* _display = nullptr;
};

class Armature : public Node {
public:
    // Null, with a log line, when the data cache has no armature of that name.
    static Armature* create(const std::string& name);
    ~Armature() override;
    using Node::init;
    bool init(const std::string& name);

    ArmatureAnimation* getAnimation() const { return _animation.get(); }
    // Null when the armature has no such bone.
    Bone* getBone(const std::string& boneName) const;
    const ArmatureData& getArmatureData() const { return *_data; }

    void update(float dt) override;

private:
    friend class ArmatureAnimation;
    void computeContentSize();

    std::shared_ptr<const ArmatureData> _data;
    // Holds the top bones, offset so the displays' box starts at the node's origin.
    Node* _boneRoot = nullptr;
    // In the order of the data's bones.
    std::vector<Bone*> _bones;
    std::unique_ptr<ArmatureAnimation> _animation;
};

} // namespace engine
