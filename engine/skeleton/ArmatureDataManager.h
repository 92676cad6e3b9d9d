// The armature data cache: skeletal export files loaded once, their armatures kept by name for creating
// armature nodes. A missing or malformed file is refused whole with a log line naming it.
#pragma once

#include "engine/skeleton/ArmatureData.h"

#include <map>
#include <memory>
#include <set>
#include <string>

namespace engine {

class ArmatureDataManager {
public:
    static ArmatureDataManager* getInstance();
    static void destroyInstance();

    // Reads the file through FileUtils and loads the sprite sheets it names. Loading a file again does
    // nothing. An armature name that another file already brought replaces the older data.
    bool addArmatureFileInfo(const std::string& path);
    // Forgets the armatures the file brought.
    void removeArmatureFileInfo(const std::string& path);
    bool isFileLoaded(const std::string& path) const { return _files.count(path) != 0; }
    // Null when no loaded file has the armature.
    std::shared_ptr<const ArmatureData> getArmatureData(const std::string& name) const;

private:
    ArmatureDataManager() = default;
    struct Loaded {
        std::string file;
        std::shared_ptr<const ArmatureData> data;
    };
    std::map<std::string, Loaded> _armatures;
    // The armature names each loaded file brought.
    std::map<std::string, std::set<std::string>> _files;
};

} // namespace engine
