// Colour and opacity over time: a tint to a colour, and fades to an opacity (FadeIn to full, FadeOut to none),
// each from the node's value at the start.
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Types.h"

#include <cstdint>

namespace engine {

class TintTo : public ActionInterval {
public:
    static TintTo* create(float seconds, const Color3B& color);
    static TintTo* create(float seconds, uint8_t red, uint8_t green, uint8_t blue);
    bool init(float seconds, const Color3B& color);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override;
    // An absolute colour has no reverse: null.
    TintTo* reverse() const override;

private:
    Color3B _to;
    Color3B _from;
};

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float seconds, uint8_t opacity);
    bool init(float seconds, uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;
    // An absolute opacity has no reverse: null.
    FadeTo* reverse() const override;

protected:
    uint8_t _to = 255;
    uint8_t _from = 255;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float seconds);
    FadeIn* clone() const override;
    FadeTo* reverse() const override;
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float seconds);
    FadeOut* clone() const override;
    FadeTo* reverse() const override;
};

} // namespace engine
