/*
 * Keeps up to two background renderers, a colour layer and a stretched sprite, made on demand and
 * dropped when switched off; onSizeChanged fits both to the panel. visit wraps the ordinary widget
 * drawing in a clip: a scissor rectangle where that is enough or asked for, otherwise a stencil
 * mask shaped like the transformed panel.
 */
#include "engine/ui/Layout.h"

#include "engine/render/Renderer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"

namespace engine::ui {

bool Layout::init()
{
    if (!Widget::init()) {
        return false;
    }
    setAnchorPoint(Vec2::ZERO);
    return true;
}

void Layout::setBackGroundColorType(BackGroundColorType type)
{
    _colorType = type;
    if (type == BackGroundColorType::NONE) {
        if (_colorRenderer) {
            removeChild(_colorRenderer);
            _colorRenderer = nullptr;
        }
        return;
    }
    if (!_colorRenderer) {
        _colorRenderer = LayerColor::create(Color4B(_backGroundColor, _backGroundOpacity), _contentSize.width,
                                            _contentSize.height);
        addRenderer(_colorRenderer);
    }
    _colorRenderer->setColor(_backGroundColor);
    _colorRenderer->setOpacity(_backGroundOpacity);
}

void Layout::setBackGroundColor(const Color3B& color)
{
    // Kept even without a layer, so a later switch to SOLID starts with this colour.
    _backGroundColor = color;
    if (_colorRenderer) {
        _colorRenderer->setColor(color);
    }
}

void Layout::setBackGroundColorOpacity(uint8_t opacity)
{
    _backGroundOpacity = opacity;
    if (_colorRenderer) {
        _colorRenderer->setOpacity(opacity);
    }
}

void Layout::setBackGroundImage(const std::string& name, TextureResType type)
{
    if (_imageRenderer) {
        removeChild(_imageRenderer);
        _imageRenderer = nullptr;
    }
    if (name.empty()) {
        return;
    }
    // The sprite is attached only once its image has loaded. The old image is gone by then, so an
    // unknown name leaves the panel without one.
    Sprite* sprite = Sprite::create();
    if (!loadSpriteImage(sprite, name, type)) {
        return;
    }
    _imageRenderer = sprite;
    addRenderer(sprite);
    onSizeChanged();
}

void Layout::onSizeChanged()
{
    if (_colorRenderer) {
        _colorRenderer->setContentSize(_contentSize);
    }
    if (_imageRenderer) {
        fitRenderer(_imageRenderer, _imageRenderer->getContentSize(), true);
    }
}

void Layout::visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty)
{
    if (!_clippingEnabled || !_visible) {
        Widget::visit(renderer, parentToWorld, parentDirty);
        return;
    }
    const AffineTransform world = parentToWorld * getNodeToParentTransform();
    const Rect content(Vec2::ZERO, _contentSize);
    // With b and c at zero the panel is only scaled and moved, so its outline stays an upright
    // rectangle. A quarter turn has them non-zero and takes the stencil path.
    const bool axisAligned = world.b == 0.f && world.c == 0.f;
    if (_clippingType == ClippingType::SCISSOR || axisAligned) {
        renderer.pushScissor(world.apply(content));
        Widget::visit(renderer, parentToWorld, parentDirty);
        renderer.popScissor();
        return;
    }
    Quad mask;
    const Color4B white = Color4B::WHITE;
    mask.bl = {world.apply(Vec2(0.f, 0.f)), Vec2(0.f, 1.f), white};
    mask.br = {world.apply(Vec2(content.size.width, 0.f)), Vec2(1.f, 1.f), white};
    mask.tl = {world.apply(Vec2(0.f, content.size.height)), Vec2(0.f, 0.f), white};
    mask.tr = {world.apply(Vec2(content.size.width, content.size.height)), Vec2(1.f, 0.f), white};
    // The quad drawn between beginStencil and endStencil is the mask; what is drawn from there to
    // popClip is clipped by it, so the calls must stay paired and in this order.
    renderer.beginStencil(0.f, false);
    renderer.drawQuad(nullptr, mask, BlendFunc::ALPHA_NON_PREMULTIPLIED);
    renderer.endStencil();
    Widget::visit(renderer, parentToWorld, parentDirty);
    renderer.popClip();
}

} // namespace engine::ui
