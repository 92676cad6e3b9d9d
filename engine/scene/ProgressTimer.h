// A progress node over a sprite: the bar type shows a part of the sprite that grows from the midpoint along the
// axes the change rate names (rate 1 grows with the percentage, rate 0 always shows the whole extent), so
// midpoint (0, y) with rate (1, 0) reveals the image from its left edge to its right edge.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Sprite;

class ProgressTimer : public Node {
public:
    enum class Type { BAR };

    // Null when the sprite is null.
    static ProgressTimer* create(Sprite* sprite);
    ~ProgressTimer() override;
    using Node::init;
    bool init(Sprite* sprite);

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return _sprite; }
    void setType(Type type) { _type = type; }
    Type getType() const { return _type; }
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return _midpoint; }
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return _barChangeRate; }
    // Clamped to 0..100.
    void setPercentage(float percentage);
    float getPercentage() const { return _percentage; }

    // The shown part of the content, in node space.
    Rect getVisibleRect() const;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    Sprite* _sprite = nullptr;
    Type _type = Type::BAR;
    Vec2 _midpoint = Vec2(0.5f, 0.5f);
    Vec2 _barChangeRate = Vec2(1.f, 1.f);
    float _percentage = 0.f;
};

} // namespace engine
