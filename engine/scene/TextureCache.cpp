/*
 * Keeps textures in a map that owns one reference to each entry. addImage resolves the name to a
 * full path, looks that up, and only on a miss reads and decodes the file. Textures made elsewhere
 * enter through addTexture under any non-empty key, and each removal gives the map's reference
 * back.
 */
#include "engine/scene/TextureCache.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture2D.h"

namespace engine {

TextureCache::~TextureCache()
{
    removeAllTextures();
}

Texture2D* TextureCache::addImage(const std::string& path)
{
    if (path.empty()) {
        log("TextureCache: empty image name");
        return nullptr;
    }
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    if (Texture2D* cached = getTextureForKey(fullPath)) {
        return cached;
    }
    Data data = FileUtils::getInstance()->getDataFromFile(fullPath);
    if (data.isNull()) {
        log("TextureCache: cannot read image '%s'", path.c_str());
        return nullptr;
    }
    auto* texture = new Texture2D();
    if (!texture->initWithData(*Director::getInstance()->getRenderer(), data.getBytes(), data.getSize(), fullPath)) {
        texture->release();
        return nullptr;
    }
    // The reference from creation becomes the cache's own, so there is no retain here, unlike in
    // addTexture, where the caller keeps its reference.
    _textures.emplace(fullPath, texture);
    return texture;
}

void TextureCache::addTexture(Texture2D* texture, const std::string& key)
{
    if (!texture || key.empty()) {
        return;
    }
    auto it = _textures.find(key);
    if (it != _textures.end()) {
        // Adding the same texture again under its key must not count a second reference, since
        // removal releases just one.
        if (it->second == texture) {
            return;
        }
        it->second->release();
        texture->retain();
        it->second = texture;
        return;
    }
    texture->retain();
    _textures.emplace(key, texture);
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const
{
    auto it = _textures.find(key);
    if (it == _textures.end()) {
        // The exact key comes first so that made-up keys are found as they are; a relative file
        // name then matches through its full path.
        it = _textures.find(FileUtils::getInstance()->fullPathForFilename(key));
    }
    return it == _textures.end() ? nullptr : it->second;
}

void TextureCache::removeUnusedTextures()
{
    for (auto it = _textures.begin(); it != _textures.end();) {
        // A count of 1 is the cache's own reference, so nobody else holds the texture.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeTexture(Texture2D* texture)
{
    for (auto it = _textures.begin(); it != _textures.end(); ++it) {
        if (it->second == texture) {
            it->second->release();
            _textures.erase(it);
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& key)
{
    if (Texture2D* texture = getTextureForKey(key)) {
        removeTexture(texture);
    }
}

void TextureCache::removeAllTextures()
{
    // The map is emptied before the first release, so code run by a texture's destruction finds no
    // half-released entries.
    auto textures = std::move(_textures);
    _textures.clear();
    for (auto& entry : textures) {
        entry.second->release();
    }
}

} // namespace engine
