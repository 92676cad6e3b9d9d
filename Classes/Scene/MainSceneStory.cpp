// The main scene's first-run prologue: five comic pages fade in two or three at a time, small pictures move on
// them and captions are wiped in, all as one timeline of timed actions started at once; a skip button shown after
// the first second ends it early. Its end removes only what the prologue made, so the actions of every other
// screen (the achievement toast sliding in, for one) go on untouched.
#include "Scene/MainScene.h"

#include "Common/QVFileUtils.h"
#include "Common/Utils.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/ProgressTo.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RotateActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

#include <algorithm>

namespace {

using engine::DelayTime;
using engine::FadeIn;
using engine::Sequence;
using engine::Vec2;

// Seconds counted from PlayStory, because each timed call starts its delay there. Changing a wait
// in the timeline means checking these too: page 3's flipbook ends at 8 + 1 + 3 = 12, when the
// first pages are hidden, and page 5's shaking picture ends at 18 + 0.5 + 2 = 20.5, when the
// prologue ends.
constexpr float kSkipShownAt = 1.0f;
constexpr float kFirstPagesHiddenAt = 12.0f;
constexpr float kEndAt = 20.5f;

// Returns null after logging when the sheet lacks the frame; the helpers and callers below pass
// that null on, so one absent picture costs only itself.
engine::Sprite* storySprite(const char* frame)
{
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    if (sprite == nullptr) {
        engine::log("MainScene::PlayStory: no frame %s in the prologue's sheet", frame);
    }
    return sprite;
}

// A caption picture revealed from its left edge to its right edge as its percentage grows.
engine::ProgressTimer* storyCaption(const char* frame)
{
    engine::Sprite* sprite = storySprite(frame);
    engine::ProgressTimer* caption = sprite != nullptr ? engine::ProgressTimer::create(sprite) : nullptr;
    if (caption == nullptr) {
        return nullptr;
    }
    caption->setType(engine::ProgressTimer::Type::BAR);
    // A midpoint at x 0 with a change rate of (1, 0) makes only the width grow, starting at the
    // left edge. The anchor in the lower left corner means that every caption position below names
    // that corner and not the centre.
    caption->setMidpoint(Vec2(0, 1));
    caption->setBarChangeRate(Vec2(1, 0));
    caption->setAnchorPoint(Vec2(0, 0));
    caption->setPercentage(0);
    return caption;
}

// An absent picture counts as 0 by 0, so the positions worked out from it stay defined.
engine::Size sizeOf(const engine::Node* node)
{
    return node != nullptr ? node->getContentSize() : engine::Size(0, 0);
}

} // namespace

void MainScene::PlayStory()
{
    // The sheet has to be loaded first, since every picture below is looked up by its frame name.
    QVFileUtils::AddSpriteFrameCache("story.plist", "story.png");
    // CleanStory returns at once unless this is set, so it must be true before any path to the end
    // can run.
    m_bStoryPlaying = true;
    const float width = Utils()->GetDesignWidth();
    const float height = Utils()->GetDesignHeight();
    const float cx = width / 2;
    const float cy = height / 2;

    // Each node is added (when its frame exists) to its parent at z 0 in timeline order, starting its actions.
    auto place = [this](StoryNode which, engine::Node* node, engine::Node* parent, const Vec2& at,
                        engine::FiniteTimeAction* actions) {
        if (node == nullptr) {
            return;
        }
        node->setPosition(at);
        if (parent != nullptr) {
            parent->addChild(node);
        }
        node->runAction(actions);
        // HideStoryPage1 and CleanStory reach the node through this slot; a picture that was not
        // created leaves its slot null and both skip it.
        m_arrStoryNodes[which] = node;
    };
    // A fade-in often waits behind a delay. Without zero opacity at the start, page 5 would cover
    // the screen from the first second instead of the seventeenth.
    auto hidden = [](engine::Node* node) {
        if (node != nullptr) {
            node->setOpacity(0);
        }
        return node;
    };
    // Captions start at 0 percent and so draw nothing while they wait; that is why they are not
    // passed through hidden.
    auto wipe = [](float wait, float seconds) {
        return Sequence::create(DelayTime::create(wait), engine::ProgressTo::create(seconds, 100));
    };
    // Each call gets a node of its own so that removing the node cancels the call. A skip at
    // second 5 thereby drops the calls still due at 12 and 20.5 without stopping actions on the
    // scene itself.
    auto timedCall = [this](int slot, float wait, void (MainScene::*call)()) {
        engine::Node* carrier = engine::Node::create();
        addChild(carrier);
        carrier->runAction(Sequence::create(DelayTime::create(wait), engine::CallFunc::create([this, call] {
                                                (this->*call)();
                                            })));
        m_arrStoryCalls[std::size_t(slot)] = carrier;
    };

    engine::Node* page1 = hidden(storySprite("story_01.png"));
    // The sprite is placed by its centre, so adding half its height rests its lower edge on the
    // middle of the screen. With a height of 800 and a page of 400 the centre is at 600 and the
    // page covers 400 to 800.
    place(STORY_PAGE_1, page1, this, Vec2(cx, cy + sizeOf(page1).height / 2), FadeIn::create(1.0f));
    place(STORY_OVERLAY_1_1, hidden(storySprite("story_01-1.png")), this, Vec2(cx + 35, cy + 240),
          Sequence::create(FadeIn::create(1.0f), engine::RotateBy::create(2.0f, 30)));
    // The second scaling undoes the first, 1.2 times 1 / 1.2 being 1, so the picture swells and
    // returns to its own size by second 4.
    place(STORY_OVERLAY_1_2, hidden(storySprite("story_01-2.png")), this, Vec2(cx + 35, cy + 240),
          Sequence::create(FadeIn::create(1.0f), engine::ScaleBy::create(1.5f, 1.2f),
                           engine::ScaleBy::create(1.5f, 1.0f / 1.2f)));
    engine::Node* caption1 = storyCaption("story_01-z1.png");
    // Lines the caption's right edge up 10 short of the page width or the screen width, whichever
    // is smaller. With a screen of 480, a page of 640 and a caption of 200, x is 480 - 10 - 200 =
    // 270; the page width alone would give 430 and run off the screen.
    place(STORY_CAPTION_1, caption1, this,
          Vec2(std::min(width, sizeOf(page1).width) - 10 - sizeOf(caption1).width, cy + 10), wipe(1.0f, 3.0f));
    timedCall(0, kSkipShownAt, &MainScene::ShowSkipButton);

    engine::Node* page2 = hidden(storySprite("story_02.png"));
    const engine::Size p2 = sizeOf(page2);
    place(STORY_PAGE_2, page2, this, Vec2(cx - p2.width / 2 + 33, cy - p2.height / 2),
          Sequence::create(DelayTime::create(4.0f), FadeIn::create(1.0f)));
    if (engine::Node* overlay = hidden(storySprite("story_02-1.png"))) {
        // Rotation turns about the anchor, so this point is the pivot of the swing. It starts at
        // -15 degrees and turns by 45, ending at 30.
        overlay->setAnchorPoint(Vec2(0.5f, 0.66f));
        overlay->setRotation(-15);
        place(STORY_OVERLAY_2_1, overlay, page2, Vec2(p2.width - 205, p2.height - 150),
              Sequence::create(DelayTime::create(4.0f), FadeIn::create(1.0f), engine::RotateBy::create(3.0f, 45)));
    }
    engine::Node* caption21 = storyCaption("story_02-z1.png");
    // The parent is page 2, so the position is measured from that page's lower left corner, and
    // hiding the page hides its captions too.
    place(STORY_CAPTION_2_1, caption21, page2, Vec2(p2.width - 60 - sizeOf(caption21).width, p2.height - 320),
          wipe(4.0f, 2.0f));
    engine::Node* caption22 = storyCaption("story_02-z2.png");
    place(STORY_CAPTION_2_2, caption22, page2, Vec2(p2.width - 80 - sizeOf(caption22).width, p2.height - 350),
          wipe(6.0f, 2.0f));

    engine::Sprite* page3 = storySprite("story_03-1.png");
    // Taken before the null check because the two captions of page 3 are placed from this size
    // even when the page itself is absent.
    const engine::Size p3 = sizeOf(page3);
    if (page3 != nullptr) {
        engine::Animation* frames = engine::Animation::create();
        for (const char* frame : {"story_03-1.png", "story_03-2.png", "story_03-3.png"}) {
            frames->addSpriteFrame(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame));
        }
        frames->setDelayPerUnit(0.1f);
        // Three frames of 0.1 seconds played 10 times last 3 seconds, from second 9, when the fade
        // is over, to second 12.
        place(STORY_PAGE_3, hidden(page3), this, Vec2(cx + p3.width / 2 - 39, cy - p3.height / 2 - 10),
              Sequence::create(DelayTime::create(8.0f), FadeIn::create(1.0f),
                               engine::Repeat::create(engine::Animate::create(frames), 10)));
    }
    place(STORY_CAPTION_3_1, storyCaption("story_03-z1.png"), this,
          Vec2(cx + p3.width / 2 - 150, cy - p3.height / 2 - 130), wipe(8.0f, 2.0f));
    place(STORY_CAPTION_3_2, storyCaption("story_03-z2.png"), this,
          Vec2(cx + p3.width / 2 - 150, cy - p3.height / 2 - 160), wipe(10.0f, 1.0f));
    timedCall(1, kFirstPagesHiddenAt, &MainScene::HideStoryPage1);

    engine::Node* page4 = hidden(storySprite("story_04.png"));
    // Starts one second after the first pages are hidden, and takes the place on the upper half
    // that page 1 had.
    place(STORY_PAGE_4, page4, this, Vec2(cx, cy + sizeOf(page4).height / 2),
          Sequence::create(DelayTime::create(13.0f), FadeIn::create(1.0f)));
    // Blinks twice: 2 rounds of one second in and one second out fill seconds 13 to 17, ending as
    // page 5 begins to fade in.
    place(STORY_OVERLAY_4_1, hidden(storySprite("story_04-1.png")), page4, Vec2(125, 330),
          Sequence::create(DelayTime::create(13.0f),
                           engine::Repeat::create(Sequence::create(FadeIn::create(1.0f),
                                                                   engine::FadeOut::create(1.0f)),
                                                  2)));
    engine::Node* caption4 = storyCaption("story_04-z1.png");
    place(STORY_CAPTION_4, caption4, this,
          Vec2(std::min(width, sizeOf(page4).width) - 10 - sizeOf(caption4).width, cy + 10), wipe(14.0f, 3.0f));

    engine::Node* page5 = hidden(storySprite("story_05.png"));
    const engine::Size p5 = sizeOf(page5);
    const Vec2 page5At(cx, cy - p5.height / 2);
    place(STORY_PAGE_5, page5, this, page5At, Sequence::create(DelayTime::create(17.0f), FadeIn::create(1.0f)));
    // Both moving pictures of page 5 start here, with their centre on the screen's right edge and
    // 250 below the page's centre, and slide onto that centre together in half a second.
    const Vec2 offRight(width, cy - p5.height / 2 - 250);
    place(STORY_OVERLAY_5_1, storySprite("story_05-1.png"), this, offRight,
          Sequence::create(DelayTime::create(18.0f), engine::MoveTo::create(0.5f, page5At)));
    // The two small moves cancel out, (5, -3) and then (-5, 3), so the shaking does not drift. Ten
    // rounds of 0.2 seconds run from 18.5 to 20.5.
    place(STORY_OVERLAY_5_2, storySprite("story_05-2.png"), this, offRight,
          Sequence::create(DelayTime::create(18.0f), engine::MoveTo::create(0.5f, page5At),
                           engine::Repeat::create(Sequence::create(engine::MoveBy::create(0.1f, Vec2(5, -3)),
                                                                   engine::MoveBy::create(0.1f, Vec2(-5, 3))),
                                                  10)));
    place(STORY_CAPTION_5, storyCaption("story_05-z1.png"), this, Vec2(page5At.x - p5.width / 2, 15),
          wipe(17.0f, 3.0f));
    // The end is a timed call of its own, so the prologue ends on time whatever pictures its sheet lacks.
    timedCall(2, kEndAt, &MainScene::CleanStory);
}

void MainScene::ShowSkipButton()
{
    const float width = Utils()->GetDesignWidth();
    engine::Sprite* still = storySprite("story_skip01.png");
    engine::Sprite* moving = storySprite("story_skip02.png");
    // The margin of 10 equals the swing of the moving picture, whose right edge therefore just
    // reaches the screen's edge and does not pass it.
    const Vec2 at(width - 10 - sizeOf(moving).width, 20);
    // The prologue's pages lie at z 0, so 1 and 2 keep the button above them, with the moving part
    // over the still one.
    int z = 1;
    for (auto [which, part] : {std::pair{STORY_SKIP_STILL, still}, std::pair{STORY_SKIP_MOVING, moving}}) {
        if (part != nullptr) {
            part->setAnchorPoint(Vec2(0, 0));
            part->setPosition(at);
            addChild(part, z);
            m_arrStoryNodes[which] = part;
        }
        ++z;
    }
    if (moving != nullptr) {
        moving->runAction(engine::RepeatForever::create(Sequence::create(
            engine::MoveBy::create(0.3f, Vec2(10, 0)), engine::MoveBy::create(0.3f, Vec2(-10, 0)))));
    }
    // Created even when the button's pictures are absent; onTouchEnded then finds no button and
    // the prologue runs to its timed end.
    m_pStoryListener = engine::EventListenerTouchOneByOne::create();
    m_pStoryListener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    };
    m_pStoryListener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) { onTouchMoved(touch, event); };
    m_pStoryListener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
    m_pStoryListener->onTouchCancelled = [this](engine::Touch* touch, engine::Event* event) {
        onTouchCancelled(touch, event);
    };
    // The listener is tied to the scene, which outlives the prologue, so it does not go away with
    // the pictures. CleanStory has to remove it through the stored pointer.
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_pStoryListener,
                                                                                                  this);
}

void MainScene::HideStoryPage1()
{
    // These nodes are only hidden, and their slots stay filled, because CleanStory still has to
    // remove them.
    for (StoryNode which : {STORY_PAGE_1, STORY_PAGE_2, STORY_PAGE_3, STORY_OVERLAY_1_1, STORY_OVERLAY_1_2,
                            STORY_OVERLAY_2_1, STORY_CAPTION_1, STORY_CAPTION_2_1, STORY_CAPTION_2_2,
                            STORY_CAPTION_3_1, STORY_CAPTION_3_2}) {
        if (m_arrStoryNodes[which] != nullptr) {
            m_arrStoryNodes[which]->setVisible(false);
        }
    }
}

void MainScene::SkipStory()
{
    CleanStory();
}

void MainScene::CleanStory()
{
    // A skip in the frame the timeline ends would end it a second time.
    if (!m_bStoryPlaying) {
        return;
    }
    // Cleared before anything is removed, so a second call returns early and start-up is not put
    // back to stage 4 later.
    m_bStoryPlaying = false;
    if (m_pStoryListener != nullptr) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(m_pStoryListener);
        m_pStoryListener = nullptr;
    }
    // Removing with clean-up stops the prologue's own actions and its pending calls; nothing else is stopped.
    for (engine::Node*& node : m_arrStoryNodes) {
        if (node != nullptr) {
            // The order of StoryNode matters here. Overlays and captions come before the pages, so
            // children of pages 2 and 4 are removed while their parent still exists. With a page
            // first, its children could be released along with it while the array still pointed at
            // them.
            node->removeFromParentAndCleanup(true);
            node = nullptr;
        }
    }
    for (engine::Node*& carrier : m_arrStoryCalls) {
        if (carrier != nullptr) {
            carrier->removeFromParentAndCleanup(true);
            carrier = nullptr;
        }
    }
    // Comes last, so the stage changes only when the prologue's nodes and listener are gone.
    SetStory(STORY_FINISHING);
}

bool MainScene::onTouchBegan(engine::Touch*, engine::Event*)
{
    // Claiming the touch is what makes its later move and end events arrive; whether it hits the
    // button is decided when it ends.
    return true;
}

void MainScene::onTouchMoved(engine::Touch*, engine::Event*) {}

void MainScene::onTouchEnded(engine::Touch* touch, engine::Event*)
{
    // The moving part stands for the whole button, so the area that reacts swings with it by 10.
    const engine::Node* skip = m_arrStoryNodes[STORY_SKIP_MOVING];
    if (skip == nullptr) {
        return;
    }
    // The button's bounding box is in the space of its parent, this scene, so the touch is
    // converted to that space before the two are compared. A 1 by 1 rectangle serves as the
    // touched point.
    const Vec2 at = convertToNodeSpace(touch->getLocation());
    if (engine::Rect(at.x, at.y, 1, 1).intersectsRect(skip->getBoundingBox())) {
        SkipStory();
    }
}

void MainScene::onTouchCancelled(engine::Touch*, engine::Event*) {}
