// The event-script registry: every script of "action/eScript.json" by its event id, and the entry point that runs
// one of them on a node as a tree of timed actions under an action tag.
#pragma once

#include <rapidjson/document.h>

#include <cstddef>
#include <map>
#include <string>

namespace engine {
class Node;
}

class QVAction;

// Action tags of running scripts: an enemy's or boss's main script, and a boss sub-script.
inline constexpr int SCRIPT_TAG_MAIN = 9999;
inline constexpr int SCRIPT_TAG_AI = 9998;

class CActionManager {
public:
    // The script runs (main script and sub-scripts) that one node may have at once. A sub-script starts beside
    // the running ones, so a script that starts itself would double its runs frame after frame, each run holding
    // a tree of its own; starts past this are refused. No mission of the data set meets it.
    static constexpr std::size_t kMaxScriptRuns = 16;

    CActionManager() = default;
    ~CActionManager();
    CActionManager(const CActionManager&) = delete;
    CActionManager& operator=(const CActionManager&) = delete;

    void LoadAction(const std::string& name);
    // Forgets every script, so that a start of the application in a process that ran one before registers afresh.
    void Clear();
    bool readJson(const std::string& name, rapidjson::Document& document);
    // Registers the scripts of a parsed file in order. A repeated event id shows the "Error!!!" box and ends the
    // loading; a file that does not have the expected shape is refused whole with a log line.
    void parseActionFile(const std::string& name, const rapidjson::Document& document);
    // Runs an idle tree of the script (QVAction::IdleTree) on node under tag; nothing for a null node, an unknown
    // id, or a node that already has kMaxScriptRuns script runs (said once a battle).
    void DoAction(engine::Node* node, const std::string& eventID, int tag);
    // The script runs the node has at once, under either script tag.
    static std::size_t ScriptRuns(const engine::Node* node);
    // A new battle: the next start refused by the bound is said again.
    void BeginBattle() { m_runBoundSaid = false; }
    // Null when the id is not registered.
    QVAction* FindAction(const std::string& eventID) const;
    std::size_t GetActionCount() const { return m_actions.size(); }

private:
    std::map<std::string, QVAction*> m_actions;
    bool m_runBoundSaid = false;
};

CActionManager* QVActionManager();
