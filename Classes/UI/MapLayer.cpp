/*
 * Builds the sprites of one map and moves them downward call by call. SetMapId() stores the map
 * number first, since the folders and log lines are made from it, then adds background, fog,
 * decorations and clouds in that order, so that the clouds come after the decorations. A picture
 * or file that does not load leaves its own part out and the rest goes on. The sprite members are
 * plain pointers to children added with addChild(), and Tick() moves them.
 */
#include "UI/MapLayer.h"

#include "Common/QVFileUtils.h"
#include "Common/Utils.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Sprite.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

namespace {

// Decorations fall from this height to the lower bound and start again at the top: a cycle of 1281 frames.
constexpr float kDecorationTop = 1708.f;
constexpr float kDecorationBottom = -854.f;
constexpr float kDecorationStep = 2.f;
// A pair's step has to reach 0 exactly from a whole-number height, as 0.5 and 1 do. With 0.3 a
// sprite could pass 0 without equalling it, and its partner would not be put back on top.
constexpr float kBackgroundStep = 0.5f;
constexpr float kFogStep = 1.f;
constexpr float kCloudStep = 1.f;

std::string sceneImage(const std::string& name)
{
    std::string path = name;
    QVFileUtils::GetMapBgFullPath(path);
    return path;
}

// A missing or mistyped key reads as 0 or as empty text.
int intMember(const rapidjson::Value& object, const char* key)
{
    // FindMember() needs an object, so callers check IsObject() first. The value must be a JSON
    // integer: 5 reads as 5, while 5.0 and "5" read as 0.
    auto found = object.FindMember(key);
    return found != object.MemberEnd() && found->value.IsInt() ? found->value.GetInt() : 0;
}

std::string stringMember(const rapidjson::Value& object, const char* key)
{
    auto found = object.FindMember(key);
    return found != object.MemberEnd() && found->value.IsString() ? found->value.GetString() : std::string();
}

// A moves first; the one that reaches 0 exactly hands its partner the place right above it. Every pair starts at
// whole-number positions and moves by 0.5 or 1, so each sprite passes through 0 exactly.
void scrollPair(engine::Sprite* a, engine::Sprite* b, float step)
{
    if (!a || !b)
        return;
    // With height 100 and step 0.5 the pair starts at 0 and 98. After 196 calls b reaches 0 and a,
    // by then at -98, goes up to 100. After 200 more a reaches 0, and b goes up to 100 and takes
    // its own step to 99.5 in the same call.
    a->setPositionY(a->getPositionY() - step);
    if (a->getPositionY() == 0.f)
        b->setPositionY(a->getContentSize().height);
    b->setPositionY(b->getPositionY() - step);
    if (b->getPositionY() == 0.f)
        a->setPositionY(b->getContentSize().height);
}

} // namespace

bool MapLayer::init()
{
    return engine::Layer::init();
}

engine::Sprite* MapLayer::GetDecoration(int index) const
{
    return index >= 0 && index < m_nDecorationNum ? m_pDecorations[index] : nullptr;
}

void MapLayer::BuildPair(const std::string& image, engine::Sprite*& first, engine::Sprite*& second, const char* what,
                         bool announce)
{
    engine::Director* director = engine::Director::getInstance();
    float centreX = director->getVisibleSize().width / 2 + director->getVisibleOrigin().x;
    if (announce)
        engine::log("BackGround 1  START====%s", image.c_str());
    first = engine::Sprite::create(image);
    if (first) {
        first->setAnchorPoint(engine::Vec2(0.5f, 0.f));
        first->setPosition(centreX, 0.f);
        addChild(first);
    }
    if (announce) {
        engine::log("BackGround 1  END====");
        engine::log("BackGround 2  START====");
    }
    second = engine::Sprite::create(image);
    if (second) {
        second->setAnchorPoint(engine::Vec2(0.5f, 0.f));
        // Starts two points below the first sprite's top edge, so that the two overlap instead of
        // leaving a line between them.
        second->setPosition(centreX, first ? first->getContentSize().height - 2.f : 0.f);
        addChild(second);
    }
    if (announce)
        engine::log("BackGround 2  END====");
    if (!first || !second)
        engine::log("map %d: the %s image %s did not load; that pair stands still", m_nMapId, what, image.c_str());
}

bool MapLayer::SetMapId(int id)
{
    if (id < 0 || id >= kMapCount)
        return false;
    m_nMapId = id;
    engine::log("map====%d", id);
    const std::string folder = "bg" + std::to_string(id) + "/";

    BuildPair(sceneImage(folder + "bg.png"), m_pBg1, m_pBg2, "background", true);
    BuildPair(sceneImage(folder + "fog.png"), m_pFog1, m_pFog2, "fog", false);

    std::string decorations = std::to_string(id) + ".json";
    QVFileUtils::GetMapFullPath(decorations);
    // The result is not used: a map whose decoration file cannot be read is still shown, just
    // without decorations, and SetMapId() returns true.
    LoadMapJson(decorations);

    BuildPair(sceneImage(folder + "clouds.png"), m_pClouds1, m_pClouds2, "clouds", false);
    return true;
}

bool MapLayer::LoadMapJson(const std::string& path)
{
    return LoadMapText(engine::FileUtils::getInstance()->getStringFromFile(path), path);
}

bool MapLayer::LoadMapText(const std::string& text, const std::string& path)
{
    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    // RapidJSON reports an empty text as a parse error too, so that also ends here with false.
    if (document.HasParseError()) {
        engine::log("%s is not a decoration file (%s at byte %zu); map %d has no decorations", path.c_str(),
                    rapidjson::GetParseError_En(document.GetParseError()), document.GetErrorOffset(), m_nMapId);
        return false;
    }
    if (!document.IsObject()) {
        engine::log("%s is not a decoration object; map %d has no decorations", path.c_str(), m_nMapId);
        return true;
    }
    const rapidjson::Value& root = document;
    stringMember(root, "name");
    intMember(root, "id");
    stringMember(root, "description");
    auto data = root.FindMember("data");
    if (data == root.MemberEnd() || !data->value.IsArray())
        return true;

    float rate = Utils()->GetXRate();
    const std::string folder = "dec" + std::to_string(m_nMapId) + "/";
    rapidjson::SizeType count = data->value.Size();
    for (rapidjson::SizeType i = 0; i < count; ++i) {
        // Counts the sprites made, not the elements read: an element left out for its missing
        // picture takes no slot. The check also keeps the store at the end of the loop inside the
        // array.
        if (m_nDecorationNum >= kMaxDecorations) {
            engine::log("%s: %u decorations, only the first %d are shown", path.c_str(), unsigned(count),
                        kMaxDecorations);
            break;
        }
        const rapidjson::Value& element = data->value[i];
        if (!element.IsObject())
            continue;
        stringMember(element, "exDat");
        int image = intMember(element, "id");
        intMember(element, "rotation");
        int transMode = intMember(element, "transMode");
        int x = intMember(element, "x");
        int y = intMember(element, "y");
        std::string file = sceneImage(folder + std::to_string(image) + ".png");
        engine::Sprite* sprite = engine::Sprite::create(file);
        if (!sprite) {
            engine::log("%s: decoration %u (image %s) did not load and is left out", path.c_str(), unsigned(i),
                        file.c_str());
            continue;
        }
        sprite->setAnchorPoint(engine::Vec2(0.f, 0.f));
        sprite->setFlippedX(transMode != 0);
        // x is authored for a 480-wide screen; y is taken in design points as it stands.
        sprite->setPosition(float(x) * rate, float(y));
        // One rate for both directions keeps the picture's proportions. At a rate of 1.5, a
        // decoration given at x 100, y 100 stands at 150, 100 and is half as large again.
        sprite->setScale(rate);
        addChild(sprite);
        m_pDecorations[m_nDecorationNum++] = sprite;
    }
    return true;
}

void MapLayer::Tick(float)
{
    scrollPair(m_pBg1, m_pBg2, kBackgroundStep);
    scrollPair(m_pFog1, m_pFog2, kFogStep);
    scrollPair(m_pClouds1, m_pClouds2, kCloudStep);
    for (int i = 0; i < m_nDecorationNum; ++i) {
        engine::Sprite* decoration = m_pDecorations[i];
        // The wrap takes a call of its own: a decoration at -853 steps to -855, stays there until
        // the next call and then starts at 1708. Comparing with <= allows for y values from the
        // file that miss the bound.
        if (decoration->getPositionY() <= kDecorationBottom)
            decoration->setPositionY(kDecorationTop);
        else
            decoration->setPositionY(decoration->getPositionY() - kDecorationStep);
    }
}
