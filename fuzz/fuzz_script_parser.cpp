// Fuzzes the script parser: any bytes as the lines of one script, parsed into a tree and run for a few frames on
// a battle object, then passed over in one long step as a jump of the boss's HP test passes over it.
#include "FuzzStart.h"

#include "Action/QVAction.h"
#include "ObjectEx/QVObject.h"

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Director.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    startBattleScreen();

    QVAction script;
    script.SetEventID("fuzz");
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        script.AddScriptCommand(text.substr(start, end - start));
        start = end + 1;
    }
    // Loop counts and nesting are the fuzzer's to choose: one step runs a bounded number of rounds however the
    // loops nest. What a round costs grows with the lines inside it, so scripts stay short.
    if (script.GetLines().size() > 100)
        return 0;
    engine::ActionManager* actions = engine::Director::getInstance()->getActionManager();
    engine::RefPtr<QVObject> object = QVObject::create();
    object->onEnter();
    engine::FiniteTimeAction* tree = script.ParseScript(QVAction::kRestartMarker);
    tree->setTag(9999);
    actions->addAction(tree, object.get(), false);
    for (float dt : {0.f, 1.f / 60.f, 1.f / 30.f, 1.f / 60.f, 20000.f})
        actions->update(dt);
    actions->removeAllActions();
    object->onExit();
    engine::AutoreleasePool::getInstance().clear();
    return 0;
}
