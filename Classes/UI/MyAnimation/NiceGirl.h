// NiceGirl: the tutorial guide. The current tutorial step lives here, one value for the process, which every
// screen of the tutorial reads and moves on before asking the main scene to let the guide act on it.
#pragma once

#include "engine/scene/Layer.h"

class NiceGirl : public engine::Layer {
public:
    // Steps 0 to 19 are the tutorial; 20 and above mean it has ended.
    static int GetFreshManCurrStep() { return FreshManCurrStep; }
    // Changes the value in memory only: the guide saves it at its own steps.
    static void SetFreshManCurrStep(int step) { FreshManCurrStep = step; }

private:
    static int FreshManCurrStep;
};
