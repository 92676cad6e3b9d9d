/*
 * Skeletal files are turned into shared, read-only armatures that are looked up by name. Adding a
 * file reads its text, parses it, loads its sprite sheets and then records the armatures in two
 * maps: one from armature name to data and source file, one from file to the names it brought.
 * Removal walks the second map to clean the first.
 */
#include "engine/skeleton/ArmatureDataManager.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/skeleton/ArmatureReader.h"

namespace engine {

namespace {

ArmatureDataManager* s_instance = nullptr;

} // namespace

ArmatureDataManager* ArmatureDataManager::getInstance()
{
    if (!s_instance) {
        s_instance = new ArmatureDataManager();
    }
    return s_instance;
}

void ArmatureDataManager::destroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& path)
{
    if (isFileLoaded(path)) {
        return true;
    }
    std::string text = path.empty() ? std::string() : FileUtils::getInstance()->getStringFromFile(path);
    if (text.empty()) {
        log("Armature: skeletal file '%s' is missing or empty", path.c_str());
        return false;
    }
    ArmatureExport loaded;
    std::string error;
    if (!readArmatureExport(text, loaded, error)) {
        log("Armature: skeletal file '%s' is refused: %s", path.c_str(), error.c_str());
        return false;
    }
    // Sheets are loaded only once the whole file has parsed, so a refused file adds no sprite
    // frames.
    for (const auto& [plist, texture] : loaded.spriteSheets) {
        if (texture.empty()) {
            SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist);
        } else {
            SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist, texture);
        }
    }
    // This entry is what isFileLoaded looks for; failed loads return before it, so they can be
    // tried again.
    std::set<std::string>& names = _files[path];
    for (ArmatureData& armature : loaded.armatures) {
        names.insert(armature.name);
        // The name is copied first because the assignment below moves the armature out before the
        // map key is evaluated.
        std::string name = armature.name;
        _armatures[name] = Loaded{path, std::make_shared<const ArmatureData>(std::move(armature))};
    }
    return true;
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& path)
{
    auto found = _files.find(path);
    if (found == _files.end()) {
        return;
    }
    for (const std::string& name : found->second) {
        auto armature = _armatures.find(name);
        // A later file may have brought its own armature of that name.
        if (armature != _armatures.end() && armature->second.file == path) {
            _armatures.erase(armature);
        }
    }
    _files.erase(found);
}

// The caller shares ownership, so data it already holds outlives removeArmatureFileInfo and a
// replacement by a later file.
std::shared_ptr<const ArmatureData> ArmatureDataManager::getArmatureData(const std::string& name) const
{
    auto found = _armatures.find(name);
    return found == _armatures.end() ? nullptr : found->second.data;
}

} // namespace engine
