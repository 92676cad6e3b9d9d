// The base of every UI widget: a node that can take touches (a swallowing one-by-one listener of its own), reports
// them to a touch-event callback as began, moved, ended (released inside) or canceled (released outside, or taken
// over), keeps the internal nodes that draw it beneath its children, and lets scrolling parents watch the touches
// of their children. A widget is hit only when it and every ancestor are visible, it is enabled, the point lies in
// its content rectangle and inside every clipping ancestor.
#pragma once

#include "engine/scene/Node.h"

#include <functional>

namespace engine {
class EventListenerTouchOneByOne;
class Event;
class Sprite;
class Touch;
} // namespace engine

namespace engine::ui {

class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    // Images come from a file or from a frame of the loaded sprite sheets.
    enum class TextureResType { LOCAL, PLIST };
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;

    ENGINE_CREATE_FUNC(Widget)
    ~Widget() override;
    bool init() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    void addTouchEventListener(TouchCallback callback) { _touchCallback = std::move(callback); }
    // A disabled widget takes no touches and shows its disabled look where it has one.
    void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    void setBright(bool bright);
    bool isBright() const { return _bright; }
    // Pressed: a touch went down on the widget and is still over it.
    bool isHighlighted() const { return _highlighted; }
    void setSwallowTouches(bool swallow);
    // Off: scrolling parents do not see this widget's touches.
    void setPropagateTouchEvents(bool propagate) { _propagateTouchEvents = propagate; }

    // The content size; widgets that adapt to their image take the image's size instead (see below).
    void setSize(const Size& size) { setContentSize(size); }
    const Size& getSize() const { return getContentSize(); }
    // true (the default of image widgets): the content size follows the image. false: the set size stays and the
    // image is stretched to it.
    virtual void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return _ignoreSize; }
    void setContentSize(const Size& size) override;

    // The world point inside the content rectangle.
    virtual bool hitTest(const Vec2& worldPoint) const;
    bool isAncestorsVisible() const;
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;
    Widget* getWidgetParent() const;
    const Vec2& getTouchBeganPosition() const { return _touchBeganPosition; }
    const Vec2& getTouchMovePosition() const { return _touchMovePosition; }
    const Vec2& getTouchEndPosition() const { return _touchEndPosition; }

    // A scrolling parent is told of each touch of its descendants before they handle it.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);
    // The current touch is taken over by a parent: the widget reports canceled and ignores the rest of it.
    void cancelTouch();

protected:
    // Internal nodes (images, labels) sit beneath every child and are no widgets.
    static constexpr int kRendererZ = -(1 << 30);
    void addRenderer(Node* renderer);
    // Puts an image renderer in the middle of the content, stretched over it or at its natural size.
    void fitRenderer(Node* renderer, const Size& naturalSize, bool stretch);
    // Sets an image of the widget; false, with a log line, when the file or frame is unknown.
    static bool loadSpriteImage(Sprite* sprite, const std::string& name, TextureResType type);
    // The image's size becomes the content size when the widget adapts to it; the renderers are refitted.
    void setAdaptedSize(const Size& size);

    virtual void onSizeChanged() {}
    virtual void onPressStateChanged() {}
    virtual void onEnabledStateChanged() { onPressStateChanged(); }
    virtual void releaseUpEvent();
    virtual void cancelUpEvent();
    // The widget's own touches; scrolling widgets override them and interceptTouchEvent together.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    void report(TouchEventType type);
    void propagate(TouchEventType type, Touch* touch);

    bool _ignoreSize = false;
    bool _highlighted = false;

private:
    void setHighlighted(bool highlighted);

    EventListenerTouchOneByOne* _touchListener = nullptr;
    TouchCallback _touchCallback;
    bool _touchEnabled = false;
    bool _enabled = true;
    bool _bright = true;
    bool _swallowTouches = true;
    bool _propagateTouchEvents = true;
    bool _touchTakenOver = false;
    Vec2 _touchBeganPosition;
    Vec2 _touchMovePosition;
    Vec2 _touchEndPosition;
};

} // namespace engine::ui
