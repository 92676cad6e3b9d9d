/*
 * Three sprites share the button's area, and exactly one is made visible from the enabled, bright
 * and highlighted state. The loaders fill the sprites and note whether a pressed or disabled image
 * exists, which getShownState uses to fall back to the normal one. Size changes refit the sprites
 * and centre the title, which is created on first use.
 */
#include "engine/ui/Button.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace engine::ui {

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       TextureResType type)
{
    Button* button = create();
    if (button) {
        button->loadTextures(normal, pressed, disabled, type);
    }
    return button;
}

bool Button::init()
{
    if (!Widget::init()) {
        return false;
    }
    _ignoreSize = true;
    _normal = Sprite::create();
    _pressed = Sprite::create();
    _disabled = Sprite::create();
    for (Sprite* sprite : {_normal, _pressed, _disabled}) {
        addRenderer(sprite);
    }
    setTouchEnabled(true);
    // Runs after the sprites exist, since with _normal still null it would return without setting
    // any visibility.
    onPressStateChanged();
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type)
{
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& name, TextureResType type)
{
    // An empty name or a failed load skips the size update. Only the normal image passes its size
    // to setAdaptedSize; the other two are fitted to the button instead.
    if (!name.empty() && loadSpriteImage(_normal, name, type)) {
        setAdaptedSize(_normal->getContentSize());
    }
}

void Button::loadTexturePressed(const std::string& name, TextureResType type)
{
    if (!name.empty() && loadSpriteImage(_pressed, name, type)) {
        // The flag must be set before onPressStateChanged, which reads it through getShownState: a
        // button already held down can then switch to the new image at once.
        _pressedLoaded = true;
        onSizeChanged();
        onPressStateChanged();
    }
}

void Button::loadTextureDisabled(const std::string& name, TextureResType type)
{
    if (!name.empty() && loadSpriteImage(_disabled, name, type)) {
        _disabledLoaded = true;
        onSizeChanged();
        onPressStateChanged();
    }
}

// Each title setter goes through here, so they work in any order. getTitleText does not, and
// reading the title creates no label.
Label* Button::titleLabel()
{
    if (!_title) {
        _title = Label::create();
        addChild(_title, kRendererZ + 1);
        // Places the new label at the centre, as it has no position from an earlier size change.
        onSizeChanged();
    }
    return _title;
}

void Button::setTitleText(const std::string& text)
{
    titleLabel()->setString(text);
}

std::string Button::getTitleText() const
{
    return _title ? _title->getString() : std::string();
}

void Button::setTitleFontName(const std::string& fontName)
{
    titleLabel()->setFontName(fontName);
}

void Button::setTitleFontSize(float size)
{
    titleLabel()->setFontSize(size);
}

void Button::setTitleColor(const Color3B& color)
{
    titleLabel()->setColor(color);
}

// Disabled or not bright takes precedence over a press. A highlighted button without a pressed
// image gives 0, and so does a disabled one without a disabled image.
int Button::getShownState() const
{
    if (!isEnabled() || !isBright()) {
        return _disabledLoaded ? 2 : 0;
    }
    return _highlighted && _pressedLoaded ? 1 : 0;
}

void Button::onSizeChanged()
{
    // Each image fills the button: the normal one defines the size, the others are fitted to it.
    const bool stretchNormal = !_ignoreSize;
    // One null test covers all three sprites because init creates them together.
    if (_normal) {
        fitRenderer(_normal, _normal->getContentSize(), stretchNormal);
        fitRenderer(_pressed, _pressed->getContentSize(), true);
        fitRenderer(_disabled, _disabled->getContentSize(), true);
    }
    if (_title) {
        _title->setPosition(Vec2(_contentSize.width * 0.5f, _contentSize.height * 0.5f));
    }
}

void Button::onPressStateChanged()
{
    if (!_normal) {
        return;
    }
    const int state = getShownState();
    _normal->setVisible(state == 0);
    _pressed->setVisible(state == 1);
    _disabled->setVisible(state == 2);
}

} // namespace engine::ui
