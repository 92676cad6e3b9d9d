/*
 * Turns the text lines of an event script into a tree of timed actions and keeps the trees for
 * reuse. IdleTree and KeepIdleTrees call ParseScript when they need another tree. ParseScript
 * starts ParseBlock, which reads lines from m_cursor onward and re-enters itself through
 * ParseNested for inner blocks. Other lines go to CreateAction, which looks the word up in
 * kCommands and lets that row build the action. The cursor, the depth and the too-deep flag are
 * members shared by the whole parse, so one parse has to end before the next begins.
 */
#include "Action/QVAction.h"

#include "Action/ArcMove.h"
#include "Action/ObjectActions.h"
#include "Action/Truncate.h"
#include "Common/Utils.h"

#include "engine/actions/ColorActions.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RotateActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <cstdlib>

namespace {

using engine::FiniteTimeAction;

// Every line that does nothing, and every line that cannot be read, lasts this long.
constexpr float kShortDelay = 0.1f;

engine::DelayTime* ShortDelay()
{
    return engine::DelayTime::create(kShortDelay);
}

// The parameters of one command line, with the conversions the command table uses.
class ScriptParams {
public:
    ScriptParams(const std::vector<std::string>& params, const std::string& text) : m_params(params), m_text(text) {}

    // The index is not checked here; the command's reads value must cover each k that its builder
    // uses.
    const std::string& P(std::size_t k) const { return m_params[k]; }
    std::size_t Count() const { return m_params.size(); }
    const std::string& Text() const { return m_text; }
    // atoi drops a fraction and gives 0 for text that is not a number: "1.5" reads as 1 here and
    // as 1.5 through F.
    int I(std::size_t k) const { return std::atoi(m_params[k].c_str()); }
    float F(std::size_t k) const { return float(std::atof(m_params[k].c_str())); }
    int X(std::size_t k) const { return QVAction::GetXPos(I(k)); }
    int Y(std::size_t k) const { return QVAction::GetYPos(I(k)); }
    float FixedY(float v) const { return Utils()->GetFixedY(v); }

private:
    // Both members are references, so the object must not outlive the strings it was made from;
    // CreateAction uses it only for the length of one build call.
    const std::vector<std::string>& m_params;
    const std::string& m_text;
};

struct ScriptCommand {
    const char* word;
    // Parameters the command reads; a line with fewer is not run.
    std::size_t reads;
    // A plain function pointer, which the table's lambdas convert to because they capture nothing.
    // CreateAction calls it after comparing the parameter count with reads.
    FiniteTimeAction* (*build)(const ScriptParams&);
};

// Words not listed here ("sizeTo", "alpha", "visible", "sound", "teach" and any unknown word) are short delays.
const ScriptCommand kCommands[] = {
    {"moveTo", 3, [](const ScriptParams& p) -> FiniteTimeAction* {
         return engine::MoveTo::create(float(p.I(2)), engine::Vec2(float(p.X(0)), float(p.Y(1))));
     }},
    {"moveBy", 3, [](const ScriptParams& p) -> FiniteTimeAction* {
         // A positive dy moves down the screen.
         return engine::MoveBy::create(float(p.I(2)), engine::Vec2(float(p.X(0)), p.FixedY(-float(p.I(1)))));
     }},
    {"arcMoveTo", 5, [](const ScriptParams& p) -> FiniteTimeAction* {
         // The y value is not flipped as it is for moveTo, because the arc's working frame already
         // counts y down from the top. The duration comes last and may have a fraction.
         return arcMoveTo::create(p.F(4), float(p.X(0)), p.FixedY(float(p.I(1))), float(p.I(2)), float(p.I(3)));
     }},
    {"arcMoveBy", 5, [](const ScriptParams& p) -> FiniteTimeAction* {
         return arcMoveBy::create(p.F(4), float(p.X(0)), p.FixedY(float(p.I(1))), float(p.I(2)), float(p.I(3)));
     }},
    {"scaleTo", 3, [](const ScriptParams& p) -> FiniteTimeAction* {
         return engine::ScaleTo::create(float(p.I(2)), float(p.I(0)), float(p.I(1)));
     }},
    {"scaleBy", 3, [](const ScriptParams& p) -> FiniteTimeAction* {
         return engine::ScaleBy::create(float(p.I(2)), float(p.I(0)), float(p.I(1)));
     }},
    {"rotateTo", 2, [](const ScriptParams& p) -> FiniteTimeAction* {
         // The duration comes first here, while the move and scale commands have it after the two
         // values.
         return engine::RotateTo::create(float(p.I(0)), float(p.I(1)));
     }},
    {"rotateBy", 2, [](const ScriptParams& p) -> FiniteTimeAction* {
         return engine::RotateBy::create(float(p.I(0)), float(p.I(1)));
     }},
    {"color", 2, [](const ScriptParams& p) -> FiniteTimeAction* {
         // Only the sign of the first value matters: "color 0,2" tints to red in 2 s, "color -1,2"
         // to white.
         const engine::Color3B to = p.I(0) >= 0 ? engine::Color3B(255, 0, 0) : engine::Color3B(255, 255, 255);
         return engine::TintTo::create(float(p.I(1)), to);
     }},
    {"delay", 1, [](const ScriptParams& p) -> FiniteTimeAction* { return engine::DelayTime::create(p.F(0)); }},
    {"shoot", 1, [](const ScriptParams& p) -> FiniteTimeAction* { return ShootData::create(p.Text()); }},
    {"shootAll", 0, [](const ScriptParams&) -> FiniteTimeAction* { return ShootAll::create(); }},
    {"stopAll", 0, [](const ScriptParams&) -> FiniteTimeAction* { return StopAll::create(); }},
    {"checkHp", 1, [](const ScriptParams& p) -> FiniteTimeAction* { return CheckValue::create(p.I(0)); }},
    {"changeAnimation", 3, [](const ScriptParams& p) -> FiniteTimeAction* {
         // The first parameter is not read but has to be present, since the name and type are
         // taken by position.
         return ChangeAnimation::create(p.P(1), p.I(2));
     }},
    {"nextAnimation", 2, [](const ScriptParams& p) -> FiniteTimeAction* { return NextAnimation::create(p.P(1)); }},
    {"bossAI", 1, [](const ScriptParams& p) -> FiniteTimeAction* { return BossAI::create(p.P(0)); }},
    {"changeHit", 5, [](const ScriptParams& p) -> FiniteTimeAction* {
         return ChangeHit::create(p.I(0), p.I(1), p.I(2), p.I(3), p.I(4));
     }},
    {"addEffect", 4, [](const ScriptParams& p) -> FiniteTimeAction* {
         return AddEffect::create(p.P(1), p.I(1), p.I(2), p.I(3));
     }},
    {"addFollowEffect", 3, [](const ScriptParams& p) -> FiniteTimeAction* {
         return AddFollowEffect::create(p.P(1), p.I(1), p.I(2));
     }},
    {"fireEffect", 2, [](const ScriptParams& p) -> FiniteTimeAction* {
         std::vector<int> values;
         for (std::size_t k = 1; k < p.Count(); ++k)
             values.push_back(p.I(k));
         return FireEffect::create(p.P(1), values);
     }},
    {"userBullet", 1, [](const ScriptParams& p) -> FiniteTimeAction* { return UserBullet::create(p.I(0) == 0); }},
    {"moveShooter", 4, [](const ScriptParams& p) -> FiniteTimeAction* {
         // Reading starts at the second parameter. The position keeps its fraction and does not go
         // through the screen conversions that moveTo uses.
         return MoveShooter::create(p.I(1), p.F(2), p.F(3));
     }},
    {"finish", 1, [](const ScriptParams& p) -> FiniteTimeAction* { return Finish::create(p.I(0) == 0); }},
};

const ScriptCommand* FindCommand(const std::string& word)
{
    // The match is exact and case-sensitive; a null result makes the caller use a short delay.
    for (const ScriptCommand& command : kCommands) {
        if (word == command.word)
            return &command;
    }
    return nullptr;
}

// The first character of a line is a marker and is dropped; the rest splits on spaces into the word and the
// parameter text.
std::vector<std::string> SplitLine(const std::string& line)
{
    std::vector<std::string> pieces;
    // substr(1) throws on an empty string, so an empty line returns no pieces.
    if (!line.empty())
        Utils()->split(line.substr(1), pieces, " ", 0);
    return pieces;
}

} // namespace

int QVAction::GetXPos(int x)
{
    return TruncateToInt(Utils()->GetFixedX(float(x)));
}

int QVAction::GetYPos(int y)
{
    // Scripts count y from the top and the engine from the bottom, so y is flipped before scaling:
    // with a design height of 800, y 100 becomes 700 and then goes through GetFixedY.
    const float height = Utils()->GetDesignHeight();
    return TruncateToInt(Utils()->GetFixedY(height - float(y)));
}

namespace {

// A kept tree that only its keeper holds has no running node.
bool Idle(const engine::RefPtr<engine::FiniteTimeAction>& tree)
{
    return tree->getReferenceCount() == 1;
}

} // namespace

// Returns a tree that the script still owns. It stays idle until something else holds it, so the
// caller should run it at once; a second call before that may return the same tree.
engine::FiniteTimeAction* QVAction::IdleTree()
{
    for (const auto& tree : m_trees) {
        if (Idle(tree))
            return tree.get();
    }
    // Reached when each kept tree is in use, so the list grows to the largest number of runs
    // needed at once: three nodes in the same script need three trees.
    m_trees.emplace_back(ParseScript(kRestartMarker));
    return m_trees.back().get();
}

// Reads the lines without building actions. Ids come in script order, and one that is started
// twice is listed twice.
std::vector<std::string> QVAction::GetSubScripts() const
{
    std::vector<std::string> ids;
    for (const std::string& line : m_lines) {
        std::vector<std::string> pieces = SplitLine(line);
        if (pieces.size() < 2 || pieces[0] != "bossAI")
            continue;
        std::vector<std::string> params;
        Utils()->split(pieces[1], params, ",", 0);
        if (!params.empty())
            ids.push_back(params[0]);
    }
    return ids;
}

// Builds trees ahead of use and removes none: with one idle tree and a count of 3 it parses the
// script twice more, and with three or more idle it does nothing.
void QVAction::KeepIdleTrees(int count)
{
    int idle = int(std::count_if(m_trees.begin(), m_trees.end(), Idle));
    // The local counter is raised by hand because a new tree may still be held by the autorelease
    // pool and would not pass Idle yet.
    for (; idle < count; ++idle)
        m_trees.emplace_back(ParseScript(kRestartMarker));
}

engine::FiniteTimeAction* QVAction::ParseScript(int repeat)
{
    // Only the restart marker goes back to the first line; with another value reading goes on from
    // where the cursor stands.
    if (repeat == kRestartMarker)
        m_cursor = 0;
    m_depth = 0;
    m_tooDeep = false;
    engine::FiniteTimeAction* tree = ParseBlock(repeat);
    // The flag is tested after the parse because the blocks around the refused one still return
    // partial actions, which must not run.
    return m_tooDeep ? ShortDelay() : tree;
}

engine::FiniteTimeAction* QVAction::ParseNested(int repeat)
{
    if (m_depth == kMaxNesting) {
        engine::log("event %s: blocks nest deeper than %d at line %d; the script is refused and waits %.1f s",
                    m_eventID.c_str(), kMaxNesting, m_cursor, double(kShortDelay));
        m_tooDeep = true;
        // Moving the cursor past the last line ends the read loop of each enclosing block, so the
        // recursion unwinds without reading further.
        m_cursor = int(m_lines.size());
        return ShortDelay();
    }
    ++m_depth;
    engine::FiniteTimeAction* block = ParseBlock(repeat);
    // Restoring the depth makes the limit count nesting only; blocks that follow one another do
    // not add up.
    --m_depth;
    return block;
}

// Collects actions until a closing word or the end of the lines. For "loop 3", two moves,
// "endLoop" and a delay, the inner call returns a Repeat of the two moves, and the outer call puts
// the delay after it. The closing word, not the opening one, decides whether the block becomes a
// repeat, a sequence or a spawn.
engine::FiniteTimeAction* QVAction::ParseBlock(int repeat)
{
    std::vector<FiniteTimeAction*> actions;
    while (std::size_t(m_cursor) < m_lines.size()) {
        // The cursor moves on before the line is handled, so a nested block starts on the
        // following line and log messages count from 1: while m_lines[4] is handled, m_cursor is
        // 5.
        std::vector<std::string> pieces = SplitLine(m_lines[std::size_t(m_cursor++)]);
        const std::string& word = pieces.empty() ? std::string() : pieces[0];
        if (word == "loop") {
            if (pieces.size() < 2)
                engine::log("event %s: \"loop\" without a count on line %d; it repeats 0 times", m_eventID.c_str(),
                            m_cursor);
            actions.push_back(ParseNested(pieces.size() < 2 ? 0 : std::atoi(pieces[1].c_str())));
        } else if (word == "{" || word == "sync") {
            // The 0 is only a placeholder, as "}" and "endSync" do not look at repeat.
            actions.push_back(ParseNested(0));
        } else if (word == "endLoop") {
            engine::ActionInterval* body = SequenceOf(actions);
            // "loop -1" repeats without end, while "loop 3" runs the body three times.
            if (repeat == -1)
                return engine::RepeatForever::create(body);
            return engine::Repeat::create(body, unsigned(repeat));
        } else if (word == "}") {
            return SequenceOf(actions);
        } else if (word == "endSync") {
            if (actions.empty())
                return EmptyBlock();
            return engine::Spawn::create(actions);
        } else {
            actions.push_back(CreateAction(pieces));
        }
    }
    // A block that the end of the script closes becomes a plain sequence, and its repeat count is
    // not used.
    return SequenceOf(actions);
}

engine::ActionInterval* QVAction::SequenceOf(const std::vector<engine::FiniteTimeAction*>& actions)
{
    // Gives an empty block a real action, so a parent block or a repeat always has something to
    // hold.
    if (actions.empty())
        return EmptyBlock();
    return engine::Sequence::create(actions);
}

engine::ActionInterval* QVAction::EmptyBlock()
{
    engine::log("event %s: a block without actions, ending at line %d; it waits %.1f s", m_eventID.c_str(), m_cursor,
                double(kShortDelay));
    return ShortDelay();
}

engine::FiniteTimeAction* QVAction::CreateAction(std::vector<std::string>& pieces)
{
    // Covers a line with no characters as well as one whose first piece is empty, such as a marker
    // followed by a space.
    if (pieces.empty() || pieces[0].empty()) {
        engine::log("event %s: line %d is empty; it waits %.1f s", m_eventID.c_str(), m_cursor, double(kShortDelay));
        return ShortDelay();
    }
    const ScriptCommand* command = FindCommand(pieces[0]);
    if (!command)
        return ShortDelay();
    std::vector<std::string> params;
    // Only the second piece holds parameters, so the list must be written without spaces; further
    // pieces are not read.
    if (pieces.size() > 1)
        Utils()->split(pieces[1], params, ",", 0);
    // This check is what allows the builders to index the parameters directly. Extra parameters
    // are accepted, and "fireEffect" uses them.
    if (params.size() < command->reads) {
        engine::log("event %s: \"%s\" on line %d needs %zu parameters and has %zu; it waits %.1f s", m_eventID.c_str(),
                    command->word, m_cursor, command->reads, params.size(), double(kShortDelay));
        return ShortDelay();
    }
    // A named string lets both branches yield a reference that is still valid while the builder
    // runs.
    static const std::string kNoText;
    return command->build(ScriptParams(params, pieces.size() > 1 ? pieces[1] : kNoText));
}
