// Loading the event-script file into the registry: order, info, the null entry that ends the file, the repeated id
// that raises the "Error!!!" box and ends the loading, and files refused for their shape.
#include "Action/ActionManager.h"
#include "Action/QVAction.h"

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MessageBox.h"
#include "game/JsonText.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace {

using game_test::ParseJson;

// The name is the id with an "n" in front, so a test can tell the two fields apart. A comma stands
// before extra, which therefore has to hold at least one member; it goes in as raw JSON, so a case
// can leave out a field or give it a wrong type.
std::string Entry(const std::string& id, const std::string& extra = R"("script":["\tdelay 1"])")
{
    return R"({"eventID":")" + id + R"(","name":"n)" + id + R"(",)" + extra + "}";
}

// Entries are joined as raw JSON, so a test can also pass "null" or "3" in place of an object.
std::string File(const std::vector<std::string>& entries)
{
    std::string out = R"({"event":[)";
    for (std::size_t i = 0; i < entries.size(); ++i)
        out += (i ? "," : "") + entries[i];
    return out + "]}";
}

class ScriptFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A box raised on the marked thread is shown at once, while one from another thread waits
        // in the queue, so the mark has to be set before anything is loaded.
        engine::markMainThread();
        engine::setMessageBoxBackend(boxes);
    }
    // Takes the recorder out of the global setting, so that boxes of later tests do not end up in
    // it.
    void TearDown() override { engine::setMessageBoxBackend(nullptr); }
    std::shared_ptr<engine::RecordingMessageBoxBackend> boxes = std::make_shared<engine::RecordingMessageBoxBackend>();
};

TEST_F(ScriptFile, RegistersEveryScriptWithItsFields)
{
    // A manager of the test's own starts empty, unlike the global registry, so the count is exact.
    CActionManager manager;
    manager.parseActionFile("eScript",
                            ParseJson(File({Entry("e1", R"("info":"first","script":["\tdelay 1","\tmoveBy 1,2,3"])"),
                                            Entry("e2")})));
    ASSERT_EQ(manager.GetActionCount(), 2u);
    QVAction* first = manager.FindAction("e1");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetEventID(), "e1");
    EXPECT_EQ(first->GetName(), "ne1");
    EXPECT_EQ(first->GetInfo(), "first");
    EXPECT_EQ(first->GetLines(), (std::vector<std::string>{"\tdelay 1", "\tmoveBy 1,2,3"}));
    EXPECT_EQ(manager.FindAction("e3"), nullptr);
}

TEST_F(ScriptFile, InfoIsKeptOnlyWhenPresentAndTheScriptHasLines)
{
    struct Case {
        std::string extra;
        const char* info;
        std::size_t lines;
    } cases[] = {
        {R"("info":"about","script":["\tdelay 1"])", "about", 1},
        {R"("info":"about","script":[])", "", 0},
        {R"("info":null,"script":["\tdelay 1"])", "", 1},
        {R"("script":["\tdelay 1"])", "", 1},
    };
    for (const Case& c : cases) {
        CActionManager manager;
        manager.parseActionFile("eScript", ParseJson(File({Entry("e", c.extra)})));
        ASSERT_NE(manager.FindAction("e"), nullptr) << c.extra;
        EXPECT_EQ(manager.FindAction("e")->GetInfo(), c.info) << c.extra;
        EXPECT_EQ(manager.FindAction("e")->GetLines().size(), c.lines) << c.extra;
    }
}

TEST_F(ScriptFile, ANullEntryEndsTheFileSilently)
{
    CActionManager manager;
    // The null stops the reading without undoing it: the script before it stays registered and the
    // one after it is not reached.
    manager.parseActionFile("eScript", ParseJson(File({Entry("a"), "null", Entry("b")})));
    EXPECT_NE(manager.FindAction("a"), nullptr);
    EXPECT_EQ(manager.FindAction("b"), nullptr);
    EXPECT_TRUE(boxes->shown().empty());
}

TEST_F(ScriptFile, ARepeatedIdShowsTheErrorBoxAndEndsTheLoading)
{
    CActionManager manager;
    // The third entry repeats the first id. The two scripts before it stay, "c" behind it is lost,
    // and since reading stops at the first repeat there is exactly one box.
    manager.parseActionFile("eScript", ParseJson(File({Entry("a"), Entry("b"), Entry("a"), Entry("c")})));
    EXPECT_NE(manager.FindAction("a"), nullptr);
    EXPECT_NE(manager.FindAction("b"), nullptr);
    EXPECT_EQ(manager.FindAction("c"), nullptr);
    ASSERT_EQ(boxes->shown().size(), 1u);
    EXPECT_EQ(boxes->shown()[0].title, "Error!!!");
    EXPECT_EQ(boxes->shown()[0].text, "a\xE9\x87\x8D\xE5\x90\x8D\xE4\xBA\x86!");
    // The first script stays as it was.
    EXPECT_EQ(manager.FindAction("a")->GetName(), "na");
}

TEST_F(ScriptFile, TheErrorBoxOfTheLoadingThreadIsShownOnTheMainThread)
{
    CActionManager manager;
    rapidjson::Document document = ParseJson(File({Entry("a"), Entry("a")}));
    // The thread uses the manager and the document by reference, so it has to be joined before
    // either goes away. The join also makes sure that the box is already queued when the checks
    // start.
    std::thread loader([&] { manager.parseActionFile("eScript", document); });
    loader.join();
    // Nothing is shown until runAll empties the queue on this thread, which proves that the loader
    // did not show the box itself.
    EXPECT_TRUE(boxes->shown().empty());
    engine::MainThreadQueue::getInstance().runAll();
    ASSERT_EQ(boxes->shown().size(), 1u);
    EXPECT_TRUE(boxes->shown()[0].onMainThread);
}

// Several cases begin with a good entry or hold a good line, and the count is still 0: the shape
// of the whole file is checked before any script is registered. This differs from a null entry or
// a repeated id, where the scripts read so far are kept. Entries are numbered from 0 in the log.
TEST_F(ScriptFile, FilesOfTheWrongShapeAreRefusedWhole)
{
    struct Case {
        std::string json;
        const char* fault;
    } cases[] = {
        {"[]", "the top level is not an object"},
        {R"({"events":[]})", "\"event\" is not an array"},
        {File({Entry("a"), "3"}), "event 1 is not an object"},
        {File({Entry("a"), R"({"name":"x","script":[]})"}), "event 1: \"eventID\" is not a string"},
        {File({R"({"eventID":"x","script":[]})"}), "event 0: \"name\" is not a string"},
        {File({Entry("a", R"("script":"\tdelay 1")")}), "event 0 (\"a\"): \"script\" is not an array"},
        {File({Entry("a", R"("script":["\tdelay 1",5])")}), "a script line is not a string"},
        {File({Entry("a", R"("info":4,"script":[])")}), "\"info\" is not a string"},
    };
    for (const Case& c : cases) {
        CActionManager manager;
        engine::LogCapture log;
        manager.parseActionFile("eScript", ParseJson(c.json));
        EXPECT_EQ(manager.GetActionCount(), 0u) << c.fault;
        EXPECT_TRUE(log.contains("action/eScript.json refused")) << c.fault;
        EXPECT_TRUE(log.contains(c.fault)) << c.fault;
    }
}

TEST_F(ScriptFile, LoadActionReadsThroughTheFileUtilities)
{
    testing_support::TempDir dir;
    // LoadAction turns a bare name into action/<name>.json and looks for it along the search
    // paths, so the temporary directory has to be in place before the call.
    engine::FileUtils::getInstance()->setSearchPaths({dir.str()});
    dir.write("action/eScript.json", File({Entry("from_file")}));
    CActionManager manager;
    manager.LoadAction("eScript");
    EXPECT_NE(manager.FindAction("from_file"), nullptr);

    dir.write("action/broken.json", R"({"event":[)");
    engine::LogCapture log;
    manager.LoadAction("broken");
    manager.LoadAction("missing");
    // Neither the broken nor the missing file changes what was loaded before: the one script from
    // the first file is still there.
    EXPECT_EQ(manager.GetActionCount(), 1u);
    EXPECT_TRUE(log.contains("action/broken.json is not valid JSON"));
    // Discards the instance whose search path points into the temporary directory, so that later
    // tests do not look there.
    engine::FileUtils::destroyInstance();
}

} // namespace
