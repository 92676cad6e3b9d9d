/*
 * Sets up a node that covers the whole design area.
 */
#include "engine/scene/Layer.h"

namespace engine {

bool Layer::init()
{
    if (!Node::init()) {
        return false;
    }
    coverDesignArea();
    return true;
}

} // namespace engine
