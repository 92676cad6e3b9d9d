// A node whose children show only where its stencil node draws pixels with alpha above the threshold, or only
// outside those pixels when inverted. Without a stencil the children are drawn unclipped.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class ClippingNode : public Node {
public:
    ENGINE_CREATE_FUNC(ClippingNode)
    static ClippingNode* create(Node* stencil);
    ~ClippingNode() override;
    bool init() override;
    bool init(Node* stencil);

    // The stencil is retained, drawn in this node's space and never shown; it takes part in the node's lifecycle.
    void setStencil(Node* stencil);
    Node* getStencil() const { return _stencil; }
    // 0..1: a stencil pixel counts when its alpha is above it; the default 1 tests no alpha, so the stencil's
    // shapes count whole.
    void setAlphaThreshold(float threshold) { _alphaThreshold = threshold; }
    float getAlphaThreshold() const { return _alphaThreshold; }
    void setInverted(bool inverted) { _inverted = inverted; }
    bool isInverted() const { return _inverted; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty) override;

private:
    Node* _stencil = nullptr;
    float _alphaThreshold = 1.f;
    bool _inverted = false;
};

} // namespace engine
