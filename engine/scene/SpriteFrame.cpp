/*
 * Holds a retained texture together with the values that say which part of it to show and how that
 * part was trimmed; init stores them unchecked, and the shorter create fills in the untrimmed
 * case.
 */
#include "engine/scene/SpriteFrame.h"

#include "engine/render/Texture2D.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect)
{
    return createAndInit<SpriteFrame>(texture, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize)
{
    return createAndInit<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

SpriteFrame::~SpriteFrame()
{
    if (_texture) {
        _texture->release();
    }
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize)
{
    // Goes through the setter so that the reference matches the release in the destructor.
    setTexture(texture);
    _rect = rect;
    _rotated = rotated;
    _offset = offset;
    _originalSize = originalSize;
    return true;
}

void SpriteFrame::setTexture(Texture2D* texture)
{
    assignRetained(_texture, texture);
}

} // namespace engine
