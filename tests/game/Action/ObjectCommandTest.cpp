// The script commands that act on the battle object: what each asks of the object, that each runs on every update
// (the first command of a script twice), the HP wait and its jump of the main script, and sub-scripts stopped from
// inside themselves.
#include "ScriptTestSupport.h"

#include "Action/ActionManager.h"
#include "Action/ObjectActions.h"
#include "Action/QVAction.h"
#include "Animation/AnimationManager.h"
#include "Animation/QVAnimation.h"
#include "Animation/QVAnimationLogic.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

namespace {

using script_test::RecordingObject;
using script_test::ScriptTest;

// Registers scripts in the global registry under ids of the test's own.
void RegisterScripts(const std::vector<std::pair<std::string, std::vector<std::string>>>& scripts)
{
    // Builds, for example, {"event":[{"eventID":"a","name":"n","script":["\tdelay 5"]}]}. Ids and
    // lines go in unescaped, so they must not contain quotes or backslashes.
    std::string json = R"({"event":[)";
    for (std::size_t i = 0; i < scripts.size(); ++i) {
        json += std::string(i ? "," : "") + R"({"eventID":")" + scripts[i].first + R"(","name":"n","script":[)";
        // The backslash and t written here are a JSON escape, so after parsing each line starts
        // with a tab, as the lines built in RunLines do.
        for (std::size_t k = 0; k < scripts[i].second.size(); ++k)
            json += std::string(k ? "," : "") + "\"\\t" + scripts[i].second[k] + "\"";
        json += "]}";
    }
    json += "]}";
    rapidjson::Document document;
    document.Parse(json.c_str());
    // A fatal assertion in a helper returns from the helper alone; the calling test is marked
    // failed but goes on, without its scripts.
    ASSERT_FALSE(document.HasParseError()) << json;
    QVActionManager()->parseActionFile("eScript", document);
}

// An action that records how it is driven.
class Probe : public engine::ActionInterval {
public:
    // The log belongs to the caller and must outlive the action and its clones, which all write to
    // the same one.
    static Probe* create(float seconds, std::vector<std::string>* record)
    {
        auto* probe = new Probe();
        probe->initWithDuration(seconds);
        probe->m_record = record;
        probe->autorelease();
        return probe;
    }
    // Logged before the base class turns the time into an update. Inside a sequence a probe gets
    // updates alone, so "step" in a log shows that something drives the probe in real time, as
    // RepeatForever does.
    void step(float dt) override
    {
        m_record->push_back("step");
        ActionInterval::step(dt);
    }
    void update(float t) override
    {
        // Start and end get names of their own because the tests turn on them: a skipped action
        // sees just "update 1", and one entered midway starts with a plain "update".
        m_record->push_back(t >= 1.f ? "update 1" : t <= 0.f ? "update 0" : "update");
    }
    Probe* clone() const override { return create(getDuration(), m_record); }
    Probe* reverse() const override { return clone(); }

private:
    std::vector<std::string>* m_record = nullptr;
};

class ObjectCommands : public ScriptTest {
protected:
    engine::RefPtr<RecordingObject> object = RecordingObject::create();

    // Parses the lines as one script and runs it on whatever `object` holds at the call, so a test
    // may put in a new object first.
    void RunLines(const std::vector<std::string>& lines, int frames)
    {
        QVAction script;
        script.SetEventID("commands");
        for (const std::string& line : lines)
            script.AddScriptCommand("\t" + line);
        Run(object.get(), script.ParseScript(QVAction::kRestartMarker), frames);
    }
};

TEST_F(ObjectCommands, EachCommandAsksTheObjectForItsEffect)
{
    // Calls are expected in pairs because each line is the first command of its script and so is
    // updated at progress 0 and again at 1. An empty list means the object must log nothing for
    // that line.
    struct Case {
        const char* line;
        std::vector<std::string> calls;
    } cases[] = {
        {"shootAll", {"InitShootLogic", "InitShootLogic"}},
        {"stopAll", {"StopShootLogic", "StopShootLogic"}},
        {"shoot x,0,2", {"InitShootLogicByIndex 0 2", "InitShootLogicByIndex 0 2"}},
        {"shoot 0", {"InitShootLogicByIndex", "InitShootLogicByIndex"}},
        {"moveShooter x,1,2.5,-3", {"MoveShooter 1 2.5 -3", "MoveShooter 1 2.5 -3"}},
        {"addEffect x,boom,1,2", {}},
        {"addFollowEffect x,trail,1", {}},
        {"fireEffect x,fire,1,2,3", {}},
        {"userBullet 0", {}},
    };
    for (const Case& c : cases) {
        // A new object per case starts with an empty call log and no action left from the line
        // before.
        object = RecordingObject::create();
        RunLines({c.line}, 3);
        EXPECT_EQ(object->calls, c.calls) << c.line;
        EXPECT_FALSE(Running(object.get())) << c.line;
    }
}

TEST_F(ObjectCommands, FinishCleansUpOnlyWithZero)
{
    // The nonzero case has to come first: once the object asks to be cleaned up, the flag could no
    // longer tell the two apart.
    RunLines({"finish 1"}, 3);
    EXPECT_FALSE(object->NeedClean());
    RunLines({"finish 0"}, 3);
    EXPECT_TRUE(object->NeedClean());
}

TEST_F(ObjectCommands, ChangeHitReplacesTheCollideRectangle)
{
    // The leading 9 does not reach the rectangle; the last four values are x, y, width and height.
    RunLines({"changeHit 9,1,2,30,40"}, 3);
    EXPECT_EQ(object->GetCollideRect(), engine::Rect(1, 2, 30, 40));
}

TEST_F(ObjectCommands, AnimationCommandsPlayAndQueueOnTheObjectsOwnFile)
{
    rapidjson::Document document;
    document.Parse(R"([{"name":"idle","frames":[{"delay":1,"elements":[]},{"delay":1,"elements":[]}]},
                       {"name":"boom","frames":[{"delay":1,"elements":[]},{"delay":1,"elements":[]}]}])");
    AnimationManager()->parseAnimationFile("commands_anim", document);
    // Starts from a state unlike the one expected later, in name and play type, so the checks
    // below cannot pass by leaving things as they were.
    object->PlayAnimaton("commands_anim", "idle", "", ANIM_PLAY_ONCE, true);
    // The first argument does not choose the file: "anything" and "-" are ignored, and both
    // animations come from commands_anim, which the object is already playing.
    RunLines({"changeAnimation anything,boom,2", "nextAnimation -,idle"}, 5);
    QVAnimationLogic* player = object->GetAnimationLogic();
    ASSERT_NE(player->GetAnimation(), nullptr);
    EXPECT_EQ(player->GetAnimation()->GetName(), "boom");
    EXPECT_EQ(player->GetType(), ANIM_PLAY_LOOP);
    EXPECT_FALSE(player->GetFlip());
    EXPECT_EQ(object->GetPath(), "commands_anim");
    EXPECT_EQ(object->GetNextAnimation(), "idle");
}

TEST_F(ObjectCommands, CommandsLeaveANodeThatIsNotABattleObjectAlone)
{
    engine::RefPtr<engine::Node> node = engine::Node::create();
    QVAction script;
    script.SetEventID("plain");
    // The wait sits before shootAll on purpose: a plain node has no HP, so the script is held
    // there and is still running after three frames.
    for (const char* line : {"\tfinish 0", "\tbossAI none", "\tcheckHp 1000", "\tshootAll"})
        script.AddScriptCommand(line);
    Run(node.get(), script.ParseScript(QVAction::kRestartMarker), 3);
    EXPECT_TRUE(Running(node.get())) << "checkHp keeps waiting: there is no HP to test";
}

TEST_F(ObjectCommands, BossAIAsFirstCommandStartsTheSubScriptTwice)
{
    RegisterScripts({{"boss_sub_twice", {"delay 5"}}});
    // As the first command, bossAI is carried out at progress 0 and at 1, which is why InitAction
    // shows up twice with the same script and tag.
    RunLines({"bossAI boss_sub_twice"}, 3);
    EXPECT_EQ(object->calls, (std::vector<std::string>{"InitAction boss_sub_twice 9998", "InitAction boss_sub_twice 9998"}));
    EXPECT_NE(object->getActionByTag(SCRIPT_TAG_AI), nullptr);
}

TEST_F(ObjectCommands, TheFirstCommandIsUpdatedAtProgressZeroThenOne)
{
    std::vector<std::string> record;
    // The probe lasts no time at all, yet it still sees its start as well as its end. The delay
    // keeps the sequence going beyond it.
    Run(object.get(), engine::Sequence::create(Probe::create(0.f, &record), engine::DelayTime::create(1.f)), 3);
    EXPECT_EQ(record, (std::vector<std::string>{"update 0", "update 1"}));
}

TEST_F(ObjectCommands, CheckHpWaitsThenJumpsTheMainScriptPastIt)
{
    RegisterScripts({{"boss_main_wait", {"checkHp 500", "moveBy 10,0,1"}}, {"boss_sub_wait", {"loop -1", "delay 1", "endLoop"}}});
    object->SetHP(800);
    object->InitAction("boss_main_wait", SCRIPT_TAG_MAIN);
    object->InitAction("boss_sub_wait", SCRIPT_TAG_AI);
    // Two seconds at 60 frames a second: long enough to show that the main script is held at
    // checkHp while the sub-script loops.
    Step(120);
    EXPECT_EQ(object->getPositionX(), 0.f);
    EXPECT_NE(object->getActionByTag(SCRIPT_TAG_AI), nullptr);
    // Exactly the limit, so this also fixes that the test is "at or below", not "below".
    object->SetHP(500);
    Step(1);
    EXPECT_EQ(object->getActionByTag(SCRIPT_TAG_AI), nullptr) << "the sub-script stops on the frame the test holds";
    // The move lasts one second, 60 frames; the two extra allow for the frame on which it starts.
    Step(62);
    EXPECT_NEAR(object->getPositionX(), 10.f, 0.01);
    EXPECT_FALSE(Running(object.get()));
}

TEST_F(ObjectCommands, ACheckHpThatHoldsAtOncePassesAfterOneFrame)
{
    object->SetHP(100);
    std::vector<std::string> record;
    engine::ActionInterval* main =
        engine::Sequence::create(CheckValue::create(500), Probe::create(1.f, &record));
    // The check reaches the main script through this tag, so a tree built by hand needs it for the
    // jump to take place.
    main->setTag(SCRIPT_TAG_MAIN);
    Run(object.get(), main, 1);
    EXPECT_TRUE(record.empty());
    // The next frame is already one frame into the command after checkHp.
    Step(1);
    EXPECT_EQ(record, (std::vector<std::string>{"update"}));
}

TEST_F(ObjectCommands, CommandsPassedByTheJumpAreBroughtToTheirEnd)
{
    object->SetHP(100);
    std::vector<std::string> first, second, after;
    // The probes fill seconds 0 to 2 and the delay lasts until 20002. A jump of 9999 s therefore
    // lands inside the delay, and the last probe must stay untouched.
    engine::ActionInterval* main = engine::Sequence::create({Probe::create(1.f, &first), Probe::create(1.f, &second),
                                                             engine::DelayTime::create(20000.f),
                                                             Probe::create(1.f, &after)});
    main->setTag(SCRIPT_TAG_MAIN);
    engine::ActionInterval* sub = engine::Sequence::create(CheckValue::create(500), engine::DelayTime::create(1.f));
    sub->setTag(SCRIPT_TAG_AI);
    // Added before the sub-script, so the main script gets its first update before the check can
    // move it. That is why the first probe logs "update 0" ahead of "update 1".
    Actions()->addAction(main, object.get(), false);
    Actions()->addAction(sub, object.get(), false);
    Step(3);
    // The wait of a check in the sub-script moves the main script on by 9999 s, past both probes.
    EXPECT_EQ(first, (std::vector<std::string>{"update 0", "update 1"}));
    // The jump passes over this probe entirely; it is still brought to its end state, without an
    // update at 0.
    EXPECT_EQ(second, (std::vector<std::string>{"update 1"}));
    EXPECT_TRUE(after.empty());
    EXPECT_EQ(object->getActionByTag(SCRIPT_TAG_AI), nullptr);
}

TEST_F(ObjectCommands, CheckHpInAForeverBlockEndsItAndTheNextForeverBlockStarts)
{
    std::vector<std::string> first, second;
    object->SetHP(800);
    engine::ActionInterval* main = engine::Sequence::create(
        engine::RepeatForever::create(engine::Sequence::create(Probe::create(0.5f, &first), CheckValue::create(500))),
        engine::RepeatForever::create(Probe::create(0.5f, &second)));
    main->setTag(SCRIPT_TAG_MAIN);
    // Thirty frames stay just within the first probe's 0.5 s, so the second block has had no
    // chance to start.
    Run(object.get(), main, 30);
    EXPECT_TRUE(second.empty());
    object->SetHP(400);
    Step(1);
    // The first block may still write in the frame that ends it, so only entries made after this
    // point count against it.
    first.clear();
    Step(10);
    EXPECT_TRUE(first.empty()) << "the first block has ended";
    ASSERT_FALSE(second.empty());
    EXPECT_NE(std::find(second.begin(), second.end(), "step"), second.end()) << "the forever block runs in real time";
    EXPECT_TRUE(Running(object.get()));
}

TEST_F(ObjectCommands, CheckHpInsideTheSubScriptStopsItAndMovesTheMainScriptOn)
{
    // Without the jump the main script would still be in its five-second delay when the checks
    // run, with x at 0. Its whole length is 5 + 1 + 100 s, far less than the 9999 s wait, so the
    // jump ends it.
    RegisterScripts({{"boss_main_inner", {"delay 5", "moveBy 10,0,1", "delay 100"}},
                     {"boss_sub_inner", {"delay 0.5", "checkHp 500", "moveBy 0,10,1"}}});
    object->SetHP(300);
    object->InitAction("boss_main_inner", SCRIPT_TAG_MAIN);
    object->InitAction("boss_sub_inner", SCRIPT_TAG_AI);
    // Forty frames cover the sub-script's half-second delay and reach its checkHp, which holds at
    // once because 300 is below 500.
    Step(40);
    EXPECT_EQ(object->getActionByTag(SCRIPT_TAG_AI), nullptr);
    EXPECT_EQ(object->getPositionY(), 0.f) << "nothing after checkHp in the stopped sub-script ran";
    // The main script was 0.65 s in; it moved on by the rest of the 9999 s wait: past its moveBy, which ended
    // at its end state, and past its last delay.
    EXPECT_NEAR(object->getPositionX(), 10.f, 0.01);
    EXPECT_FALSE(Running(object.get()));
}

TEST_F(ObjectCommands, CheckHpWithoutAMainScriptOnlyStopsTheSubScript)
{
    // No action carries the main tag here, so the jump has nothing to move; the sub-script must
    // still be stopped before its moveBy.
    RegisterScripts({{"boss_sub_alone", {"checkHp 500", "moveBy 0,10,1"}}});
    object->SetHP(100);
    object->InitAction("boss_sub_alone", SCRIPT_TAG_AI);
    Step(5);
    EXPECT_FALSE(Running(object.get()));
    EXPECT_EQ(object->getPositionY(), 0.f);
}

TEST_F(ObjectCommands, ACheckHpThatNeverHoldsEndsLikeADelay)
{
    // The reference keeps the action alive for the calls made on it after Run.
    engine::RefPtr<CheckValue> wait = CheckValue::create(10);
    EXPECT_EQ(wait->getDuration(), 9999.f);
    object->SetHP(100);
    Run(object.get(), wait.get(), 5);
    EXPECT_TRUE(Running(object.get()));
    // Moves the wait straight to its end; running it out would take about 600,000 frames. HP 100
    // stays above 10 throughout, so time alone ends it.
    wait->changeElapsed(9999.f);
    Step(1);
    EXPECT_FALSE(Running(object.get()));
    // Shows that the wait did ask for the HP and was not a mere delay.
    EXPECT_GT(object->hpChecks, 0);
}

TEST_F(ObjectCommands, ClonesAndReversesCarryTheirValues)
{
    engine::RefPtr<engine::ActionInterval> check = CheckValue::create(7)->reverse();
    EXPECT_EQ(check->getDuration(), 9999.f);
    // What runs is a clone of a reverse, so a value lost in either copy would show in the
    // rectangle. The leading 0 is not part of it.
    engine::RefPtr<engine::ActionInterval> hit = ChangeHit::create(0, 5, 6, 7, 8)->reverse();
    Run(object.get(), hit->clone(), 2);
    EXPECT_EQ(object->GetCollideRect(), engine::Rect(5, 6, 7, 8));
}

TEST_F(ObjectCommands, DoActionRunsIndependentTreesUnderTheTag)
{
    RegisterScripts({{"shared_path", {"moveBy 10,0,1"}}});
    engine::RefPtr<RecordingObject> other = RecordingObject::create();
    QVActionManager()->DoAction(object.get(), "shared_path", SCRIPT_TAG_MAIN);
    QVActionManager()->DoAction(other.get(), "shared_path", SCRIPT_TAG_MAIN);
    ASSERT_NE(object->getActionByTag(SCRIPT_TAG_MAIN), nullptr);
    // Both objects use one script and one tag, so sharing a tree would let stopping one object
    // halt the other.
    EXPECT_NE(object->getActionByTag(SCRIPT_TAG_MAIN), other->getActionByTag(SCRIPT_TAG_MAIN));
    Step(30);
    other->stopActionByTag(SCRIPT_TAG_MAIN);
    Step(32);
    EXPECT_NEAR(object->getPositionX(), 10.f, 0.01);
    // Stopped after 30 frames, the first of which only starts the move: 10 × 29/60 is about 4.83,
    // hence the wide tolerance around 5.
    EXPECT_NEAR(other->getPositionX(), 5.f, 0.2);
}

// Enemies of a wave share their script's parsing: a spawn runs a tree whose last run has ended, set up anew, and
// a tree is parsed only while every kept one is running.
TEST_F(ObjectCommands, DoActionRunsAnEndedTreeAgainAndParsesOnlyWhileAllAreBusy)
{
    RegisterScripts({{"reused_path", {"moveBy 10,0,1"}}});
    QVActionManager()->DoAction(object.get(), "reused_path", SCRIPT_TAG_MAIN);
    engine::Action* first = object->getActionByTag(SCRIPT_TAG_MAIN);
    ASSERT_NE(first, nullptr);
    Step(62);
    ASSERT_FALSE(Running(object.get()));
    // Empties the pool so that no pending release still holds the ended tree when the next
    // DoAction looks for a free one.
    engine::AutoreleasePool::getInstance().clear();

    engine::RefPtr<RecordingObject> other = RecordingObject::create();
    QVActionManager()->DoAction(other.get(), "reused_path", SCRIPT_TAG_MAIN);
    EXPECT_EQ(other->getActionByTag(SCRIPT_TAG_MAIN), first);
    // The first tree is now running on the other object, so this call has to parse a second one.
    QVActionManager()->DoAction(object.get(), "reused_path", SCRIPT_TAG_MAIN);
    EXPECT_NE(object->getActionByTag(SCRIPT_TAG_MAIN), first) << "a running tree is never shared";
    Step(62);
    EXPECT_NEAR(other->getPositionX(), 10.f, 0.01);
    // moveBy is relative and this object already stands at 10 from its first run, so the second
    // run ends at 20.
    EXPECT_NEAR(object->getPositionX(), 20.f, 0.01);
    EXPECT_EQ(QVActionManager()->FindAction("reused_path")->GetKeptTreeCount(), 2u);
}

// A mission parses, before its first frame, as many trees of a script as its waves run at once.
TEST_F(ObjectCommands, KeptIdleTreesServeThatManyRunsAtOnce)
{
    RegisterScripts({{"crowd_path", {"moveBy 10,0,1"}}});
    QVAction* script = QVActionManager()->FindAction("crowd_path");
    script->KeepIdleTrees(3);
    // The trees just parsed have to be free of the pool's references to count as idle in the next
    // call.
    engine::AutoreleasePool::getInstance().clear();
    // The number is a total to have ready, not an amount to add: asking for 2 with 3 idle neither
    // parses more nor drops any.
    script->KeepIdleTrees(2);
    ASSERT_EQ(script->GetKeptTreeCount(), 3u);
    std::vector<engine::RefPtr<RecordingObject>> crowd;
    for (int i = 0; i < 3; ++i) {
        crowd.push_back(RecordingObject::create());
        QVActionManager()->DoAction(crowd.back().get(), "crowd_path", SCRIPT_TAG_MAIN);
    }
    // Three runs at once used up the three kept trees, and no fourth was parsed.
    EXPECT_EQ(script->GetKeptTreeCount(), 3u);
    Step(62);
    for (const auto& enemy : crowd)
        EXPECT_NEAR(enemy->getPositionX(), 10.f, 0.01);
}

TEST_F(ObjectCommands, DoActionWithNothingToRunDoesNothingSilently)
{
    engine::LogCapture log;
    QVActionManager()->DoAction(object.get(), "no_such_script", SCRIPT_TAG_MAIN);
    QVActionManager()->DoAction(nullptr, "shared_path", SCRIPT_TAG_MAIN);
    EXPECT_FALSE(Running(object.get()));
    EXPECT_TRUE(log.lines().empty());

    // This half comes last because a known script without lines, unlike an unknown id or a null
    // target, does write to the log.
    RegisterScripts({{"no_lines", {}}});
    QVActionManager()->DoAction(object.get(), "no_lines", SCRIPT_TAG_MAIN);
    EXPECT_FALSE(Running(object.get()));
    EXPECT_TRUE(log.contains("event script no_lines has no lines"));
}

} // namespace
