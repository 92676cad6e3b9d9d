/*
 * Fills a rectangle with one flat colour, sent to the renderer as a quad without a texture. Each
 * create and init path ends in initWithColor, which splits the colour into the node's RGB and
 * opacity. draw reads the displayed values, so a parent's cascade also tints and fades the fill.
 */
#include "engine/scene/LayerColor.h"

#include "engine/base/Director.h"
#include "engine/render/Renderer.h"

namespace engine {

LayerColor* LayerColor::create(const Color4B& color)
{
    const Size& win = Director::getInstance()->getWinSize();
    return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height)
{
    return createAndInitWith<LayerColor>(
        [&](LayerColor& layer) { return layer.initWithColor(color, width, height); });
}

bool LayerColor::init()
{
    const Size& win = Director::getInstance()->getWinSize();
    // Alpha 0 means a default layer draws nothing until its opacity is raised.
    return initWithColor(Color4B(0, 0, 0, 0), win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height)
{
    if (!Layer::init()) {
        return false;
    }
    _realColor = _displayedColor = Color3B(color.r, color.g, color.b);
    _realOpacity = _displayedOpacity = color.a;
    // Replaces the design-area size that Layer::init has just set.
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    if (_displayedOpacity == 0) {
        return;
    }
    const Color4B color(_displayedColor, _displayedOpacity);
    const float w = _contentSize.width;
    const float h = _contentSize.height;
    Quad quad;
    quad.bl = {nodeToWorld.apply(Vec2(0.f, 0.f)), Vec2(0.f, 1.f), color};
    quad.br = {nodeToWorld.apply(Vec2(w, 0.f)), Vec2(1.f, 1.f), color};
    quad.tl = {nodeToWorld.apply(Vec2(0.f, h)), Vec2(0.f, 0.f), color};
    quad.tr = {nodeToWorld.apply(Vec2(w, h)), Vec2(1.f, 0.f), color};
    renderer.drawQuad(nullptr, quad, _blendFunc);
}

} // namespace engine
