// A full-screen container: its origin sits at its position (anchor ignored) and it is as large as the design area.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Layer : public Node {
public:
    ENGINE_CREATE_FUNC(Layer)
    bool init() override;
};

} // namespace engine
