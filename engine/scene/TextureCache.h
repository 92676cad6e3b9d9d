// The loaded textures by full path. Images are read through FileUtils and decoded by the Director's renderer.
#pragma once

#include <string>
#include <unordered_map>

namespace engine {

class Renderer;
class Texture2D;

class TextureCache {
public:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The cached texture of the file's full path, or a new one; null, with a log line, when the file is missing or
    // is not an image.
    Texture2D* addImage(const std::string& path);
    // A texture made elsewhere (raw pixels, glyphs) under a key of its own; the cache retains it.
    void addTexture(Texture2D* texture, const std::string& key);
    Texture2D* getTextureForKey(const std::string& key) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    // Drops the textures that only the cache still holds.
    void removeUnusedTextures();
    std::size_t getTextureCount() const { return _textures.size(); }

private:
    std::unordered_map<std::string, Texture2D*> _textures;
};

} // namespace engine
