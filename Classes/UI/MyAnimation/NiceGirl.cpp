/*
 * Shows a guide that speaks the tutorial, the greeting and the mission stories, and marks the
 * button to press next. FreshManCurrStep is the tutorial's state: NewPlayerStep acts it out, while
 * a tap on the guide or AdvanceStep from another screen moves it on. Two flags tell onTouchEnded
 * whether a tap ends a story, advances the tutorial or just closes the guide. Spoken texts are
 * rows of the Parameter table. The guide has to be a direct child of the MainScene to pause and
 * resume the battle. init comes first, then Init, which adds the figure and the texts.
 */
#include "UI/MyAnimation/NiceGirl.h"

#include "Common/QVFileUtils.h"
#include "Common/Utils.h"
#include "DB/DBManager.h"
#include "DataBase/DBCStructs.h"
#include "DataBase/DataBase.h"
#include "Scene/MainScene.h"
#include "Sound/QVSoundSystem.h"
#include "UI/TouchListener.h"

#include "engine/actions/ColorActions.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/ArmatureAnimation.h"
#include "engine/skeleton/ArmatureDataManager.h"
#include "engine/ui/ImageView.h"

#include <algorithm>

// Shared by the class so that AdvanceStep can work without a guide object. Init loads it from the
// saved data.
int NiceGirl::FreshManCurrStep = 0;

namespace {

constexpr int kClickSound = 37;
constexpr int kGreetingRow = 19;
constexpr int kFontRow = 22;
constexpr float kFontSize = 18;
// Used twice: stretched as the backdrop, and scaled as the stencil that cuts the highlight's hole.
constexpr const char* kBackdropFrame = "MessageBox_01.png";
constexpr const char* kFigureExport = "Texture/meinv.ExportJson";
constexpr const char* kFigureName = "meinv";
constexpr const char* kFigureAnimation = "Animation1";
const engine::Color3B kTextColour(255, 210, 54);

// Steps at which a tap on the guide waits for the marked button instead of moving on.
constexpr int kStepsWaitingForAButton[] = {1, 3, 8, 11, 16, 17, 18};

using engine::ui::ImageView;
using engine::ui::Widget;

// Parts whose image or armature did not load stay null, so the callers can list them all without
// testing.
void setShown(engine::Node* node, bool shown)
{
    if (node != nullptr) {
        node->setVisible(shown);
    }
}

} // namespace

// Picks the place of a marked button for the design size. The value of which indexes the table
// directly, so the rows must keep the order of the Highlight enum. A size that matches none of the
// three named ones, such as 480 x 800, uses the last column.
NiceGirl::HighlightPlace NiceGirl::HighlightAt(Highlight which, int designWidth, int designHeight)
{
    enum Size { S480x854, S533x800, S600x800, OTHER };
    const Size size = designWidth == 480 && designHeight == 854   ? S480x854
                      : designWidth == 533 && designHeight == 800 ? S533x800
                      : designWidth == 600 && designHeight == 800 ? S600x800
                                                                  : OTHER;
    // Each hole is its button with 4 points on every side, made by scaling the 24-point stencil frame; each frame is
    // its hole with 4 points on every side (the width and height given here are 32 and 22 more than the frame's).
    // Positions are in the 480 x 800 points the guide scales to the design size.
    constexpr float kStencil = 24;
    // The four entries of x and y follow the order of Size. In the fifth row x is 135 at 480 x 854
    // but 156 at 600 x 800. The first row makes a hole of 208 x 78; its frame is 248 - 32 = 216 by
    // 108 - 22 = 86, which leaves 4 points on each side.
    struct Row {
        float scaleX, scaleY, width, height;
        float x[4], y[4];
    };
    static const Row rows[] = {
        {208 / kStencil, 78 / kStencil, 248, 108, {355, 355, 355, 355}, {42, 42, 42, 42}},
        {168 / kStencil, 64 / kStencil, 208, 94, {388, 388, 388, 388}, {48, 48, 48, 48}},
        {84 / kStencil, 84 / kStencil, 124, 114, {430, 430, 430, 430}, {60, 60, 60, 60}},
        {84 / kStencil, 84 / kStencil, 124, 114, {50, 50, 50, 50}, {60, 60, 60, 60}},
        {158 / kStencil, 64 / kStencil, 198, 94, {135, 145.44f, 156, 135}, {268.85f, 260, 260, 260}},
        {218 / kStencil, 72 / kStencil, 258, 102, {358, 346.27f, 334.4f, 358}, {622.01f, 637, 637, 637}},
        {158 / kStencil, 64 / kStencil, 198, 94, {258, 258, 258, 258}, {171, 171, 171, 171}},
    };
    const Row& row = rows[which];
    return {row.x[size], row.y[size], row.scaleX, row.scaleY, row.width, row.height};
}

// Builds the parts that need no table data. The sheets are cached first because the images are
// found by frame name. The backdrop is required and its absence fails init; the badge may be
// absent.
bool NiceGirl::init()
{
    if (!Layer::init()) {
        return false;
    }
    QVFileUtils::AddSpriteFrameCache("ui/xinshou.plist", "ui/xinshou.png");
    QVFileUtils::AddSpriteFrameCache("ui/MessageBox.plist", "ui/MessageBox.png");
    const float width = Utils()->GetDesignWidth();
    const float height = Utils()->GetDesignHeight();
    setContentSize(engine::Size(width, height));

    m_pBackdrop = ImageView::create(kBackdropFrame, Widget::TextureResType::PLIST);
    if (m_pBackdrop == nullptr) {
        return false;
    }
    // Far larger than the screen: a darkening sheet behind the figure wherever the guide is placed.
    m_pBackdrop->setAnchorPoint(engine::Vec2(0, 0));
    m_pBackdrop->setPosition(width - 620, -100);
    // At a width of 480 this is 480 / 24 + 100 = 120 times the 24-point frame, or 2880 points,
    // starting at x -140. The division is done on integers.
    m_pBackdrop->setScaleX(float(int(width) / 24 + 100));
    m_pBackdrop->setScaleY(float(int(height) / 24 + 100));
    m_pBackdrop->setOpacity(200);
    addChild(m_pBackdrop);

    m_pBadge = ImageView::create("xinshou_4.png", Widget::TextureResType::PLIST);
    if (m_pBadge != nullptr) {
        m_pBadge->setPosition(width - 262, 130);
        addChild(m_pBadge);
    }
    return true;
}

// Fetches a string from the Parameter table. On failure it logs the row, returns false and leaves
// text as it was.
bool NiceGirl::rowText(int row, std::string& text)
{
    static const CDataBase* s_pParamDBC = nullptr;
    s_pParamDBC = RequireDataBase(DBC_PARAMETER, __FILE__, "NiceGirl", "s_pParamDBC");
    const _DBC_PARAM_INFO* info = s_pParamDBC != nullptr ? s_pParamDBC->SearchRow<_DBC_PARAM_INFO>(row) : nullptr;
    if (info == nullptr) {
        engine::log("NiceGirl: no Parameter row %d", row);
        return false;
    }
    text = info->getStringValue(*s_pParamDBC);
    return true;
}

// Adds the speech text, the figure and the top box. Without the greeting or the font it stops
// before creating any of them. Otherwise the result tells only whether the figure loaded; the
// texts and the box are made even without it.
bool NiceGirl::Init()
{
    // Loaded before anything can fail, so AdvanceStep works from the saved step even when the
    // guide has no texts.
    FreshManCurrStep = DBManager()->GetData(PDS_TUTORIAL_STEP);
    std::string greeting;
    std::string font;
    if (!rowText(kGreetingRow, greeting) || !rowText(kFontRow, font)) {
        engine::log("NiceGirl::Init: without the greeting and the font the guide stays silent");
        return false;
    }
    const float width = Utils()->GetDesignWidth();
    const float height = Utils()->GetDesignHeight();

    m_pSpeechText = engine::Label::createWithTTF(greeting, font, kFontSize, engine::Size(240, 80),
                                                 engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
    if (m_pSpeechText != nullptr) {
        // Anchored at its top left corner, so the text keeps its first line in place whatever its
        // length.
        m_pSpeechText->setAnchorPoint(engine::Vec2(0, 1));
        m_pSpeechText->setColor(kTextColour);
        m_pSpeechText->setPosition(width - 455, 165);
        addChild(m_pSpeechText);
    }

    // The export file has to be registered before the armature can be created by name.
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(kFigureExport);
    m_pFigure = engine::Armature::create(kFigureName);
    if (m_pFigure != nullptr) {
        m_pFigure->setScale(0.9f);
        if (m_pFigure->getAnimation() != nullptr) {
            m_pFigure->getAnimation()->play(kFigureAnimation);
        }
        m_pFigure->setPosition(width - 290, 223);
        addChild(m_pFigure);
    } else {
        engine::log("NiceGirl::Init: no armature \"%s\" in %s", kFigureName, kFigureExport);
    }

    m_pTopBox = ImageView::create("xinshou_1.png", Widget::TextureResType::PLIST);
    if (m_pTopBox != nullptr) {
        const engine::Size box = m_pTopBox->getContentSize();
        // Leaves 10 points above the box: at a height of 800 a box 100 high is centred at 740 and
        // ends at 790.
        m_pTopBox->setPosition(width / 2, height - box.height / 2 - 10);
        // Order 1 keeps the box above the parts and highlights added with the default order. Steps
        // 8 and 11 rely on it, since they show the box over the highlight's dark sheet.
        addChild(m_pTopBox, 1);
        if (ImageView* portrait = ImageView::create("xinshou_2.png", Widget::TextureResType::PLIST)) {
            portrait->setScale(0.98f);
            portrait->setPosition(engine::Vec2(portrait->getContentSize().width / 2 + 10, box.height / 2 - 4));
            m_pTopBox->addChild(portrait);
        }
        m_pTopBoxText = engine::Label::createWithTTF("", font, kFontSize, engine::Size(240, 100),
                                                     engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
        if (m_pTopBoxText != nullptr) {
            m_pTopBoxText->setAnchorPoint(engine::Vec2(0, 1));
            m_pTopBoxText->setColor(kTextColour);
            m_pTopBoxText->setPosition(155, 95);
            // As a child of the box the text is shown and hidden with it, so no method switches it
            // separately.
            m_pTopBox->addChild(m_pTopBoxText);
        }
    }
    return m_pFigure != nullptr;
}

// Null when the direct parent is not a MainScene; callers then skip the pause and resume calls.
MainScene* NiceGirl::mainScene() const
{
    return dynamic_cast<MainScene*>(getParent());
}

// Lets a screen report that its button was pressed. The step changes only while the tutorial is
// unfinished and standing at one of the listed steps, so the same button does nothing to it at
// other times. For example, {2, 3} with next 4 moves on from 2 or 3 but not from 5. A null main
// still changes the step, only without showing it; the result tells whether it changed.
bool NiceGirl::AdvanceStep(MainScene* main, std::initializer_list<int> waitingAt, int next)
{
    if (DBManager()->GetData(PDS_TUTORIAL_DONE) >= 1 ||
        std::find(waitingAt.begin(), waitingAt.end(), FreshManCurrStep) == waitingAt.end()) {
        return false;
    }
    FreshManCurrStep = next;
    if (main != nullptr) {
        main->ShowNewPlayer();
    }
    return true;
}

void NiceGirl::ShowNiceGirl()
{
    setShown(m_pTopBox, false);
    if (m_pBackdrop != nullptr) {
        // ShowNewPlayerInfo turns the sheet fully transparent, so its opacity has to be restored
        // for the greeting.
        m_pBackdrop->setOpacity(200);
    }
    OpenListener();
    setVisible(true);
}

// Shows the current tutorial step.
void NiceGirl::ShowNewPlayerInfo()
{
    if (isVisible()) {
        NewPlayerStep();
    } else {
        // Made visible before the step runs, because a step may hide the guide again; the other
        // order would undo that.
        setVisible(true);
        NewPlayerStep();
        OpenListener();
    }
    // In the tutorial only the highlight darkens the screen.
    if (m_pBackdrop != nullptr) {
        m_pBackdrop->setOpacity(0);
    }
}

// Not every step is saved, so a restart goes back to the last one that was. Quitting at step 3
// resumes at 1, quitting during the battle steps 5 to 14 resumes at 4, and quitting at 17 or 18
// resumes at 16.
void NiceGirl::saveStep()
{
    DBManager()->SetData(PDS_TUTORIAL_STEP, FreshManCurrStep);
}

// The design size is cut to whole numbers because HighlightAt compares it exactly.
void NiceGirl::highlight(Highlight which)
{
    const HighlightPlace at = HighlightAt(which, int(Utils()->GetDesignWidth()), int(Utils()->GetDesignHeight()));
    ClickPos(at.x, at.y, at.scaleX, at.scaleY, at.width, at.height);
}

// Carries out the current step without advancing it, except for steps 7 and 10. Talk steps wait
// for a tap on the guide, highlight steps for the marked button. Setting the flag makes taps count
// as tutorial taps.
void NiceGirl::NewPlayerStep()
{
    m_bTutorial = true;
    MainScene* main = mainScene();
    // Both lambdas do nothing without a main scene, so the steps can still be shown.
    auto pause = [main] {
        if (main != nullptr) {
            main->GamePause();
        }
    };
    auto resume = [main] {
        if (main != nullptr) {
            main->GameContinue();
        }
    };
    switch (FreshManCurrStep) {
    case 0:
        TalkingWithBattleOut(36);
        saveStep();
        break;
    case 1:
        highlight(HIGHLIGHT_A);
        saveStep();
        break;
    case 2:
        TalkingWithBattleOut(37);
        break;
    case 3:
        highlight(HIGHLIGHT_B);
        break;
    // Closes the guide and its listener as the battle starts, so no tap on the guide leads from
    // here to step 5.
    case 4:
        CloseMeWithNewPlayer();
        saveStep();
        break;
    case 5:
        TalkingWhitBattleIn(38);
        pause();
        break;
    // Reached by the tap on step 5. The battle held there goes on, and the tutorial flag stays
    // set.
    case 6:
        setVisible(false);
        CloseListener();
        resume();
        break;
    case 7:
    case 10:
        // Timed by the battle: the guide holds the battle and goes straight on to the talk.
        ++FreshManCurrStep;
        pause();
        NewPlayerStep();
        break;
    case 8:
    case 11:
        // The order of these three calls matters. The talk removes any highlight, so it has to
        // come first; the highlight hides the top box along with the other parts, so the box is
        // shown again last.
        TalkingWhitBattleIn(FreshManCurrStep == 8 ? 39 : 40);
        highlight(FreshManCurrStep == 8 ? HIGHLIGHT_C : HIGHLIGHT_D);
        setShown(m_pTopBox, true);
        break;
    case 9:
    case 12:
    case 14:
        // Ends a talk that held the battle: 9 follows the hold of step 7, 12 that of step 10 and
        // 14 that of step 13.
        CloseMeWithNewPlayer();
        resume();
        break;
    case 13:
        TalkingWhitBattleIn(41);
        pause();
        break;
    case 15:
        TalkingWithBattleOut(42);
        saveStep();
        break;
    case 16:
        highlight(HIGHLIGHT_E);
        saveStep();
        break;
    case 17:
        highlight(HIGHLIGHT_F);
        break;
    case 18:
        highlight(HIGHLIGHT_G);
        break;
    case 19:
        TalkingWithBattleOut(43);
        // The tutorial counts as done from here on, even if the player quits before the last tap.
        DBManager()->SetDataTogether({{PDS_TUTORIAL_STEP, 20}, {PDS_TUTORIAL_DONE, 1}});
        break;
    // Steps 0 to 19 have their own cases, so this is the end of the tutorial from step 20 on, or a
    // negative step, which is only logged. Step and done mark are written in one call, then the
    // guide closes.
    default:
        if (FreshManCurrStep < 0) {
            engine::log("NiceGirl::NewPlayerStep: step %d is no tutorial step", FreshManCurrStep);
            break;
        }
        DBManager()->SetDataTogether({{PDS_TUTORIAL_STEP, FreshManCurrStep}, {PDS_TUTORIAL_DONE, 1}});
        CloseMeWithNewPlayer();
        if (main != nullptr) {
            main->HideUpgradeLayerWithNewPlayer();
        }
        break;
    }
}

// Switches between the two talk layouts, the large figure with its speech text and the box at the
// top. Any highlight of the previous step goes too, so a talk never keeps an old mark.
void NiceGirl::setTalkParts(bool figure, bool topBox)
{
    setShown(m_pBackdrop, true);
    setShown(m_pBadge, figure);
    setShown(m_pSpeechText, figure);
    setShown(m_pFigure, figure);
    setShown(m_pTopBox, topBox);
    removeHighlight();
}

// Talk by the large figure, used outside the battle. If the row can't be read the guide hides and
// stops listening instead of showing the previous step's text.
void NiceGirl::TalkingWithBattleOut(int row)
{
    setTalkParts(true, false);
    std::string text;
    if (!rowText(row, text)) {
        setVisible(false);
        CloseListener();
        return;
    }
    if (m_pSpeechText != nullptr) {
        m_pSpeechText->setString(text);
    }
}

// The same talk in the box at the top, which leaves most of the battle in view.
void NiceGirl::TalkingWhitBattleIn(int row)
{
    setTalkParts(false, true);
    std::string text;
    if (!rowText(row, text)) {
        setVisible(false);
        CloseListener();
        return;
    }
    if (m_pTopBoxText != nullptr) {
        m_pTopBoxText->setString(text);
    }
}

// Finds the sheet and the two frames by tag and skips those that aren't there. One removal per tag
// is enough because ClickPos clears the old ones before adding new ones.
void NiceGirl::removeHighlight()
{
    for (int tag : {ClicpNodeTag, ClickTagOf9Sprite, kBlinkTag}) {
        if (engine::Node* node = getChildByTag(tag)) {
            node->removeFromParentAndCleanup(true);
        }
    }
}

// Darkens the screen except for a hole at the given place and puts two frames around it. The
// position is in 480 x 800 points and is converted to the design size; scales and sizes are used
// as they come. Other parts are hidden, so a caller that wants the top box has to show it
// afterwards.
void NiceGirl::ClickPos(float x, float y, float scaleX, float scaleY, float width, float height)
{
    for (engine::Node* part : std::initializer_list<engine::Node*>{m_pBackdrop, m_pTopBox, m_pBadge, m_pSpeechText,
                                                                   m_pFigure}) {
        setShown(part, false);
    }
    removeHighlight();

    engine::Sprite* stencil = engine::Sprite::createWithSpriteFrameName(kBackdropFrame);
    engine::ClippingNode* clip = stencil != nullptr ? engine::ClippingNode::create(stencil) : nullptr;
    // Gives up before the frames are added, so no mark appears without its dark sheet.
    if (clip == nullptr) {
        engine::log("NiceGirl::ClickPos: no stencil frame %s", kBackdropFrame);
        return;
    }
    stencil->setPosition(Utils()->GetFixedX(x), Utils()->GetFixedY(y));
    stencil->setScaleX(scaleX);
    stencil->setScaleY(scaleY);
    // Inverted, the sheet is drawn everywhere except inside the stencil, which leaves the button
    // uncovered.
    clip->setInverted(true);
    clip->setAlphaThreshold(0);
    clip->setTag(ClicpNodeTag);
    clip->addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 200)));
    addChild(clip);

    // Both frames sit 1.5 points to the right of the hole's centre and 2 above it.
    const engine::Vec2 at(Utils()->GetFixedX(x + 1.5f), Utils()->GetFixedY(y + 2));
    const engine::Size size(width - 32, height - 22);
    const struct {
        const char* frame;
        int tag;
    } frames[] = {{"xinshou_6.png", ClickTagOf9Sprite}, {"xinshou_5.png", kBlinkTag}};
    for (const auto& f : frames) {
        engine::Scale9Sprite* sprite = engine::Scale9Sprite::createWithSpriteFrameName(f.frame);
        if (sprite == nullptr) {
            engine::log("NiceGirl::ClickPos: no frame %s", f.frame);
            continue;
        }
        sprite->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        sprite->setPosition(at);
        sprite->setPreferredSize(size);
        sprite->setTag(f.tag);
        if (f.tag == kBlinkTag) {
            // Half a second in and half a second out: the second frame blinks once a second over
            // the steady one.
            sprite->runAction(engine::RepeatForever::create(
                engine::Sequence::create(engine::FadeIn::create(0.5f), engine::FadeOut::create(0.5f))));
        }
        addChild(sprite);
    }
}

// Puts the guide away between tutorial steps. Clearing the flag means that if the guide is opened
// for something else, a tap closes it and leaves the step alone.
void NiceGirl::CloseMeWithNewPlayer()
{
    for (engine::Node* part : std::initializer_list<engine::Node*>{m_pTopBox, m_pBadge, m_pSpeechText, m_pFigure}) {
        setShown(part, false);
    }
    removeHighlight();
    CloseListener();
    m_bTutorial = false;
    setVisible(false);
}

void NiceGirl::ShowMissionStartStory(int mission)
{
    showMissionStory(mission, missionStartTalkIds, "start");
}

void NiceGirl::ShowMissionEndStory(int mission)
{
    showMissionStory(mission, missionEndTalkIds, "end");
}

// Pauses the battle and shows a mission's text in the top box until the next tap. Missions count
// from 1, so mission 1 uses rows[0]; the array reference fixes the length, which makes the range
// test match the array.
void NiceGirl::showMissionStory(int mission, const int (&rows)[kMissionTalkCount], const char* which)
{
    // Tested before the pause, so a mission without a text leaves the battle running.
    if (mission < 1 || mission > kMissionTalkCount) {
        engine::log("NiceGirl: mission %d has no %s text (missions 1 to %d have one)", mission, which,
                    kMissionTalkCount);
        return;
    }
    MainScene* main = mainScene();
    if (main != nullptr) {
        main->GamePause();
    }
    m_bStoryTalk = true;
    setVisible(true);
    OpenListener();
    setShown(m_pBackdrop, false);
    setShown(m_pTopBox, true);
    setShown(m_pBadge, false);
    setShown(m_pSpeechText, false);
    setShown(m_pFigure, false);
    std::string text;
    // Without a text there would be nothing to tap away, so the pause, the flag and the listener
    // are all undone here.
    if (!rowText(rows[mission - 1], text)) {
        if (main != nullptr) {
            main->GameContinue();
        }
        m_bStoryTalk = false;
        setVisible(false);
        CloseListener();
        return;
    }
    if (m_pTopBoxText != nullptr) {
        m_pTopBoxText->setString(text);
    }
}

void NiceGirl::OpenListener()
{
    // One listener only: a second would take each tap twice and skip a step.
    touch_listener::Open(
        this, m_pListener, [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); },
        [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); });
}

void NiceGirl::CloseListener()
{
    touch_listener::Close(this, m_pListener);
}

// Returning false lets go of a touch inside the marked frame, so onTouchEnded does not follow and
// the button beneath can have it. Touches elsewhere are taken by the guide.
bool NiceGirl::onTouchBegan(engine::Touch* touch, engine::Event*)
{
    if (engine::Node* frame = GetHighlightFrame()) {
        // The frame's bounding box is in the coordinates of its parent, this layer, so the touch
        // is converted to them first.
        const engine::Vec2 at = convertToNodeSpace(touch->getLocation());
        if (frame->getBoundingBox().containsPoint(at)) {
            return false;
        }
    }
    return true;
}

// The story is checked first, because it can be shown while the tutorial flag is still set from
// step 6; its tap must resume the battle and not move the tutorial.
void NiceGirl::onTouchEnded(engine::Touch*, engine::Event*)
{
    SoundSystem()->playEffect(kClickSound);
    if (m_bStoryTalk) {
        setVisible(false);
        CloseListener();
        if (MainScene* main = mainScene()) {
            main->GameContinue();
        }
        m_bStoryTalk = false;
        return;
    }
    // Neither story nor tutorial: the greeting closes on any tap.
    if (!m_bTutorial) {
        setVisible(false);
        CloseListener();
        return;
    }
    // At these steps a tap beside the marked button clicks but changes nothing; they are left when
    // a screen calls AdvanceStep.
    if (std::find(std::begin(kStepsWaitingForAButton), std::end(kStepsWaitingForAButton), FreshManCurrStep) !=
        std::end(kStepsWaitingForAButton)) {
        return;
    }
    // A tap on step 0 leads to 1 and its highlight; a tap on step 5 leads to 6, which hides the
    // guide and resumes the battle.
    ++FreshManCurrStep;
    NewPlayerStep();
}
