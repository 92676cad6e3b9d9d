// One event script as read from the script file, and its parser: block words group the command lines into nested
// sequences, spawns and repeats, and each command line becomes one timed action.
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"

#include <climits>
#include <string>
#include <vector>

namespace engine {
class ActionInterval;
class FiniteTimeAction;
}

class QVAction {
public:
    // The repeat value that restarts parsing from the first line; the whole script is parsed under it.
    static constexpr int kRestartMarker = INT_MIN;
    // Blocks nested deeper than this refuse the whole script (it becomes a short delay, with a log line), so no
    // script text can run the parser out of stack.
    static constexpr int kMaxNesting = 64;

    void SetEventID(const std::string& id) { m_eventID = id; }
    void SetName(const std::string& name) { m_name = name; }
    void SetInfo(const std::string& info) { m_info = info; }
    void AddScriptCommand(const std::string& line) { m_lines.push_back(line); }
    const std::string& GetEventID() const { return m_eventID; }
    const std::string& GetName() const { return m_name; }
    const std::string& GetInfo() const { return m_info; }
    const std::vector<std::string>& GetLines() const { return m_lines; }

    // A tree of the whole script that no running node holds: one kept from an earlier run that has ended, set up
    // anew by the run that starts it, or else a newly parsed one, kept from then on. Spawns of one script share
    // its parsing this way, and a steady battle parses nothing.
    engine::FiniteTimeAction* IdleTree();
    // Parses trees until at least count of them are idle, so that as many runs at once parse nothing.
    void KeepIdleTrees(int count);
    std::size_t GetKeptTreeCount() const { return m_trees.size(); }
    // The event ids that the script's "bossAI" lines start, in line order.
    std::vector<std::string> GetSubScripts() const;

    // Parses lines from the cursor until the block with repeat value `repeat` ends, and returns it as one action.
    // Never null: a block without actions, or a script nested too deeply, becomes a short delay.
    engine::FiniteTimeAction* ParseScript(int repeat);
    // The action of one command line (pieces[0] the word, pieces[1] the parameter text). Never null: an unknown
    // word, or a command without the parameters it reads, becomes a short delay.
    engine::FiniteTimeAction* CreateAction(std::vector<std::string>& pieces);

    // A script x authored for a 480-wide screen, scaled to the design width.
    static int GetXPos(int x);
    // A script y counted down from the top of an 800-high screen, as a design y counted up.
    static int GetYPos(int y);

private:
    // Parses one block; nested blocks come here directly, so that no count read from a line restarts the script.
    engine::FiniteTimeAction* ParseBlock(int repeat);
    // A block opened inside the one being parsed, within the nesting limit.
    engine::FiniteTimeAction* ParseNested(int repeat);
    engine::ActionInterval* SequenceOf(const std::vector<engine::FiniteTimeAction*>& actions);
    // A block without actions (nothing to sequence) waits a short moment, with a log line.
    engine::ActionInterval* EmptyBlock();

    std::string m_eventID;
    std::string m_name;
    std::string m_info;
    int m_cursor = 0;
    int m_depth = 0;
    bool m_tooDeep = false;
    std::vector<std::string> m_lines;
    std::vector<engine::RefPtr<engine::FiniteTimeAction>> m_trees;
};
