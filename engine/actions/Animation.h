// A frame animation for Animate: sprite frames, each shown for a number of delay units, the length of one unit,
// the number of loops, and whether the sprite gets its original frame back when the animation stops.
#pragma once

#include "engine/base/Ref.h"

#include <vector>

namespace engine {

class SpriteFrame;

class Animation : public Ref {
public:
    struct Frame {
        RefPtr<SpriteFrame> spriteFrame;
        float delayUnits = 1.f;
    };

    static Animation* create();
    // Every frame one unit of delayPerUnit seconds.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops = 1);
    bool init() { return true; }
    bool init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops);

    // A null frame is not added.
    void addSpriteFrame(SpriteFrame* frame, float delayUnits = 1.f);
    const std::vector<Frame>& getFrames() const { return _frames; }
    float getTotalDelayUnits() const { return _totalDelayUnits; }
    void setDelayPerUnit(float seconds) { _delayPerUnit = seconds; }
    float getDelayPerUnit() const { return _delayPerUnit; }
    // One loop, in seconds.
    float getDuration() const { return _totalDelayUnits * _delayPerUnit; }
    void setLoops(unsigned loops) { _loops = loops; }
    unsigned getLoops() const { return _loops; }
    void setRestoreOriginalFrame(bool restore) { _restoreOriginalFrame = restore; }
    bool getRestoreOriginalFrame() const { return _restoreOriginalFrame; }

    Animation* clone() const;
    // The same frames in the opposite order.
    Animation* reversed() const;

private:
    std::vector<Frame> _frames;
    float _totalDelayUnits = 0.f;
    float _delayPerUnit = 0.f;
    unsigned _loops = 1;
    bool _restoreOriginalFrame = false;
};

} // namespace engine
