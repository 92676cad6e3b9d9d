/*
 * Holds the frames and timing that Animate plays. Adding a frame also adds its delay to a running
 * total, from which the length of a loop follows. Copies get their own frame list but share the
 * sprite frames, so a changed copy leaves the original's list alone.
 */
#include "engine/actions/Animation.h"

#include "engine/scene/SpriteFrame.h"

namespace engine {

Animation* Animation::create()
{
    return createAndInit<Animation>();
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops)
{
    return createAndInit<Animation>(frames, delayPerUnit, loops);
}

bool Animation::init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops)
{
    _delayPerUnit = delayPerUnit;
    _loops = loops;
    for (SpriteFrame* frame : frames) {
        // Each frame added here lasts one unit: four non-null frames at 0.1 seconds make a loop of
        // 0.4 seconds.
        addSpriteFrame(frame);
    }
    return true;
}

void Animation::addSpriteFrame(SpriteFrame* frame, float delayUnits)
{
    if (frame) {
        _frames.push_back({RefPtr<SpriteFrame>(frame), delayUnits});
        _totalDelayUnits += delayUnits;
    }
}

Animation* Animation::clone() const
{
    Animation* copy = create();
    copy->_frames = _frames;
    copy->_totalDelayUnits = _totalDelayUnits;
    copy->_delayPerUnit = _delayPerUnit;
    copy->_loops = _loops;
    copy->_restoreOriginalFrame = _restoreOriginalFrame;
    return copy;
}

Animation* Animation::reversed() const
{
    Animation* copy = clone();
    // Delays travel with their frames, so the copied total still holds.
    copy->_frames.assign(_frames.rbegin(), _frames.rend());
    return copy;
}

} // namespace engine
