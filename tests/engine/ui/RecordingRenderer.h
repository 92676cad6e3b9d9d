// A null renderer that keeps every quad drawn in the last frame and the clipping calls, for geometry checks.
#pragma once

#include "engine/render/NullRenderer.h"

#include <string>
#include <vector>

namespace ui_test {

// Notes what a node hands to the renderer, then forwards the call to NullRenderer so that the base
// behaviour is kept. Quads hold the geometry, while calls holds short words in the order the calls
// arrived, which lets a test compare a whole frame with one list. beginFrame empties both, so they
// describe the latest frame.
class RecordingRenderer : public engine::NullRenderer {
public:
    void beginFrame(const engine::Color4B& clearColor) override
    {
        quads.clear();
        calls.clear();
        NullRenderer::beginFrame(clearColor);
    }
    void drawQuad(const engine::Texture2D* texture, const engine::Quad& quad, const engine::BlendFunc& blend) override
    {
        quads.push_back(quad);
        // A quad without a texture is logged as "colour", which tells plain fills from images.
        calls.push_back(texture ? "quad" : "colour");
        NullRenderer::drawQuad(texture, quad, blend);
    }
    void beginStencil(float alphaThreshold, bool inverted) override
    {
        // std::to_string prints six decimals, so a threshold of 0 reads "stencil inverted
        // 0.000000" or "stencil 0.000000".
        calls.push_back(std::string("stencil ") + (inverted ? "inverted " : "") + std::to_string(alphaThreshold));
        NullRenderer::beginStencil(alphaThreshold, inverted);
    }
    void endStencil() override
    {
        calls.push_back("end stencil");
        NullRenderer::endStencil();
    }
    void popClip() override
    {
        calls.push_back("pop clip");
        NullRenderer::popClip();
    }
    void pushScissor(const engine::Rect& rect) override
    {
        scissors.push_back(rect);
        calls.push_back("scissor");
        NullRenderer::pushScissor(rect);
    }
    void popScissor() override
    {
        calls.push_back("pop scissor");
        NullRenderer::popScissor();
    }

    std::vector<engine::Quad> quads;
    std::vector<std::string> calls;
    std::vector<engine::Rect> scissors;
};

} // namespace ui_test
