/*
 * Keeps a tree of retained children sorted in drawing order and carries transforms, colour,
 * opacity and lifecycle events down it. Setters only mark matrices stale; the local matrix is
 * rebuilt when asked for, the world matrix during visit. Colour and opacity are pushed to the
 * children at once. Actions, timed callbacks and listeners live in the Director's services, keyed
 * by the node's address, so entering, leaving, pausing and destroying a node must each be passed
 * on to them.
 */
#include "engine/scene/Node.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace engine {

namespace {

// Stamps every insertion so equal z keeps insertion order; shared by all parents like a clock.
unsigned nextOrderOfArrival()
{
    static unsigned counter = 0;
    return ++counter;
}

// The one ordering used for searching, checking and sorting the child list. Stamps differ between
// insertions, so two children with equal z still have a definite order.
bool drawsBefore(const Node* a, const Node* b)
{
    if (a->getLocalZOrder() != b->getLocalZOrder()) {
        return a->getLocalZOrder() < b->getLocalZOrder();
    }
    return a->getOrderOfArrival() < b->getOrderOfArrival();
}

// Widened before multiplying so the product cannot overflow a byte; the division rounds down. 200
// times 128 gives 25600 / 255 = 100, and a factor of 255 leaves the value unchanged.
uint8_t multiplyChannel(uint8_t value, uint8_t factor)
{
    return uint8_t(unsigned(value) * unsigned(factor) / 255u);
}

// Looks up an existing Director only, and callers skip their work on null, so nodes can still be
// used or destroyed when there is no Director.
Scheduler* liveScheduler()
{
    Director* director = Director::existingInstance();
    return director ? director->getScheduler() : nullptr;
}

ActionManager* liveActionManager()
{
    Director* director = Director::existingInstance();
    return director ? director->getActionManager() : nullptr;
}

} // namespace

Node* Node::create()
{
    Node* node = new (std::nothrow) Node();
    if (node && node->init()) {
        // The caller owns no reference: the node must be retained or added to a parent before the
        // autorelease pool lets it go.
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

Node::Node() = default;

Node::~Node()
{
    // A child retained elsewhere outlives this node, so its parent pointer is cleared before the
    // list's reference is dropped.
    for (Node* child : _children) {
        child->_parent = nullptr;
        child->release();
    }
    _children.clear();
    // The action manager retains its targets, so a dying node has no actions; callbacks and listeners only
    // hold the node's address and must go with it.
    if (Director* director = Director::existingInstance()) {
        if (Scheduler* scheduler = director->getScheduler()) {
            scheduler->unscheduleAllForTarget(this);
        }
        if (EventDispatcher* dispatcher = director->getEventDispatcher()) {
            dispatcher->removeEventListenersForTarget(this);
        }
    }
}

bool Node::init()
{
    return true;
}

// The middle anchor still matters although it is ignored for placing: scaling and rotation turn
// about the centre of the area.
void Node::coverDesignArea()
{
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getWinSize());
}

// ---- children ----

void Node::addChild(Node* child)
{
    addChild(child, child ? child->_localZOrder : 0);
}

void Node::addChild(Node* child, int localZOrder)
{
    addChild(child, localZOrder, child ? child->_tag : -1);
}

// The shorter overloads end up here through virtual calls, so overriding this form catches them
// too; the overload taking a name does not pass through it.
void Node::addChild(Node* child, int localZOrder, int tag)
{
    if (!canAdopt(child)) {
        return;
    }
    child->_tag = tag;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name)
{
    if (!canAdopt(child)) {
        return;
    }
    child->_name = name;
    insertChild(child, localZOrder);
}

bool Node::canAdopt(const Node* child) const
{
    if (!child) {
        log("Node::addChild: null child refused");
        return false;
    }
    if (child->_parent) {
        log("Node::addChild: the child already has a parent; refused");
        return false;
    }
    if (child == this) {
        log("Node::addChild: a node cannot be its own child; refused");
        return false;
    }
    return true;
}

// Expects a child that canAdopt accepted. The z and the arrival stamp are set before the search
// because drawsBefore reads them.
void Node::insertChild(Node* child, int z)
{
    child->retain();
    child->_localZOrder = z;
    child->_orderOfArrival = nextOrderOfArrival();
    child->_parent = this;
    // Finds the first child that draws after the new one. Among z values 0, 0, 5, a new child with
    // z 0 goes to index 2.
    auto at = std::upper_bound(_children.begin(), _children.end(), child, drawsBefore);
    _children.insert(at, child);
    child->markTransformDirty();
    if (_cascadeColor) {
        child->updateDisplayedColor(_displayedColor);
    }
    if (_cascadeOpacity) {
        child->updateDisplayedOpacity(_displayedOpacity);
    }
    // Comes last so that the child's onEnter already sees its parent, its place in the list and
    // its cascaded colour. No transition is awaited here, so both events follow directly.
    if (_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (!child) {
        return;
    }
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it != _children.end()) {
        detachChild(child, std::size_t(it - _children.begin()), cleanup);
    }
}

// onExit and cleanup run while the child is still linked, so they can reach the parent and the
// scene. The release comes last because it may delete the child.
void Node::detachChild(Node* child, std::size_t index, bool cleanup)
{
    if (_running) {
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    // onExit or cleanup may have changed the list; find the child again.
    if (index >= _children.size() || _children[index] != child) {
        auto it = std::find(_children.begin(), _children.end(), child);
        // A callback has already removed the child, and the list's reference went with it;
        // releasing again would drop someone else's.
        if (it == _children.end()) {
            return;
        }
        index = std::size_t(it - _children.begin());
    }
    _children.erase(_children.begin() + std::ptrdiff_t(index));
    child->_parent = nullptr;
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    removeChild(getChildByTag(tag), cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup)
{
    removeChild(getChildByName(name), cleanup);
}

void Node::removeAllChildren()
{
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup)
{
    // The list is read again on each pass because onExit and cleanup may change it. Taking the
    // last child avoids shifting the others.
    while (!_children.empty()) {
        detachChild(_children.back(), _children.size() - 1, cleanup);
    }
}

void Node::removeFromParent()
{
    removeFromParentAndCleanup(true);
}

// The parent's reference may be the last one, so the node may be gone when this returns.
void Node::removeFromParentAndCleanup(bool cleanup)
{
    if (_parent) {
        _parent->removeChild(this, cleanup);
    }
}

// With duplicate tags the first in drawing order wins. The default tag is -1, so searching for -1
// finds the first untagged child.
Node* Node::getChildByTag(int tag) const
{
    for (Node* child : _children) {
        if (child->_tag == tag) {
            return child;
        }
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const
{
    for (Node* child : _children) {
        if (child->_name == name) {
            return child;
        }
    }
    return nullptr;
}

void Node::reorderChild(Node* child, int localZOrder)
{
    if (!child || child->_parent != this) {
        return;
    }
    // The parent check above means the child is in the list, so the result is not compared with
    // end(). The list's reference is kept throughout; only the position changes.
    auto it = std::find(_children.begin(), _children.end(), child);
    _children.erase(it);
    child->_localZOrder = localZOrder;
    // A reordered child goes behind the children that already have that z.
    child->_orderOfArrival = nextOrderOfArrival();
    _children.insert(std::upper_bound(_children.begin(), _children.end(), child, drawsBefore), child);
}

void Node::sortAllChildren()
{
    childrenSortIfNeeded();
}

void Node::childrenSortIfNeeded()
{
    // Children are kept sorted on every insertion and reorder; this only repairs an order changed behind the
    // node's back and costs one pass when nothing is out of place.
    if (!std::is_sorted(_children.begin(), _children.end(), drawsBefore)) {
        std::sort(_children.begin(), _children.end(), drawsBefore);
    }
    _reorderChildDirty = false;
}

void Node::setLocalZOrder(int z)
{
    // With a parent, the change goes through the list so that it stays sorted. Without one the
    // value is just stored, and addChild(child) uses it later.
    if (_parent) {
        _parent->reorderChild(this, z);
    } else {
        _localZOrder = z;
    }
}

// ---- geometry ----

void Node::markTransformDirty()
{
    _transformDirty = true;
    _worldDirty = true;
}

void Node::setPosition(const Vec2& position)
{
    // Setting the same value again leaves the cached matrices valid.
    if (_position != position) {
        _position = position;
        markTransformDirty();
    }
}

void Node::setAnchorPoint(const Vec2& anchor)
{
    if (_anchorPoint != anchor) {
        _anchorPoint = anchor;
        markTransformDirty();
    }
}

Vec2 Node::getAnchorPointInPoints() const
{
    // An anchor of (0.5, 0.5) on a 200 x 100 node gives (100, 50).
    return {_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height};
}

void Node::setContentSize(const Size& size)
{
    if (_contentSize != size) {
        _contentSize = size;
        markTransformDirty();
    }
}

void Node::setIgnoreAnchorPointForPosition(bool ignore)
{
    if (_ignoreAnchorPointForPosition != ignore) {
        _ignoreAnchorPointForPosition = ignore;
        markTransformDirty();
    }
}

void Node::setScale(float scale)
{
    setScale(scale, scale);
}

void Node::setScale(float scaleX, float scaleY)
{
    _scaleX = scaleX;
    _scaleY = scaleY;
    markTransformDirty();
}

void Node::setScaleX(float scaleX)
{
    _scaleX = scaleX;
    markTransformDirty();
}

void Node::setScaleY(float scaleY)
{
    _scaleY = scaleY;
    markTransformDirty();
}

void Node::setRotation(float degrees)
{
    _rotation = degrees;
    markTransformDirty();
}

void Node::setVisible(bool visible)
{
    _visible = visible;
}

const AffineTransform& Node::getNodeToParentTransform() const
{
    if (_transformDirty) {
        // Clockwise on screen is a negative angle in the y-up design space.
        float radians = -_rotation * std::numbers::pi_v<float> / 180.f;
        float cosine = std::cos(radians);
        float sine = std::sin(radians);
        AffineTransform t;
        // At 90 degrees the angle is -pi/2, so cosine is 0, sine is -1 and, at scale 1, b is -1: a
        // point on the positive x axis turns to point down, which is clockwise.
        t.a = cosine * _scaleX;
        t.b = sine * _scaleX;
        t.c = -sine * _scaleY;
        t.d = cosine * _scaleY;
        // Scale and rotation turn about the anchor; the anchor sits at the position, or, when the anchor is
        // ignored for position, the unturned origin does.
        Vec2 anchor = getAnchorPointInPoints();
        Vec2 placed = _ignoreAnchorPointForPosition ? _position + anchor : _position;
        // Chosen so that the anchor point maps onto placed. With position (10, 20), anchor point
        // (100, 50), scale 2 and no rotation, this gives (-190, -80); with the anchor ignored,
        // placed is (110, 70) and the result is (-90, -30).
        t.tx = placed.x - (t.a * anchor.x + t.c * anchor.y);
        t.ty = placed.y - (t.b * anchor.x + t.d * anchor.y);
        _transform = t;
        _transformDirty = false;
    }
    return _transform;
}

// Built from the local matrices on each call rather than from _worldTransform, so it is right even
// when something moved since the last visit. Each ancestor multiplies on the left, applying its
// transform after those below it.
AffineTransform Node::getNodeToWorldTransform() const
{
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = _parent; p; p = p->_parent) {
        t = p->getNodeToParentTransform() * t;
    }
    return t;
}

std::optional<AffineTransform> Node::getWorldToNodeTransform() const
{
    return getNodeToWorldTransform().inverted();
}

std::optional<Vec2> Node::tryConvertToNodeSpace(const Vec2& worldPoint) const
{
    const std::optional<AffineTransform> toNode = getWorldToNodeTransform();
    if (!toNode) {
        return std::nullopt;
    }
    return toNode->apply(worldPoint);
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const
{
    constexpr float nowhere = std::numeric_limits<float>::infinity();
    return tryConvertToNodeSpace(worldPoint).value_or(Vec2(nowhere, nowhere));
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const
{
    return getNodeToWorldTransform().apply(nodePoint);
}

Rect Node::getBoundingBox() const
{
    return getNodeToParentTransform().apply(Rect(0.f, 0.f, _contentSize.width, _contentSize.height));
}

// ---- colour and opacity ----

void Node::setColor(const Color3B& color)
{
    // The real colour is kept apart from the displayed one, so repeated parent changes always
    // start from the full value and lose nothing to rounding.
    _realColor = color;
    updateDisplayedColor(_parent && _parent->_cascadeColor ? _parent->_displayedColor : Color3B::WHITE);
}

void Node::setOpacity(uint8_t opacity)
{
    _realOpacity = opacity;
    updateDisplayedOpacity(_parent && _parent->_cascadeOpacity ? _parent->_displayedOpacity : uint8_t(255));
}

void Node::updateDisplayedColor(const Color3B& parentColor)
{
    _displayedColor = Color3B(multiplyChannel(_realColor.r, parentColor.r),
                              multiplyChannel(_realColor.g, parentColor.g),
                              multiplyChannel(_realColor.b, parentColor.b));
    // White is the neutral factor: with cascade off the children show their own colour. With it
    // on, a channel of 128 under a parent showing 128 comes out as 64.
    const Color3B& passed = _cascadeColor ? _displayedColor : Color3B::WHITE;
    for (Node* child : _children) {
        child->updateDisplayedColor(passed);
    }
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity)
{
    _displayedOpacity = multiplyChannel(_realOpacity, parentOpacity);
    uint8_t passed = _cascadeOpacity ? _displayedOpacity : uint8_t(255);
    for (Node* child : _children) {
        child->updateDisplayedOpacity(passed);
    }
}

void Node::setCascadeColorEnabled(bool enabled)
{
    if (_cascadeColor == enabled) {
        return;
    }
    _cascadeColor = enabled;
    // Repeats the update even though this node's own colour is unchanged, because the factor
    // passed to its children has just switched.
    updateDisplayedColor(_parent && _parent->_cascadeColor ? _parent->_displayedColor : Color3B::WHITE);
}

void Node::setCascadeOpacityEnabled(bool enabled)
{
    if (_cascadeOpacity == enabled) {
        return;
    }
    _cascadeOpacity = enabled;
    // As with colour, this refreshes what the whole subtree receives, not just this node.
    updateDisplayedOpacity(_parent && _parent->_cascadeOpacity ? _parent->_displayedOpacity : uint8_t(255));
}

// ---- actions ----

Action* Node::runAction(Action* action)
{
    ActionManager* manager = liveActionManager();
    if (!action || !manager) {
        return action;
    }
    // Outside a running scene the action is added paused; the resume in onEnter starts it. The
    // same rule sets the starting state of the callbacks scheduled below.
    manager->addAction(action, this, !_running || _paused);
    return action;
}

void Node::stopAllActions()
{
    if (ActionManager* manager = liveActionManager()) {
        manager->removeAllActionsFromTarget(this);
    }
}

void Node::stopAction(Action* action)
{
    if (ActionManager* manager = liveActionManager(); manager && action) {
        manager->removeAction(action);
    }
}

void Node::stopActionByTag(int tag)
{
    if (ActionManager* manager = liveActionManager()) {
        manager->removeActionByTag(tag, this);
    }
}

Action* Node::getActionByTag(int tag) const
{
    ActionManager* manager = liveActionManager();
    return manager ? manager->getActionByTag(tag, this) : nullptr;
}

std::size_t Node::getNumberOfRunningActions() const
{
    ActionManager* manager = liveActionManager();
    return manager ? manager->getNumberOfRunningActionsInTarget(this) : 0;
}

// ---- per-frame callbacks ----

void Node::scheduleUpdate()
{
    scheduleUpdateWithPriority(0);
}

void Node::scheduleUpdateWithPriority(int priority)
{
    if (Scheduler* scheduler = liveScheduler()) {
        // The lambda holds a bare pointer to this node, which is why the destructor unschedules
        // everything for it.
        scheduler->scheduleUpdate(this, priority, [this](float dt) { update(dt); }, !_running || _paused);
    }
}

void Node::unscheduleUpdate()
{
    if (Scheduler* scheduler = liveScheduler()) {
        scheduler->unscheduleUpdate(this);
    }
}

void Node::update(float) {}

void Node::schedule(std::function<void(float)> callback, const std::string& key, float interval)
{
    if (Scheduler* scheduler = liveScheduler()) {
        scheduler->schedule(std::move(callback), this, key, interval, Scheduler::REPEAT_FOREVER, 0.f,
                            !_running || _paused);
    }
}

void Node::scheduleOnce(std::function<void(float)> callback, const std::string& key, float delay)
{
    if (Scheduler* scheduler = liveScheduler()) {
        // A repeat count of 0 makes this fire a single time, after the delay.
        scheduler->schedule(std::move(callback), this, key, 0.f, 0, delay, !_running || _paused);
    }
}

void Node::unschedule(const std::string& key)
{
    if (Scheduler* scheduler = liveScheduler()) {
        scheduler->unschedule(key, this);
    }
}

void Node::unscheduleAllCallbacks()
{
    if (Scheduler* scheduler = liveScheduler()) {
        scheduler->unscheduleAllForTarget(this);
    }
}

bool Node::isScheduled(const std::string& key) const
{
    Scheduler* scheduler = liveScheduler();
    return scheduler && scheduler->isScheduled(key, const_cast<Node*>(this));
}

void Node::pause()
{
    setPausedInServices(true);
}

void Node::resume()
{
    setPausedInServices(false);
}

void Node::setPausedInServices(bool paused)
{
    // Remembered in the node as well, because actions and callbacks added later take their
    // starting state from it.
    _paused = paused;
    if (Scheduler* scheduler = liveScheduler()) {
        paused ? scheduler->pauseTarget(this) : scheduler->resumeTarget(this);
    }
    if (ActionManager* manager = liveActionManager()) {
        paused ? manager->pauseTarget(this) : manager->resumeTarget(this);
    }
    if (Director* director = Director::existingInstance(); director && director->getEventDispatcher()) {
        EventDispatcher* dispatcher = director->getEventDispatcher();
        paused ? dispatcher->pauseEventListenersForTarget(this) : dispatcher->resumeEventListenersForTarget(this);
    }
}

// ---- lifecycle ----

void Node::onEnter()
{
    // Set before the loop so that a child added during it is entered by insertChild; the _running
    // test below then keeps it from being entered twice.
    _running = true;
    // Index loop: a child's onEnter may add or remove siblings.
    for (std::size_t i = 0; i < _children.size(); ++i) {
        Node* child = _children[i];
        if (!child->_running) {
            child->onEnter();
        }
    }
    // Also lifts the pause left by onExit, so a node that is added again carries on, as does one
    // paused by hand before it entered.
    resume();
}

void Node::onEnterTransitionDidFinish()
{
    for (std::size_t i = 0; i < _children.size(); ++i) {
        _children[i]->onEnterTransitionDidFinish();
    }
}

void Node::onExit()
{
    // Pauses the services before any child hears of the exit. _running is cleared before the loop,
    // so a child added meanwhile is not entered.
    pause();
    _running = false;
    for (std::size_t i = 0; i < _children.size(); ++i) {
        Node* child = _children[i];
        if (child->_running) {
            child->onExit();
        }
    }
}

// Covers the whole subtree, whether or not it is running. A child removed without cleanup keeps
// its actions and callbacks paused, ready to go on when it is added again.
void Node::cleanup()
{
    // Touch and key listeners stay: they are paused while the node is out of the scene and go with the node.
    stopAllActions();
    unscheduleAllCallbacks();
    for (std::size_t i = 0; i < _children.size(); ++i) {
        _children[i]->cleanup();
    }
}

Scene* Node::getScene() const
{
    const Node* root = this;
    while (root->_parent) {
        root = root->_parent;
    }
    // Null when the topmost ancestor is not a Scene, as in a detached subtree; a scene returns
    // itself.
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

// ---- drawing ----

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty)
{
    // Hides the whole subtree, since the children are not visited either.
    if (!_visible) {
        // Catch up with the ancestors' moves when shown again.
        _worldDirty = _worldDirty || parentDirty;
        return;
    }
    // Passed on to the children because a moved parent makes their world matrices stale even if
    // they did not move themselves.
    bool dirty = parentDirty || _worldDirty;
    if (dirty) {
        _worldTransform = parentToWorld * getNodeToParentTransform();
        _worldDirty = false;
    }
    std::size_t i = 0;
    const std::size_t count = _children.size();
    // Relies on the sorted list to stop at the first child with z 0 or more. With z values -2, 0,
    // 3, one child is drawn behind this node and two in front.
    for (; i < count && _children[i]->_localZOrder < 0; ++i) {
        _children[i]->visit(renderer, _worldTransform, dirty);
    }
    draw(renderer, _worldTransform);
    for (; i < count; ++i) {
        _children[i]->visit(renderer, _worldTransform, dirty);
    }
}

void Node::draw(Renderer&, const AffineTransform&) {}

} // namespace engine
