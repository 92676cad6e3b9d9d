/*
 * Keeps a texture, a rectangle of it and a trim offset, and draws them as one quad. The creators
 * and initialisers all lead to setTexture or setSpriteFrame, which store the source data and mark
 * the quad dirty. The geometry is rebuilt lazily, when getLocalQuad is next asked for the quad,
 * and the displayed colour and opacity are laid over a copy at that point. A setter that changes
 * the texture, rectangle, content size or flips must therefore set the dirty flag, while colour
 * changes need not.
 */
#include "engine/scene/Sprite.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/QuadBuilder.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

#include <utility>

namespace engine {

Sprite* Sprite::create(const std::string& file)
{
    return createAndInit<Sprite>(file);
}

Sprite* Sprite::createWithTexture(Texture2D* texture)
{
    // The lambda selects a named initialiser in place of an init overload.
    return createAndInitWith<Sprite>([texture](Sprite& sprite) { return sprite.initWithTexture(texture); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    return createAndInitWith<Sprite>([frame](Sprite& sprite) { return sprite.initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        log("Sprite: no sprite frame named '%s'", name.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(frame);
}

Sprite::~Sprite()
{
    // Frame and texture are retained separately, so each reference is given back on its own.
    if (_spriteFrame) {
        _spriteFrame->release();
    }
    if (_texture) {
        _texture->release();
    }
}

bool Sprite::init()
{
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

bool Sprite::init(const std::string& file)
{
    return initWithFile(file);
}

bool Sprite::initWithFile(const std::string& file)
{
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(file);
    if (!texture) {
        log("Sprite: cannot load image '%s'", file.c_str());
        return false;
    }
    return initWithTexture(texture);
}

bool Sprite::initWithTexture(Texture2D* texture)
{
    // The null test comes first, so init is not run for a missing texture. Being virtual, init()
    // runs a subclass's override here.
    if (!texture || !init()) {
        return false;
    }
    setTexture(texture);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame)
{
    if (!frame || !init()) {
        return false;
    }
    setSpriteFrame(frame);
    return true;
}

void Sprite::setTextureRetained(Texture2D* texture)
{
    // The same texture again leaves the blend function and the cached quad as they are.
    if (texture == _texture) {
        return;
    }
    assignRetained(_texture, texture);
    // A blend chosen through setBlendFunc survives texture changes. A null texture selects the
    // premultiplied blend, unlike blendForTexture.
    if (!_blendFuncSetByUser) {
        _blendFunc = !texture || texture->hasPremultipliedAlpha() ? BlendFunc::ALPHA_PREMULTIPLIED
                                                                   : BlendFunc::ALPHA_NON_PREMULTIPLIED;
    }
    // Texture coordinates are fractions of the texture's size, so they are stale once the texture
    // changes.
    _quadDirty = true;
}

void Sprite::setSpriteFrame(SpriteFrame* frame)
{
    // A null frame is ignored: the sprite goes on showing what it had.
    if (!frame) {
        return;
    }
    assignRetained(_spriteFrame, frame);
    // Goes past setTexture, whose whole-texture fallback is not wanted when the frame brings its
    // own rectangle.
    setTextureRetained(frame->getTexture());
    setTextureRectWithOffset(frame->getRect(), frame->isRotated(), frame->getOriginalSize(), frame->getOffset());
}

void Sprite::setSpriteFrame(const std::string& name)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        log("Sprite: no sprite frame named '%s'", name.c_str());
        return;
    }
    setSpriteFrame(frame);
}

void Sprite::setTexture(Texture2D* texture)
{
    setTextureRetained(texture);
    // A later texture keeps the old rectangle: a sprite showing 64 x 64 pixels still shows 64 x 64
    // after a switch to a 128 x 128 texture, until setTextureRect is called.
    if (texture && _rect.size == Size::ZERO) {
        setTextureRect(Rect(Vec2::ZERO, texture->getContentSize()));
    }
}

void Sprite::setTexture(const std::string& file)
{
    if (Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(file)) {
        setTexture(texture);
    } else {
        log("Sprite: cannot load image '%s'", file.c_str());
    }
}

void Sprite::setTextureRect(const Rect& rect)
{
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize)
{
    setTextureRectWithOffset(rect, rotated, untrimmedSize, Vec2::ZERO);
}

void Sprite::setTextureRectWithOffset(const Rect& rect, bool rotated, const Size& untrimmedSize, const Vec2& offset)
{
    _rect = rect;
    _rectRotated = rotated;
    _frameOffset = offset;
    // The qualified call bypasses the virtual setContentSize, overrides in subclasses included. It
    // replaces a content size set earlier by the caller.
    Node::setContentSize(untrimmedSize);
    _quadDirty = true;
}

void Sprite::setContentSize(const Size& size)
{
    Node::setContentSize(size);
    // A new content size moves the rectangle to the new centre and does not stretch it.
    _quadDirty = true;
}

void Sprite::setFlippedX(bool flipped)
{
    if (_flippedX != flipped) {
        _flippedX = flipped;
        _quadDirty = true;
    }
}

void Sprite::setFlippedY(bool flipped)
{
    if (_flippedY != flipped) {
        _flippedY = flipped;
        _quadDirty = true;
    }
}

void Sprite::setBlendFunc(const BlendFunc& blend)
{
    _blendFunc = blend;
    _blendFuncSetByUser = true;
}

// Const because it fills only the mutable cache, letting getLocalQuad stay const.
void Sprite::updateQuadGeometry() const
{
    const float w = _rect.size.width;
    const float h = _rect.size.height;
    // A flip mirrors the picture about the content's centre, its trim offset with it.
    const float offsetX = _flippedX ? -_frameOffset.x : _frameOffset.x;
    const float offsetY = _flippedY ? -_frameOffset.y : _frameOffset.y;
    // With content width 100, rectangle width 60 and trim offset 5, x1 is 20 + 5 = 25; flipped, it
    // is 20 - 5 = 15.
    const float x1 = (_contentSize.width - w) * 0.5f + offsetX;
    const float y1 = (_contentSize.height - h) * 0.5f + offsetY;
    const ImageRegion region{_texture, _rect, _rectRotated};
    _quad = regionQuad(region, Rect(0.f, 0.f, w, h), Rect(x1, y1, w, h), Color4B::WHITE);
    // Swapping texture coordinates between corners mirrors the picture while the positions stay in
    // order, left before right and bottom before top.
    if (_flippedX) {
        std::swap(_quad.bl.texCoord, _quad.br.texCoord);
        std::swap(_quad.tl.texCoord, _quad.tr.texCoord);
    }
    if (_flippedY) {
        std::swap(_quad.bl.texCoord, _quad.tl.texCoord);
        std::swap(_quad.br.texCoord, _quad.tr.texCoord);
    }
    _quadDirty = false;
}

Quad Sprite::getLocalQuad() const
{
    if (_quadDirty) {
        updateQuadGeometry();
    }
    // The tint goes on a copy, so the cached quad stays independent of colour and opacity.
    Quad quad = _quad;
    const Color4B color(_displayedColor, _displayedOpacity);
    quad.bl.color = quad.br.color = quad.tl.color = quad.tr.color = color;
    return quad;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    if (!_texture) {
        return;
    }
    renderer.drawQuad(_texture, transformQuad(getLocalQuad(), nodeToWorld), _blendFunc);
}

} // namespace engine
