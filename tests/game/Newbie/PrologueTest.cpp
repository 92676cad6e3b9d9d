/*
 * Plays the opening story of a first run frame by frame and checks pages, captions, moving
 * pictures and the skip button at chosen moments. The fixture's main scene is held before
 * start-up's stage 4, then begin switches it to the prologue and sets the test's own clock to
 * zero. Cases move that clock forward with until, whose times count from the start of the story.
 * Both ways out, the timeline's end and the skip tap, must remove every story node and let
 * start-up reach normal running.
 */
#include "NewbieFixture.h"

#include "Common/Utils.h"
#include "UI/TaskTips.h"

#include "engine/input/EventDispatcher.h"

#include "engine/scene/ProgressTimer.h"

#include <cmath>

namespace {

using newbie_test::NewbieFixture;

class PrologueTest : public NewbieFixture {
protected:
    void SetUp() override
    {
        NewbieFixture::SetUp();
        // With false, buildMain does not run stage 4, so start-up is still open and begin can put
        // the prologue in its place.
        buildMain(false);
        begin();
    }

    // Start-up's stage 2 on a first run: the prologue starts and stage 3 waits for its end.
    void begin()
    {
        main->SetLoadingLayerVisible(false);
        main->SetStory(STORY_PROLOGUE);
        main->PlayStory();
        // PlayStory has just started the timeline, so zero here lines up the times given to until
        // with the story's own.
        elapsed = 0;
    }

    // Runs up to an absolute time at 60 frames a second: going from 0.5 to 3.9 takes 204 frames.
    // The clock advances by the frames really run, so rounding does not add up over many calls.
    // Times within a case must not go backwards, as that would give a negative count.
    void until(float seconds)
    {
        const int count = int(std::lround((seconds - elapsed) * 60));
        frames(count);
        elapsed += float(count) / 60;
    }

    engine::Node* node(StoryNode which) const { return main->GetStoryNode(which); }
    // The cast is unchecked, so this is for caption nodes only, and only while the story still has
    // them.
    float percent(StoryNode which) const
    {
        return static_cast<const engine::ProgressTimer*>(node(which))->getPercentage();
    }
    // The story returns null for a node that it does not have, so false means the clean-up left
    // nothing behind.
    bool anyStoryNode() const
    {
        for (int n = 0; n < STORY_NODE_COUNT; ++n) {
            if (node(StoryNode(n)) != nullptr) {
                return true;
            }
        }
        return false;
    }
    // The button sways, so its box is read at the moment of the tap. It must exist already, which
    // is the case only after the first second.
    void tapSkip() { tapAt(node(STORY_SKIP_MOVING)->getBoundingBox().origin + engine::Vec2(5, 5)); }

    float elapsed = 0;
};

// Rows are in order of time because until only moves forward. A range of 100 to 160 surrounds 127,
// half of 255, and so catches a page in the middle of its fade. At 12.1 s pages 1 and 3 are
// invisible yet still at opacity 255: they are switched off, not faded out.
TEST_F(PrologueTest, ThePagesFollowTheirTimeline)
{
    const struct {
        float at;
        StoryNode node;
        bool visible;
        int opacityAtLeast, opacityAtMost;
    } pages[] = {
        {0.5f, STORY_PAGE_1, true, 100, 160},  {0.5f, STORY_PAGE_2, true, 0, 0},
        {3.9f, STORY_PAGE_2, true, 0, 0},       {4.5f, STORY_PAGE_2, true, 100, 160},
        {8.5f, STORY_PAGE_3, true, 100, 160},  {11.9f, STORY_PAGE_1, true, 255, 255},
        {12.1f, STORY_PAGE_1, false, 255, 255}, {12.1f, STORY_PAGE_3, false, 255, 255},
        {13.5f, STORY_PAGE_4, true, 100, 160}, {17.5f, STORY_PAGE_5, true, 100, 160},
        {20.4f, STORY_PAGE_5, true, 255, 255},
    };
    for (const auto& c : pages) {
        until(c.at);
        ASSERT_NE(node(c.node), nullptr) << c.at;
        EXPECT_EQ(node(c.node)->isVisible(), c.visible) << c.node << " at " << c.at;
        EXPECT_GE(node(c.node)->getOpacity(), c.opacityAtLeast) << c.node << " at " << c.at;
        EXPECT_LE(node(c.node)->getOpacity(), c.opacityAtMost) << c.node << " at " << c.at;
        EXPECT_EQ(main->GetStoryStep(), STORY_PROLOGUE);
    }
    // Nine frames after the last row the story has ended and stage 4 has run as well.
    until(20.55f);
    EXPECT_FALSE(main->IsStoryPlaying());
    EXPECT_FALSE(anyStoryNode());
    EXPECT_EQ(main->GetStoryStep(), STORY_RUNNING) << "the prologue's end, then start-up's stage 4";
}

TEST_F(PrologueTest, CaptionsWipeInAndPicturesMove)
{
    until(0.9f);
    EXPECT_EQ(percent(STORY_CAPTION_1), 0);
    EXPECT_EQ(node(STORY_SKIP_MOVING), nullptr) << "no skip button before the first second";
    until(2.5f);
    EXPECT_NEAR(percent(STORY_CAPTION_1), 50, 2);
    EXPECT_NEAR(node(STORY_OVERLAY_1_1)->getRotation(), 22.5f, 0.6f);
    EXPECT_NE(node(STORY_SKIP_MOVING), nullptr);
    // The second page's captions follow each other: the first is complete while the second is half
    // wiped in.
    until(7.0f);
    EXPECT_EQ(percent(STORY_CAPTION_2_1), 100);
    EXPECT_NEAR(percent(STORY_CAPTION_2_2), 50, 2);
    until(18.25f);
    const float width = Utils()->GetDesignWidth();
    // The overlay is still in the right half of the screen here and reaches its page's position by
    // 19 s.
    EXPECT_LT(node(STORY_OVERLAY_5_1)->getPosition().x, width);
    EXPECT_GT(node(STORY_OVERLAY_5_1)->getPosition().x, width / 2);
    until(19.0f);
    EXPECT_EQ(node(STORY_OVERLAY_5_1)->getPosition(), node(STORY_PAGE_5)->getPosition());
}

TEST_F(PrologueTest, ATapOnTheSwayingSkipEndsItAndATapBesideDoesNot)
{
    tapAt(engine::Vec2(Utils()->GetDesignWidth() - 30, 30));
    EXPECT_TRUE(main->IsStoryPlaying()) << "before the first second there is nothing to tap";
    until(5.0f);
    const engine::Rect skip = node(STORY_SKIP_MOVING)->getBoundingBox();
    // The two taps miss the box by 3 points, one to the left and one above.
    tapAt(engine::Vec2(skip.origin.x - 3, skip.origin.y + skip.size.height / 2));
    EXPECT_TRUE(main->IsStoryPlaying());
    tapAt(engine::Vec2(skip.origin.x + skip.size.width / 2, skip.origin.y + skip.size.height + 3));
    EXPECT_TRUE(main->IsStoryPlaying());
    tapSkip();
    EXPECT_FALSE(main->IsStoryPlaying());
    EXPECT_FALSE(anyStoryNode()) << "every page goes, although the first pages were never hidden";
    frames(1);
    EXPECT_EQ(main->GetStoryStep(), STORY_RUNNING);
    // Nothing of the cancelled timeline runs afterwards.
    frames(60 * 17);
    // Five seconds plus these 17 go past the timeline's normal end, so a callback that survived
    // the skip would have run by now.
    EXPECT_EQ(main->GetStoryStep(), STORY_RUNNING);
}

// Ending the story may stop only its own actions. The toast is caught in mid-slide when skip is
// tapped, and must still finish its slide, hide and return to its rest position.
TEST_F(PrologueTest, TheEndLeavesOtherScreensActionsAlone)
{
    TaskTips* toast = main->GetTaskTips();
    ASSERT_NE(toast, nullptr);
    const engine::Vec2 rest = toast->getPosition();
    until(3.0f);
    main->TaskTipsShow("First flight");
    frames(20);
    ASSERT_TRUE(toast->isVisible());
    ASSERT_NE(toast->getPosition(), rest) << "mid-slide";
    tapSkip();
    EXPECT_FALSE(main->IsStoryPlaying());
    frames(int(2.1f * 60));
    EXPECT_FALSE(toast->isVisible()) << "the toast ends its slide";
    EXPECT_EQ(toast->getPosition(), rest);
}

TEST_F(PrologueTest, EndingTwiceCleansUpOnce)
{
    // The touches are queued, not tapped, so that they are handled in the nine frames that follow,
    // which also carry the timeline from 20.4 s to 20.55 s and past its end.
    until(20.4f);
    // The skip tap and the timeline's end in one frame.
    engine::Director::getInstance()->getEventDispatcher()->queueTouchBegan(1, node(STORY_SKIP_MOVING)->getPosition() +
                                                                                 engine::Vec2(5, 5));
    engine::Director::getInstance()->getEventDispatcher()->queueTouchEnded(1, node(STORY_SKIP_MOVING)->getPosition() +
                                                                                 engine::Vec2(5, 5));
    frames(9);
    EXPECT_EQ(main->GetStoryStep(), STORY_RUNNING);
    main->CleanStory();
    EXPECT_EQ(main->GetStoryStep(), STORY_RUNNING) << "a second end does not send start-up back to stage 4";
}

TEST_F(PrologueTest, PicturesOfAPageAtBothDesignHeights)
{
    for (float height : {800.f, 854.f}) {
        start(480, height, true);
        buildMain(false);
        // The rebuilt scene has a new story, so begin also has to restart the test's clock.
        begin();
        const std::string size = "480x" + std::to_string(int(height));
        until(9.5f);
        if (!saveScreenshot("prologue_first_pages_" + size)) {
            GTEST_SKIP() << "no offscreen renderer";
        }
        until(19.5f);
        EXPECT_TRUE(saveScreenshot("prologue_last_pages_" + size));
    }
}

} // namespace
