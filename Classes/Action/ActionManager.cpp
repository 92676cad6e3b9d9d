/*
 * Loads event scripts from JSON and starts them on nodes. LoadAction reads a file into a document,
 * and parseActionFile checks its shape before it turns the entries into QVAction objects, which
 * m_actions owns under their event ids. DoAction looks an id up, counts the script runs the node
 * already has and runs an idle tree of the script under the caller's tag. A script has to be
 * loaded before it can be started, because an unknown id starts nothing.
 */
#include "Action/ActionManager.h"

#include "Action/JsonResource.h"
#include "Action/QVAction.h"
#include "Common/QVFileUtils.h"

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/MessageBox.h"
#include "engine/scene/Node.h"

namespace {

using rapidjson::Value;

// "重名了!" (name repeated), shown after the repeated event id.
const char* const kRepeatedIdText = "\xE9\x87\x8D\xE5\x90\x8D\xE4\xBA\x86!";

bool IsStringMember(const Value& entry, const char* key)
{
    // FindMember reports an absent key through MemberEnd, while operator[] on a const value needs
    // the key to exist.
    auto it = entry.FindMember(key);
    return it != entry.MemberEnd() && it->value.IsString();
}

// Empty when every entry that will be read has the shape the loader trusts; otherwise where and what is wrong.
std::string CheckScriptDocument(const Value& document)
{
    if (!document.IsObject())
        return "the top level is not an object";
    auto events = document.FindMember("event");
    if (events == document.MemberEnd() || !events->value.IsArray())
        return "\"event\" is not an array";
    rapidjson::SizeType index = 0;
    for (const Value& entry : events->value.GetArray()) {
        // The loader also stops at the first null entry, so whatever follows it is neither read
        // nor checked.
        if (entry.IsNull())
            break;
        // Numbers count from 0: the second entry is named "event 1", and its id is added once that
        // is known to be a string.
        std::string where = "event " + std::to_string(index++);
        if (!entry.IsObject())
            return where + " is not an object";
        for (const char* key : {"eventID", "name"}) {
            if (!IsStringMember(entry, key))
                return where + ": \"" + key + "\" is not a string";
        }
        where += " (\"" + std::string(entry["eventID"].GetString()) + "\")";
        auto info = entry.FindMember("info");
        if (info != entry.MemberEnd() && !info->value.IsNull() && !info->value.IsString())
            return where + ": \"info\" is not a string";
        auto script = entry.FindMember("script");
        if (script == entry.MemberEnd() || !script->value.IsArray())
            return where + ": \"script\" is not an array";
        for (const Value& line : script->value.GetArray()) {
            if (!line.IsString())
                return where + ": a script line is not a string";
        }
    }
    return {};
}

} // namespace

// The local static is built on the first call and destroyed at program exit, when its destructor
// deletes the scripts. Callers share the one object and must not delete it.
CActionManager* QVActionManager()
{
    static CActionManager manager;
    return &manager;
}

CActionManager::~CActionManager()
{
    Clear();
}

// Pointers handed out earlier by FindAction dangle after this. Emptying the map keeps the
// destructor, which calls Clear again, from deleting a script twice.
void CActionManager::Clear()
{
    for (auto& [id, action] : m_actions)
        delete action;
    m_actions.clear();
}

void CActionManager::LoadAction(const std::string& name)
{
    rapidjson::Document document;
    if (readJson(name, document))
        parseActionFile(name, document);
}

bool CActionManager::readJson(const std::string& name, rapidjson::Document& document)
{
    std::string file = name + ".json";
    QVFileUtils::GetActionFullPath(file);
    return ReadJsonResource(file, document);
}

void CActionManager::parseActionFile(const std::string& name, const rapidjson::Document& document)
{
    // The whole document is checked before the first entry is registered, so a refused file leaves
    // m_actions as it was, and the typed reads below can rely on the member types.
    std::string problem = CheckScriptDocument(document);
    if (!problem.empty()) {
        engine::log("action/%s.json refused: %s", name.c_str(), problem.c_str());
        return;
    }
    for (const Value& entry : document["event"].GetArray()) {
        if (entry.IsNull())
            return;
        std::string id = entry["eventID"].GetString();
        // Ids from files loaded earlier count as well. The first script keeps the id, and entries
        // registered before the repeated one stay.
        if (m_actions.count(id)) {
            engine::showMessageBox("Error!!!", id + kRepeatedIdText);
            return;
        }
        // Allocated only after the id check, so the early return has nothing to free; the map
        // takes ownership at the end of the pass.
        auto* action = new QVAction();
        const Value& script = entry["script"];
        auto info = entry.FindMember("info");
        if (info != entry.MemberEnd() && !info->value.IsNull() && !script.Empty())
            action->SetInfo(info->value.GetString());
        for (const Value& line : script.GetArray())
            action->AddScriptCommand(std::string(line.GetString(), line.GetStringLength()));
        action->SetEventID(id);
        action->SetName(entry["name"].GetString());
        m_actions[id] = action;
    }
}

void CActionManager::DoAction(engine::Node* node, const std::string& eventID, int tag)
{
    if (!node)
        return;
    QVAction* script = FindAction(eventID);
    if (!script)
        return;
    if (script->GetLines().empty()) {
        engine::log("event script %s has no lines; nothing runs", eventID.c_str());
        return;
    }
    // Both tags count together: one main script and 15 sub-scripts make 16, so the next start is
    // refused. The log line appears once until BeginBattle resets the flag.
    if (const std::size_t runs = ScriptRuns(node); runs >= kMaxScriptRuns) {
        if (!m_runBoundSaid) {
            engine::log("event script %s: the node already has %zu script runs at once, the most one object may have; "
                        "this start and every further one past the bound in this battle are refused",
                        eventID.c_str(), runs);
            m_runBoundSaid = true;
        }
        return;
    }
    engine::FiniteTimeAction* tree = script->IdleTree();
    // A reused tree still carries the tag of its last run, so the tag is set before each start.
    tree->setTag(tag);
    node->runAction(tree);
}

std::size_t CActionManager::ScriptRuns(const engine::Node* node)
{
    const engine::ActionManager* actions = engine::Director::getInstance()->getActionManager();
    return actions->getNumberOfRunningActionsInTargetByTag(node, SCRIPT_TAG_MAIN) +
           actions->getNumberOfRunningActionsInTargetByTag(node, SCRIPT_TAG_AI);
}

QVAction* CActionManager::FindAction(const std::string& eventID) const
{
    // find leaves the map alone, where operator[] would add a null entry for an unknown id.
    auto it = m_actions.find(eventID);
    return it == m_actions.end() ? nullptr : it->second;
}
