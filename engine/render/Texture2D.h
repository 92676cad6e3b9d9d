// A texture: its pixel size and the backend's handle. The renderer that made it frees it.
#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

#include <string>

namespace engine {

class Renderer;

class Texture2D : public Ref {
public:
    ~Texture2D() override;

    // Decodes encoded image bytes (PNG, JPEG) through the renderer backend. False when the bytes are not an image.
    bool initWithData(Renderer& renderer, const unsigned char* bytes, std::size_t size, const std::string& key);
    // A texture of raw RGBA8 pixels, rows top first (used for glyphs and generated images).
    bool initWithRGBA(Renderer& renderer, const unsigned char* pixels, int width, int height, const std::string& key);

    int getPixelsWide() const { return _width; }
    int getPixelsHigh() const { return _height; }
    Size getContentSize() const { return Size(float(_width), float(_height)); }
    const std::string& getKey() const { return _key; }
    void* getBackendHandle() const { return _handle; }
    // Images stored with premultiplied alpha blend with {ONE, ONE_MINUS_SRC_ALPHA}.
    bool hasPremultipliedAlpha() const { return _premultiplied; }

private:
    friend class Renderer;
    Renderer* _renderer = nullptr;
    void* _handle = nullptr;
    int _width = 0;
    int _height = 0;
    bool _premultiplied = false;
    std::string _key;
};

} // namespace engine
