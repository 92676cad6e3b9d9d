// The engine's demo, run with --demo in place of the game: one scene built from engine parts only, with generated
// textures, that shows the window, the letterbox, z order, flips, additive glows and running
// actions working, and follows the touch with a marker. The back key ends it.
#pragma once

#include "engine/platform/Application.h"

#include <memory>

namespace engine {
class Scene;
}

namespace host {

// The demo's scene at the 480x800 design size.
engine::Scene* createDemoScene();

std::unique_ptr<engine::Application> createDemoApplication();

} // namespace host
