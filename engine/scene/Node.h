// The scene-graph node: children ordered by z (insertion order among equals), transform, colour and opacity with
// optional cascade, actions and per-frame callbacks. Every drawable object derives from it.
#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Action;
class Renderer;
class Scene;

class Node : public Ref {
public:
    static Node* create();
    ~Node() override;
    virtual bool init();

    // Children. addChild retains, removal releases; cleanup also stops the child's actions and callbacks.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren();
    void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // Children in drawing order (sorted by z, then by insertion) once the node has been sorted.
    const std::vector<Node*>& getChildren() const { return _children; }
    std::size_t getChildrenCount() const { return _children.size(); }
    // Room for this many children, so that adding them later allocates nothing.
    void reserveChildren(std::size_t count) { _children.reserve(count); }
    Node* getParent() const { return _parent; }
    void reorderChild(Node* child, int localZOrder);
    void sortAllChildren();

    void setLocalZOrder(int z);
    int getLocalZOrder() const { return _localZOrder; }
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    void setName(const std::string& name) { _name = name; }
    const std::string& getName() const { return _name; }
    void setUserData(void* data) { _userData = data; }
    void* getUserData() const { return _userData; }

    // Geometry. Rotation is in degrees, clockwise on screen.
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return _position; }
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return _contentSize; }
    // A layer or scene ignores its anchor when placing itself (its origin sits at its position).
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }
    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // The x scale; meaningful when x and y are equal.
    float getScale() const { return _scaleX; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    virtual void setRotation(float degrees);
    float getRotation() const { return _rotation; }
    virtual void setVisible(bool visible);
    bool isVisible() const { return _visible; }

    // Colour and opacity. The displayed value is this node's times its parent's displayed value when the parent
    // has cascade on; a parent with cascade off passes white and full opacity to its children.
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return _realColor; }
    const Color3B& getDisplayedColor() const { return _displayedColor; }
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return _realOpacity; }
    uint8_t getDisplayedOpacity() const { return _displayedOpacity; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return _cascadeColor; }
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return _cascadeOpacity; }
    virtual void updateDisplayedColor(const Color3B& parentColor);
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);

    // Transforms.
    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    // None while the node or an ancestor is scaled to nothing: such a node has no inside to convert into.
    std::optional<AffineTransform> getWorldToNodeTransform() const;
    std::optional<Vec2> tryConvertToNodeSpace(const Vec2& worldPoint) const;
    // The point at infinity when there is no inside, so it falls in no rectangle of the node.
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // Content rectangle in the parent's space.
    Rect getBoundingBox() const;

    // Actions run through the Director's ActionManager.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // Per-frame callbacks through the Director's Scheduler; they run only while the node is running and not paused.
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);
    // A keyed callback every `interval` seconds (0: every frame). Scheduling an existing key changes its interval.
    void schedule(std::function<void(float)> callback, const std::string& key, float interval = 0.f);
    void scheduleOnce(std::function<void(float)> callback, const std::string& key, float delay);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;
    // Pauses or resumes this node's actions and callbacks (not its children's).
    virtual void pause();
    virtual void resume();

    // Lifecycle: onEnter when the node joins a running scene, onExit when it leaves.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    virtual void cleanup();
    bool isRunning() const { return _running; }
    Scene* getScene() const;

    // Drawing: visit sorts, draws children below z 0, itself, then the rest.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty);
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);

    // Order stamp used to keep insertion order among equal z.
    unsigned getOrderOfArrival() const { return _orderOfArrival; }

protected:
    Node();
    void markTransformDirty();
    // Logs and refuses a null child, one that has a parent, or the node itself; a refused child is left unchanged.
    bool canAdopt(const Node* child) const;
    void insertChild(Node* child, int z);
    void detachChild(Node* child, std::size_t index, bool cleanup);
    void childrenSortIfNeeded();
    // The shape of scenes and layers: the origin sits at the position (anchor ignored) and the content is as large
    // as the design area.
    void coverDesignArea();
    // Pauses or resumes this node in the scheduler, the action manager and the event dispatcher.
    void setPausedInServices(bool paused);

    Node* _parent = nullptr;
    std::vector<Node*> _children;
    bool _reorderChildDirty = false;
    int _localZOrder = 0;
    unsigned _orderOfArrival = 0;
    int _tag = -1;
    std::string _name;
    void* _userData = nullptr;

    Vec2 _position;
    Vec2 _anchorPoint;
    Size _contentSize;
    bool _ignoreAnchorPointForPosition = false;
    float _scaleX = 1.f;
    float _scaleY = 1.f;
    float _rotation = 0.f;
    bool _visible = true;

    Color3B _realColor;
    Color3B _displayedColor;
    uint8_t _realOpacity = 255;
    uint8_t _displayedOpacity = 255;
    bool _cascadeColor = false;
    bool _cascadeOpacity = false;

    mutable AffineTransform _transform;
    mutable bool _transformDirty = true;
    // Node-to-world as of the last visit; recomputed when this node or an ancestor changed.
    AffineTransform _worldTransform;
    bool _worldDirty = true;
    bool _running = false;
    bool _paused = false;
};

} // namespace engine
