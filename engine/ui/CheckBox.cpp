/*
 * Five sprites, one per background and cross variant, are stacked and shown or hidden according to
 * the selection and the touch state. Loading marks which variants have an image, and
 * onPressStateChanged picks among those. A finished tap runs the base class handling, flips the
 * selection through setSelected and then calls the listener.
 */
#include "engine/ui/CheckBox.h"

#include "engine/scene/Sprite.h"

namespace engine::ui {

CheckBox* CheckBox::create(const std::string& background, const std::string& cross, TextureResType type)
{
    return create(background, "", cross, "", "", type);
}

CheckBox* CheckBox::create(const std::string& background, const std::string& backgroundSelected,
                           const std::string& cross, const std::string& backgroundDisabled,
                           const std::string& crossDisabled, TextureResType type)
{
    CheckBox* box = create();
    if (box) {
        box->loadTextures(background, backgroundSelected, cross, backgroundDisabled, crossDisabled, type);
    }
    return box;
}

bool CheckBox::init()
{
    if (!Widget::init()) {
        return false;
    }
    _ignoreSize = true;
    // The loop variable is a reference to the pointer, so each new sprite is stored in _parts
    // itself.
    for (Sprite*& part : _parts) {
        part = Sprite::create();
        addRenderer(part);
    }
    setTouchEnabled(true);
    onPressStateChanged();
    return true;
}

void CheckBox::loadTextures(const std::string& background, const std::string& backgroundSelected,
                            const std::string& cross, const std::string& backgroundDisabled,
                            const std::string& crossDisabled, TextureResType type)
{
    // The order must match the Part enum, since one index selects the name, the sprite and the
    // loaded flag.
    const std::string* names[PART_COUNT] = {&background, &backgroundSelected, &cross, &backgroundDisabled,
                                            &crossDisabled};
    for (int i = 0; i < PART_COUNT; ++i) {
        // An empty name or failed load leaves the flag as it was, so an earlier image of that part
        // still counts as loaded.
        if (!names[i]->empty() && loadSpriteImage(_parts[i], *names[i], type)) {
            _loaded[i] = true;
        }
    }
    setAdaptedSize(_parts[BACKGROUND]->getContentSize());
    onPressStateChanged();
}

void CheckBox::setSelected(bool selected)
{
    if (selected != _selected) {
        _selected = selected;
        onPressStateChanged();
    }
}

void CheckBox::releaseUpEvent()
{
    // A callback may release the last outside reference to the box; this one keeps it alive until
    // the members below have been used.
    RefPtr<CheckBox> keep(this);
    Widget::releaseUpEvent();
    setSelected(!_selected);
    if (_eventCallback) {
        // Calling a copy lets the listener replace itself through addEventListener without
        // destroying the function that is running.
        EventCallback callback = _eventCallback;
        callback(this, _selected ? EventType::SELECTED : EventType::UNSELECTED);
    }
}

void CheckBox::onSizeChanged()
{
    // Parts are null until init creates them, and a size change before that has nothing to fit.
    if (!_parts[BACKGROUND]) {
        return;
    }
    for (Sprite* part : _parts) {
        fitRenderer(part, part->getContentSize(), !_ignoreSize);
    }
}

void CheckBox::onPressStateChanged()
{
    if (!_parts[BACKGROUND]) {
        return;
    }
    const bool disabled = !isEnabled() || !isBright();
    const bool showDisabledBackground = disabled && _loaded[BACKGROUND_DISABLED];
    // A press previews the selected background before the selection changes. Without that image
    // the plain background stays.
    const bool showSelectedBackground = !disabled && (_highlighted || _selected) && _loaded[BACKGROUND_SELECTED];
    _parts[BACKGROUND]->setVisible(!showDisabledBackground && !showSelectedBackground);
    _parts[BACKGROUND_SELECTED]->setVisible(showSelectedBackground);
    _parts[BACKGROUND_DISABLED]->setVisible(showDisabledBackground);
    // The two crosses exclude each other. A selected, disabled box without a disabled cross image
    // keeps showing the normal cross.
    const bool disabledCross = disabled && _loaded[CROSS_DISABLED];
    _parts[CROSS]->setVisible(_selected && !disabledCross);
    _parts[CROSS_DISABLED]->setVisible(_selected && disabledCross);
}

} // namespace engine::ui
