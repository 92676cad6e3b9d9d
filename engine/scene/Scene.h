// The root of a displayed tree: the node the Director runs, sized to the design resolution.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    ENGINE_CREATE_FUNC(Scene)
    bool init() override;
};

} // namespace engine
