// Fuzzes the frame-animation file: any bytes as an animation file, loaded into a registry, and every animation that
// loads played in each play type, flipped and not, for a few ticks.
#include "FuzzStart.h"

#include "Animation/AnimationManager.h"
#include "Animation/QVAnimationLogic.h"

#include "engine/scene/Node.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    silenceLog();

    rapidjson::Document document;
    if (!parseJson(data, size, document))
        return 0;
    CAnimationManager manager;
    manager.parseAnimationFile("fuzz", document);
    if (!document.IsArray())
        return 0;
    engine::RefPtr<engine::Node> parent = engine::Node::create();
    for (const auto& item : document.GetArray()) {
        if (!item.IsObject() || !item.HasMember("name") || !item["name"].IsString())
            continue;
        QVAnimation* animation = manager.GetAnimation(CAnimationManager::GetKeyName("fuzz", item["name"].GetString()));
        if (!animation)
            continue;
        for (int type = 0; type <= ANIM_PLAY_RANDOM + 1; ++type) {
            QVAnimationLogic player(parent.get(), animation, type % 2 ? "_s" : "", type % 2 == 1);
            player.SetType(type);
            player.initAnimationInfo();
            for (int tick = 0; tick < 8; ++tick)
                player.Tick(1.f / 30.f);
            player.SetColor(engine::Color3B(200, 100, 50));
        }
        parent->removeAllChildren();
    }
    engine::AutoreleasePool::getInstance().clear();
    return 0;
}
