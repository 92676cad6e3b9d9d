// KeyBoardLayer: the key listener of the whole application; any released key asks the Java side for its exit
// dialog, during loading, the prologue and battles alike.
#pragma once

#include "engine/input/Event.h"
#include "engine/scene/Layer.h"

class KeyBoardLayer : public engine::Layer {
public:
    static KeyBoardLayer* create();
    ~KeyBoardLayer() override;
    bool init() override;

    void onKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event* event);
};
