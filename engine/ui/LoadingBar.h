// A loading bar: an image shown from its left (or right) edge up to the percentage. A percentage outside 0..100
// is ignored and the bar keeps its value.
#pragma once

#include "engine/ui/Widget.h"

namespace engine {
class ProgressTimer;
}

namespace engine::ui {

class LoadingBar : public Widget {
public:
    enum class Direction { LEFT, RIGHT };

    ENGINE_CREATE_FUNC(LoadingBar)
    static LoadingBar* create(const std::string& name, TextureResType type = TextureResType::LOCAL,
                              float percent = 0.f);
    bool init() override;

    void loadTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    // LEFT: the bar fills from the left edge.
    void setDirection(Direction direction);
    Direction getDirection() const { return _direction; }
    void setPercent(float percent);
    float getPercent() const { return _percent; }
    ProgressTimer* getRenderer() const { return _bar; }

protected:
    void onSizeChanged() override;

private:
    void applyBar();

    ProgressTimer* _bar = nullptr;
    Direction _direction = Direction::LEFT;
    float _percent = 100.f;
};

} // namespace engine::ui
