/*
 * Loads property-list sprite sheets and hands out their frames by name. loadSheet parses the whole
 * sheet into records, then loads the texture, and only then files frames, so a sheet that fails
 * leaves the cache as it was. Three maps are kept in step: frames by name, the sheet that
 * currently owns each name, and the names each loaded sheet brought in. The cache holds one
 * reference to each filed frame, taken in putFrame and given back when the frame is replaced or
 * removed. Sheets are keyed by their resolved full path.
 */
#include "engine/scene/SpriteFrameCache.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/TextureCache.h"

#include <tinyxml2.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

// Created on first use and deleted by destroyInstance; a later getInstance starts again with an
// empty cache.
SpriteFrameCache* s_cache = nullptr;

using tinyxml2::XMLElement;

// The value element that follows <key>name</key> in a property-list dictionary.
const XMLElement* dictValue(const XMLElement* dict, const char* name)
{
    // Keys and values are siblings in a property list, so a value is found as the element after
    // its key. The first matching key wins, and a key in last place gives null.
    for (const XMLElement* key = dict->FirstChildElement("key"); key; key = key->NextSiblingElement("key")) {
        const char* text = key->GetText();
        if (text && std::strcmp(text, name) == 0) {
            return key->NextSiblingElement();
        }
    }
    return nullptr;
}

// Reads exactly `count` finite numbers out of a text like "{{1,2},{3,4}}".
bool parseNumbers(const XMLElement* value, float* out, int count)
{
    if (!value || std::strcmp(value->Name(), "string") != 0 || !value->GetText()) {
        return false;
    }
    const char* p = value->GetText();
    int found = 0;
    while (*p) {
        // Braces, commas and spaces are all plain separators, so nesting is not checked:
        // "{{1,2},{3,4}}" and "1 2 3 4" read alike.
        if (*p == '{' || *p == '}' || *p == ',' || *p == ' ') {
            ++p;
            continue;
        }
        char* end = nullptr;
        double number = std::strtod(p, &end);
        // An unmoved end means that no number starts here. Testing the count before the write
        // keeps out within its bounds, and strtod also accepts "inf" and "nan", which the last
        // test rejects.
        if (end == p || found == count || !std::isfinite(number)) {
            return false;
        }
        out[found++] = float(number);
        p = end;
    }
    return found == count;
}

bool parseRect(const XMLElement* value, Rect& rect)
{
    float n[4];
    // Negative sizes are refused, negative positions are not. The output is written only on
    // success.
    if (!parseNumbers(value, n, 4) || n[2] < 0.f || n[3] < 0.f) {
        return false;
    }
    rect = Rect(n[0], n[1], n[2], n[3]);
    return true;
}

bool parseVec2(const XMLElement* value, Vec2& point)
{
    float n[2];
    if (!parseNumbers(value, n, 2)) {
        return false;
    }
    point = Vec2(n[0], n[1]);
    return true;
}

bool parseSize(const XMLElement* value, Size& size)
{
    Vec2 point;
    if (!parseVec2(value, point) || point.x < 0.f || point.y < 0.f) {
        return false;
    }
    size = Size(point.x, point.y);
    return true;
}

// An absent flag is false; anything but <true/> or <false/> is an error.
bool parseFlag(const XMLElement* value, bool& flag)
{
    if (!value) {
        flag = false;
        return true;
    }
    if (std::strcmp(value->Name(), "true") == 0 || std::strcmp(value->Name(), "false") == 0) {
        flag = std::strcmp(value->Name(), "true") == 0;
        return true;
    }
    return false;
}

struct FrameRecord {
    std::string name;
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
};

// Both formats carry the same four values under different keys. The rotation flag may be absent;
// the other three are required. A failure can leave the record partly filled, so the caller has to
// discard it.
bool parseFrame(const XMLElement* dict, int format, FrameRecord& frame)
{
    if (format == 2) {
        return parseRect(dictValue(dict, "frame"), frame.rect) && parseVec2(dictValue(dict, "offset"), frame.offset) &&
               parseFlag(dictValue(dict, "rotated"), frame.rotated) &&
               parseSize(dictValue(dict, "sourceSize"), frame.originalSize);
    }
    return parseRect(dictValue(dict, "textureRect"), frame.rect) &&
           parseVec2(dictValue(dict, "spriteOffset"), frame.offset) &&
           parseFlag(dictValue(dict, "textureRotated"), frame.rotated) &&
           parseSize(dictValue(dict, "spriteSourceSize"), frame.originalSize);
}

std::string folderOf(const std::string& path)
{
    std::size_t slash = path.find_last_of('/');
    // Keeps the slash, so a file name can be appended directly: "ui/sheet.plist" gives "ui/", and
    // a bare file name gives an empty string.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string withPngExtension(const std::string& path)
{
    std::size_t dot = path.find_last_of('.');
    std::size_t slash = path.find_last_of('/');
    // A dot before the last slash belongs to a folder: "v1.2/sheet" becomes "v1.2/sheet.png",
    // while "ui/sheet.plist" becomes "ui/sheet.png".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return path + ".png";
    }
    return path.substr(0, dot) + ".png";
}

// Null stands for missing metadata, a missing key, a value that is not a string, and an empty
// element alike.
const char* metadataText(const XMLElement* metadata, const char* name)
{
    const XMLElement* value = metadata ? dictValue(metadata, name) : nullptr;
    return value && std::strcmp(value->Name(), "string") == 0 ? value->GetText() : nullptr;
}

} // namespace

SpriteFrameCache* SpriteFrameCache::getInstance()
{
    if (!s_cache) {
        s_cache = new SpriteFrameCache();
    }
    return s_cache;
}

void SpriteFrameCache::destroyInstance()
{
    delete s_cache;
    s_cache = nullptr;
}

SpriteFrameCache::~SpriteFrameCache()
{
    removeSpriteFrames();
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist)
{
    loadSheet(plist, nullptr);
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile)
{
    loadSheet(plist, &textureFile);
}

bool SpriteFrameCache::isSheetLoaded(const std::string& plist) const
{
    // Resolved as in loadSheet, so two spellings that lead to one full path count as the same
    // sheet.
    return _framesOfSheet.count(FileUtils::getInstance()->fullPathForFilename(plist)) != 0;
}

// A null textureFile means that the texture is chosen from the sheet's metadata or its file name.
void SpriteFrameCache::loadSheet(const std::string& plist, const std::string* textureFile)
{
    FileUtils* files = FileUtils::getInstance();
    const std::string sheet = files->fullPathForFilename(plist);
    // A loaded sheet is not read again, even with another texture file or after some of its frames
    // were removed by name; removeSpriteFramesFromFile has to come first.
    if (_framesOfSheet.count(sheet)) {
        return;
    }
    std::string text = files->getStringFromFile(plist);
    if (text.empty()) {
        log("SpriteFrameCache: cannot read sheet '%s'", plist.c_str());
        return;
    }
    tinyxml2::XMLDocument document;
    if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
        log("SpriteFrameCache: sheet '%s' is not XML: %s", plist.c_str(), document.ErrorStr());
        return;
    }
    const XMLElement* root = document.RootElement();
    const XMLElement* top = root && std::strcmp(root->Name(), "plist") == 0 ? root->FirstChildElement("dict") : nullptr;
    const XMLElement* framesDict = top ? dictValue(top, "frames") : nullptr;
    const XMLElement* metadata = top ? dictValue(top, "metadata") : nullptr;
    if (!framesDict || std::strcmp(framesDict->Name(), "dict") != 0) {
        log("SpriteFrameCache: sheet '%s' has no frames dictionary", plist.c_str());
        return;
    }
    const XMLElement* formatValue = metadata ? dictValue(metadata, "format") : nullptr;
    int format = 0;
    // The format decides which keys parseFrame looks up, so a missing or different number ends the
    // load before any frame is read.
    if (!formatValue || formatValue->QueryIntText(&format) != tinyxml2::XML_SUCCESS || (format != 2 && format != 3)) {
        log("SpriteFrameCache: sheet '%s' is not of format 2 or 3", plist.c_str());
        return;
    }

    // Records are collected first because one malformed frame rejects the whole sheet.
    std::vector<FrameRecord> records;
    for (const XMLElement* key = framesDict->FirstChildElement("key"); key; key = key->NextSiblingElement("key")) {
        const XMLElement* value = key->NextSiblingElement();
        FrameRecord frame;
        frame.name = key->GetText() ? key->GetText() : "";
        if (frame.name.empty() || !value || std::strcmp(value->Name(), "dict") != 0 ||
            !parseFrame(value, format, frame)) {
            log("SpriteFrameCache: sheet '%s' has a malformed frame '%s'", plist.c_str(), frame.name.c_str());
            return;
        }
        records.push_back(std::move(frame));
    }

    std::string texturePath;
    // The order of choice is the caller's file, textureFileName, realTextureFileName, then the
    // sheet's own name with .png. Metadata names are taken relative to the sheet's folder; the
    // caller's path is used as given.
    if (textureFile) {
        texturePath = *textureFile;
    } else if (const char* name = metadataText(metadata, "textureFileName"); name && *name) {
        texturePath = folderOf(plist) + name;
    } else if (const char* real = metadataText(metadata, "realTextureFileName"); real && *real) {
        texturePath = folderOf(plist) + real;
    } else {
        texturePath = withPngExtension(plist);
    }
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(texturePath);
    if (!texture) {
        log("SpriteFrameCache: sheet '%s' needs texture '%s', which cannot be loaded", plist.c_str(),
            texturePath.c_str());
        return;
    }

    // Creates the entry even for a sheet with no frames, so that it counts as loaded too.
    auto& names = _framesOfSheet[sheet];
    for (const FrameRecord& record : records) {
        SpriteFrame* frame =
            SpriteFrame::create(texture, record.rect, record.rotated, record.offset, record.originalSize);
        putFrame(frame, record.name, sheet);
        names.push_back(record.name);
    }
}

void SpriteFrameCache::putFrame(SpriteFrame* frame, const std::string& name, const std::string& sheet)
{
    // Retained before the old entry is released, which matters when the same frame is filed again
    // under its own name.
    frame->retain();
    auto it = _frames.find(name);
    if (it != _frames.end()) {
        it->second->release();
        it->second = frame;
    } else {
        _frames.emplace(name, frame);
    }
    // The latest sheet to file a name becomes its owner, which removeSpriteFramesFromFile relies
    // on.
    _sheetOfFrame[name] = sheet;
}

void SpriteFrameCache::eraseFrame(const std::string& name)
{
    auto it = _frames.find(name);
    if (it == _frames.end()) {
        return;
    }
    it->second->release();
    _frames.erase(it);
    // The name stays in its sheet's list in _framesOfSheet; removing the sheet later copes with
    // names that no longer have an owner.
    _sheetOfFrame.erase(name);
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name)
{
    if (!frame || name.empty()) {
        return;
    }
    // Overwrites the owner recorded for the name, so unloading the sheet that supplied it before
    // leaves this frame in place.
    putFrame(frame, name, std::string());
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const
{
    auto it = _frames.find(name);
    // The cache keeps its own reference and adds none for the caller, who must retain the frame to
    // hold it past its removal.
    return it == _frames.end() ? nullptr : it->second;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name)
{
    eraseFrame(name);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist)
{
    const std::string sheet = FileUtils::getInstance()->fullPathForFilename(plist);
    auto it = _framesOfSheet.find(sheet);
    if (it == _framesOfSheet.end()) {
        return;
    }
    for (const std::string& name : it->second) {
        // A later sheet or a single frame may have taken the name over; that frame stays.
        auto owner = _sheetOfFrame.find(name);
        // If sheets A and B both define "icon" and B was loaded later, removing A keeps B's icon;
        // removing B erases it, and A's earlier one does not come back.
        if (owner != _sheetOfFrame.end() && owner->second == sheet) {
            eraseFrame(name);
        }
    }
    // Erased after the loop, which still reads names from this list. From here on the sheet can be
    // loaded again.
    _framesOfSheet.erase(it);
}

void SpriteFrameCache::removeSpriteFrames()
{
    // Releases one reference per name, so a frame filed under two names gives back both.
    for (auto& entry : _frames) {
        entry.second->release();
    }
    _frames.clear();
    _sheetOfFrame.clear();
    _framesOfSheet.clear();
}

} // namespace engine
