/*
 * Turns a string into a row of textured quads, one per byte, cut from a grid image. init checks
 * the cell size and takes its own reference on the cached texture before storing the text.
 * setString only resizes the node; draw works out each cell afresh, so no glyph data is kept
 * between frames.
 */
#include "engine/scene/LabelAtlas.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/QuadBuilder.h"
#include "engine/scene/TextureCache.h"

namespace engine {

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                               int itemHeight, int startCharMap)
{
    return createAndInit<LabelAtlas>(text, charMapFile, itemWidth, itemHeight, startCharMap);
}

LabelAtlas::~LabelAtlas()
{
    // Null when init failed before storing a texture.
    if (_texture) {
        _texture->release();
    }
}

bool LabelAtlas::init(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                      int startCharMap)
{
    if (!Node::init()) {
        return false;
    }
    if (itemWidth <= 0 || itemHeight <= 0) {
        log("LabelAtlas: cell size %d x %d of '%s' is not positive", itemWidth, itemHeight, charMapFile.c_str());
        return false;
    }
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(charMapFile);
    if (!texture) {
        log("LabelAtlas: cannot load the character map '%s'", charMapFile.c_str());
        return false;
    }
    texture->retain();
    _texture = texture;
    _itemWidth = itemWidth;
    _itemHeight = itemHeight;
    _startChar = startCharMap;
    setAnchorPoint(Vec2::ZERO);
    // Must follow the cell size, from which the content width is computed.
    setString(text);
    return true;
}

void LabelAtlas::setString(const std::string& text)
{
    _text = text;
    setContentSize(Size(float(_itemWidth) * float(_text.size()), float(_itemHeight)));
}

void LabelAtlas::draw(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    // A texture is stored only along with positive cell sizes, so the divisions below cannot be by
    // zero.
    if (!_texture || _text.empty()) {
        return;
    }
    const int columns = _texture->getPixelsWide() / _itemWidth;
    const int rows = _texture->getPixelsHigh() / _itemHeight;
    if (columns <= 0 || rows <= 0) {
        return;
    }
    const ImageRegion region{_texture, Rect(0.f, 0.f, float(_texture->getPixelsWide()), float(_texture->getPixelsHigh())),
                             false};
    const Color4B color(_displayedColor, _displayedOpacity);
    const BlendFunc blend = blendForTexture(_texture);
    for (std::size_t i = 0; i < _text.size(); ++i) {
        // The unsigned cast keeps bytes above 127 from turning negative. With _startChar 48, '7'
        // (55) gives cell 7.
        const int cell = int(static_cast<unsigned char>(_text[i])) - _startChar;
        if (cell < 0 || cell >= columns * rows) {
            continue;
        }
        // With 5 columns of 12 x 16 cells, cell 13 is column 3, row 2, so its source starts at
        // (36, 32).
        const Rect source(float(cell % columns * _itemWidth), float(cell / columns * _itemHeight), float(_itemWidth),
                          float(_itemHeight));
        const Rect dest(float(i) * float(_itemWidth), 0.f, float(_itemWidth), float(_itemHeight));
        renderer.drawQuad(_texture, transformQuad(regionQuad(region, source, dest, color), nodeToWorld), blend);
    }
}

} // namespace engine
