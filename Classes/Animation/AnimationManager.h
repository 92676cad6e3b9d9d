// The frame-animation registry: loads each animation file once and hands out animations by "path@name".
#pragma once

#include <rapidjson/document.h>

#include <map>
#include <string>
#include <vector>

namespace engine {
class Node;
}

class QVAnimation;
class QVAnimationLogic;

// The animation file of the enemy planes, loaded at start-up.
inline constexpr const char* dijiFileName = "dijiall";

class CAnimationManager {
public:
    CAnimationManager() = default;
    ~CAnimationManager();
    CAnimationManager(const CAnimationManager&) = delete;
    CAnimationManager& operator=(const CAnimationManager&) = delete;

    // Loads "animation/<path>.json" unless it is loaded; a file that cannot be read or parsed is tried again next
    // time.
    void LoadAnimation(const std::string& path);
    bool isAnimationFileLoaded(const std::string& path) const;
    bool readJson(const std::string& path, rapidjson::Document& document);
    // Registers the animations of a parsed file. A file that does not have the expected shape, or that holds more
    // frames or elements than the format allows, is refused whole with a log line.
    void parseAnimationFile(const std::string& path, const rapidjson::Document& document);

    static std::string GetKeyName(const std::string& path, const std::string& name);
    // Null, with a log line, when the key is not registered.
    QVAnimation* GetAnimation(const std::string& key) const;
    // A new player (owned by the caller) for path@name on parent; it holds no animation when that is missing.
    QVAnimationLogic* CreateAnimationNode(engine::Node* parent, const std::string& path, const std::string& name,
                                          const std::string& nameFix, bool flip);

private:
    std::map<std::string, QVAnimation*> m_animations;
    std::vector<std::string> m_loadedFiles;
};

CAnimationManager* AnimationManager();
