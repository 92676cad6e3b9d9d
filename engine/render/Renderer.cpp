/*
 * Writes and resets a texture's private fields for the backends: Texture2D befriends only
 * Renderer, so derived renderers fill their textures through these two static functions.
 */
#include "engine/render/Renderer.h"

#include "engine/render/Texture2D.h"

namespace engine {

void Renderer::fillTexture(Texture2D& texture, Renderer* owner, void* handle, int width, int height, bool premultiplied)
{
    texture._renderer = owner;
    texture._handle = handle;
    texture._width = width;
    texture._height = height;
    texture._premultiplied = premultiplied;
}

void Renderer::clearTexture(Texture2D& texture)
{
    texture._renderer = nullptr;
    texture._handle = nullptr;
    texture._width = 0;
    texture._height = 0;
    texture._premultiplied = false;
}

} // namespace engine
