// MainScene: the application's root layer, held by the first scene as "mainSence". The screens, the loading
// stages and the per-frame loop arrive with the application shell.
#pragma once

#include "engine/scene/Layer.h"

class MainScene : public engine::Layer {
public:
    static constexpr const char* kNodeName = "mainSence";

    static MainScene* create();
    bool init() override;
};
