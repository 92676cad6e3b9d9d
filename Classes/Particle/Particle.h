// One particle: a sprite that carries its own life, size, spin, speed, direction, drift, opacity and tint.
#pragma once

#include "engine/scene/Sprite.h"

#include <string>

class Particle : public engine::Sprite {
public:
    // A particle showing the named frame of the sprite-frame cache; null when the cache has no such frame.
    static Particle* createWithSpriteFrameName(const std::string& name);
    // A particle with a plain sprite's set-up, and one showing an image file; null when it cannot be made.
    static Particle* create();
    static Particle* create(const std::string& file);
    ~Particle() override;

    int totalLife = 0;
    int remainingLife = 0;
    float scaleBase = 0.f, scaleDiff = 0.f;
    float rotationBase = 0.f, rotationDiff = 0.f;
    float velocityBase = 0.f, velocityDiff = 0.f;
    float angleBase = 0.f, angleDiff = 0.f;
    float angleCos = 0.f, angleSin = 0.f;
    float transparencyBase = 0.f, transparencyDiff = 0.f;
    float windBase = 0.f, windDiff = 0.f;
    float gravityBase = 0.f, gravityDiff = 0.f;
    engine::Color3B tintColor;
};
