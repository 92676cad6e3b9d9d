/*
 * Checks that a message box shows at once on the main thread, waits in the main thread queue when
 * another thread asks for it, and is logged. The tests read what was shown from a recording
 * backend. Backend and queue are shared by the whole process, so the fixture resets both around
 * each test. The wrapping of message text is checked apart from them, as it needs neither.
 */
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/platform/MessageBox.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using engine::ShownMessageBox;

class MessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The thread that runs the test becomes the main thread, which decides whether a box shows
        // at once or is queued.
        engine::markMainThread();
        engine::MainThreadQueue::getInstance().clear();
        engine::setMessageBoxBackend(recorder);
    }
    void TearDown() override
    {
        engine::MainThreadQueue::getInstance().clear();
        // A null backend brings back the default one, so later tests do not write into this test's
        // recorder.
        engine::setMessageBoxBackend(nullptr);
    }
    std::shared_ptr<engine::RecordingMessageBoxBackend> recorder =
        std::make_shared<engine::RecordingMessageBoxBackend>();
};

TEST_F(MessageBoxTest, OnTheMainThreadShowsAtOnce)
{
    engine::showMessageBox("Error!!!", "event id 12 twice");
    EXPECT_EQ(recorder->shown(), (std::vector<ShownMessageBox>{{"Error!!!", "event id 12 twice", true}}));
    EXPECT_EQ(engine::MainThreadQueue::getInstance().pendingCount(), 0u);
}

TEST_F(MessageBoxTest, FromAnotherThreadWaitsForTheMainThread)
{
    std::thread loader([] {
        engine::showMessageBox("Error!!!", "first");
        engine::showMessageBox("Error!!!", "second");
    });
    loader.join();
    // The loader has been joined, so both boxes have been asked for by now. They stay unseen until
    // runAll, which shows them in the order they were asked for.
    EXPECT_TRUE(recorder->shown().empty());

    engine::MainThreadQueue::getInstance().runAll();
    EXPECT_EQ(recorder->shown(), (std::vector<ShownMessageBox>{{"Error!!!", "first", true}, {"Error!!!", "second", true}}));
}

TEST_F(MessageBoxTest, DefaultBackendRecordsAndEveryBoxIsLogged)
{
    engine::setMessageBoxBackend(nullptr);
    auto recording = std::dynamic_pointer_cast<engine::RecordingMessageBoxBackend>(engine::getMessageBoxBackend());
    ASSERT_NE(recording, nullptr);
    engine::LogCapture capture;
    engine::showMessageBox("Error!!!", "mission table too short");
    // The recorder of the fixture has been replaced, so the box goes to the default backend, which
    // must start with none recorded for this count to hold.
    EXPECT_EQ(recording->shown().size(), 1u);
    EXPECT_TRUE(capture.contains("mission table too short"));
}

TEST(MessageText, IsWrappedAtSpacesToTheColumns)
{
    // With 12 columns "the last good" would be 13 wide and breaks before "good", while "good copy
    // of" is exactly 12 and stays. A word wider than the columns is kept whole on a line of its
    // own, and a line break already in the text starts the count again.
    const struct {
        const char* text;
        std::size_t columns;
        const char* wrapped;
    } cases[] = {
        {"short enough", 20, "short enough"},
        {"the last good copy of it was loaded", 12, "the last\ngood copy of\nit was\nloaded"},
        {"kept as qv.db.bad.12345678901 now", 10, "kept as\nqv.db.bad.12345678901\nnow"},
        {"first line\nsecond one here", 10, "first line\nsecond one\nhere"},
        {"", 10, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::wrapMessageText(c.text, c.columns), c.wrapped) << c.text;
    }
}

} // namespace
