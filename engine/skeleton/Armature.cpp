/*
 * Builds a tree of bone nodes from cached armature data and sizes the armature around it.
 * Armature::init creates each bone in its setup pose, hangs it under its parent or the bone root,
 * then creates the animation and measures the displays. From then on the scheduled update drives
 * the animation, which poses the bones through Bone::applyPose.
 */
#include "engine/skeleton/Armature.h"

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/skeleton/ArmatureDataManager.h"

#include <algorithm>
#include <limits>

namespace engine {

Bone* Bone::create(const BoneData& data)
{
    return createAndInit<Bone>(data);
}

bool Bone::init(const BoneData& data)
{
    if (!Node::init()) {
        return false;
    }
    _boneName = data.name;
    setName(data.name);
    if (!data.displayFrame.empty()) {
        if (SpriteFrameCache::getInstance()->getSpriteFrameByName(data.displayFrame)) {
            _display = Sprite::createWithSpriteFrameName(data.displayFrame);
        } else {
            log("Armature: bone '%s' shows the frame '%s', which no loaded sheet has", data.name.c_str(),
                data.displayFrame.c_str());
        }
    } else if (!data.displayFile.empty()) {
        _display = Sprite::create(data.displayFile);
    }
    if (_display) {
        _display->setAnchorPoint(data.displayAnchor);
        addChild(_display);
    }
    // The pose comes after the display is created, since applyPose sets opacity only on an
    // existing display.
    applyPose(data.setup);
    return true;
}

void Bone::applyPose(const BonePose& pose)
{
    setPosition(pose.position);
    setRotation(pose.rotation);
    setScaleX(pose.scaleX);
    setScaleY(pose.scaleY);
    if (_display) {
        // Adding 0.5 rounds to nearest: 127.6 becomes 128, and the clamp keeps 255 at 255 after
        // truncation.
        _display->setOpacity(uint8_t(std::clamp(pose.opacity, 0.f, 255.f) + 0.5f));
    }
}

Armature* Armature::create(const std::string& name)
{
    return createAndInit<Armature>(name);
}

Armature::~Armature() = default;

bool Armature::init(const std::string& name)
{
    // The shared pointer keeps the data alive as long as the armature, which the animation needs
    // because it holds a plain pointer to a movement inside it.
    _data = ArmatureDataManager::getInstance()->getArmatureData(name);
    if (!_data) {
        log("Armature: no loaded skeletal file has the armature '%s'", name.c_str());
        return false;
    }
    if (!Node::init()) {
        return false;
    }
    setName(name);
    _boneRoot = Node::create();
    addChild(_boneRoot);
    for (const BoneData& data : _data->bones) {
        Bone* bone = Bone::create(data);
        if (!bone) {
            return false;
        }
        // Only bones built so far can be found, so the data must list a parent before its
        // children. A bone whose parent is not found goes under the bone root.
        Bone* parent = data.parent.empty() ? nullptr : getBone(data.parent);
        (parent ? static_cast<Node*>(parent) : _boneRoot)->addChild(bone, data.z);
        // Indexes here must match those of the data's bones, because the animation pairs the two
        // lists by position.
        _bones.push_back(bone);
    }
    _animation = std::make_unique<ArmatureAnimation>(*this);
    computeContentSize();
    scheduleUpdate();
    return true;
}

Bone* Armature::getBone(const std::string& boneName) const
{
    auto found = std::find_if(_bones.begin(), _bones.end(), [&](Bone* b) { return b->getBoneName() == boneName; });
    return found == _bones.end() ? nullptr : *found;
}

void Armature::update(float dt)
{
    _animation->update(dt);
}

void Armature::computeContentSize()
{
    constexpr float kHuge = std::numeric_limits<float>::max();
    // The limits start inverted so that the first box sets all four. If no bone has a display they
    // stay inverted, which the check after the loop turns into an empty box.
    float minX = kHuge, minY = kHuge, maxX = -kHuge, maxY = -kHuge;
    for (Bone* bone : _bones) {
        Sprite* display = bone->getDisplay();
        if (!display) {
            continue;
        }
        // The display's rectangle carried up to the bone root through every bone above it.
        AffineTransform toRoot = display->getNodeToParentTransform();
        // Each parent's transform is multiplied on the left, from the bone upwards. The walk stops
        // before the bone root, so the root's own offset does not enter the box.
        for (Node* node = bone; node && node != _boneRoot; node = node->getParent()) {
            toRoot = node->getNodeToParentTransform() * toRoot;
        }
        const Size& size = display->getContentSize();
        Rect box = toRoot.apply(Rect(0.f, 0.f, size.width, size.height));
        minX = std::min(minX, box.getMinX());
        minY = std::min(minY, box.getMinY());
        maxX = std::max(maxX, box.getMaxX());
        maxY = std::max(maxY, box.getMaxY());
    }
    if (minX > maxX) {
        minX = maxX = minY = maxY = 0.f;
    }
    Size size(maxX - minX, maxY - minY);
    setContentSize(size);
    // A box from x -20 to 60 and y 0 to 100 gives the size 80 x 100, moves the root to (20, 0) and
    // sets the anchor to (0.25, 0), which is the armature's origin. A side of zero length gets
    // anchor 0 to avoid dividing by zero.
    _boneRoot->setPosition(-minX, -minY);
    setAnchorPoint(Vec2(size.width > 0.f ? -minX / size.width : 0.f, size.height > 0.f ? -minY / size.height : 0.f));
}

} // namespace engine
