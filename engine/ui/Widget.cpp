/*
 * Turns the touches of a widget's own listener into highlight changes and callback reports. A
 * press is accepted in onTouchBegan; each step of the touch then goes up to the parents through
 * propagate before the widget handles it, and a parent may claim it there with cancelTouch.
 * _touchTakenOver carries that claim through the rest of the touch, until the next began clears
 * it. Size changes end in onSizeChanged, the hook where subclasses can refit their renderers.
 */
#include "engine/ui/Widget.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Layout.h"

namespace engine::ui {

Widget::~Widget()
{
    // The listener's handlers hold a bare pointer to this widget, so it leaves the dispatcher
    // first. The release balances the retain in setTouchEnabled and happens even when no director
    // exists any more.
    if (_touchListener) {
        if (Director* director = Director::existingInstance()) {
            if (EventDispatcher* dispatcher = director->getEventDispatcher()) {
                dispatcher->removeEventListener(_touchListener);
            }
        }
        _touchListener->release();
    }
}

bool Widget::init()
{
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

void Widget::setTouchEnabled(bool enabled)
{
    // Enabling twice would otherwise overwrite _touchListener, leaking the first listener and
    // leaving it registered.
    if (enabled == _touchEnabled) {
        return;
    }
    _touchEnabled = enabled;
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (!enabled) {
        // Disabling during a press clears the highlight but reports no CANCELED to the callback.
        setHighlighted(false);
        if (_touchListener) {
            dispatcher->removeEventListener(_touchListener);
            _touchListener->release();
            _touchListener = nullptr;
        }
        return;
    }
    _touchListener = EventListenerTouchOneByOne::create();
    _touchListener->retain();
    // Applies a setSwallowTouches call made while there was no listener.
    _touchListener->setSwallowTouches(_swallowTouches);
    _touchListener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    _touchListener->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    _touchListener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    _touchListener->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchCancelled(touch, event); };
    dispatcher->addEventListenerWithSceneGraphPriority(_touchListener, this);
}

void Widget::setEnabled(bool enabled)
{
    if (enabled != _enabled) {
        _enabled = enabled;
        onEnabledStateChanged();
    }
}

void Widget::setBright(bool bright)
{
    if (bright != _bright) {
        _bright = bright;
        onEnabledStateChanged();
    }
}

void Widget::setSwallowTouches(bool swallow)
{
    _swallowTouches = swallow;
    if (_touchListener) {
        _touchListener->setSwallowTouches(swallow);
    }
}

// Leaves the content size as it is: after switching to true, the image's size is taken at the next
// setAdaptedSize.
void Widget::ignoreContentAdaptWithSize(bool ignore)
{
    _ignoreSize = ignore;
    onSizeChanged();
}

void Widget::setContentSize(const Size& size)
{
    Node::setContentSize(size);
    onSizeChanged();
}

void Widget::setAdaptedSize(const Size& size)
{
    if (_ignoreSize) {
        // Calls the Node version because the override would run onSizeChanged a second time. With
        // _ignoreSize off the set size stays, yet the renderers still need refitting to the new
        // image.
        Node::setContentSize(size);
    }
    onSizeChanged();
}

bool Widget::hitTest(const Vec2& worldPoint) const
{
    // A point that cannot be converted to node space counts as a miss.
    const std::optional<Vec2> local = tryConvertToNodeSpace(worldPoint);
    return local && Rect(Vec2::ZERO, _contentSize).containsPoint(*local);
}

bool Widget::isAncestorsVisible() const
{
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const
{
    // Starts at the parent, so a layout's own clipping does not limit touches on itself. Plain
    // nodes on the way up are passed over, not treated as the end of the chain.
    for (Node* node = _parent; node; node = node->getParent()) {
        auto* layout = dynamic_cast<Layout*>(node);
        if (layout && layout->isClippingEnabled() && !layout->hitTest(worldPoint)) {
            return false;
        }
    }
    return true;
}

Widget* Widget::getWidgetParent() const
{
    // Looks at the direct parent alone: a plain node between two widgets gives null and ends the
    // upward touch chain.
    return dynamic_cast<Widget*>(_parent);
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch)
{
    if (Widget* parent = getWidgetParent()) {
        // The sender stays the widget that was touched, however many levels the event climbs.
        parent->interceptTouchEvent(type, sender, touch);
    }
}

void Widget::cancelTouch()
{
    // A second call during the same touch does nothing, so CANCELED is reported once.
    if (_touchTakenOver) {
        return;
    }
    _touchTakenOver = true;
    setHighlighted(false);
    cancelUpEvent();
}

void Widget::addRenderer(Node* renderer)
{
    addChild(renderer, kRendererZ);
}

void Widget::fitRenderer(Node* renderer, const Size& naturalSize, bool stretch)
{
    if (!renderer) {
        return;
    }
    renderer->setPosition(Vec2(_contentSize.width * 0.5f, _contentSize.height * 0.5f));
    // An empty image would divide by zero, so it keeps scale 1. Otherwise a 50x50 image in 200x100
    // content is scaled by 4 and 2 and centred at (100, 50).
    if (!stretch || naturalSize.width <= 0.f || naturalSize.height <= 0.f) {
        renderer->setScale(1.f);
    } else {
        renderer->setScale(_contentSize.width / naturalSize.width, _contentSize.height / naturalSize.height);
    }
}

bool Widget::loadSpriteImage(Sprite* sprite, const std::string& name, TextureResType type)
{
    if (type == TextureResType::PLIST) {
        SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
        if (!frame) {
            log("Widget: unknown sprite frame '%s'", name.c_str());
            return false;
        }
        sprite->setSpriteFrame(frame);
        return true;
    }
    // A temporary sprite does the loading, so a failed load leaves the target's image untouched.
    // The rectangle is then reset to the whole texture, since the target may have shown a smaller
    // part before.
    Sprite* loaded = Sprite::create(name);
    if (!loaded) {
        return false;
    }
    sprite->setTexture(loaded->getTexture());
    sprite->setTextureRect(Rect(Vec2::ZERO, loaded->getTexture()->getContentSize()));
    return true;
}

void Widget::setHighlighted(bool highlighted)
{
    if (highlighted != _highlighted) {
        _highlighted = highlighted;
        onPressStateChanged();
    }
}

void Widget::report(TouchEventType type)
{
    if (_touchCallback) {
        // The callback may drop the last other reference to this widget.
        RefPtr<Widget> keep(this);
        // Runs a copy, because the callback may call addTouchEventListener and so destroy the
        // function being executed.
        TouchCallback callback = _touchCallback;
        callback(this, type);
    }
}

void Widget::propagate(TouchEventType type, Touch* touch)
{
    if (_propagateTouchEvents) {
        if (Widget* parent = getWidgetParent()) {
            parent->interceptTouchEvent(type, this, touch);
        }
    }
}

void Widget::releaseUpEvent()
{
    report(TouchEventType::ENDED);
}

void Widget::cancelUpEvent()
{
    report(TouchEventType::CANCELED);
}

bool Widget::onTouchBegan(Touch* touch, Event*)
{
    // Cleared before the tests so that a claim on an earlier touch does not silence this one.
    _touchTakenOver = false;
    const Vec2 location = touch->getLocation();
    if (!_enabled || !isAncestorsVisible() || !hitTest(location) || !isClippingParentContainsPoint(location)) {
        return false;
    }
    RefPtr<Widget> keep(this);
    _touchBeganPosition = location;
    setHighlighted(true);
    propagate(TouchEventType::BEGAN, touch);
    // When a parent claims the touch at once, CANCELED has already been reported and BEGAN is
    // skipped. The touch is still accepted, so its later steps keep reaching the parent through
    // propagate.
    if (!_touchTakenOver) {
        report(TouchEventType::BEGAN);
    }
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*)
{
    RefPtr<Widget> keep(this);
    _touchMovePosition = touch->getLocation();
    propagate(TouchEventType::MOVED, touch);
    if (_touchTakenOver) {
        return;
    }
    // Sliding off the widget drops the highlight and sliding back restores it.
    setHighlighted(hitTest(_touchMovePosition));
    report(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch, Event*)
{
    RefPtr<Widget> keep(this);
    _touchEndPosition = touch->getLocation();
    propagate(TouchEventType::ENDED, touch);
    if (_touchTakenOver) {
        return;
    }
    // Saved before it is cleared. The highlight left by the last began or move decides between
    // ENDED and CANCELED; the end position is not tested again. Clearing first lets the callback
    // see the widget unpressed.
    const bool inside = _highlighted;
    setHighlighted(false);
    if (inside) {
        releaseUpEvent();
    } else {
        cancelUpEvent();
    }
}

void Widget::onTouchCancelled(Touch* touch, Event*)
{
    RefPtr<Widget> keep(this);
    propagate(TouchEventType::CANCELED, touch);
    if (_touchTakenOver) {
        return;
    }
    setHighlighted(false);
    cancelUpEvent();
}

} // namespace engine::ui
