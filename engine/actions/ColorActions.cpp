/*
 * Blends a node's colour or opacity from the value it has when the action starts to a fixed end
 * value. startWithTarget reads the starting value, so a restart blends from whatever the node
 * shows by then, and update writes a value computed from t alone. FadeIn and FadeOut only fix the
 * end opacity and name each other as reverse.
 */
#include "engine/actions/ColorActions.h"

#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

namespace {

uint8_t mix(uint8_t from, uint8_t to, float t)
{
    const float value = static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t;
    // A t outside 0 to 1 can leave the byte range, and converting such a float is undefined: 0 to
    // 255 at t = 1.2 gives 306, held at 255. Fractions are cut off, so 127.5 becomes 127.
    return static_cast<uint8_t>(std::clamp(value, 0.f, 255.f));
}

} // namespace

TintTo* TintTo::create(float seconds, const Color3B& color)
{
    return createAndInit<TintTo>(seconds, color);
}

TintTo* TintTo::create(float seconds, uint8_t red, uint8_t green, uint8_t blue)
{
    return create(seconds, Color3B(red, green, blue));
}

bool TintTo::init(float seconds, const Color3B& color)
{
    _to = color;
    return initWithDuration(seconds);
}

void TintTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _from = target->getColor();
}

void TintTo::update(float t)
{
    if (_target) {
        _target->setColor(Color3B(mix(_from.r, _to.r, t), mix(_from.g, _to.g, t), mix(_from.b, _to.b, t)));
    }
}

TintTo* TintTo::clone() const
{
    return create(_duration, _to);
}

TintTo* TintTo::reverse() const
{
    return nullptr;
}

FadeTo* FadeTo::create(float seconds, uint8_t opacity)
{
    return createAndInit<FadeTo>(seconds, opacity);
}

bool FadeTo::init(float seconds, uint8_t opacity)
{
    _to = opacity;
    return initWithDuration(seconds);
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _from = target->getOpacity();
}

void FadeTo::update(float t)
{
    if (_target) {
        _target->setOpacity(mix(_from, _to, t));
    }
}

FadeTo* FadeTo::clone() const
{
    return create(_duration, _to);
}

FadeTo* FadeTo::reverse() const
{
    return nullptr;
}

FadeIn* FadeIn::create(float seconds)
{
    return createAndInit<FadeIn>(seconds, uint8_t{255});
}

// FadeTo's clone would return a plain FadeTo, whose reverse is null.
FadeIn* FadeIn::clone() const
{
    return create(_duration);
}

FadeTo* FadeIn::reverse() const
{
    return FadeOut::create(_duration);
}

FadeOut* FadeOut::create(float seconds)
{
    return createAndInit<FadeOut>(seconds, uint8_t{0});
}

FadeOut* FadeOut::clone() const
{
    return create(_duration);
}

FadeTo* FadeOut::reverse() const
{
    return FadeIn::create(_duration);
}

} // namespace engine
