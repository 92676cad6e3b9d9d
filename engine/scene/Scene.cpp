/*
 * Covers the design area only once the node set-up has succeeded.
 */
#include "engine/scene/Scene.h"

namespace engine {

bool Scene::init()
{
    if (!Node::init()) {
        return false;
    }
    coverDesignArea();
    return true;
}

} // namespace engine
