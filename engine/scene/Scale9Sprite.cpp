/*
 * Draws one image as a grid of up to nine quads that fills the content size. The create functions
 * turn a frame name or a file into a SpriteFrame, which the node retains and whose rectangle size
 * becomes both the original size and the first content size. On each draw the cap insets are
 * turned into four cut positions per axis, once in the image and once in the node, and
 * neighbouring cuts bound the pieces. No geometry is cached, so new insets or sizes take effect at
 * the next draw.
 */
#include "engine/scene/Scale9Sprite.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/QuadBuilder.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

#include <algorithm>

namespace engine {

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        log("Scale9Sprite: unknown sprite frame '%s'", name.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(frame);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    return frame ? createAndInit<Scale9Sprite>(frame) : nullptr;
}

Scale9Sprite* Scale9Sprite::create(const std::string& file)
{
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(file);
    if (!texture) {
        log("Scale9Sprite: cannot load '%s'", file.c_str());
        return nullptr;
    }
    // The whole texture is wrapped in a frame, so files and sheet frames share one drawing path.
    return createWithSpriteFrame(SpriteFrame::create(texture, Rect(Vec2::ZERO, texture->getContentSize())));
}

Scale9Sprite::~Scale9Sprite()
{
    if (_frame) {
        _frame->release();
    }
}

bool Scale9Sprite::init()
{
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

bool Scale9Sprite::init(SpriteFrame* frame)
{
    if (!init()) {
        return false;
    }
    // Runs after the base set-up and gives the node its size; a null frame is accepted here and
    // leaves a node that draws nothing.
    setSpriteFrame(frame);
    return true;
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame)
{
    // Taking the new reference first keeps the frame alive when it is the one already held.
    if (frame) {
        frame->retain();
    }
    if (_frame) {
        _frame->release();
    }
    _frame = frame;
    // Insets are pixels of the old image, so they do not carry over to the new one; callers set
    // them after the frame.
    _capInsets = Rect::ZERO;
    _originalSize = frame ? frame->getRect().size : Size::ZERO;
    setContentSize(_originalSize);
}

void Scale9Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    if (!_frame || !_frame->getTexture() || _originalSize.width <= 0.f || _originalSize.height <= 0.f) {
        return;
    }
    const float w = _originalSize.width;
    const float h = _originalSize.height;
    Rect centre = _capInsets;
    // An empty centre on either axis replaces the insets on both axes.
    if (centre.size.width <= 0.f || centre.size.height <= 0.f) {
        centre = Rect(w / 3.f, h / 3.f, w / 3.f, h / 3.f);
    }
    // Source columns and rows (y down) and their destination sizes; caps shrink alike when the size is smaller.
    const float srcX[4] = {0.f, centre.getMinX(), centre.getMaxX(), w};
    const float srcY[4] = {0.f, centre.getMinY(), centre.getMaxY(), h};
    const float capW = srcX[1] + (w - srcX[2]);
    const float capH = srcY[1] + (h - srcY[2]);
    // With caps of 20 and 20 in a content width of 30, the scale is 30 / 40 = 0.75: both caps
    // become 15 wide, the cuts fall at 0, 15, 15, 30, and the centre column vanishes.
    const float scaleX = capW > _contentSize.width && capW > 0.f ? _contentSize.width / capW : 1.f;
    const float scaleY = capH > _contentSize.height && capH > 0.f ? _contentSize.height / capH : 1.f;
    const float dstX[4] = {0.f, srcX[1] * scaleX, _contentSize.width - (w - srcX[2]) * scaleX, _contentSize.width};
    // Destination rows run y up: the top cap ends at the content's top.
    const float dstTop[4] = {_contentSize.height, _contentSize.height - srcY[1] * scaleY, (h - srcY[2]) * scaleY, 0.f};

    const ImageRegion region{_frame->getTexture(), _frame->getRect(), _frame->isRotated()};
    const Color4B color(_displayedColor, _displayedOpacity);
    const BlendFunc blend = blendForTexture(region.texture);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Rect source(srcX[column], srcY[row], srcX[column + 1] - srcX[column], srcY[row + 1] - srcY[row]);
            const Rect dest(dstX[column], dstTop[row + 1], dstX[column + 1] - dstX[column],
                            dstTop[row] - dstTop[row + 1]);
            // Skips pieces without area, such as a cap with a zero inset or a centre squeezed out
            // by the caps.
            if (source.size.width <= 0.f || source.size.height <= 0.f || dest.size.width <= 0.f ||
                dest.size.height <= 0.f) {
                continue;
            }
            renderer.drawQuad(region.texture, transformQuad(regionQuad(region, source, dest, color), nodeToWorld),
                              blend);
        }
    }
}

} // namespace engine
