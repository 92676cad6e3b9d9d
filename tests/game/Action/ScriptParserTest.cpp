// Script text in, the node's state out: every movement command, the block forms, what a block closed at the top
// level does, and lines that cannot be read, which wait a short moment with a log line naming the script.
#include "ScriptTestSupport.h"

#include "Action/QVAction.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>

namespace {

using script_test::ScriptTest;

// One script and the state expected after a number of frames. The defaults describe a node that
// was not turned, tinted or scaled, with a script that has ended and logged nothing, so a case
// spells out only what differs.
struct ScriptCase {
    const char* what;
    std::vector<std::string> lines;
    int frames;
    // In node coordinates, where y grows upwards, while the scripts count y downwards: "moveBy
    // 0,50,1" is expected at y = -50.
    engine::Vec2 position;
    float rotation = 0.f;
    engine::Color3B color = engine::Color3B::WHITE;
    // False for cases caught part way, where the script must still be running after the last
    // frame.
    bool done = true;
    engine::Vec2 scale = {1.f, 1.f};
    // A part of the log text that must appear. Null is a demand too: the log then has to be empty.
    const char* logged = nullptr;
};

// Found by GoogleTest through the argument type and used to print the parameter of a failing case,
// in place of a dump of its bytes.
void PrintTo(const ScriptCase& c, std::ostream* out)
{
    *out << c.what;
}

class ScriptParser : public ScriptTest, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(ScriptParser, RunsTheScriptToTheExpectedState)
{
    const ScriptCase& c = GetParam();
    QVAction script;
    script.SetEventID("case");
    for (const std::string& line : c.lines)
        script.AddScriptCommand(line);
    engine::RefPtr<engine::Node> node = engine::Node::create();
    // The capture has to start before the parse, because lines that cannot be read are reported
    // while the tree is being built.
    engine::LogCapture log;
    // The node is a plain one, which is enough here: these commands change only position,
    // rotation, color and scale.
    Run(node.get(), script.ParseScript(QVAction::kRestartMarker), c.frames);
    EXPECT_NEAR(node->getPositionX(), c.position.x, 0.01);
    EXPECT_NEAR(node->getPositionY(), c.position.y, 0.01);
    EXPECT_NEAR(node->getRotation(), c.rotation, 0.01);
    EXPECT_EQ(node->getColor(), c.color);
    EXPECT_NEAR(node->getScaleX(), c.scale.x, 1e-4);
    EXPECT_NEAR(node->getScaleY(), c.scale.y, 1e-4);
    // Checked for every case, so a script that ends too early fails even if the node happens to be
    // in the right place.
    EXPECT_EQ(!Running(node.get()), c.done);
    if (c.logged) {
        EXPECT_TRUE(log.contains(c.logged)) << c.logged;
        EXPECT_TRUE(log.contains("event case")) << "the line names the script";
    } else {
        // The first line goes into the failure message. front() is evaluated only when the check
        // fails, and then the log has at least one line.
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    }
}

const engine::Color3B kRed(255, 0, 0);

// A move of 10 to the right inside blocks nested depth deep.
std::vector<std::string> Nested(int depth)
{
    // Nested(2) gives the five lines {, {, moveBy, }, }. The block of depth n opens on line n,
    // which is the number the depth check reports.
    std::vector<std::string> lines(std::size_t(depth), "\t{");
    lines.push_back("\tmoveBy 10,0,1");
    lines.insert(lines.end(), std::size_t(depth), "\t}");
    return lines;
}

// Durations in frames of 1/60 s. A script's first frame starts it without moving its time, so a script of n
// seconds ends on frame 60 n + 1; cases that must have ended take a frame or two more.
INSTANTIATE_TEST_SUITE_P(
    Commands, ScriptParser,
    ::testing::Values(
        ScriptCase{"moveTo counts y from the top", {"\tmoveTo 100,700,2"}, 122, {100, 100}},
        ScriptCase{"moveTo halfway", {"\tmoveTo 100,700,2"}, 61, {50, 50}, 0, engine::Color3B::WHITE, false},
        ScriptCase{"moveTo takes whole seconds", {"\tmoveTo 100,700,1.9"}, 62, {100, 100}},
        ScriptCase{"moveBy with a positive dy moves down", {"\tmoveBy 0,50,1"}, 62, {0, -50}},
        ScriptCase{"moveBy x is scaled", {"\tmoveBy 24,0,1"}, 62, {24, 0}},
        ScriptCase{"delay waits its fraction", {"\tdelay 0.5"}, 29, {}, 0, engine::Color3B::WHITE, false},
        ScriptCase{"delay ends", {"\tdelay 0.5"}, 32, {}},
        ScriptCase{"color with a non-negative value tints red", {"\tcolor 0,2"}, 122, {}, 0, kRed},
        ScriptCase{"color with a negative value tints white", {"\tcolor 0,1", "\tcolor -1,2"}, 182, {}},
        ScriptCase{"rotateTo", {"\trotateTo 1,90"}, 62, {}, 90},
        ScriptCase{"rotateBy", {"\trotateBy 1,45", "\trotateBy 1,45"}, 122, {}, 90},
        ScriptCase{"scaleTo", {"\tscaleTo 2,3,1"}, 62, {}, 0, engine::Color3B::WHITE, true, {2, 3}},
        ScriptCase{"scaleBy", {"\tscaleBy 2,3,1", "\tscaleBy 2,1,1"}, 122, {}, 0, engine::Color3B::WHITE, true, {4, 3}},
        ScriptCase{"arcMoveBy offsets are y-down", {"\tarcMoveBy 0,-280,-140,-35,1"}, 62, {0, 280}},
        ScriptCase{"arcMoveTo end x is 100 to the right", {"\tarcMoveTo 340,400,220,280,1"}, 62, {240, 400}},
        ScriptCase{"inert words are short delays", {"\tsizeTo 1,2,3", "\talpha 1", "\tvisible 0", "\tsound 3"}, 23, {},
                   0, engine::Color3B::WHITE, false},
        ScriptCase{"inert words end after a tenth each", {"\tsizeTo 1,2,3", "\talpha 1", "\tvisible 0", "\tsound 3"},
                   26, {}},
        ScriptCase{"an unknown word waits a tenth", {"\tfly 1,2", "\tmoveBy 10,0,1"}, 5, {}, 0, engine::Color3B::WHITE,
                   false},
        ScriptCase{"the first character is dropped whatever it is", {"xmoveBy 10,0,1", " moveBy 10,0,1"}, 122, {20, 0}},
        ScriptCase{"pieces after the parameter text are ignored", {"\tmoveBy 10,0,1 and more"}, 62, {10, 0}}));

// In "loop 3 part way", 91 frames make 90 steps or 1.5 s: one whole lap and half of the next give
// x = 15. A block gets its kind from the word that closes it and its count from the word that
// opens it, so a sync closed by endLoop has no count and repeats 0 times. A sync lasts as long as
// its longest command: at frame 121 the 2 s turn is just complete and the move after it has not
// begun, so y is still 0.
INSTANTIATE_TEST_SUITE_P(
    Blocks, ScriptParser,
    ::testing::Values(
        ScriptCase{"loop 3 repeats its block", {"\tloop 3", "\tmoveBy 10,0,1", "\tendLoop"}, 182, {30, 0}},
        ScriptCase{"loop 3 part way", {"\tloop 3", "\tmoveBy 10,0,1", "\tendLoop"}, 91, {15, 0}, 0,
                   engine::Color3B::WHITE, false},
        ScriptCase{"an unclosed loop runs once", {"\tloop 3", "\tmoveBy 10,0,1"}, 62, {10, 0}},
        ScriptCase{"loop -1 repeats forever in real time", {"\tloop -1", "\tmoveBy 10,0,1", "\tendLoop"}, 151, {25, 0},
                   0, engine::Color3B::WHITE, false},
        ScriptCase{"loop 0 runs its block no time", {"\tloop 0", "\tmoveBy 10,0,1", "\tendLoop", "\tmoveBy 0,10,1"}, 62,
                   {0, -10}},
        ScriptCase{"a count that is not a number reads 0", {"\tloop x", "\tmoveBy 10,0,1", "\tendLoop"}, 62, {}},
        ScriptCase{"commands after a forever block wait for its nominal time",
                   {"\tloop -1", "\tdelay 1", "\tendLoop", "\tmoveBy 10,0,1"}, 240, {}, 0, engine::Color3B::WHITE,
                   false},
        ScriptCase{"a forever block directly in a sync never runs its body",
                   {"\tsync", "\tloop -1", "\tmoveBy 10,0,1", "\tendLoop", "\trotateBy 1,90", "\tendSync"}, 122, {}, 90,
                   engine::Color3B::WHITE, false},
        ScriptCase{"a forever block inside a counted loop runs frame by frame",
                   {"\tloop 2", "\tloop -1", "\tmoveBy 10,0,1", "\tendLoop", "\tendLoop"}, 91, {15, 0}, 0,
                   engine::Color3B::WHITE, false},
        ScriptCase{"sync runs its commands together",
                   {"\tsync", "\tmoveBy 10,0,1", "\trotateBy 1,90", "\tendSync"}, 62, {10, 0}, 90},
        ScriptCase{"a sync block lasts as long as its longest command",
                   {"\tsync", "\tmoveBy 10,0,1", "\trotateBy 2,90", "\tendSync", "\tmoveBy 0,10,1"}, 121, {10, 0}, 90,
                   engine::Color3B::WHITE, false},
        ScriptCase{"{ and } make a sequence", {"\t{", "\tmoveBy 10,0,1", "\tmoveBy 10,0,1", "\t}", "\tmoveBy 0,10,1"},
                   183, {20, -10}},
        ScriptCase{"the closing word decides: { closed by endSync",
                   {"\t{", "\tmoveBy 10,0,1", "\trotateBy 1,90", "\tendSync"}, 62, {10, 0}, 90},
        ScriptCase{"the closing word decides: sync closed by endLoop repeats 0 times",
                   {"\tsync", "\tmoveBy 10,0,1", "\tendLoop", "\tmoveBy 0,10,1"}, 62, {0, -10}},
        ScriptCase{"blocks nest", {"\tloop 2", "\tsync", "\tmoveBy 10,0,1", "\trotateBy 1,45", "\tendSync", "\tendLoop"},
                   122, {20, 0}, 90},
        ScriptCase{"} at the top level ends the script", {"\tdelay 1", "\t}", "\tdelay 5"}, 62, {}},
        ScriptCase{"endSync at the top level spawns the lines before it",
                   {"\tmoveBy 10,0,1", "\trotateBy 1,90", "\tendSync", "\tmoveBy 100,0,1"}, 62, {10, 0}, 90},
        ScriptCase{"endLoop at the top level repeats without end in sight",
                   {"\tmoveBy 10,0,1", "\tendLoop", "\tmoveBy 0,100,1"}, 181, {30, 0}, 0, engine::Color3B::WHITE,
                   false}));

INSTANTIATE_TEST_SUITE_P(
    Malformed, ScriptParser,
    ::testing::Values(
        ScriptCase{"a command without parameter text", {"\tdelay", "\tmoveBy 10,0,1"}, 68, {10, 0}, 0,
                   engine::Color3B::WHITE, true, {1, 1}, "\"delay\" on line 1 needs 1 parameters and has 0"},
        ScriptCase{"too few parameters", {"\tmoveTo 100,700"}, 7, {}, 0, engine::Color3B::WHITE, true, {1, 1},
                   "\"moveTo\" on line 1 needs 3 parameters and has 2"},
        ScriptCase{"only commas", {"\tmoveBy ,,,"}, 7, {}, 0, engine::Color3B::WHITE, true, {1, 1},
                   "needs 3 parameters and has 0"},
        ScriptCase{"loop without a count", {"\tloop", "\tmoveBy 10,0,1", "\tendLoop", "\tmoveBy 0,10,1"}, 62, {0, -10},
                   0, engine::Color3B::WHITE, true, {1, 1}, "\"loop\" without a count on line 1"},
        ScriptCase{"a block opened on the last line", {"\tmoveBy 10,0,1", "\tsync"}, 68, {10, 0}, 0,
                   engine::Color3B::WHITE, true, {1, 1}, "a block without actions"},
        ScriptCase{"an empty block", {"\t{", "\t}", "\tmoveBy 10,0,1"}, 68, {10, 0}, 0, engine::Color3B::WHITE, true,
                   {1, 1}, "a block without actions, ending at line 2"},
        ScriptCase{"an empty line", {"", "\tmoveBy 10,0,1"}, 68, {10, 0}, 0, engine::Color3B::WHITE, true, {1, 1},
                   "line 1 is empty"},
        ScriptCase{"a line of one character", {"\t", "\tmoveBy 10,0,1"}, 68, {10, 0}, 0, engine::Color3B::WHITE, true,
                   {1, 1}, "line 1 is empty"},
        ScriptCase{"a loop count of the most negative int does not restart the script",
                   {"\tmoveBy 10,0,1", "\tloop -2147483648", "\tmoveBy 0,10,1", "\tendLoop"}, 61, {10, 0}, 0,
                   engine::Color3B::WHITE, false},
        ScriptCase{"blocks nested to the limit run", Nested(QVAction::kMaxNesting), 62, {10, 0}},
        ScriptCase{"one block deeper refuses the script", Nested(QVAction::kMaxNesting + 1), 62, {0, 0}, 0,
                   engine::Color3B::WHITE, true, {1.f, 1.f}, "blocks nest deeper than 64 at line 65"},
        ScriptCase{"forty thousand nested blocks are refused, not recursed into", Nested(40000), 62, {0, 0}, 0,
                   engine::Color3B::WHITE, true, {1.f, 1.f}, "blocks nest deeper than 64 at line 65"}));

TEST_F(ScriptTest, CoordinatesFollowTheDesignResolution)
{
    // x is scaled by the width over 480: 240 at width 600 gives 240 * 600 / 480 = 300. y is turned
    // over, so at height 800 a script value of 700 lies 100 above the bottom and 800 lies at 0.
    // Results are whole numbers with the fraction cut off: y = 0 at height 854 gives 911, from 854
    // * 854 / 800 = 911.6.
    struct Case {
        float width, height;
        int x, xPos, y, yPos;
    } cases[] = {
        {480, 800, 240, 240, 0, 800},
        {480, 800, 0, 0, 700, 100},
        {533, 800, 480, 533, 800, 0},
        {480, 854, 480, 480, 0, 911},
        {600, 800, 240, 300, 400, 400},
    };
    for (const Case& c : cases) {
        // The conversions read the design resolution at the time of the call, so it has to be set
        // before both of them.
        SetDesign(c.width, c.height);
        EXPECT_EQ(QVAction::GetXPos(c.x), c.xPos) << c.width << "x" << c.height;
        EXPECT_EQ(QVAction::GetYPos(c.y), c.yPos) << c.width << "x" << c.height;
    }
}

// A running action keeps its own target and elapsed time, so one tree cannot serve two nodes. A
// script that is started on several objects must therefore be parsed once for each.
TEST_F(ScriptTest, ParsingAgainFromTheRestartMarkerBuildsAFreshTree)
{
    QVAction script;
    script.SetEventID("again");
    script.AddScriptCommand("\tmoveBy 10,0,1");
    engine::RefPtr<engine::Node> a = engine::Node::create();
    engine::RefPtr<engine::Node> b = engine::Node::create();
    // Both parses come before either tree runs. The marker sends the second one back to the first
    // line, so it finds the same command again and does not depend on where the first parse ended.
    engine::FiniteTimeAction* first = script.ParseScript(QVAction::kRestartMarker);
    engine::FiniteTimeAction* second = script.ParseScript(QVAction::kRestartMarker);
    EXPECT_NE(first, second);
    Actions()->addAction(first, a.get(), false);
    Actions()->addAction(second, b.get(), false);
    // One frame to start and 60 to cover the move of 1 s. Both nodes reach 10, so neither tree
    // took time or its target from the other.
    Step(61);
    EXPECT_NEAR(a->getPositionX(), 10.f, 0.01);
    EXPECT_NEAR(b->getPositionX(), 10.f, 0.01);
}

} // namespace
