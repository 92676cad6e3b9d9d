// The named sprite frames of the loaded sheets (XML property lists of sprite sheets, formats 2 and 3). Adding a sheet
// that is already loaded does nothing; a missing or malformed sheet is refused with a log line naming it.
#pragma once

#include "engine/base/Types.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class SpriteFrame;

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    static void destroyInstance();

    // The texture is the sheet's metadata textureFileName (or realTextureFileName), else the sheet's name with
    // .png, relative to the sheet's folder.
    void addSpriteFramesWithFile(const std::string& plist);
    void addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    bool isSheetLoaded(const std::string& plist) const;
    // Retains the frame; a frame of the same name is replaced.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null when the name is unknown.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrames();
    std::size_t getSpriteFrameCount() const { return _frames.size(); }

private:
    SpriteFrameCache() = default;
    ~SpriteFrameCache();
    void loadSheet(const std::string& plist, const std::string* textureFile);
    void putFrame(SpriteFrame* frame, const std::string& name, const std::string& sheet);
    void eraseFrame(const std::string& name);

    std::unordered_map<std::string, SpriteFrame*> _frames;
    // Which sheet (by full path; empty for frames added one by one) each frame came from, and each sheet's names.
    std::unordered_map<std::string, std::string> _sheetOfFrame;
    std::unordered_map<std::string, std::vector<std::string>> _framesOfSheet;
};

} // namespace engine
