/*
 * Passes a texture's bytes or pixels to the renderer, whose backend fills in handle and size, and
 * has that same renderer free the handle at the end.
 */
#include "engine/render/Texture2D.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"

namespace engine {

Texture2D::~Texture2D()
{
    // Set only once a backend has filled the texture; that renderer must outlive it.
    if (_renderer) {
        _renderer->destroyTexture(*this);
    }
}

bool Texture2D::initWithData(Renderer& renderer, const unsigned char* bytes, std::size_t size, const std::string& key)
{
    // Stored first, so a backend can name the texture in its own log lines.
    _key = key;
    if (!bytes || size == 0 || !renderer.createTextureFromImage(*this, bytes, size)) {
        log("Texture2D: '%s' is not an image the renderer can read", key.c_str());
        return false;
    }
    return true;
}

bool Texture2D::initWithRGBA(Renderer& renderer, const unsigned char* pixels, int width, int height,
                             const std::string& key)
{
    _key = key;
    if (!pixels || width <= 0 || height <= 0 || !renderer.createTextureFromRGBA(*this, pixels, width, height)) {
        log("Texture2D: raw texture '%s' (%dx%d) refused", key.c_str(), width, height);
        return false;
    }
    return true;
}

} // namespace engine
