/*
 * Clips a node's children to the shape of another node by bracketing their drawing with the
 * renderer's stencil calls. The stencil is held by reference count outside the child list, so
 * lifecycle events and the world transform are passed on to it by hand. Its onEnter and onExit
 * must stay paired, whether this node starts, stops or swaps stencils while running.
 */
#include "engine/scene/ClippingNode.h"

#include "engine/render/Renderer.h"

namespace engine {

ClippingNode* ClippingNode::create(Node* stencil)
{
    return createAndInit<ClippingNode>(stencil);
}

ClippingNode::~ClippingNode()
{
    if (_stencil) {
        _stencil->release();
    }
}

bool ClippingNode::init()
{
    return init(nullptr);
}

bool ClippingNode::init(Node* stencil)
{
    if (!Node::init()) {
        return false;
    }
    setStencil(stencil);
    return true;
}

void ClippingNode::setStencil(Node* stencil)
{
    if (stencil == _stencil) {
        return;
    }
    // Retained before the old stencil is released, since that release may destroy a node that held
    // the new one, such as its parent.
    if (stencil) {
        stencil->retain();
    }
    if (_stencil) {
        if (_running) {
            _stencil->onExit();
        }
        _stencil->release();
    }
    _stencil = stencil;
    if (_stencil && _running) {
        _stencil->onEnter();
    }
}

void ClippingNode::onEnter()
{
    Node::onEnter();
    if (_stencil) {
        _stencil->onEnter();
    }
}

void ClippingNode::onExit()
{
    if (_stencil) {
        _stencil->onExit();
    }
    Node::onExit();
}

void ClippingNode::cleanup()
{
    Node::cleanup();
    if (_stencil) {
        _stencil->cleanup();
    }
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty)
{
    if (!_visible || !_stencil) {
        Node::visit(renderer, parentToWorld, parentDirty);
        return;
    }
    // The stencil is visited before Node::visit, so the world transform it needs is worked out
    // here first.
    const bool dirty = parentDirty || _worldDirty;
    if (dirty) {
        _worldTransform = parentToWorld * getNodeToParentTransform();
    }
    renderer.beginStencil(_alphaThreshold, _inverted);
    _stencil->visit(renderer, _worldTransform, dirty);
    renderer.endStencil();
    Node::visit(renderer, parentToWorld, parentDirty);
    renderer.popClip();
}

} // namespace engine
