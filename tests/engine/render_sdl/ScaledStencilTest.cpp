// A stencil drawn larger than its texture clips by the scaled picture's shape: a soft disc scaled up gives a round
// hole at the threshold it is drawn with, and the corners of the disc's square stay covered.
#include "OffscreenFrame.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using engine::BlendFunc;
using engine::Color4B;
using engine::Rect;
using render_test::OffscreenFrame;
using render_test::near;
using render_test::quadFor;

namespace {

constexpr int kDiscTexels = 40;
constexpr float kDiscRadius = 20.f;
constexpr float kFeather = 6.f;  // texels over which the disc's edge fades out
constexpr int kFrameWidth = 400;
constexpr int kFrameHeight = 200;
constexpr engine::Vec2 kCentre(200.f, 100.f);
constexpr Color4B kWhite(255, 255, 255, 255);
constexpr Color4B kHole = kWhite;
constexpr Color4B kCovered(55, 55, 55, 255);  // white under black at alpha 200

// A white disc whose alpha falls from 255 to 0 over the last kFeather texels of its radius.
std::vector<Color4B> softDisc()
{
    std::vector<Color4B> pixels(std::size_t(kDiscTexels * kDiscTexels));
    const float middle = float(kDiscTexels) / 2.f;
    for (int y = 0; y < kDiscTexels; ++y) {
        for (int x = 0; x < kDiscTexels; ++x) {
            const float distance = std::hypot(float(x) + 0.5f - middle, float(y) + 0.5f - middle);
            const float alpha = std::clamp((kDiscRadius - distance) / kFeather, 0.f, 1.f);
            pixels[std::size_t(y * kDiscTexels + x)] = Color4B(255, 255, 255, uint8_t(std::lround(alpha * 255.f)));
        }
    }
    return pixels;
}

// A white frame with a dark layer over it that shows everywhere but where the stencil lets through.
void drawHole(OffscreenFrame& frame, engine::Vec2 scale, float alphaThreshold)
{
    auto disc = render_test::textureOf(*frame.renderer, softDisc(), kDiscTexels, kDiscTexels);
    const engine::Size size(float(kDiscTexels) * scale.x, float(kDiscTexels) * scale.y);
    frame.renderer->beginFrame(kWhite);
    frame.renderer->beginStencil(alphaThreshold, true);
    frame.renderer->drawQuad(disc.get(),
                             quadFor(Rect(kCentre.x - size.width / 2.f, kCentre.y - size.height / 2.f, size.width,
                                          size.height),
                                     kWhite),
                             BlendFunc::ALPHA_PREMULTIPLIED);
    frame.renderer->endStencil();
    frame.renderer->drawQuad(nullptr, quadFor(Rect(0, 0, kFrameWidth, kFrameHeight), Color4B(0, 0, 0, 200)),
                             BlendFunc::ALPHA_NON_PREMULTIPLIED);
    frame.renderer->popClip();
    frame.renderer->endFrame();
}

// The frame pixel at a point given in texels from the disc's centre (y up), as the scaled stencil covers it.
Color4B pixelAtTexel(OffscreenFrame& frame, engine::Vec2 scale, float tx, float ty)
{
    const float designX = kCentre.x + tx * scale.x;
    const float designY = kCentre.y + ty * scale.y;
    return frame.pixel(int(std::floor(designX)), int(std::floor(float(kFrameHeight) - designY)));
}

struct ScaledDiscCase {
    const char* name;
    engine::Vec2 scale;
    float alphaThreshold;
    float insideRadius;   // texels: every direction this far out is in the hole
    float outsideRadius;  // and this far out is covered
};

class ScaledDiscStencil : public testing::TestWithParam<ScaledDiscCase> {};

TEST_P(ScaledDiscStencil, CutsARoundHoleAndKeepsTheSquaresCornersCovered)
{
    const ScaledDiscCase& c = GetParam();
    OffscreenFrame frame(kFrameWidth, kFrameHeight);
    ASSERT_TRUE(frame.renderer);
    drawHole(frame, c.scale, c.alphaThreshold);

    for (int degrees = 0; degrees < 360; degrees += 10) {
        const float angle = float(degrees) * std::numbers::pi_v<float> / 180.f;
        const float cosine = std::cos(angle);
        const float sine = std::sin(angle);
        Color4B in = pixelAtTexel(frame, c.scale, c.insideRadius * cosine, c.insideRadius * sine);
        EXPECT_PRED3(near, in, kHole, 2) << "at " << degrees << " degrees, inside: " << in;
        Color4B out = pixelAtTexel(frame, c.scale, c.outsideRadius * cosine, c.outsideRadius * sine);
        EXPECT_PRED3(near, out, kCovered, 2) << "at " << degrees << " degrees, outside: " << out;
    }
    // Just inside the corners of the disc's square, where a squarish hole would reach.
    const float corner = kDiscRadius - 2.f;
    for (auto [sx, sy] : {std::pair{1.f, 1.f}, {-1.f, 1.f}, {1.f, -1.f}, {-1.f, -1.f}}) {
        Color4B p = pixelAtTexel(frame, c.scale, corner * sx, corner * sy);
        EXPECT_PRED3(near, p, kCovered, 2) << "corner " << sx << "," << sy << ": " << p;
    }
}

// The disc's alpha is above 0 within 20 texels of its centre and above one half within 17.
INSTANTIATE_TEST_SUITE_P(
    Scales, ScaledDiscStencil,
    testing::Values(ScaledDiscCase{"DoubledAnyAlpha", {2.f, 2.f}, 0.f, 19.f, 21.5f},
                    ScaledDiscCase{"DoubledHalfAlpha", {2.f, 2.f}, 0.5f, 15.5f, 18.5f},
                    ScaledDiscCase{"StretchedAnyAlpha", {8.5f, 3.f}, 0.f, 19.f, 21.5f},
                    ScaledDiscCase{"StretchedHalfAlpha", {8.5f, 3.f}, 0.5f, 15.5f, 18.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScaledStencil, ThresholdOneCountsTheWholeScaledSquare)
{
    OffscreenFrame frame(kFrameWidth, kFrameHeight);
    ASSERT_TRUE(frame.renderer);
    const engine::Vec2 scale(8.5f, 3.f);
    drawHole(frame, scale, 1.f);
    EXPECT_PRED3(near, pixelAtTexel(frame, scale, 0.f, 0.f), kHole, 2);
    EXPECT_PRED3(near, pixelAtTexel(frame, scale, 19.f, 19.f), kHole, 2);
    EXPECT_PRED3(near, pixelAtTexel(frame, scale, -19.f, -19.f), kHole, 2);
    EXPECT_PRED3(near, pixelAtTexel(frame, scale, 0.f, 21.f), kCovered, 2);
}

} // namespace
