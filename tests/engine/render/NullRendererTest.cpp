/*
 * Checks how picture sizes are read from raw PNG and JPEG bytes, how live textures are counted,
 * and how quads and batches are counted per frame. Two builders write minimal headers byte by
 * byte; these feed the table of size cases and also serve as the pictures from which textures are
 * made. The texture tests end what they create with release(), because the live count is part of
 * what they check. Batch totals are read from lastFrameStats(), so endFrame() has to come first.
 */
#include "engine/render/NullRenderer.h"

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <string>

using engine::NullRenderer;

namespace {

// A PNG cut down to its signature and first chunk, 33 bytes long. The width starts at byte 16 and
// the height at byte 20, high byte first, so 640 becomes 00 00 02 80.
std::string png(uint32_t width, uint32_t height)
{
    // The length 16 is given because the literal holds zero bytes, at which a plain C string would
    // end.
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (uint32_t value : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes += char((value >> shift) & 0xff);
        }
    }
    // The rest of the chunk: 8 bits per channel, colour type RGBA, and a checksum left at zero, so
    // the size has to be accepted without the checksum matching.
    return bytes + std::string("\x08\x06\0\0\0\0\0\0\0", 9);
}

// SOI, an APP0 segment to skip, then a baseline frame header with the size.
std::string jpeg(uint16_t width, uint16_t height, unsigned char frameMarker = 0xc0)
{
    std::string bytes("\xff\xd8", 2);
    // The segment length 6 counts its own two bytes and the four of JFIF; skipping by it lands on
    // the frame marker.
    bytes += std::string("\xff\xe0\x00\x06JFIF", 8);
    bytes += std::string("\xff", 1) + char(frameMarker) + std::string("\x00\x11\x08", 3);
    // JPEG stores the height before the width, the reverse of PNG and of the arguments here.
    bytes += char(height >> 8);
    bytes += char(height & 0xff);
    bytes += char(width >> 8);
    bytes += char(width & 0xff);
    return bytes + std::string(12, '\0');
}

// One input and its result; width and height are compared just when ok is true.
struct SizeCase {
    const char* name;
    std::string bytes;
    bool ok;
    int width, height;
};

class ImageSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ImageSize, ReadsPngAndJpegHeadersAndRefusesTheRest)
{
    const SizeCase& c = GetParam();
    int width = -1, height = -1;
    bool ok = NullRenderer::readImageSize(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size(), width,
                                          height);
    EXPECT_EQ(ok, c.ok);
    if (c.ok) {
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
    }
}

// At 20 bytes the PNG has its width but no height, and at 14 the JPEG stops before its sample
// precision. The huge width, 2147483648, is one more than a 32-bit int can hold.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImageSize,
    ::testing::Values(SizeCase{"png", png(640, 480), true, 640, 480},
                      SizeCase{"pngTruncated", png(640, 480).substr(0, 20), false, 0, 0},
                      SizeCase{"pngZeroWidth", png(0, 480), false, 0, 0},
                      SizeCase{"pngHuge", png(0x80000000u, 1), false, 0, 0},
                      SizeCase{"pngWrongFirstChunk", png(4, 4).replace(12, 4, "IDAT"), false, 0, 0},
                      SizeCase{"jpegBaseline", jpeg(300, 200), true, 300, 200},
                      SizeCase{"jpegProgressive", jpeg(17, 9, 0xc2), true, 17, 9},
                      SizeCase{"jpegTruncated", jpeg(300, 200).substr(0, 14), false, 0, 0},
                      SizeCase{"text", "hello, not an image", false, 0, 0},
                      SizeCase{"empty", "", false, 0, 0}),
    [](const ::testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

TEST(NullRenderer, TexturesTakeTheirSizeAndGoBackToTheRenderer)
{
    NullRenderer renderer;
    std::string bytes = png(32, 16);
    auto* texture = new engine::Texture2D();
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    ASSERT_TRUE(texture->initWithData(renderer, data, bytes.size(), "t"));
    EXPECT_EQ(texture->getPixelsWide(), 32);
    EXPECT_EQ(texture->getPixelsHigh(), 16);
    EXPECT_EQ(texture->getKey(), "t");
    EXPECT_EQ(renderer.getLiveTextureCount(), 1u);
    texture->release();
    EXPECT_EQ(renderer.getLiveTextureCount(), 0u);

    engine::LogCapture capture;
    auto* bad = new engine::Texture2D();
    // A failed init must log the key and leave the live count alone, yet the object still has to
    // be released.
    EXPECT_FALSE(bad->initWithData(renderer, reinterpret_cast<const unsigned char*>("junk"), 4, "junk.png"));
    EXPECT_TRUE(capture.contains("junk.png"));
    bad->release();
    auto* raw = new engine::Texture2D();
    EXPECT_FALSE(raw->initWithRGBA(renderer, nullptr, 4, 4, "raw"));
    raw->release();
    EXPECT_EQ(renderer.getLiveTextureCount(), 0u);
}

// The six quads make five batches: the first two share one, and the other four each start their
// own.
TEST(NullRenderer, BatchesAreRunsOfOneTextureAndBlendBrokenByClipping)
{
    NullRenderer renderer;
    std::string bytes = png(8, 8);
    auto* a = new engine::Texture2D();
    auto* b = new engine::Texture2D();
    ASSERT_TRUE(a->initWithData(renderer, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), "a"));
    ASSERT_TRUE(b->initWithData(renderer, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), "b"));
    engine::Quad quad;
    const auto normal = engine::BlendFunc::ALPHA_PREMULTIPLIED;
    const auto additive = engine::BlendFunc::ADDITIVE;

    renderer.beginFrame(engine::Color4B::BLACK);
    renderer.drawQuad(a, quad, normal);
    renderer.drawQuad(a, quad, normal);    // same batch
    renderer.drawQuad(a, quad, additive);  // blend changes
    renderer.drawQuad(b, quad, additive);  // texture changes
    renderer.pushScissor(engine::Rect(0, 0, 10, 10));
    renderer.drawQuad(b, quad, additive);  // clip changes
    renderer.popScissor();
    // Texture and clip both change here, which still starts just one new batch.
    renderer.drawQuad(nullptr, quad, additive);
    EXPECT_EQ(renderer.currentFrameStats().quads, 6u);
    renderer.endFrame();
    EXPECT_EQ(renderer.lastFrameStats().quads, 6u);
    EXPECT_EQ(renderer.lastFrameStats().batches, 5u);

    // An empty frame shows that the counts start again from zero.
    renderer.beginFrame(engine::Color4B::BLACK);
    renderer.endFrame();
    EXPECT_EQ(renderer.lastFrameStats().quads, 0u);
    EXPECT_EQ(renderer.lastFrameStats().batches, 0u);
    a->release();
    b->release();
}

} // namespace
