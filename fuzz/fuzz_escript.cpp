// Fuzzes the event-script file: any bytes as "action/eScript.json", loaded into a registry, and every script that
// loads parsed and started on a battle object (running scripts is the script parser target's part).
#include "FuzzStart.h"

#include "Action/ActionManager.h"
#include "Action/QVAction.h"
#include "ObjectEx/QVObject.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/Director.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    startBattleScreen();

    rapidjson::Document document;
    if (!parseJson(data, size, document))
        return 0;
    CActionManager manager;
    manager.parseActionFile("eScript", document);
    if (!document.IsObject() || !document.HasMember("event") || !document["event"].IsArray())
        return 0;
    engine::ActionManager* actions = engine::Director::getInstance()->getActionManager();
    engine::RefPtr<QVObject> object = QVObject::create();
    object->onEnter();
    for (const auto& entry : document["event"].GetArray()) {
        if (entry.IsObject() && entry.HasMember("eventID") && entry["eventID"].IsString())
            manager.DoAction(object.get(), entry["eventID"].GetString(), SCRIPT_TAG_MAIN);
        actions->removeAllActions();
    }
    object->onExit();
    engine::AutoreleasePool::getInstance().clear();
    return 0;
}
