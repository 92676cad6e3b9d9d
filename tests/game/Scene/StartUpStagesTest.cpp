#include "SceneFixture.h"

#include "Action/ActionManager.h"
#include "Common/PlayerNotice.h"
#include "Resource/PackManager.h"

#include "ObjectEx/QVObject.h"
#include "ObjectEx/QVObjectManager.h"
#include "Particle/QVEffectManager.h"
#include "Scene/KeyBoardLayer.h"
#include "Scene/LoadingLayer.h"

#include "engine/base/MainThreadQueue.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MessageBox.h"
#include "engine/scene/LabelAtlas.h"
#include "support/FileSizeLimit.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <thread>

namespace {

class StartUpStages : public SceneFixture {
protected:
    // Frames until the tick that sees stage 2 has run. The loading thread may end before that frame's tick (the
    // tick then moves on in the same frame) or after it (the next frame's tick does).
    void framesThroughLoadedStage()
    {
        // A failed ASSERT in a helper returns from the helper alone, so the calling test goes on
        // and reports its own failures too. The comparison is >= because the stage may already
        // have moved past STORY_LOADED within the frame.
        ASSERT_TRUE(framesUntil([this] { return main()->GetStoryStep() >= STORY_LOADED; }));
        if (main()->GetStoryStep() == STORY_LOADED) {
            frame();
        }
    }

    std::string label() const
    {
        LoadingLayer* loading = main()->GetLoadingLayer();
        return loading && loading->getProgressLabel() ? loading->getProgressLabel()->getString() : "<none>";
    }
};

TEST_F(StartUpStages, LoadUIRunsOneStepAFrameThenStartsTheLoadingThread)
{
    launch();
    ASSERT_NE(main()->GetLoadingLayer(), nullptr);
    // The step count must equal the number of frames run so far, and the UI counts as loaded on
    // the last step and not before.
    for (int step = 1; step <= MainScene::kLoadUISteps; ++step) {
        frame();
        EXPECT_EQ(main()->GetLoadUIStep(), step);
        EXPECT_EQ(main()->IsUILoaded(), step == MainScene::kLoadUISteps);
    }
    // Screens whose classes are in the program are built.
    EXPECT_NE(main()->GetMenuLayer(), nullptr);
    EXPECT_NE(main()->GetRankingLayer(), nullptr);
    EXPECT_NE(main()->GetLogin(), nullptr);
    EXPECT_NE(main()->GetNiceGirl(), nullptr);
    // Each pair is a drop item's id and the number of free objects its pool must hold; all of them
    // have to be filled once the last step is done.
    const std::pair<int, int> pools[] = {{1, 5},   {2, 1},  {3, 5},  {4, 1},   {5, 5},   {6, 500},
                                         {7, 50},  {8, 50}, {9, 150}, {10, 50}, {11, 50}, {12, 50}};
    for (auto [item, count] : pools) {
        EXPECT_EQ(ObjectManager()->GetFreeCount(OBJECT_DROP_ITEM, item), count) << "item " << item;
    }
    frame();
    EXPECT_EQ(main()->GetLoadUIStep(), MainScene::kLoadUISteps) << "LoadUI runs no tenth step";
}

TEST_F(StartUpStages, FirstStartClearsAndSavesThePrologueFlagThenRunsNormally)
{
    launch();
    std::set<int> targets;
    ASSERT_TRUE(framesUntil([&] {
        targets.insert(main()->GetTargetProgress());
        return main()->IsUILoaded();
    }));
    // With no frame run, no tick can see the stage the loading thread reaches: the test always meets stage 2.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (main()->GetStoryStep() < STORY_LOADED && std::chrono::steady_clock::now() < deadline) {
        targets.insert(main()->GetTargetProgress());
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_EQ(main()->GetStoryStep(), STORY_LOADED);
    for (int target : targets) {
        EXPECT_TRUE(std::set<int>({0, 10, 20, 80, 90, 95, 98, 100}).count(target)) << target;
    }
    // Everything the thread loads is there once the stage has moved on.
    EXPECT_NE(DataBaseSystem()->GetDataBase(DBC_PARAMETER), nullptr);
    EXPECT_NE(main()->GetLoadingLayer(), nullptr) << "the loading screen stays until stage 2";
    EXPECT_EQ(DBManager()->GetData(PDS_FIRST_RUN), 1) << "a fresh record asks for the prologue";

    frame();
    EXPECT_EQ(main()->GetLoadingLayer(), nullptr) << "removed before the prologue";
    EXPECT_EQ(DBManager()->GetData(PDS_FIRST_RUN), 0);
    QVDBManager saved;
    saved.LoadDB();
    EXPECT_EQ(saved.GetData(PDS_FIRST_RUN), 0) << "saved before the prologue's first frame";
    EXPECT_EQ(main()->GetStoryStep(), STORY_PROLOGUE);
    EXPECT_TRUE(main()->IsStoryPlaying());
    int prologueFrames = 0;
    for (; prologueFrames < 60 * 22 && main()->IsStoryPlaying(); ++prologueFrames) {
        frame();
    }
    EXPECT_NEAR(prologueFrames, 60 * 20.5, 2) << "the prologue ends after its 20.5 s";
    frame();
    EXPECT_EQ(main()->GetStoryStep(), STORY_RUNNING);
    EXPECT_EQ(SoundSystem()->getRequestedMusic(), 3);
}

TEST_F(StartUpStages, SecondStartGoesStraightToStageFourAndDropsTheLoadingScreenThere)
{
    {
        // The flag has to be 0 before launch() so that the start is taken as a later one; the
        // block ends this manager's life before the program's own is used.
        QVDBManager previous;
        previous.SetData(PDS_FIRST_RUN, 0);
    }
    launch();
    framesThroughLoadedStage();
    // Without a prologue the loading screen outlives stage 2 by one frame: it is still up in
    // STORY_FINISHING and goes with the tick that enters STORY_RUNNING.
    EXPECT_EQ(main()->GetStoryStep(), STORY_FINISHING);
    EXPECT_NE(main()->GetLoadingLayer(), nullptr);
    frame();
    EXPECT_EQ(main()->GetStoryStep(), STORY_RUNNING);
    EXPECT_EQ(main()->GetLoadingLayer(), nullptr);
}

TEST_F(StartUpStages, ShownPercentageStepsAtMostOnePointATickWhenTheClockPassesTheStep)
{
    // In the last row the clock reads 0.2, 0.4, then 0.6, which passes 0.5 and moves one point;
    // starting from zero again it passes on the sixth tick, giving 2. In the second row the clock
    // stands at 0.01 after one tick and passes the step on the next, giving 1.
    const struct {
        float delta;
        float dt;
        int ticks;
        int target;
        int shown;
    } cases[] = {
        {0.01f, 0.01f, 1, 50, 0},  // equal to the step is not enough
        {0.01f, 0.01f, 2, 50, 1},
        {0.01f, 0.05f, 5, 50, 5},  // a long frame still moves one point
        {0.01f, 0.05f, 5, 3, 3},   // never past the target
        {0.5f, 0.2f, 6, 50, 2},    // time beyond the step is not carried over
    };
    launch();
    // Stage 1: the tick does nothing but the progress step.
    main()->SetStory(1);
    for (const auto& c : cases) {
        // A new scene for each row starts with no shown points and no time on its clock, so rows
        // cannot affect each other.
        MainScene* scene = MainScene::create();
        ASSERT_NE(scene, nullptr);
        scene->SetStory(1);
        scene->SetProgressDelta(c.delta);
        scene->SetTargetProgress(c.target);
        for (int i = 0; i < c.ticks; ++i) {
            scene->Tick(c.dt);
        }
        EXPECT_EQ(scene->GetShowProgress(), c.shown) << c.delta << " " << c.dt << " x" << c.ticks;
    }
    // Puts the launched scene back as the manager's main scene, whatever the scenes made in the
    // loop have registered.
    ObjectManager()->SetMainSceneNode(main());
}

TEST_F(StartUpStages, EveryStepRewritesTheLabelAndTheLastLabelComesThroughTheMainThread)
{
    launch();
    main()->SetStory(1);
    main()->SetTargetProgress(2);
    // One point a tick reaches the target of 2 on the second tick; the third has nothing left to
    // add.
    for (int i = 0; i < 3; ++i) {
        main()->Tick(0.05f);
    }
    EXPECT_EQ(label(), "2/");
    main()->GetLoadingLayer()->setProgressInfo("7/");
    main()->Tick(0.05f);
    EXPECT_EQ(label(), "2/") << "rewritten although the number did not change";

    // After join() the call has surely finished, so an unchanged label means that the update is
    // waiting in the queue, not that the thread is late.
    std::thread loader([this] { main()->SetTargetProgress(100); });
    loader.join();
    EXPECT_EQ(label(), "2/") << "the loading thread does not touch the label";
    engine::MainThreadQueue::getInstance().runAll();
    EXPECT_EQ(label(), "100/");

    // Here the update is queued while the screen exists but runs after its removal, so it must
    // look the layer up when it runs and cope with finding none.
    std::thread late([this] { main()->SetTargetProgress(100); });
    late.join();
    main()->SetLoadingLayerVisible(false);
    engine::MainThreadQueue::getInstance().runAll();
    EXPECT_EQ(main()->GetLoadingLayer(), nullptr) << "a label change after the screen went does nothing";
}

TEST_F(StartUpStages, AMessageBoxFromTheLoadingThreadShowsOnTheMainThread)
{
    // The test keeps its own shared pointer so that it can read the record after handing the
    // backend to the engine.
    auto boxes = std::make_shared<engine::RecordingMessageBoxBackend>();
    engine::setMessageBoxBackend(boxes);
    std::thread loader([] { engine::showMessageBox("Error!!!", "repeated event id"); });
    loader.join();
    EXPECT_TRUE(boxes->shown().empty());
    frame();
    ASSERT_EQ(boxes->shown().size(), 1u);
    EXPECT_TRUE(boxes->shown()[0].onMainThread);
    // Drops the recording backend so that it does not stay installed for later tests.
    engine::setMessageBoxBackend(nullptr);
}

TEST_F(StartUpStages, AnyReleasedKeyAsksForTheExitDialogDuringLoadingAndAfter)
{
    launch();
    frame();
    // The release is only queued here and is delivered by the next frame. Comparing the whole call
    // list also shows that one key asks for the dialog exactly once.
    engine::Director::getInstance()->getEventDispatcher()->queueKeyReleased(engine::EventKeyboard::KeyCode::KEY_BACK);
    frame();
    EXPECT_EQ(javaCalls, std::vector<std::string>{"ShowExit"});
    ASSERT_TRUE(framesUntil([this] { return main()->GetStoryStep() == STORY_RUNNING; }));
    engine::Director::getInstance()->getEventDispatcher()->queueKeyReleased(engine::EventKeyboard::KeyCode::KEY_BACK);
    frame();
    EXPECT_EQ(javaCalls, (std::vector<std::string>{"ShowExit", "ShowExit"}));
}

// The effect pools hold sprites of the engine's textures: they go with the main scene, while the engine is still
// there, and a second start in the same process builds them again without touching the first start's textures.
TEST_F(StartUpStages, TheEffectPoolsGoWithTheMainSceneAndASecondStartBuildsThemAgain)
{
    startUp();
    const std::size_t pools = EffectManager()->GetPoolCount();
    ASSERT_GT(pools, 0u);
    app.reset();
    engine::Director::destroyInstance();
    EXPECT_EQ(EffectManager()->GetPoolCount(), 0u);
    // Running the fixture's teardown and setup by hand stands for a second start in one process.
    // The test framework's own TearDown() later cleans up after this second SetUp().
    TearDown();
    SetUp();
    startUp();
    EXPECT_EQ(EffectManager()->GetPoolCount(), pools);
    EXPECT_EQ(EffectManager()->GetLiveEffectCount(), 0);
}

// The platform may make the application again in a living process: every registry the loading thread fills starts
// empty, so nothing of the first start reads as a repeat.
TEST_F(StartUpStages, ASecondStartInOneProcessShowsNoMessageBoxAndRegistersEachScriptOnce)
{
    auto boxes = std::make_shared<engine::RecordingMessageBoxBackend>();
    engine::setMessageBoxBackend(boxes);
    startUp();
    const std::size_t scripts = QVActionManager()->GetActionCount();
    ASSERT_GT(scripts, 0u);
    app.reset();
    TearDown();
    SetUp();
    startUp();
    for (const engine::ShownMessageBox& box : boxes->shown()) {
        ADD_FAILURE() << "message box \"" << box.title << "\": " << box.text;
    }
    EXPECT_EQ(QVActionManager()->GetActionCount(), scripts);
    engine::setMessageBoxBackend(nullptr);
}

// A writable folder the game may not write (here one of a read-only file system, which not even the superuser
// writes): the pack is opened where it lies in the packaged assets, the player is told once, by the first save that
// fails, that progress cannot be saved, and the game plays on.
TEST_F(StartUpStages, AFolderThatCannotBeWrittenPlaysFromThePackagedPackAndSaysOnceThatNothingIsSaved)
{
    auto boxes = std::make_shared<engine::RecordingMessageBoxBackend>();
    engine::setMessageBoxBackend(boxes);
    engine::FileUtils::getInstance()->setWritablePath("/proc/self/");
    launch();
    ASSERT_NE(PackManager()->getPack(), nullptr) << "no pack";
    ASSERT_TRUE(framesUntil([this] { return main()->IsStoryPlaying() || main()->GetStoryStep() == STORY_RUNNING; }));
    EXPECT_NE(DataBaseSystem()->GetDataBase(DBC_PARAMETER), nullptr);
    ASSERT_EQ(boxes->shown().size(), 1u);
    EXPECT_EQ(boxes->shown()[0].title, PlayerNotice::kTitle);
    EXPECT_NE(boxes->shown()[0].text.find("cannot be saved"), std::string::npos) << boxes->shown()[0].text;
    // The prologue's first-run flag could not be saved either; the game goes on in memory.
    EXPECT_EQ(DBManager()->GetData(PDS_FIRST_RUN), 0);
    engine::setMessageBoxBackend(nullptr);
}

// A file system with room for the record but none for the pack's copy: the pack is read where it lies, which the
// log says, and nothing is told to the player, since the record saves and loads there as anywhere else.
TEST_F(StartUpStages, AFolderTooSmallForThePacksCopyReadsThePackInPlaceAndTellsNothing)
{
    auto boxes = std::make_shared<engine::RecordingMessageBoxBackend>();
    engine::setMessageBoxBackend(boxes);
    {
        testing_support::FileSizeLimit noRoomForThePack(64 * 1024);
        engine::LogCapture capture;
        startUp();
        EXPECT_TRUE(capture.contains("is read where it lies"));
        EXPECT_FALSE(std::filesystem::exists(writable.path() / AppDelegate::kPackName));
        DBManager()->SetData(PDS_MISSION_PROGRESS, 2);
        app.reset();
        TearDown();
        SetUp();
        startUp();
    }
    EXPECT_EQ(DBManager()->GetData(PDS_MISSION_PROGRESS), 2) << "the record saved and loaded";
    for (const engine::ShownMessageBox& box : boxes->shown()) {
        ADD_FAILURE() << "message box \"" << box.title << "\": " << box.text;
    }
    engine::setMessageBoxBackend(nullptr);
}

TEST_F(StartUpStages, QuittingWhileTheLoadingThreadRunsWaitsForIt)
{
    launch();
    // Stops right after the last UI step, when the loading thread has been started and is unlikely
    // to have finished.
    for (int i = 0; i < MainScene::kLoadUISteps; ++i) {
        frame();
    }
    ASSERT_TRUE(main()->IsUILoaded());
    // The scene, the registries and the pack go while the thread may still be loading.
    app.reset();
    engine::Director::destroyInstance();
    PackManager()->close();
    DataBaseSystem()->Release();
    // There is no value to compare: a crash or a hang during the releases above is what would fail
    // this test.
    SUCCEED();
}

} // namespace
