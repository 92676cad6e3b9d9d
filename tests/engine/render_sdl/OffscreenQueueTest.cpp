// Offscreen frames that nobody reads back do not pile up in the GL driver: the memory a long run of busy frames
// takes stays that of a few frames.
#include "OffscreenFrame.h"

#include <fstream>
#include <string>

using engine::BlendFunc;
using engine::Color4B;
using engine::Rect;
using engine::SdlBackend;
using render_test::OffscreenFrame;
using render_test::quadFor;

namespace {

// The process's resident memory in kB, from its status file; 0 where there is none.
long residentKb()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "VmRSS:") {
            status >> value;
            return value;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

// A battle-like frame: a few thousand small sprites over the whole frame.
void drawBusyFrame(engine::SdlRenderer& renderer, const engine::Texture2D& texture, int frame)
{
    renderer.beginFrame(Color4B(20, 30, 40, 255));
    for (int i = 0; i < 3000; ++i) {
        const float x = float((i * 37 + frame * 3) % 470);
        const float y = float((i * 53 + frame * 5) % 790);
        renderer.drawQuad(&texture, quadFor(Rect(x, y, 12.f, 12.f), Color4B(255, 255, 255, 200)),
                          BlendFunc::ALPHA_PREMULTIPLIED);
    }
    renderer.endFrame();
}

TEST(OffscreenQueue, FramesNobodyReadsKeepTheMemoryOfAFew)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer keeps freed memory resident in its quarantine";
#endif
    OffscreenFrame frame(480, 800, SdlBackend::Gl);
    if (!frame.renderer) {
        GTEST_SKIP() << "no GL renderer on this machine";
    }
    if (residentKb() == 0) {
        GTEST_SKIP() << "no resident memory figure on this system";
    }
    auto texture = render_test::solidTexture(*frame.renderer, Color4B(200, 120, 60, 255));
    for (int i = 0; i < 30; ++i) {
        drawBusyFrame(*frame.renderer, *texture, i);
    }
    const long warm = residentKb();
    for (int i = 30; i < 630; ++i) {
        drawBusyFrame(*frame.renderer, *texture, i);
    }
    const long grown = residentKb() - warm;
    // Queued unread, these frames take tens of megabytes more with every few hundred.
    EXPECT_LT(grown, 12 * 1024) << "resident memory grew by " << grown << " kB over 600 frames";
}

} // namespace
