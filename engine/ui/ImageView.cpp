/*
 * Keeps one sprite, made empty in init, and swaps its picture in loadTexture, which then passes
 * the picture's size on to the widget.
 */
#include "engine/ui/ImageView.h"

#include "engine/scene/Sprite.h"

namespace engine::ui {

ImageView* ImageView::create(const std::string& name, TextureResType type)
{
    ImageView* view = create();
    if (view) {
        view->loadTexture(name, type);
    }
    return view;
}

bool ImageView::init()
{
    if (!Widget::init()) {
        return false;
    }
    _ignoreSize = true;
    _image = Sprite::create();
    addRenderer(_image);
    return true;
}

void ImageView::loadTexture(const std::string& name, TextureResType type)
{
    if (name.empty() || !loadSpriteImage(_image, name, type)) {
        return;
    }
    _textureName = name;
    setAdaptedSize(_image->getContentSize());
}

void ImageView::onSizeChanged()
{
    // The null check covers a size change that comes before init has made the sprite.
    fitRenderer(_image, _image ? _image->getContentSize() : Size::ZERO, !_ignoreSize);
}

} // namespace engine::ui
