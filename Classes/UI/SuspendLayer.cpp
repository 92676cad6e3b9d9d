/*
 * Runs the pause panel as timed actions on widgets that init looks up once. init also records
 * where the layout puts the sliding widgets, and Init and GoOnAnimationPlay move them between
 * those rest positions and points just outside the screen. A tap on the go-on button starts the
 * countdown; the layer's own last action hides the panel and calls Continue, which hands control
 * to the battle scene. init has to come first, and Init before each new countdown.
 */
#include "UI/SuspendLayer.h"

#include "Scene/GameScene.h"
#include "Sound/QVSoundSystem.h"
#include "UI/BattlePanel.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

namespace {

constexpr const char* kLayout = "zanting";
constexpr int kContinueSound = 15;
constexpr int kClickSound = 37;
// One countdown image per step.
constexpr float kStep = 0.7f;
// The pictures start leaving at 3 * 0.7 + 0.3 = 2.4 s and need 0.04 + 0.09 + 0.4 s, so they are
// gone at 2.93 s; the last 0.1 s is slack. Change it together with the delays in
// GoOnAnimationPlay, or the battle resumes while the pictures still move.
constexpr float kResumeAt = 3 * kStep + 0.3f + 0.09f + 0.04f + 0.4f + 0.1f;

using engine::Vec2;

engine::FiniteTimeAction* after(float seconds, engine::FiniteTimeAction* action)
{
    return engine::Sequence::create(engine::DelayTime::create(seconds), action);
}

// Shown, scaled from 1 to `scale` while fading out over one step, then hidden.
engine::FiniteTimeAction* pop(float scale)
{
    // The two 0.01 s actions undo the scale and zero opacity left by an earlier pop, so one widget
    // can pop again, as m_pRing2 does. A pop lasts 0.01 + 0.01 + 0.7 = 0.72 s.
    return engine::Sequence::create(
        engine::ScaleTo::create(0.01f, 1.0f), engine::FadeIn::create(0.01f), engine::Show::create(),
        engine::Spawn::create(engine::ScaleTo::create(kStep, scale), engine::FadeOut::create(kStep)),
        engine::Hide::create());
}

// Shown from `from` for `span` seconds.
engine::FiniteTimeAction* shownDuring(float from, float span)
{
    // Nothing hides the node during the first delay: it has to be hidden already, which Init sees
    // to.
    return engine::Sequence::create(engine::DelayTime::create(from), engine::Show::create(),
                                    engine::DelayTime::create(span), engine::Hide::create());
}

// Lets the animation code name widgets that init didn't find; their action is not run.
void run(engine::Node* node, engine::FiniteTimeAction* action)
{
    if (node != nullptr) {
        node->runAction(action);
    }
}

} // namespace

bool SuspendLayer::init()
{
    if (!Layer::init()) {
        return false;
    }
    m_pRoot = ui_layout::LoadPanel(kLayout);
    if (m_pRoot == nullptr) {
        return false;
    }
    addChild(m_pRoot);
    using engine::ui::ImageView;
    // A failed lookup leaves a null pointer and a log line, not a failed init, so later uses of
    // these members have to allow for null.
    m_pLeftPic = ui_layout::Find<ImageView>(m_pRoot, kLayout, "leftPic");
    m_pRightPic = ui_layout::Find<ImageView>(m_pRoot, kLayout, "rightPic");
    m_pTitle = ui_layout::Find<ImageView>(m_pRoot, kLayout, "zanting");
    m_pX1 = ui_layout::Find<ImageView>(m_pRoot, kLayout, "x1");
    m_pX2 = ui_layout::Find<ImageView>(m_pRoot, kLayout, "x2");
    m_pX3 = ui_layout::Find<ImageView>(m_pRoot, kLayout, "x3");
    m_pNum1 = ui_layout::Find<ImageView>(m_pRoot, kLayout, "1");
    m_pNum2 = ui_layout::Find<ImageView>(m_pRoot, kLayout, "2");
    m_pNum3 = ui_layout::Find<ImageView>(m_pRoot, kLayout, "3");
    m_pRing1 = ui_layout::Find<ImageView>(m_pRoot, kLayout, "guangquan1");
    m_pRing2 = ui_layout::Find<ImageView>(m_pRoot, kLayout, "guangquan2");
    m_pImage5 = ui_layout::Find<ImageView>(m_pRoot, kLayout, "Image_5");
    m_pImage6 = ui_layout::Find<ImageView>(m_pRoot, kLayout, "Image_6");
    m_pAbandonButton = ui_layout::Find<engine::ui::Button>(m_pRoot, kLayout, "fangqi");
    m_pGoOnButton = ui_layout::Find<engine::ui::Button>(m_pRoot, kLayout, "jixu");
    ui_layout::Bind(m_pGoOnButton, this, &SuspendLayer::GoOnTouchEvent);
    ui_layout::Bind(m_pAbandonButton, this, &SuspendLayer::AbandonTouchEvent);
    // Read here, before anything has moved: after a slide-out the widgets stand off screen, and
    // reading them then would lose the layout's positions.
    for (int i = 0; i < SLIDER_COUNT; ++i) {
        if (engine::ui::Widget* widget = slider(static_cast<Slider>(i))) {
            m_vecRestPos[i] = widget->getPosition();
            m_vecRestSize[i] = widget->getContentSize();
        }
    }
    return true;
}

engine::ui::Widget* SuspendLayer::GetWidget(const char* name) const
{
    return engine::ui::seekWidgetByName(m_pRoot, name);
}

engine::ui::Widget* SuspendLayer::slider(Slider which) const
{
    switch (which) {
    case LEFT_PIC:
        return m_pLeftPic;
    case RIGHT_PIC:
        return m_pRightPic;
    case IMAGE_5:
        return m_pImage5;
    case IMAGE_6:
        return m_pImage6;
    case ABANDON:
        return m_pAbandonButton;
    case GO_ON:
        return m_pGoOnButton;
    default:
        return nullptr;
    }
}

// With a centred anchor this puts the right edge on x = 0: a widget 200 wide goes to -100.
float SuspendLayer::offLeft(Slider which) const
{
    return -m_vecRestSize[which].width / 2;
}

// With a visible width of 640, origin 0 and a widget 200 wide this gives 740, so a centred widget
// has its left edge at 640.
float SuspendLayer::offRight(Slider which) const
{
    const engine::Director* director = engine::Director::getInstance();
    return director->getVisibleSize().width + director->getVisibleOrigin().x + m_vecRestSize[which].width / 2;
}

void SuspendLayer::Init()
{
    setVisible(true);
    m_bCountingDown = false;
    for (engine::ui::Widget* widget :
         std::initializer_list<engine::ui::Widget*>{m_pLeftPic, m_pRightPic, m_pTitle, m_pX1, m_pX2, m_pX3, m_pNum1,
                                                    m_pNum2, m_pNum3, m_pRing1, m_pRing2, m_pImage5, m_pImage6,
                                                    m_pAbandonButton, m_pGoOnButton}) {
        if (widget != nullptr) {
            // Actions left from an earlier opening would go on moving or hiding the widgets that
            // are set up below.
            widget->stopAllActions();
            widget->setVisible(false);
        }
    }
    // The two pictures sweep in diagonally and settle with a small kick.
    for (const auto& [which, x, dy] : {std::tuple{LEFT_PIC, offLeft(LEFT_PIC), 15.f},
                                       std::tuple{RIGHT_PIC, offRight(RIGHT_PIC), -15.f}}) {
        engine::ui::Widget* widget = slider(which);
        if (widget == nullptr) {
            continue;
        }
        // With rest (300, 200) the left picture enters at height 215, reaches (285, 215) after 0.4
        // s, waits 0.09 s and snaps to rest in 0.04 s. The right one mirrors this by way of (315,
        // 185).
        const Vec2 rest = m_vecRestPos[which];
        const float side = which == LEFT_PIC ? -15.f : 15.f;
        widget->setPosition(Vec2(x, rest.y + dy));
        widget->setVisible(true);
        widget->runAction(engine::Sequence::create(
            engine::EaseSineIn::create(engine::MoveTo::create(0.4f, Vec2(rest.x + side, rest.y + dy))),
            engine::DelayTime::create(0.09f), engine::EaseBackIn::create(engine::MoveTo::create(0.04f, rest))));
    }
    for (Slider which : {IMAGE_5, ABANDON, IMAGE_6, GO_ON}) {
        engine::ui::Widget* widget = slider(which);
        if (widget == nullptr) {
            continue;
        }
        const Vec2 rest = m_vecRestPos[which];
        const bool fromLeft = which == IMAGE_5 || which == ABANDON;
        widget->setPosition(Vec2(fromLeft ? offLeft(which) : offRight(which), rest.y));
        widget->setVisible(true);
        widget->runAction(engine::EaseSineIn::create(engine::MoveTo::create(0.2f, rest)));
    }
    run(m_pTitle, after(0.4f, engine::Show::create()));
}

void SuspendLayer::GoOnTouchEvent(engine::Ref*, ui_layout::TouchEventType type)
{
    // The flag stays set until the next Init, so a second tap can't start another countdown and
    // call Continue twice.
    if (m_bCountingDown || !ui_layout::IsTapEnd(type)) {
        return;
    }
    SoundSystem()->playEffect(kContinueSound);
    m_bCountingDown = true;
    GoOnAnimationPlay();
}

void SuspendLayer::AbandonTouchEvent(engine::Ref*, ui_layout::TouchEventType type)
{
    if (!ui_layout::IsTapEnd(type)) {
        return;
    }
    SoundSystem()->playEffect(kClickSound);
    if (GameScene* battle = BattleSceneOf(this)) {
        battle->GameGiveUp();
    }
}

void SuspendLayer::GoOnAnimationPlay()
{
    if (m_pTitle != nullptr) {
        m_pTitle->setVisible(false);
    }
    // The digits pop every 0.8 s while the countdown images change every 0.7 s.
    run(m_pNum3, pop(2.0f));
    run(m_pNum2, after(kStep + 0.1f, pop(2.0f)));
    run(m_pNum1, after(2 * kStep + 0.2f, pop(2.0f)));
    // The three pops start at 0, 0.8 and 1.6 s (0.72 s each plus a 0.08 s gap), in step with the
    // digits.
    run(m_pRing2, engine::Sequence::create(pop(1.5f), engine::DelayTime::create(0.08f), pop(1.5f),
                                           engine::DelayTime::create(0.08f), pop(1.5f)));
    run(m_pX3, shownDuring(0, kStep));
    run(m_pX2, shownDuring(kStep, kStep));
    run(m_pX1, shownDuring(2 * kStep, kStep));
    run(m_pRing1, shownDuring(0, 3 * kStep));

    for (Slider which : {IMAGE_5, ABANDON, IMAGE_6, GO_ON}) {
        const bool toLeft = which == IMAGE_5 || which == ABANDON;
        run(slider(which), engine::MoveTo::create(0.2f, Vec2(toLeft ? offLeft(which) : offRight(which),
                                                             m_vecRestPos[which].y)));
    }
    for (Slider which : {LEFT_PIC, RIGHT_PIC}) {
        const Vec2 rest = m_vecRestPos[which];
        const bool left = which == LEFT_PIC;
        const float dy = left ? 15.f : -15.f;
        // The entrance played backwards: the kick away from rest comes first, then the long move
        // out at the same height as on the way in.
        run(slider(which),
            after(3 * kStep + 0.3f,
                  engine::Sequence::create(
                      engine::MoveTo::create(0.04f, Vec2(rest.x + (left ? -15.f : 15.f), rest.y + dy)),
                      engine::DelayTime::create(0.09f),
                      engine::MoveTo::create(0.4f, Vec2(left ? offLeft(which) : offRight(which), rest.y + dy)),
                      engine::Hide::create())));
    }
    // Runs on the layer, not on one of the widgets, so a missing widget can't keep the battle from
    // resuming. Hide comes first, so the panel is out of sight when Continue is called.
    runAction(after(kResumeAt, engine::Sequence::create(engine::Hide::create(),
                                                        engine::CallFunc::create([this] { Continue(); }))));
}

void SuspendLayer::Continue()
{
    if (GameScene* battle = BattleSceneOf(this)) {
        battle->GameContinue();
    }
}
