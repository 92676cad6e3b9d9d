/*
 * Walks a parsed animation document from animations to frames to elements and returns text for the
 * first problem it meets, or an empty string when there is none. Each level is checked against a
 * table of fields before its children are visited, so the walk and the later loader can read the
 * listed members without testing their types again. Lists end at their first null at every level,
 * and the capacity limits count just the items before it.
 */
#include "Animation/AnimationFileCheck.h"

#include "Animation/QVAnimation.h"

#include <cstdint>

namespace {

using rapidjson::Value;

// ColourWord is apart from Int because a colour may be written as a signed or as an unsigned
// 32-bit number.
enum class Kind { String, Number, Int, ColourWord, Array };

const char* KindName(Kind kind)
{
    switch (kind) {
    case Kind::String: return "a string";
    case Kind::Number: return "a number";
    case Kind::Int: return "an integer";
    case Kind::ColourWord: return "a 32-bit integer";
    case Kind::Array: return "an array";
    }
    return "";
}

bool IsKind(const Value& v, Kind kind)
{
    switch (kind) {
    case Kind::String: return v.IsString();
    case Kind::Number: return v.IsNumber();
    case Kind::Int: return v.IsInt();
    // 4294967295 does not fit an int but passes through the second test, while -1 passes through
    // the first; 4294967296 is refused.
    case Kind::ColourWord: return v.IsInt() || (v.IsInt64() && v.GetInt64() >= 0 && v.GetInt64() <= UINT32_MAX);
    case Kind::Array: return v.IsArray();
    }
    return false;
}

// One row of a shape table. A member that no row names is ignored, so a new member the loader
// reads needs a row here as well.
struct Field {
    const char* key;
    Kind kind;
    bool required;
};

const Field kAnimationFields[] = {
    {"name", Kind::String, true}, {"frames", Kind::Array, true},   {"originX", Kind::Number, false},
    {"originY", Kind::Number, false}, {"w", Kind::Number, false}, {"h", Kind::Number, false},
    {"script", Kind::String, false},
};
const Field kFrameFields[] = {
    {"elements", Kind::Array, true}, {"delay", Kind::Int, false}, {"script", Kind::String, false},
};
// The three required strings are read by ReadElement without a null test, so they must stay
// required.
const Field kElementFields[] = {
    {"res_dir", Kind::String, true},   {"res_name", Kind::String, true},  {"name", Kind::String, true},
    {"res_type", Kind::Int, false},    {"curFrame", Kind::Int, false},    {"x", Kind::Number, false},
    {"y", Kind::Number, false},        {"w", Kind::Number, false},        {"h", Kind::Number, false},
    {"originX", Kind::Number, false},  {"originY", Kind::Number, false},  {"scaleX", Kind::Number, false},
    {"scaleY", Kind::Number, false},   {"rotation", Kind::Number, false}, {"transMode", Kind::Int, false},
    {"argb", Kind::ColourWord, false}, {"script", Kind::String, false},
};

template <std::size_t N>
std::string CheckFields(const Value& item, const Field (&fields)[N], const std::string& where)
{
    // FindMember may be called on an object only, so this test comes first.
    if (!item.IsObject())
        return where + " is not an object";
    for (const Field& field : fields) {
        auto it = item.FindMember(field.key);
        // A JSON null counts as absent: it fails a required field and passes an optional one
        // whatever its kind.
        bool absent = it == item.MemberEnd() || it->value.IsNull();
        if (absent) {
            if (field.required)
                return where + " has no \"" + field.key + "\"";
            continue;
        }
        if (!IsKind(it->value, field.kind))
            return where + ": \"" + field.key + "\" is not " + KindName(field.kind);
    }
    return {};
}

// Items of an array up to its first null, which ends the list.
std::size_t ItemsInUse(const Value& array)
{
    // For [a, null, b] this gives 1; b is neither checked nor loaded.
    std::size_t n = 0;
    while (n < array.Size() && !array[rapidjson::SizeType(n)].IsNull())
        ++n;
    return n;
}

} // namespace

std::string CheckAnimationDocument(const Value& document)
{
    if (!document.IsArray())
        return "the top level is not an array";
    std::size_t animations = ItemsInUse(document);
    for (std::size_t a = 0; a < animations; ++a) {
        const Value& animation = document[rapidjson::SizeType(a)];
        std::string where = "animation " + std::to_string(a);
        std::string problem = CheckFields(animation, kAnimationFields, where);
        if (!problem.empty())
            return problem;
        where += " (\"" + std::string(animation["name"].GetString()) + "\")";
        // CheckFields has already established that "frames" exists and is an array.
        const Value& frames = animation["frames"];
        std::size_t frameCount = ItemsInUse(frames);
        // Exactly kMaxAnimationFrames frames still pass.
        if (frameCount > std::size_t(kMaxAnimationFrames))
            return where + " has " + std::to_string(frameCount) + " frames, more than " +
                   std::to_string(kMaxAnimationFrames);
        for (std::size_t f = 0; f < frameCount; ++f) {
            const Value& frame = frames[rapidjson::SizeType(f)];
            // Frames are reported from 1, as QVAnimation::GetFrame numbers them; animations and
            // elements are reported from 0.
            std::string frameWhere = where + ", frame " + std::to_string(f + 1);
            problem = CheckFields(frame, kFrameFields, frameWhere);
            if (!problem.empty())
                return problem;
            const Value& elements = frame["elements"];
            std::size_t elementCount = ItemsInUse(elements);
            if (elementCount > std::size_t(kMaxFrameElements))
                return frameWhere + " has " + std::to_string(elementCount) + " elements, more than " +
                       std::to_string(kMaxFrameElements);
            for (std::size_t e = 0; e < elementCount; ++e) {
                problem = CheckFields(elements[rapidjson::SizeType(e)], kElementFields,
                                      frameWhere + ", element " + std::to_string(e));
                if (!problem.empty())
                    return problem;
            }
        }
    }
    return {};
}
