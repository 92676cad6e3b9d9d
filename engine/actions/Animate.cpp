/*
 * Turns the progress of an interval into a frame number and shows that frame on a sprite. init
 * works out once where each frame starts within a loop, startWithTarget saves the sprite's frame
 * if it is to be restored, and update looks up the frame for t. stop puts the saved frame back and
 * drops the sprite, so updates do nothing until the next start.
 */
#include "engine/actions/Animate.h"

#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

#include <algorithm>
#include <cmath>

namespace engine {

Animate* Animate::create(Animation* animation)
{
    return createAndInit<Animate>(animation);
}

bool Animate::init(Animation* animation)
{
    if (!animation) {
        return false;
    }
    _animation = animation;
    const float units = animation->getTotalDelayUnits();
    float at = 0.f;
    for (const Animation::Frame& frame : animation->getFrames()) {
        // Delays of 1, 2 and 1 units give starts of 0, 0.25 and 0.75.
        _starts.push_back(units > 0.f ? at / units : 0.f);
        at += frame.delayUnits;
    }
    return initWithDuration(animation->getDuration() * static_cast<float>(animation->getLoops()));
}

void Animate::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _sprite = dynamic_cast<Sprite*>(target);
    _originalFrame = _sprite && _animation->getRestoreOriginalFrame() ? _sprite->getSpriteFrame() : nullptr;
    _shown = -1;
}

void Animate::stop()
{
    if (_sprite && _originalFrame) {
        _sprite->setSpriteFrame(_originalFrame.get());
    }
    _sprite = nullptr;
    _originalFrame = RefPtr<SpriteFrame>();
    ActionInterval::stop();
}

void Animate::update(float t)
{
    const auto& frames = _animation->getFrames();
    if (!_sprite || frames.empty()) {
        return;
    }
    const unsigned loops = std::max(_animation->getLoops(), 1u);
    const float total = std::clamp(t, 0.f, 1.f) * static_cast<float>(loops);
    // At t = 1 floor yields the loop count itself; the cap keeps the end on the last loop's last
    // frame instead of wrapping to the first.
    const float loop = std::min(std::floor(total), static_cast<float>(loops - 1));
    const float within = total - loop;
    const auto after = std::upper_bound(_starts.begin(), _starts.end(), within);
    // With starts 0, 0.25, 0.75, two loops and t = 0.7, total is 1.4, loop 1 and within 0.4, so
    // index is 3 + 1 = 4, the second frame.
    const long index = static_cast<long>(loop) * static_cast<long>(frames.size()) +
                       std::max<long>(static_cast<long>(after - _starts.begin()) - 1, 0);
    if (index != _shown) {
        _shown = index;
        _sprite->setSpriteFrame(frames[static_cast<std::size_t>(index) % frames.size()].spriteFrame.get());
    }
}

Animate* Animate::clone() const
{
    return create(_animation->clone());
}

Animate* Animate::reverse() const
{
    return create(_animation->reversed());
}

} // namespace engine
