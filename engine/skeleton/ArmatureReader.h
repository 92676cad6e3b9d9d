// Reads the project's skeletal export files (JSON). The schema (keys optional unless marked):
//
//   {
//     "version": 1,
//     "frameRate": 60,                          frames per second of every movement in the file (above 0)
//     "spriteSheets": [ {"plist": "a.plist", "texture": "a.png"} ],   sheets the displays name frames of
//     "armatures": [ <armature>... ]            required, at least one; names unique in the file
//   }
//   <armature>: "name" (required), "bones" [<bone>...], "movements" [<movement>...]
//   <bone>:     "name" (required, unique in the armature), "parent" (a bone listed before it; none: the
//               armature), "z" integer, the setup pose "position" [x, y], "rotation" degrees, "scale" [x, y],
//               "opacity" 0..255, "display" {"frame": "name.png"} or {"file": "path.png"}, "displayAnchor" [x, y]
//   <movement>: "name" (required, unique in the armature), "duration" frames (required, 0 or more),
//               "loop" boolean (default true), "tracks" [ {"bone": name (required), "keys": [<key>...]} ]
//   <key>:      "frame" (required, ascending within the track, 0 to the duration), and any of "position",
//               "rotation", "scale", "opacity"; a value left out is the bone's setup value
//
// A key of the wrong type, a reference to an unknown bone or parent, a duplicate name, or keys out of order make
// the whole file malformed.
#pragma once

#include "engine/skeleton/ArmatureData.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {

struct ArmatureExport {
    std::vector<ArmatureData> armatures;
    // Property list and texture (empty: the sheet's own) of each sheet the file asks for.
    std::vector<std::pair<std::string, std::string>> spriteSheets;
};

// False with the first fault in error when the text is not JSON or does not follow the schema.
bool readArmatureExport(const std::string& json, ArmatureExport& out, std::string& error);

} // namespace engine
