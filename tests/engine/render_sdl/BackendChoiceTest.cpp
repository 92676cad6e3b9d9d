// Which SDL renderer draws offscreen: forced either way, or chosen by what can be made, with one log line saying
// which; and a clipped frame drawn by both backends comes out the same.
#include "OffscreenFrame.h"

#include "engine/base/Log.h"

#include <optional>
#include <sstream>
#include <string>

using engine::BlendFunc;
using engine::Color4B;
using engine::Rect;
using engine::SdlBackend;
using render_test::OffscreenFrame;
using render_test::quadFor;

namespace {

// A name and the backend it stands for, or nullopt where the name must be refused.
struct NameCase {
    const char* name;
    std::optional<SdlBackend> expected;
};

class BackendNames : public testing::TestWithParam<NameCase> {};

TEST_P(BackendNames, ParseAsWritten)
{
    EXPECT_EQ(engine::parseSdlBackend(GetParam().name), GetParam().expected);
}

// Matching is exact: another case (GL), a longer form (opengl) and a mere beginning (soft) are
// refused like the empty name.
INSTANTIATE_TEST_SUITE_P(Names, BackendNames,
                         testing::Values(NameCase{"gl", SdlBackend::Gl}, NameCase{"software", SdlBackend::Software},
                                         NameCase{"null", SdlBackend::Null}, NameCase{"GL", std::nullopt}, NameCase{"", std::nullopt},
                                         NameCase{"opengl", std::nullopt}, NameCase{"soft", std::nullopt}));

TEST(OffscreenBackend, ForcedSoftwareDrawsInSoftwareAndSaysSo)
{
    // The capture has to exist before the renderer is made, since the line under test is logged
    // during creation.
    engine::LogCapture capture;
    auto renderer = engine::SdlRenderer::createOffscreen(32, 16, SdlBackend::Software);
    ASSERT_TRUE(renderer);
    EXPECT_EQ(renderer->getBackend(), SdlBackend::Software);
    EXPECT_TRUE(renderer->isOffscreen());
    EXPECT_EQ(renderer->getWindow(), nullptr);
    EXPECT_EQ(capture.count("[render]"), 1u);
    EXPECT_TRUE(capture.contains("drawn in software"));
}

// Asking for GL by name must not fall back to software: the result is a GL renderer or null, with
// one log line either way.
TEST(OffscreenBackend, ForcedGlIsGlOrNothing)
{
    engine::LogCapture capture;
    auto renderer = engine::SdlRenderer::createOffscreen(32, 16, SdlBackend::Gl);
    EXPECT_EQ(capture.count("[render]"), 1u);
    if (!renderer) {
        EXPECT_TRUE(capture.contains("no GL renderer"));
        GTEST_SKIP() << "no GL renderer on this machine";
    }
    EXPECT_EQ(renderer->getBackend(), SdlBackend::Gl);
    EXPECT_TRUE(renderer->isOffscreen());
    // The hidden window that holds the GL context is no window to show anything in.
    EXPECT_EQ(renderer->getWindow(), nullptr);
    EXPECT_EQ(renderer->getOutputWidth(), 32);
    EXPECT_EQ(renderer->getOutputHeight(), 16);
}

// Null is a valid backend name but not one this class can create, so both factories return null
// and each logs a line, hence the count of 2.
TEST(OffscreenBackend, NullIsNoSdlRenderer)
{
    engine::LogCapture capture;
    EXPECT_EQ(engine::SdlRenderer::createOffscreen(8, 8, SdlBackend::Null), nullptr);
    EXPECT_EQ(engine::SdlRenderer::createWindowed("null", 8, 8, SdlBackend::Null), nullptr);
    EXPECT_EQ(capture.count("null renderer"), 2u);
}

TEST(OffscreenBackend, AutomaticPrefersGlAndOtherwiseFallsBackToSoftware)
{
    // This trial renderer is made before the capture starts, so its own log line is not counted
    // below, and it is destroyed at the end of the statement.
    const bool glCanBeMade = engine::SdlRenderer::createOffscreen(8, 8, SdlBackend::Gl) != nullptr;
    engine::LogCapture capture;
    auto renderer = engine::SdlRenderer::createOffscreen(8, 8, SdlBackend::Automatic);
    ASSERT_TRUE(renderer);
    EXPECT_EQ(renderer->getBackend(), glCanBeMade ? SdlBackend::Gl : SdlBackend::Software);
    EXPECT_EQ(capture.count("[render]"), 1u);
    EXPECT_TRUE(capture.contains(glCanBeMade ? "renderer on the" : "drawn in software: no GL renderer"));
}

// A white frame; a red band is clipped by a soft horizontal ramp (alpha rising left to right) at several
// thresholds, inverted and not, with a clip nested in another and an additive glow under a scissor.
void drawClippedScene(engine::SdlRenderer& renderer)
{
    // Alpha climbs in steps of 4 from 0 to 252. Stretched over 160 pixels from x 20, a texel is
    // 2.5 pixels wide, so a threshold of 0.5 (alpha 127.5) falls near x = 20 + 32 * 2.5 = 100.
    std::vector<Color4B> ramp;
    for (int x = 0; x < 64; ++x) {
        ramp.push_back(Color4B(255, 255, 255, uint8_t(x * 4)));
    }
    auto rampTexture = render_test::textureOf(renderer, ramp, 64, 1);
    auto glow = render_test::solidTexture(renderer, Color4B(90, 60, 30, 200));
    renderer.beginFrame(Color4B(255, 255, 255, 255));
    const float thresholds[] = {0.f, 0.3f, 0.5f, 0.8f, 1.f};
    for (int row = 0; row < 5; ++row) {
        for (bool inverted : {false, true}) {
            // Ten bands of 20 fill design y 0 to 200, plain and inverted in turn: row 4 inverted
            // starts at 180.
            const float y = float(row * 40 + (inverted ? 20 : 0));
            // Quads drawn between beginStencil and endStencil form the mask; those after it are
            // clipped by the mask until popClip.
            renderer.beginStencil(thresholds[row], inverted);
            renderer.drawQuad(rampTexture.get(), quadFor(Rect(20, y, 160, 16), Color4B(255, 255, 255, 255)),
                              BlendFunc::ALPHA_PREMULTIPLIED);
            renderer.endStencil();
            // The band is wider and taller than its mask, so it also tests the area the mask never
            // touches: hidden when plain, shown when inverted.
            renderer.drawQuad(nullptr, quadFor(Rect(0, y, 200, 20), Color4B(200, 0, 0, 180)),
                              BlendFunc::ALPHA_NON_PREMULTIPLIED);
            renderer.popClip();
        }
    }
    // The nested part sits above the bands, at design y 200 to 260. The outer clip keeps x 0 to
    // 120 and the inner, inverted one cuts out x 40 to 80, y 210 to 250.
    renderer.beginStencil(1.f, false);
    renderer.drawQuad(nullptr, quadFor(Rect(0, 200, 120, 60), Color4B(255, 255, 255, 255)),
                      BlendFunc::ALPHA_NON_PREMULTIPLIED);
    renderer.endStencil();
    renderer.beginStencil(1.f, true);
    renderer.drawQuad(nullptr, quadFor(Rect(40, 210, 40, 40), Color4B(255, 255, 255, 255)),
                      BlendFunc::ALPHA_NON_PREMULTIPLIED);
    renderer.endStencil();
    renderer.pushScissor(Rect(0, 200, 100, 60));
    renderer.drawQuad(glow.get(), quadFor(Rect(10, 200, 180, 60), Color4B(255, 255, 255, 255)), BlendFunc::ADDITIVE);
    renderer.popScissor();
    // With the scissor popped but both stencils still active, this bar from x 100 to 200 may show
    // only up to x 120.
    renderer.drawQuad(nullptr, quadFor(Rect(100, 220, 100, 10), Color4B(0, 0, 200, 255)),
                      BlendFunc::ALPHA_NON_PREMULTIPLIED);
    // One pop for each of the two open stencils, innermost first.
    renderer.popClip();
    renderer.popClip();
    renderer.endFrame();
}

// The first difference between two frames of one size, or nothing when they agree within a small tolerance.
std::optional<std::string> firstDifference(engine::SdlRenderer& a, engine::SdlRenderer& b)
{
    std::vector<Color4B> first;
    std::vector<Color4B> second;
    // A failed read counts as a difference; otherwise two unreadable frames would pass as equal.
    if (!a.readPixels(first) || !b.readPixels(second) || first.size() != second.size()) {
        return "frames that cannot be read or differ in size";
    }
    for (std::size_t i = 0; i < first.size(); ++i) {
        if (!render_test::near(first[i], second[i], 3)) {
            std::ostringstream at;
            // The index becomes column and row, y down: in a frame 200 wide, pixel 450 is reported
            // as 50,2.
            at << "at " << i % std::size_t(a.getOutputWidth()) << "," << i / std::size_t(a.getOutputWidth()) << ": "
               << first[i] << " against " << second[i];
            return at.str();
        }
    }
    return std::nullopt;
}

// GL may be missing and skips the test, but software must be available. The scene makes its own
// textures on whichever renderer it is given, so the two share none.
TEST(OffscreenBackend, ClippedFrameIsTheSameOnBothBackends)
{
    OffscreenFrame gl(200, 260, SdlBackend::Gl);
    if (!gl.renderer) {
        GTEST_SKIP() << "no GL renderer on this machine";
    }
    OffscreenFrame software(200, 260, SdlBackend::Software);
    ASSERT_TRUE(software.renderer);
    drawClippedScene(*gl.renderer);
    drawClippedScene(*software.renderer);
    EXPECT_EQ(firstDifference(*gl.renderer, *software.renderer), std::nullopt);
}

// A window drawn in software clips in its frame texture as the offscreen surface clips in itself.
TEST(WindowBackend, SoftwareWindowClipsAsTheOffscreenFrameDoes)
{
    auto window = engine::SdlRenderer::createWindowed("clipping", 200, 260, SdlBackend::Software);
    if (!window) {
        GTEST_SKIP() << "no window on this machine";
    }
    // The one to one viewport below and the pixel comparison need an output as wide as the window
    // asked for.
    ASSERT_EQ(window->getOutputWidth(), 200);
    // OffscreenFrame sets this viewport in its constructor; a renderer made directly needs it set
    // by hand.
    window->setViewport(render_test::identityViewport(200, 260));
    OffscreenFrame software(200, 260, SdlBackend::Software);
    ASSERT_TRUE(software.renderer);
    drawClippedScene(*window);
    drawClippedScene(*software.renderer);
    EXPECT_EQ(firstDifference(*window, *software.renderer), std::nullopt);
}

} // namespace
