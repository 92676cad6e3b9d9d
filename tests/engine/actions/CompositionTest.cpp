// Timing and composition of actions: interval time keeping, sequences with endless parts, spawn padding, repeat
// rounds, repeat-forever carry, time jumps and eases.
#include "ActionTestSupport.h"

#include "engine/base/Log.h"

#include <cfloat>
#include <functional>

namespace {

using namespace engine;
using actiontest::ActionTest;
using actiontest::countOf;
using actiontest::FRAME;
using actiontest::Probe;

// A zero duration is stored as FLT_EPSILON, so progress has a divisor other than zero. The first
// frame starts the clock and gives progress 0, and the second passes the tiny duration and gives
// 1, then stop. Even an instant action therefore lives for two frames.
TEST_F(ActionTest, ZeroDurationEndsOnTheStepAfterItsStart)
{
    Node* node = makeNode();
    Probe* probe = Probe::create(0.f, &_log, "P");
    EXPECT_EQ(probe->getDuration(), FLT_EPSILON);
    run(node, probe);
    frames(1);
    EXPECT_EQ(manager()->getNumberOfRunningActionsInTarget(node), 1u);
    frames(1);
    EXPECT_EQ(manager()->getNumberOfRunningActionsInTarget(node), 0u);
    EXPECT_EQ(_log, (std::vector<std::string>{"P start", "P 0.0000", "P 1.0000", "P stop"}));
}

// The first step's 0.5 s is thrown away: it neither counts as elapsed nor is remembered as a last
// step. After the second step elapsed is 0.25, not 0.75.
TEST_F(ActionTest, LastTimeStepIsKeptFromTheSecondStepOn)
{
    DelayTime* delay = DelayTime::create(10.f);
    run(makeNode(), delay);
    frames(1, 0.5f);
    EXPECT_FALSE(delay->hasLastDt());
    EXPECT_EQ(delay->getLastDt(), 0.f);
    frames(1, 0.25f);
    EXPECT_TRUE(delay->hasLastDt());
    EXPECT_EQ(delay->getLastDt(), 0.25f);
    EXPECT_FLOAT_EQ(delay->getElapsed(), 0.25f);
}

// changeElapsed moves the clock and updates nothing itself. The next step takes the sequence to 1
// s + 1/60 s, so A is brought to its end and stopped before B starts and gets its 1/60.
TEST_F(ActionTest, ChangeElapsedMovesASequenceForward)
{
    Sequence* sequence = Sequence::create(Probe::create(1.f, &_log, "A"), Probe::create(1.f, &_log, "B"));
    run(makeNode(), sequence);
    frames(1);
    sequence->changeElapsed(1.f);
    EXPECT_FLOAT_EQ(sequence->getElapsed(), 1.f);
    frames(1);
    // Leaves out the "A start" entry. One of the five comes from the first frame and four from the
    // second.
    const std::vector<std::string> tail(_log.end() - 5, _log.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"A 0.0000", "A 1.0000", "A stop", "B start", "B " + Probe::format(FRAME)}));
}

// The speed is 100 units per second and the clock stands at 1.5 s plus one frame, so the node is
// at about 151.67 after a single step.
TEST_F(ActionTest, ChangeElapsedMovesAMoveForward)
{
    Node* node = makeNode();
    MoveBy* move = MoveBy::create(2.f, Vec2(200.f, 0.f));
    run(node, move);
    frames(1);
    move->changeElapsed(1.5f);
    frames(1);
    EXPECT_NEAR(node->getPositionX(), 100.f * (1.5f + FRAME), 1e-3f);
}

// A builder for one composition, and what isEndLess() has to say about the result.
struct EndlessCase {
    const char* name;
    std::function<FiniteTimeAction*()> make;
    bool endless;
};

// Endlessness passes up through sequences, wherever the forever part stands and however deep it is
// nested. A spawn or a repeat around a forever part does not report it.
TEST_F(ActionTest, EndlessFlagOfCompositions)
{
    const EndlessCase cases[] = {
        {"repeat forever", [] { return RepeatForever::create(DelayTime::create(1.f)); }, true},
        {"sequence with a forever part",
         [] { return Sequence::create(DelayTime::create(1.f), RepeatForever::create(DelayTime::create(1.f))); }, true},
        {"sequence nested around a forever part",
         [] {
             // The endless part is first here and one sequence deeper, so looking at the last
             // direct part would not be enough.
             return Sequence::create(Sequence::create(RepeatForever::create(DelayTime::create(1.f))),
                                     DelayTime::create(1.f));
         },
         true},
        {"finite sequence", [] { return Sequence::create(DelayTime::create(1.f), DelayTime::create(2.f)); }, false},
        {"spawn with a forever part",
         [] { return Spawn::create(RepeatForever::create(DelayTime::create(1.f)), DelayTime::create(1.f)); }, false},
        {"repeat of a forever part", [] { return Repeat::create(RepeatForever::create(DelayTime::create(1.f)), 2); },
         false},
        {"delay", [] { return DelayTime::create(1.f); }, false},
    };
    for (const EndlessCase& c : cases) {
        EXPECT_EQ(c.make()->isEndLess(), c.endless) << c.name;
    }
}

// A forever action has a finite nominal duration so that containers can add it up, but reaching it
// does not end the action. 399 counted steps of 50 s make 19950 s, more than twice the nominal
// length, and both actions still run.
TEST_F(ActionTest, RepeatForeverHasItsNominalDurationAndNeverEnds)
{
    Node* node = makeNode();
    RepeatForever* forever = RepeatForever::create(DelayTime::create(1.f));
    // The value is a sum of powers of two that fits a float, so an exact comparison works.
    EXPECT_EQ(forever->getDuration(), 9005.359375f);
    Sequence* sequence = Sequence::create(DelayTime::create(1.f), RepeatForever::create(DelayTime::create(1.f)));
    run(node, forever);
    run(node, sequence);
    frames(400, 50.f);
    EXPECT_FALSE(forever->isDone());
    EXPECT_FALSE(sequence->isDone());
    EXPECT_EQ(manager()->getNumberOfRunningActionsInTarget(node), 2u);
}

// A sequence normally hands its parts a share of its own progress. An endless part is stepped with
// the sequence's last time step instead, so the probe sees frames of 1/60 s and never the 0.1 s of
// the delay before it.
TEST_F(ActionTest, SequenceStepsItsEndlessPartWithItsOwnLastStep)
{
    Node* node = makeNode();
    run(node, Sequence::create(DelayTime::create(0.1f), RepeatForever::create(Probe::create(10.f, &_log, "P", true))));
    frames(60);
    const std::size_t steps = countOf(_log, "P step " + Probe::format(FRAME));
    // The delay takes about 7 of the 60 frames, and the rest step the probe.
    EXPECT_GT(steps, 50u);
    EXPECT_EQ(countOf(_log, "P step " + Probe::format(0.1f)), 0u);
    // Real time: the inner action's progress follows the frames, not the sequence's share of 9005 s.
    EXPECT_EQ(_log.back(), "P " + Probe::format(static_cast<float>(steps - 1) * FRAME / 10.f));
}

// A container put around a forever block, and whether the block's inner action gets stepped inside
// it.
struct ContainerCase {
    const char* name;
    std::function<FiniteTimeAction*(FiniteTimeAction* forever)> wrap;
    bool stepsTheForeverBody;
};

// A forever block directly inside a spawn or a repeat gets progress only and never runs its body; inside a plain
// sequence that a spawn or repeat updates, the sequence has no step of its own and uses the frame interval.
TEST_F(ActionTest, ForeverBlockInsideOtherContainers)
{
    const ContainerCase cases[] = {
        {"spawn", [](FiniteTimeAction* f) { return Spawn::create(f, DelayTime::create(1.f)); }, false},
        {"repeat", [](FiniteTimeAction* f) { return Repeat::create(f, 2); }, false},
        {"sequence in a spawn",
         [](FiniteTimeAction* f) { return Spawn::create(Sequence::create(f), DelayTime::create(1.f)); }, true},
        {"sequence in a repeat", [](FiniteTimeAction* f) { return Repeat::create(Sequence::create(f), 2); }, true},
    };
    // Deliberately different from the 1/60 s of the test's frames, so a recorded step of 0.0500
    // can come from the Director's interval alone. TearDown destroys the Director, and the setting
    // goes with it.
    Director::getInstance()->setAnimationInterval(0.05);
    for (const ContainerCase& c : cases) {
        _log.clear();
        Node* node = makeNode();
        run(node, c.wrap(RepeatForever::create(Probe::create(10.f, &_log, "P", true))));
        frames(10);
        EXPECT_EQ(countOf(_log, "P start"), 1u) << c.name;
        if (c.stepsTheForeverBody) {
            // All ten frames step the body, the first one included.
            EXPECT_EQ(countOf(_log, "P step " + Probe::format(0.05f)), 10u) << c.name;
        } else {
            // The single entry is "P start": the block started its inner action, then ignored the
            // progress it was given.
            EXPECT_EQ(_log.size(), 1u) << c.name;
        }
        // Leaving the scene stops this case's actions, which would otherwise go on writing to the
        // log shared with the next case.
        node->removeFromParent();
    }
}

// The call sits behind the nominal 9005.36 s of the block. That falls between elapsed 9005 s after
// 9006 ticks and 9006 s after one more.
TEST_F(ActionTest, CommandsAfterAForeverBlockWaitForItsNominalDuration)
{
    bool called = false;
    run(makeNode(), Sequence::create(RepeatForever::create(DelayTime::create(1.f)),
                                     CallFunc::create([&called] { called = true; })));
    frames(9006, 1.f); // elapsed 9005 s: the first tick adds nothing
    EXPECT_FALSE(called);
    frames(1, 1.f);
    EXPECT_TRUE(called);
}

// What a wait-for-condition command does to the script that runs it: a jump of the whole script's time out of a
// forever block ends that block, and the following forever block starts on the next step.
TEST_F(ActionTest, JumpOutOfAForeverBlockStartsTheNextBlock)
{
    // The jump refers to the script that contains it, so the pointer is captured by reference and
    // filled in before the first frame.
    Sequence* script = nullptr;
    int jumps = 0;
    FiniteTimeAction* jump = CallFunc::create([&] {
        ++jumps;
        // 9999 lies past the first block's end at about 9005 s and well before the second's at
        // about 18011 s, so the script lands inside the second block.
        script->changeElapsed(9999.f);
    });
    script = Sequence::create(RepeatForever::create(Sequence::create(DelayTime::create(0.5f), jump)),
                              RepeatForever::create(Probe::create(1.f, &_log, "second", true)));
    run(makeNode(), script);
    // The jump comes after about half a second of frames. Checking inside the loop also covers the
    // jump's own frame, in which the second block must not start yet.
    while (jumps == 0) {
        frames(1);
        ASSERT_EQ(countOf(_log, "second start"), 0u);
    }
    // The changed time takes effect in this step: the first block is left and the second one
    // starts.
    frames(1);
    EXPECT_EQ(jumps, 1);
    EXPECT_EQ(countOf(_log, "second start"), 1u);
    frames(5);
    EXPECT_EQ(jumps, 1);
    // One step in the frame that started the block and five after it. The jump count stays at 1
    // because the first block is no longer stepped.
    EXPECT_EQ(countOf(_log, "second step " + Probe::format(FRAME)), 6u);
}

// The first frame adds no time. The second puts the clock at 0.51 s, past A and B, which end at
// 0.01 and 0.02 s, and 0.49 s into C. B is started and ended within that one step, so it sees
// progress 1 and never 0, and no part is skipped.
TEST_F(ActionTest, SequencePassesPartsAtOnceAndBringsThemToTheirEnd)
{
    run(makeNode(), Sequence::create(Probe::create(0.01f, &_log, "A"), Probe::create(0.01f, &_log, "B"),
                                     Probe::create(1.f, &_log, "C")));
    frames(2, 0.51f);
    EXPECT_EQ(_log, (std::vector<std::string>{"A start", "A 0.0000", "A 1.0000", "A stop", "B start", "B 1.0000",
                                               "B stop", "C start", "C " + Probe::format(0.49f)}));
}

// The sequence's first update has progress 0 and reaches the first part as 0, and the part is
// finished in the next frame. An action that does its work in update() must therefore cope with
// two updates in one run.
TEST_F(ActionTest, FirstCommandOfASequenceIsUpdatedWithZeroThenOne)
{
    run(makeNode(), Sequence::create(Probe::create(0.f, &_log, "P"), DelayTime::create(1.f)));
    frames(1);
    EXPECT_EQ(_log, (std::vector<std::string>{"P start", "P 0.0000"}));
    frames(1);
    EXPECT_EQ(_log, (std::vector<std::string>{"P start", "P 0.0000", "P 1.0000", "P stop"}));
}

TEST_F(ActionTest, SequenceRunsItsInstantsOnce)
{
    int first = 0;
    int last = 0;
    Node* node = makeNode();
    run(node, Sequence::create(CallFunc::create([&] { ++first; }), DelayTime::create(0.5f),
                               CallFunc::create([&] { ++last; })));
    frames(1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 0);
    frames(40);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 1);
    EXPECT_EQ(manager()->getNumberOfRunningActionsInTarget(node), 0u);
}

// Nulls among the parts are dropped and not counted. When no part is left, whether the list was
// empty or held just a null, the result is null, so a caller that builds its parts from data has
// to check for it.
TEST_F(ActionTest, SequenceCreationDropsNullsAndRefusesNothing)
{
    Sequence* one = Sequence::create(nullptr, DelayTime::create(1.f), nullptr);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->getActionCount(), 1u);
    EXPECT_FLOAT_EQ(one->getDuration(), 1.f);
    EXPECT_EQ(Sequence::create(std::vector<FiniteTimeAction*>{}), nullptr);
    EXPECT_EQ(Spawn::create(std::vector<FiniteTimeAction*>{nullptr}), nullptr);
    EXPECT_FLOAT_EQ(Sequence::createWithTwoActions(DelayTime::create(1.f), DelayTime::create(2.f))->getDuration(), 3.f);
}

// Steps of 0.125 s are exact in a float, so the frame numbers are exact too: the short part ends
// at 4 * 0.125 s and the long one at 8 * 0.125 s, each one frame later because the first adds
// nothing.
TEST_F(ActionTest, SpawnPadsTheShorterPart)
{
    Node* node = makeNode();
    Spawn* spawn = Spawn::create(Probe::create(1.f, &_log, "L"), Probe::create(0.5f, &_log, "S"));
    EXPECT_FLOAT_EQ(spawn->getDuration(), 1.f);
    run(node, spawn);
    int frame = 0;
    int shortStopped = -1;
    // The bound of 200 frames turns a spawn that never ends into a failure instead of a hang.
    while (manager()->getNumberOfRunningActionsInTarget(node) > 0 && frame < 200) {
        frames(1, 0.125f);
        ++frame;
        if (shortStopped < 0 && countOf(_log, "S stop") == 1) {
            shortStopped = frame;
            // "S 1.0000" directly before the stop shows that the short part reaches its full end
            // state before the padding takes over.
            EXPECT_EQ(_log[_log.size() - 2], "S 1.0000");
        }
    }
    EXPECT_EQ(shortStopped, 5); // elapsed first reaches 0.5 s on the 5th frame (the first adds nothing)
    EXPECT_EQ(frame, 9);
    // The padding that follows must not stop the short part a second time when the spawn itself
    // ends.
    EXPECT_EQ(countOf(_log, "S stop"), 1u);
    EXPECT_EQ(_log.back(), "L stop");
    EXPECT_EQ(_log[_log.size() - 2], "L 1.0000");
}

// One call from the first spawn and two from the second, where both parts are instants and there
// is no longer part to wait for.
TEST_F(ActionTest, SpawnRunsItsInstantsOnce)
{
    int calls = 0;
    run(makeNode(), Spawn::create(CallFunc::create([&] { ++calls; }), DelayTime::create(0.2f)));
    run(makeNode(), Spawn::create(CallFunc::create([&] { ++calls; }), CallFunc::create([&] { ++calls; })));
    frames(30);
    EXPECT_EQ(calls, 3);
}

// Three rounds of 0.5 s take about 91 frames, so 120 are enough for the repeat to end and leave
// the manager.
TEST_F(ActionTest, RepeatRestartsItsInnerActionEveryRound)
{
    Node* node = makeNode();
    Repeat* repeat = Repeat::create(Probe::create(0.5f, &_log, "R"), 3);
    EXPECT_FLOAT_EQ(repeat->getDuration(), 1.5f);
    EXPECT_FALSE(repeat->isEndLess());
    run(node, repeat);
    frames(120);
    EXPECT_EQ(manager()->getNumberOfRunningActionsInTarget(node), 0u);
    EXPECT_EQ(countOf(_log, "R start"), 3u);
    EXPECT_EQ(countOf(_log, "R stop"), 3u);
    // Every round ends with its end state and a stop before the next round starts.
    std::size_t rounds = 0;
    for (std::size_t i = 0; i < _log.size(); ++i) {
        if (_log[i] == "R stop") {
            ++rounds;
            // The end state is needed even when a frame jumps over a round's end, otherwise the
            // next round would start from an unfinished one.
            EXPECT_EQ(_log[i - 1], "R 1.0000");
            // The third stop is the last entry in the log, so there is nothing after it to look
            // at.
            if (rounds < 3) {
                EXPECT_EQ(_log[i + 1], "R start");
            }
        }
    }
}

// A count of 0 must not start the inner action at all. The longest case is 4 rounds of 0.1 s,
// which fits in 60 frames, so the actions are finished before the counter they refer to goes out
// of scope.
TEST_F(ActionTest, RepeatCounts)
{
    const unsigned counts[] = {0, 1, 4};
    for (unsigned times : counts) {
        int calls = 0;
        _log.clear();
        run(makeNode(), Repeat::create(CallFunc::create([&] { ++calls; }), times));
        run(makeNode(), Repeat::create(Probe::create(0.1f, &_log, "P"), times));
        frames(60);
        EXPECT_EQ(calls, static_cast<int>(times)) << times;
        EXPECT_EQ(countOf(_log, "P start"), times) << times;
        EXPECT_EQ(countOf(_log, "P stop"), times) << times;
    }
}

TEST_F(ActionTest, RepeatSkippedOverWithAHugeCountEndsWithoutRunningEveryRound)
{
    // A loop count from data can be near 2^32; passing over it in one update must not hang.
    engine::LogCapture log;
    int calls = 0;
    // The count fits a 32-bit unsigned but not a signed int.
    Repeat* repeat = Repeat::create(CallFunc::create([&] { ++calls; }), 4000000000u);
    repeat->startWithTarget(makeNode());
    // The repeat is driven by hand with no manager, so there is no first step without time: one
    // update passes over all the rounds.
    repeat->update(1.f);
    EXPECT_EQ(calls, 100000);
    // 4000000000 - 100000 = 3999900000 rounds are taken as done without being run, and the message
    // gives that number.
    EXPECT_TRUE(log.contains("one step ran its 100000 rounds; 3999900000 more of this loop count as done"));
}

struct PassedLoops {
    const char* name;
    // The action to pass over in one step; calls counts the rounds of its innermost loops.
    Action* (*make)(int* calls);
};

// Combines the Director fixture with the parameter, so the loops run through the real action
// manager.
class RoundBudget : public ActionTest, public ::testing::WithParamInterface<PassedLoops> {};

// However the loops nest or follow each other, one step runs one budget of rounds in all.
TEST_P(RoundBudget, IsSharedByEveryLoopOneStepPasses)
{
    engine::LogCapture log;
    int calls = 0;
    run(makeNode(), GetParam().make(&calls));
    frames(2);
    // Outer rounds count too: 99 whole outer rounds of 1001, then 900 inner rounds of the next.
    EXPECT_EQ(calls, 99900);
    // One message for the whole step, however many loops were cut short by the shared budget.
    EXPECT_EQ(log.count("one step ran its 100000 rounds"), 1u);
}

// The inner loop of both cases. The counter is held by pointer, so it has to outlive the action.
FiniteTimeAction* countRounds(int* calls, unsigned times)
{
    return Repeat::create(CallFunc::create([calls] { ++*calls; }), times);
}

INSTANTIATE_TEST_SUITE_P(
    Loops, RoundBudget,
    ::testing::Values(PassedLoops{"nested", [](int* calls) -> Action* {
                          // A million inner calls are asked for. Each outer round costs 1001, so
                          // 99 of them use 99099 and leave 901: one for the next outer round and
                          // 900 for its calls.
                          return Repeat::create(countRounds(calls, 1000), 1000);
                      }},
                      PassedLoops{"nested_in_a_sequence", [](int* calls) -> Action* {
                          // The same million split over two loops in a row. The first uses up the
                          // budget, so the second adds no calls; a budget per loop would double
                          // the count.
                          return Sequence::create({Repeat::create(countRounds(calls, 1000), 500),
                                                   Repeat::create(countRounds(calls, 1000), 500)});
                      }}),
    [](const ::testing::TestParamInfo<PassedLoops>& info) { return std::string(info.param.name); });

// Rounds last 1 s, so steps of 0.3 s end the first one at 1.2 s, and the extra 0.2 s must count in
// the next or the position falls behind. Ten counted steps give 300 units. Steps of 0.25 s hit the
// end exactly and cover the case with nothing to carry.
TEST_F(ActionTest, RepeatForeverCarriesTheOvershootIntoTheNextRound)
{
    const float steps[] = {0.3f, 0.25f, 0.7f};
    for (float dt : steps) {
        Node* node = makeNode();
        run(node, RepeatForever::create(MoveBy::create(1.f, Vec2(100.f, 0.f))));
        frames(11, dt);
        EXPECT_NEAR(node->getPositionX(), 100.f * 10.f * dt, 1e-3f) << dt;
    }
}

// Time reaches the inner action through step(), so update() has nothing to pass on. This is why a
// spawn or repeat, which hands out progress, leaves a forever block standing.
TEST_F(ActionTest, RepeatForeverIgnoresProgress)
{
    RepeatForever* forever = RepeatForever::create(Probe::create(1.f, &_log, "P"));
    forever->startWithTarget(makeNode());
    forever->update(0.5f);
    forever->update(1.f);
    EXPECT_EQ(_log, (std::vector<std::string>{"P start"}));
}

// The progress given to the ease and the progress the wrapped action must receive for it.
struct EaseCase {
    const char* name;
    std::function<ActionInterval*(ActionInterval*)> make;
    float t;
    float expected;
};

// The back curves leave the range 0 to 1: back in gives about -0.088 at 0.5 and back out about
// 1.088. A wrapped action must therefore accept progress below 0 and above 1.
TEST_F(ActionTest, EasesAtSampledProgress)
{
    const EaseCase cases[] = {
        {"sine in", [](ActionInterval* a) { return EaseSineIn::create(a); }, 0.5f, 0.29289322f},
        {"sine in end", [](ActionInterval* a) { return EaseSineIn::create(a); }, 1.f, 1.f},
        {"sine out", [](ActionInterval* a) { return EaseSineOut::create(a); }, 0.5f, 0.70710678f},
        {"back in", [](ActionInterval* a) { return EaseBackIn::create(a); }, 0.5f, -0.0876975f},
        {"back in early", [](ActionInterval* a) { return EaseBackIn::create(a); }, 0.25f, -0.0641366f},
        {"back in end", [](ActionInterval* a) { return EaseBackIn::create(a); }, 1.f, 1.f},
        {"back out", [](ActionInterval* a) { return EaseBackOut::create(a); }, 0.5f, 1.0876975f},
        {"quadratic in", [](ActionInterval* a) { return EaseQuadraticActionIn::create(a); }, 0.5f, 0.25f},
        {"quadratic in", [](ActionInterval* a) { return EaseQuadraticActionIn::create(a); }, 0.2f, 0.04f},
        {"quadratic out", [](ActionInterval* a) { return EaseQuadraticActionOut::create(a); }, 0.5f, 0.75f},
    };
    Node* node = makeNode();
    for (const EaseCase& c : cases) {
        _log.clear();
        ActionInterval* ease = c.make(Probe::create(2.f, &_log, "P"));
        EXPECT_FLOAT_EQ(ease->getDuration(), 2.f) << c.name;
        ease->startWithTarget(node);
        ease->update(c.t);
        // One start and one update. This is an assertion because the next line reads the second
        // entry.
        ASSERT_EQ(_log.size(), 2u) << c.name;
        // The comparison is on text with four decimals, so differences smaller than that do not
        // show.
        EXPECT_EQ(_log[1], "P " + Probe::format(c.expected)) << c.name;
    }
}

// Reversing swaps in and out within the same family of curves, which the type of the result shows.
TEST_F(ActionTest, EaseReversesIntoItsMirrorCurve)
{
    EXPECT_NE(dynamic_cast<EaseSineOut*>(EaseSineIn::create(DelayTime::create(1.f))->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<EaseBackOut*>(EaseBackIn::create(DelayTime::create(1.f))->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<EaseQuadraticActionIn*>(EaseQuadraticActionOut::create(DelayTime::create(1.f))->reverse()),
              nullptr);
}

TEST_F(ActionTest, EaseWrapsAWholeSequence)
{
    Node* node = makeNode();
    run(node, EaseSineIn::create(Sequence::create(DelayTime::create(0.5f), MoveBy::create(1.f, Vec2(0.f, 90.f)))));
    frames(61); // 1 s of 1.5 s: the sine-in curve gives 0.5, so the sequence is at 0.75 s, a quarter into the move
    // A quarter of 90 units. The curve is steep here, so the tolerance is wider than at the end.
    EXPECT_NEAR(node->getPositionY(), 22.5f, 0.05f);
    // Now 120 frames count, which is 2 s and past the 1.5 s duration, so the curve has reached 1
    // and the move its exact end.
    frames(60);
    EXPECT_NEAR(node->getPositionY(), 90.f, 1e-3f);
}

} // namespace
