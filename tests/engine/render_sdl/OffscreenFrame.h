// Helpers of the SDL renderer tests: an offscreen renderer with a chosen viewport, quads built from design
// rectangles, and pixel reads by frame coordinates (y down).
//
// A frame is drawn by the backend the environment asks for (QV_RENDERER), else by GL where it can be made; CI runs
// these tests once that way and once with the software renderer forced. Each test records the backend it drew
// with (the "backend" property of its result).
#pragma once

#include "engine/render/Texture2D.h"
#include "engine/render/sdl/SdlRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace render_test {

using engine::Color4B;

// A viewport that maps design points one to one onto the frame.
inline engine::Viewport identityViewport(int width, int height)
{
    engine::Viewport viewport;
    viewport.frameSize = engine::Size(float(width), float(height));
    viewport.designSize = viewport.frameSize;
    return viewport;
}

// A quad covering the design rectangle, showing the whole texture, in one colour.
inline engine::Quad quadFor(const engine::Rect& rect, const Color4B& color)
{
    engine::Quad quad;
    quad.bl = {rect.origin, engine::Vec2(0.f, 1.f), color};
    quad.br = {engine::Vec2(rect.getMaxX(), rect.getMinY()), engine::Vec2(1.f, 1.f), color};
    quad.tl = {engine::Vec2(rect.getMinX(), rect.getMaxY()), engine::Vec2(0.f, 0.f), color};
    quad.tr = {engine::Vec2(rect.getMaxX(), rect.getMaxY()), engine::Vec2(1.f, 0.f), color};
    return quad;
}

class OffscreenFrame {
public:
    OffscreenFrame(int width, int height, engine::SdlBackend backend = engine::requestedSdlBackend())
        : renderer(engine::SdlRenderer::createOffscreen(width, height, backend))
    {
        if (renderer) {
            renderer->setViewport(identityViewport(width, height));
            testing::Test::RecordProperty("backend", engine::sdlBackendName(renderer->getBackend()));
        }
    }

    // The frame as drawn, read back once after endFrame.
    Color4B pixel(int x, int y)
    {
        if (pixels.empty()) {
            EXPECT_TRUE(renderer->readPixels(pixels));
        }
        return pixels[std::size_t(y) * std::size_t(renderer->getOutputWidth()) + std::size_t(x)];
    }
    void forgetPixels() { pixels.clear(); }

    std::unique_ptr<engine::SdlRenderer> renderer;
    std::vector<Color4B> pixels;
};

struct ReleaseRef {
    void operator()(engine::Ref* object) const { object->release(); }
};
using TexturePtr = std::unique_ptr<engine::Texture2D, ReleaseRef>;

// A texture of the given pixels, rows top first.
inline TexturePtr textureOf(engine::Renderer& renderer, const std::vector<Color4B>& pixels, int width, int height)
{
    TexturePtr texture(new engine::Texture2D());
    EXPECT_TRUE(texture->initWithRGBA(renderer, reinterpret_cast<const unsigned char*>(pixels.data()), width, height,
                                      "generated"));
    return texture;
}

inline TexturePtr solidTexture(engine::Renderer& renderer, const Color4B& color, int size = 4)
{
    return textureOf(renderer, std::vector<Color4B>(std::size_t(size * size), color), size, size);
}

// Channels within tolerance of each other.
inline bool near(const Color4B& a, const Color4B& b, int tolerance = 2)
{
    auto close = [tolerance](int x, int y) { return std::abs(x - y) <= tolerance; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && close(a.a, b.a);
}

} // namespace render_test

namespace engine {
inline std::ostream& operator<<(std::ostream& out, const Color4B& c)
{
    return out << "rgba(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
} // namespace engine

