// Plays an Animation on a sprite: shows each frame at its time, loop after loop, and puts the sprite's original
// frame back on stop when the animation asks for it. A target that is not a sprite is left alone.
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/actions/Animation.h"

namespace engine {

class Sprite;
class SpriteFrame;

class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    bool init(Animation* animation);

    Animation* getAnimation() const { return _animation.get(); }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Animate* clone() const override;
    Animate* reverse() const override;

private:
    RefPtr<Animation> _animation;
    // Where each frame starts within one loop, as a share of the loop.
    std::vector<float> _starts;
    Sprite* _sprite = nullptr;
    RefPtr<SpriteFrame> _originalFrame;
    long _shown = -1;
};

} // namespace engine
