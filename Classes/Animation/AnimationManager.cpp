/*
 * Turns animation files into registered QVAnimation objects and hands them out by key. A load
 * reads the JSON, has the whole document checked, and only then builds animations, frames and
 * elements, so the helpers that read members rely on that check for presence and type. The manager
 * owns the animations through its map; players and nested elements get plain pointers to them.
 * Nested animations are looked up when drawn, not when loaded, so their order within a file does
 * not matter.
 */
#include "Animation/AnimationManager.h"

#include "Action/JsonResource.h"
#include "Animation/AnimationFileCheck.h"
#include "Animation/QVAnimation.h"
#include "Animation/QVAnimationLogic.h"
#include "Common/QVFileUtils.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cstdint>

namespace {

using rapidjson::Value;

// Treats a JSON null like a missing member, as the document check does. The result points into the
// document and lives no longer than it.
const Value* Member(const Value& object, const char* key)
{
    auto it = object.FindMember(key);
    if (it == object.MemberEnd() || it->value.IsNull())
        return nullptr;
    return &it->value;
}

float FloatOf(const Value& object, const char* key)
{
    const Value* v = Member(object, key);
    return v ? float(v->GetDouble()) : 0.f;
}

// A colour written as 4294967295 does not fit an int, so it goes through uint32_t and comes back
// as -1, the value for which RenderSprite leaves the opacity alone.
int IntOf(const Value& object, const char* key)
{
    const Value* v = Member(object, key);
    if (!v)
        return 0;
    // Colour words above 0x7fffffff are written unsigned; they keep their 32 bits.
    return v->IsInt() ? v->GetInt() : int(uint32_t(v->GetInt64()));
}

// An absent, null or empty script is not kept.
void ReadScript(const Value& object, std::string& out)
{
    if (const Value* v = Member(object, "script"))
        out.assign(v->GetString(), v->GetStringLength());
}

// The caller owns the result. The order of the setters matters: the resource type must be set
// before the directory is chosen, and the size and flip mode before the pivot is mirrored.
QVElement* ReadElement(const Value& item, const std::string& path)
{
    auto* element = new QVElement();
    element->SetResType(IntOf(item, "res_type"));
    // A nested animation always comes from the file that holds it.
    element->SetResDir(element->GetResType() == kElementNestedSameFile ? path : Member(item, "res_dir")->GetString());
    element->SetResName(Member(item, "res_name")->GetString());
    element->SetName(Member(item, "name")->GetString());
    element->SetCurFrame(IntOf(item, "curFrame"));
    element->SetX(FloatOf(item, "x"));
    element->SetY(FloatOf(item, "y"));
    element->SetW(FloatOf(item, "w"));
    element->SetH(FloatOf(item, "h"));
    element->SetScaleX(FloatOf(item, "scaleX"));
    element->SetScaleY(FloatOf(item, "scaleY"));
    element->SetRotation(FloatOf(item, "rotation"));
    element->SetTransMode(IntOf(item, "transMode"));
    element->SetArgb(IntOf(item, "argb"));
    // The editor gives the pivot of the unflipped image; a flipped image pivots on the mirrored point.
    float originX = FloatOf(item, "originX");
    float originY = FloatOf(item, "originY");
    // Bit 1 mirrors across the width and bit 2 across the height. With w 40, originX 10 and
    // transMode 1 the stored pivot is 30.
    if (element->GetTransMode() & 1)
        originX = element->GetW() - originX;
    if (element->GetTransMode() & 2)
        originY = element->GetH() - originY;
    element->SetOriginX(originX);
    element->SetOriginY(originY);
    std::string script;
    ReadScript(item, script);
    element->SetScript(script);
    return element;
}

// The caller owns the frame, and the frame owns the elements added to it. Elements keep their file
// order, and the first null ends the list.
QVFrame* ReadFrame(const Value& item, const std::string& path)
{
    auto* frame = new QVFrame();
    frame->SetDelay(IntOf(item, "delay"));
    std::string script;
    ReadScript(item, script);
    frame->SetScript(script);
    for (const Value& element : Member(item, "elements")->GetArray()) {
        if (element.IsNull())
            break;
        frame->AddElement(ReadElement(element, path));
    }
    return frame;
}

} // namespace

CAnimationManager* AnimationManager()
{
    // Built on the first call and destroyed at program exit, which also deletes the registered
    // animations.
    static CAnimationManager manager;
    return &manager;
}

CAnimationManager::~CAnimationManager()
{
    // Deleting an animation takes its frames and elements with it. The nested pointers held by
    // elements are not followed, so the order of deletion is free.
    for (auto& [key, animation] : m_animations)
        delete animation;
    m_animations.clear();
}

void CAnimationManager::LoadAnimation(const std::string& path)
{
    if (isAnimationFileLoaded(path))
        return;
    rapidjson::Document document;
    // Returning before the path is recorded is what makes a later call try the file again.
    if (!readJson(path, document))
        return;
    parseAnimationFile(path, document);
    // This is also reached when parseAnimationFile refused the content, so such a file is logged
    // once and not read again.
    m_loadedFiles.push_back(path);
}

bool CAnimationManager::isAnimationFileLoaded(const std::string& path) const
{
    return std::find(m_loadedFiles.begin(), m_loadedFiles.end(), path) != m_loadedFiles.end();
}

bool CAnimationManager::readJson(const std::string& path, rapidjson::Document& document)
{
    std::string file = path + ".json";
    QVFileUtils::GetAnimationFullPath(file);
    return ReadJsonResource(file, document);
}

void CAnimationManager::parseAnimationFile(const std::string& path, const rapidjson::Document& document)
{
    // The check covers the whole document before the first insertion, so a refused file leaves no
    // animations behind.
    std::string problem = CheckAnimationDocument(document);
    if (!problem.empty()) {
        engine::log("animation/%s.json refused: %s", path.c_str(), problem.c_str());
        return;
    }
    for (const Value& item : document.GetArray()) {
        if (item.IsNull())
            break;
        std::string key = GetKeyName(path, Member(item, "name")->GetString());
        // Reading stops at a key that is already taken, before anything is allocated. The
        // registered animation stays in place, and pointers to it held by players or elements
        // remain valid.
        if (m_animations.count(key))
            break;
        auto* animation = new QVAnimation();
        animation->SetPath(path);
        animation->SetName(Member(item, "name")->GetString());
        animation->SetOriginX(FloatOf(item, "originX"));
        animation->SetOriginY(FloatOf(item, "originY"));
        animation->SetWidth(FloatOf(item, "w"));
        animation->SetHeight(FloatOf(item, "h"));
        std::string script;
        ReadScript(item, script);
        animation->SetScript(script);
        m_animations[key] = animation;
        for (const Value& frame : Member(item, "frames")->GetArray()) {
            if (frame.IsNull())
                break;
            animation->AddFrame(ReadFrame(frame, path));
        }
    }
}

std::string CAnimationManager::GetKeyName(const std::string& path, const std::string& name)
{
    // Path "dijiall" and name "a" give "dijiall@a"; QVElement builds its nested key through this
    // same function, so both sides stay in step.
    return path + "@" + name;
}

QVAnimation* CAnimationManager::GetAnimation(const std::string& key) const
{
    auto it = m_animations.find(key);
    if (it == m_animations.end()) {
        engine::log("\xE6\xB2\xA1\xE6\x9C\x89\xE6\x89\xBE\xE5\x88\xB0\xE5\x8A\xA8\xE7\x94\xBB\xE6\x96\x87\xE4\xBB\xB6: %s",
                    key.c_str());
        return nullptr;
    }
    return it->second;
}

QVAnimationLogic* CAnimationManager::CreateAnimationNode(engine::Node* parent, const std::string& path,
                                                         const std::string& name, const std::string& nameFix,
                                                         bool flip)
{
    // Loading first lets the lookup find animations of a file not used before; for a recorded file
    // it costs only a search of the list.
    LoadAnimation(path);
    return new QVAnimationLogic(parent, GetAnimation(GetKeyName(path, name)), nameFix, flip);
}
