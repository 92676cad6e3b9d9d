/*
 * Shows a sprite through a ProgressTimer and keeps direction and percentage in the widget itself.
 * applyBar copies both to the renderer, so they can be set before an image is loaded and carry
 * over when it is replaced.
 */
#include "engine/ui/LoadingBar.h"

#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"

namespace engine::ui {

LoadingBar* LoadingBar::create(const std::string& name, TextureResType type, float percent)
{
    LoadingBar* bar = create();
    if (bar) {
        bar->loadTexture(name, type);
        bar->setPercent(percent);
    }
    return bar;
}

bool LoadingBar::init()
{
    if (!Widget::init()) {
        return false;
    }
    _ignoreSize = true;
    return true;
}

void LoadingBar::loadTexture(const std::string& name, TextureResType type)
{
    Sprite* sprite = Sprite::create();
    // An empty name or a failed load returns before the old bar is removed, so the previous image
    // stays.
    if (name.empty() || !loadSpriteImage(sprite, name, type)) {
        return;
    }
    if (_bar) {
        removeChild(_bar);
    }
    _bar = ProgressTimer::create(sprite);
    // Only the x part is set, so the percentage changes the shown width and not the height.
    _bar->setBarChangeRate(Vec2(1.f, 0.f));
    addRenderer(_bar);
    applyBar();
    setAdaptedSize(_bar->getContentSize());
}

void LoadingBar::setDirection(Direction direction)
{
    _direction = direction;
    applyBar();
}

void LoadingBar::setPercent(float percent)
{
    if (percent < 0.f || percent > 100.f) {
        return;
    }
    _percent = percent;
    applyBar();
}

void LoadingBar::applyBar()
{
    if (_bar) {
        // The midpoint is the edge that the fill grows from.
        _bar->setMidpoint(_direction == Direction::LEFT ? Vec2(0.f, 0.5f) : Vec2(1.f, 0.5f));
        _bar->setPercentage(_percent);
    }
}

void LoadingBar::onSizeChanged()
{
    if (_bar) {
        fitRenderer(_bar, _bar->getContentSize(), !_ignoreSize);
    }
}

} // namespace engine::ui
