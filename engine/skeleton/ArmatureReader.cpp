/*
 * JSON text becomes an ArmatureExport in two stages: rapidjson builds the document, then
 * ExportParser walks it from the top level through sheets and armatures down to bones, movements,
 * tracks and keys. The walk depends on order, since parents and tracks are checked against the
 * bones read so far. Readers return false on a fault, and the message is kept in the parser
 * together with the armature being read. The caller gets either a complete export or an empty one
 * with an error.
 */
#include "engine/skeleton/ArmatureReader.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <optional>
#include <set>

namespace engine {

namespace {

using Json = rapidjson::Value;

// Walks one document; the first fault found is kept and ends the read.
class ExportParser {
public:
    // The frame rate is read before the armatures because each of them receives a copy of it.
    bool parse(const Json& document, ArmatureExport& out)
    {
        if (!document.IsObject()) {
            return fail("the top level is not an object");
        }
        float frameRate = 60.f;
        if (!readNumber(document, "frameRate", frameRate)) {
            return false;
        }
        // The negated comparison refuses 0 and negative rates, and it is also true for NaN.
        if (!(frameRate > 0.f)) {
            return fail("\"frameRate\" is not above 0");
        }
        if (!readSheets(document, out)) {
            return false;
        }
        const Json* armatures = array(document, "armatures");
        if (!armatures) {
            // array() gives null both for an absent key and for a wrong type. Only the second has
            // set _error, so an empty _error here means the key is absent.
            return _error.empty() ? fail("no \"armatures\" array") : false;
        }
        if (armatures->Empty()) {
            return fail("\"armatures\" is empty");
        }
        std::set<std::string> names;
        for (const Json& item : armatures->GetArray()) {
            ArmatureData armature;
            armature.frameRate = frameRate;
            if (!readArmature(item, armature)) {
                return false;
            }
            // insert reports false in second when the name is already in the set. The check runs
            // before the move below, while armature.name still holds its text.
            if (!names.insert(armature.name).second) {
                return fail("armature '" + armature.name + "' appears twice");
            }
            out.armatures.push_back(std::move(armature));
        }
        return true;
    }

    const std::string& error() const { return _error; }

private:
    // Returns false so that a reader can record a fault and leave in one statement. A later call
    // never overwrites the first message, so an outer reader may call fail again after an inner
    // one failed and the more exact inner message survives.
    bool fail(const std::string& what)
    {
        if (_error.empty()) {
            _error = _where.empty() ? what : _where + ": " + what;
        }
        return false;
    }

    // The value must already be known to be an object, as rapidjson's FindMember requires one;
    // callers test IsObject first. The returned pointer leads into the document and lives as long
    // as it does.
    const Json* member(const Json& object, const char* key)
    {
        auto found = object.FindMember(key);
        return found == object.MemberEnd() ? nullptr : &found->value;
    }

    // A null result does not say whether there was a fault, so callers look at _error afterwards.
    const Json* array(const Json& object, const char* key)
    {
        const Json* value = member(object, key);
        if (value && !value->IsArray()) {
            fail(std::string("\"") + key + "\" is not an array");
            return nullptr;
        }
        return value;
    }

    // Each reader leaves the target alone when the key is absent and gives false only on a fault.
    bool readString(const Json& object, const char* key, std::string& target)
    {
        const Json* value = member(object, key);
        if (!value) {
            return true;
        }
        if (!value->IsString()) {
            return fail(std::string("\"") + key + "\" is not a string");
        }
        // Assigning with the length keeps text that contains an escaped null character whole.
        target.assign(value->GetString(), value->GetStringLength());
        return true;
    }

    bool readNumber(const Json& object, const char* key, float& target)
    {
        const Json* value = member(object, key);
        if (!value) {
            return true;
        }
        if (!value->IsNumber()) {
            return fail(std::string("\"") + key + "\" is not a number");
        }
        // IsNumber accepts integers as well as fractions, and GetDouble converts both, so 60 and
        // 60.0 read the same.
        target = float(value->GetDouble());
        return true;
    }

    bool readPair(const Json& object, const char* key, float& x, float& y)
    {
        const Json* value = member(object, key);
        if (!value) {
            return true;
        }
        // Size and both element types are tested before anything is written, so a faulty pair
        // leaves x and y as they were. The size test has to come before the indexing, which needs
        // existing elements.
        if (!value->IsArray() || value->Size() != 2 || !(*value)[0].IsNumber() || !(*value)[1].IsNumber()) {
            return fail(std::string("\"") + key + "\" is not an array of two numbers");
        }
        x = float((*value)[0].GetDouble());
        y = float((*value)[1].GetDouble());
        return true;
    }

    // An absent name and an empty one are refused alike, because readString leaves the empty
    // target untouched when the key is missing. This keeps an empty parent free to mean the
    // armature itself.
    bool requireName(const Json& object, const char* what, std::string& name)
    {
        if (!object.IsObject()) {
            return fail(std::string("a ") + what + " is not an object");
        }
        if (!readString(object, "name", name)) {
            return false;
        }
        return name.empty() ? fail(std::string("a ") + what + " has no \"name\"") : true;
    }

    // Values missing from the object stay as the caller set them: a bone passes the default pose,
    // a key passes its bone's setup pose. The same code thus serves both with different fallbacks.
    bool readPose(const Json& object, BonePose& pose)
    {
        if (!readPair(object, "position", pose.position.x, pose.position.y) ||
            !readNumber(object, "rotation", pose.rotation) || !readPair(object, "scale", pose.scaleX, pose.scaleY) ||
            !readNumber(object, "opacity", pose.opacity)) {
            return false;
        }
        if (pose.opacity < 0.f || pose.opacity > 255.f) {
            return fail("\"opacity\" is not within 0 to 255");
        }
        return true;
    }

    bool readSheets(const Json& document, ArmatureExport& out)
    {
        const Json* sheets = array(document, "spriteSheets");
        if (!sheets) {
            // With no sheets to read, this is true when the key is absent and false when it is not
            // an array.
            return _error.empty();
        }
        for (const Json& sheet : sheets->GetArray()) {
            std::string plist;
            std::string texture;
            if (!sheet.IsObject()) {
                return fail("a sprite sheet is not an object");
            }
            if (!readString(sheet, "plist", plist) || !readString(sheet, "texture", texture)) {
                return false;
            }
            if (plist.empty()) {
                return fail("a sprite sheet has no \"plist\"");
            }
            out.spriteSheets.emplace_back(plist, texture);
        }
        return true;
    }

    bool readArmature(const Json& item, ArmatureData& armature)
    {
        // The prefix of the previous armature is cleared first; otherwise a fault in this one's
        // name would be reported under the other's name.
        _where.clear();
        if (!requireName(item, "armature", armature.name)) {
            return false;
        }
        _where = "armature '" + armature.name + "'";
        // Bones are read before movements because readTrack looks its bone up among them.
        const Json* bones = array(item, "bones");
        if (bones) {
            for (const Json& bone : bones->GetArray()) {
                if (!readBone(bone, armature)) {
                    return false;
                }
            }
        }
        const Json* movements = array(item, "movements");
        if (movements) {
            for (const Json& movement : movements->GetArray()) {
                if (!readMovement(movement, armature)) {
                    return false;
                }
            }
        }
        // A "bones" or "movements" value of the wrong type only skips its loop, so the fault
        // array() recorded is turned into a failure here.
        return _error.empty();
    }

    bool readBone(const Json& item, ArmatureData& armature)
    {
        BoneData bone;
        if (!requireName(item, "bone", bone.name)) {
            return false;
        }
        if (armature.findBone(bone.name)) {
            return fail("bone '" + bone.name + "' appears twice");
        }
        float z = 0.f;
        if (!readString(item, "parent", bone.parent) || !readNumber(item, "z", z) || !readPose(item, bone.setup) ||
            !readPair(item, "displayAnchor", bone.displayAnchor.x, bone.displayAnchor.y)) {
            return false;
        }
        // The conversion drops the fraction toward zero: 2.9 becomes 2 and -2.9 becomes -2.
        bone.z = int(z);
        // The bone itself is not in the list yet, so this refuses a bone naming itself as parent
        // as well as one naming a later bone. Cycles are therefore impossible, and one pass over
        // the bones meets each parent before its children.
        if (!bone.parent.empty() && !armature.findBone(bone.parent)) {
            return fail("bone '" + bone.name + "' hangs from '" + bone.parent + "', which is not listed before it");
        }
        if (const Json* display = member(item, "display")) {
            if (!display->IsObject() || !readString(*display, "frame", bone.displayFrame) ||
                !readString(*display, "file", bone.displayFile)) {
                // When readString failed on "frame" or "file", its own message is already stored
                // and this one is dropped. It is reported only when "display" is not an object.
                return fail("bone '" + bone.name + "': \"display\" is not {\"frame\": ...} or {\"file\": ...}");
            }
        }
        armature.bones.push_back(std::move(bone));
        return true;
    }

    bool readMovement(const Json& item, ArmatureData& armature)
    {
        MovementData movement;
        if (!requireName(item, "movement", movement.name)) {
            return false;
        }
        if (armature.findMovement(movement.name)) {
            return fail("movement '" + movement.name + "' appears twice");
        }
        const std::string where = "movement '" + movement.name + "'";
        // Presence is tested separately because readNumber counts an absent key as success.
        if (!member(item, "duration")) {
            return fail(where + " has no \"duration\"");
        }
        movement.duration = -1.f;
        if (!readNumber(item, "duration", movement.duration)) {
            return false;
        }
        if (movement.duration < 0.f) {
            return fail(where + ": \"duration\" is below 0");
        }
        // Without the key, the default of true from MovementData stands.
        if (const Json* loop = member(item, "loop")) {
            if (!loop->IsBool()) {
                return fail(where + ": \"loop\" is not true or false");
            }
            movement.loop = loop->GetBool();
        }
        const Json* tracks = array(item, "tracks");
        if (tracks) {
            for (const Json& track : tracks->GetArray()) {
                if (!readTrack(track, armature, movement)) {
                    return false;
                }
            }
        }
        // Catches a "tracks" value that is not an array, which skipped the loop above. The
        // movement is appended only after this, so findMovement sees finished movements only.
        if (!_error.empty()) {
            return false;
        }
        armature.movements.push_back(std::move(movement));
        return true;
    }

    bool readTrack(const Json& item, const ArmatureData& armature, MovementData& movement)
    {
        const std::string where = "movement '" + movement.name + "'";
        std::string boneName;
        if (!item.IsObject() || !readString(item, "bone", boneName)) {
            return fail(where + ": a track is not an object with a \"bone\"");
        }
        // A track without "bone" reaches this with an empty name and is refused here, as no bone
        // has an empty name. The pointer stays valid through the key loop because the armature is
        // const here and its bones do not change.
        const BoneData* bone = armature.findBone(boneName);
        if (!bone) {
            return fail(where + ": no bone '" + boneName + "'");
        }
        // Has to precede the indexing below, which creates the entry and would make each track
        // look like a second one.
        if (movement.tracks.count(boneName)) {
            return fail(where + ": bone '" + boneName + "' has two tracks");
        }
        std::vector<BoneKey>& keys = movement.tracks[boneName];
        const Json* items = array(item, "keys");
        // A track without "keys" is accepted and keeps its empty list, for which samplePose gives
        // the setup pose.
        if (!items) {
            return _error.empty();
        }
        for (const Json& keyItem : items->GetArray()) {
            BoneKey key;
            // The key starts as a copy of the setup pose and readPose overwrites just the values
            // given. For a setup rotation of 30, a key with only "opacity" keeps rotation 30.
            key.pose = bone->setup;
            key.frame = -1.f;
            if (!keyItem.IsObject() || !member(keyItem, "frame")) {
                return fail(where + ", bone '" + boneName + "': a key has no \"frame\"");
            }
            if (!readNumber(keyItem, "frame", key.frame) || !readPose(keyItem, key.pose)) {
                return false;
            }
            // Equal frames are refused too, so neighbouring keys have a span above 0 when sampled.
            // With a duration of 30, frames 0, 10, 30 pass, while 0, 10, 10 fail at the third key
            // and 0, 40 at the second.
            if (key.frame < 0.f || key.frame > movement.duration || (!keys.empty() && key.frame <= keys.back().frame)) {
                return fail(where + ", bone '" + boneName + "': key frames are not ascending within 0 to the duration");
            }
            keys.push_back(key);
        }
        return true;
    }

    std::string _where;
    std::string _error;
};

} // namespace

// Earlier contents of out are discarded at once. On failure it is cleared again, because the
// parser may already have appended sheets and armatures before it met the fault. The error string
// is written only on failure.
bool readArmatureExport(const std::string& json, ArmatureExport& out, std::string& error)
{
    out = ArmatureExport();
    rapidjson::Document document;
    document.Parse(json.c_str(), json.size());
    if (document.HasParseError()) {
        error = std::string("not valid JSON: ") + rapidjson::GetParseError_En(document.GetParseError()) +
                " at offset " + std::to_string(document.GetErrorOffset());
        return false;
    }
    ExportParser parser;
    if (!parser.parse(document, out)) {
        error = parser.error();
        out = ArmatureExport();
        return false;
    }
    return true;
}

} // namespace engine
