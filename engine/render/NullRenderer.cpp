/*
 * Stands in for a real renderer by doing the bookkeeping without drawing. Image textures get their
 * size from the PNG or JPEG header alone, with no pixels decoded, and a counter follows how many
 * textures are alive. Between beginFrame and endFrame it counts quads and the batches they would
 * need, and endFrame publishes those numbers as the last frame's stats.
 */
#include "engine/render/NullRenderer.h"

#include "engine/render/Texture2D.h"

#include <cstring>

namespace engine {

namespace {

uint32_t readBigEndian32(const unsigned char* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

uint16_t readBigEndian16(const unsigned char* p)
{
    return uint16_t((p[0] << 8) | p[1]);
}

bool readPngSize(const unsigned char* bytes, std::size_t size, int& width, int& height)
{
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Signature, then the first chunk, which must be IHDR: length, type, width, height.
    if (size < 24 || std::memcmp(bytes, signature, 8) != 0 || std::memcmp(bytes + 12, "IHDR", 4) != 0) {
        return false;
    }
    uint32_t w = readBigEndian32(bytes + 16);
    uint32_t h = readBigEndian32(bytes + 20);
    // Sizes above the largest positive int are refused before the casts below could turn them
    // negative.
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) {
        return false;
    }
    width = int(w);
    height = int(h);
    return true;
}

// Walks the marker segments from the start of the file until a frame header gives the size. Width
// and height may already be written when this returns false for a zero size.
bool readJpegSize(const unsigned char* bytes, std::size_t size, int& width, int& height)
{
    if (size < 4 || bytes[0] != 0xff || bytes[1] != 0xd8) {
        return false;
    }
    std::size_t pos = 2;
    while (pos + 4 <= size) {
        if (bytes[pos] != 0xff) {
            return false;
        }
        unsigned char marker = bytes[pos + 1];
        if (marker == 0xff) {
            // Moves one byte only, since the second 0xff may itself begin the real marker.
            ++pos;  // fill byte
            continue;
        }
        if (marker == 0xd8 || (marker >= 0xd0 && marker <= 0xd7) || marker == 0x01) {
            pos += 2;  // markers without a length
            continue;
        }
        if (marker == 0xd9 || marker == 0xda) {
            return false;  // end of image or start of scan before any frame header
        }
        std::size_t length = readBigEndian16(bytes + pos + 2);
        // The length counts its own two bytes, so a smaller value is malformed.
        if (length < 2) {
            return false;
        }
        // The range from 0xc0 to 0xcf holds the frame headers, except for 0xc4 (Huffman tables),
        // 0xc8 (reserved) and 0xcc (arithmetic coding conditions).
        bool startOfFrame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (startOfFrame) {
            // Length, precision, height, width.
            if (length < 7 || pos + 9 > size) {
                return false;
            }
            height = readBigEndian16(bytes + pos + 5);
            width = readBigEndian16(bytes + pos + 7);
            return width > 0 && height > 0;
        }
        // Skips the marker and its segment: one at 2 with length 16 leads to the next marker at
        // 20. A length running past the end simply ends the loop.
        pos += 2 + length;
    }
    return false;
}

} // namespace

bool NullRenderer::readImageSize(const unsigned char* bytes, std::size_t size, int& width, int& height)
{
    if (!bytes) {
        return false;
    }
    // JPEG is tried only after the PNG check fails.
    return readPngSize(bytes, size, width, height) || readJpegSize(bytes, size, width, height);
}

bool NullRenderer::createTextureFromImage(Texture2D& texture, const unsigned char* bytes, std::size_t size)
{
    int width = 0;
    int height = 0;
    if (!readImageSize(bytes, size, width, height)) {
        return false;
    }
    fillTexture(texture, this, nullptr, width, height, true);
    ++_liveTextures;
    return true;
}

bool NullRenderer::createTextureFromRGBA(Texture2D& texture, const unsigned char* pixels, int width, int height)
{
    if (!pixels || width <= 0 || height <= 0) {
        return false;
    }
    // The pixels are only checked for null, never read.
    fillTexture(texture, this, nullptr, width, height, false);
    ++_liveTextures;
    return true;
}

void NullRenderer::destroyTexture(Texture2D& texture)
{
    clearTexture(texture);
    // Counts down on every call, so a texture made here must be destroyed exactly once for the
    // total to stay right.
    --_liveTextures;
}

void NullRenderer::beginFrame(const Color4B&)
{
    _frameStats = RenderStats{};
    _lastTexture = nullptr;
    // Makes the first quad open a batch even when it has no texture, which would otherwise match
    // the null _lastTexture.
    _inBatch = false;
}

void NullRenderer::drawQuad(const Texture2D* texture, const Quad&, const BlendFunc& blend)
{
    ++_frameStats.quads;
    // A batch lasts while texture and blend stay the same: with one blend, textures A, A, B, A
    // give 4 quads in 3 batches.
    if (!_inBatch || texture != _lastTexture || blend != _lastBlend) {
        ++_frameStats.batches;
        _lastTexture = texture;
        _lastBlend = blend;
        _inBatch = true;
    }
}

// Clipping changes break a batch: the backend must flush before it changes its clip state.
void NullRenderer::beginStencil(float, bool)
{
    _inBatch = false;
}

void NullRenderer::endStencil()
{
    _inBatch = false;
}

void NullRenderer::popClip()
{
    _inBatch = false;
}

void NullRenderer::pushScissor(const Rect&)
{
    _inBatch = false;
}

void NullRenderer::popScissor()
{
    _inBatch = false;
}

void NullRenderer::endFrame()
{
    // Copied so that the finished frame's numbers outlast the reset in the next beginFrame.
    _lastStats = _frameStats;
    ++_framesDrawn;
}

} // namespace engine
