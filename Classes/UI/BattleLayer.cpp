/*
 * Tick compares the mission counters with the values last drawn and refreshes only what differs,
 * while the boss bar is driven from outside through ShowBloodBar and SetBloodPecent. The three
 * button handlers act on the end of a tap. Bomb and shield first check for their tutorial step,
 * which grants the action without spending a charge and moves the tutorial on; otherwise they
 * spend one from the mission counters. The panel reaches the battle and main scenes through its
 * parents, so those calls have an effect only while it hangs in a battle.
 */
#include "UI/BattleLayer.h"

#include "Common/Utils.h"
#include "DB/DBManager.h"
#include "ObjectEx/Plane/QVPlayerPlane.h"
#include "ObjectEx/QVObjectManager.h"
#include "Scene/GameScene.h"
#include "Scene/MainScene.h"
#include "Sound/QVSoundSystem.h"
#include "UI/BattlePanel.h"
#include "UI/MyAnimation/NiceGirl.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"

#include <string>

namespace {

constexpr const char* kLayout = "fight";
constexpr int kPauseSound = 26;
constexpr int kShieldSound = 35;
constexpr int kMaxLifeIcons = 6;
constexpr float kShieldProtectSeconds = 1.0f;
constexpr int kBombTutorialStep = 11;
constexpr int kShieldTutorialStep = 8;
// "微软雅黑", the counter's font name, in the GBK code page as the data keep it.
constexpr const char kLifeCounterFont[] = "\xce\xa2\xc8\xed\xd1\xc5\xba\xda";

const char* const kLifeIconNames[] = {"022-2", "023-2", "024-2", "025-2", "027"};

// The current plane's id indexes the icon table: plane 0 gives "play_022-2.png" and plane 4 gives
// "play_027.png". An id outside 0 to 4 is logged and falls back to the first icon, so the array is
// never read out of range.
std::string lifeIconFrame()
{
    const int plane = DBManager()->GetCurrPlaneID();
    if (plane < 0 || plane >= static_cast<int>(std::size(kLifeIconNames))) {
        engine::log("BattleLayer: no life icon for plane %d; the first plane's is shown", plane);
        return std::string("play_") + kLifeIconNames[0] + ".png";
    }
    return std::string("play_") + kLifeIconNames[plane] + ".png";
}

// Null when no player is registered or the registered object is of another type; the button
// handlers check for it.
QVPlayerPlane* registeredPlayer()
{
    return dynamic_cast<QVPlayerPlane*>(ObjectManager()->GetPlayer());
}

// The saved tutorial flag is tested as well as the step, so a step number left over after the
// tutorial is finished does not trigger the free action.
bool tutorialAt(int step)
{
    return DBManager()->GetData(PDS_TUTORIAL_DONE) < 1 && NiceGirl::GetFreshManCurrStep() == step;
}

// The caller must pass a non-null player. The effect is created before it is shown.
void giveShield(QVPlayerPlane* player)
{
    player->SetProtectTime(kShieldProtectSeconds);
    player->CreatProtectEffect();
    player->ShowProtectEffect();
}

// A null label is ignored, so callers can pass the members without a check of their own.
void setNumber(engine::ui::TextAtlas* atlas, int value)
{
    if (atlas != nullptr) {
        atlas->setString(std::to_string(value));
    }
}

} // namespace

bool BattleLayer::init()
{
    if (!Layer::init()) {
        return false;
    }
    m_pRootWidget = ui_layout::Load(kLayout);
    if (m_pRootWidget == nullptr) {
        return false;
    }
    addChild(m_pRootWidget);
    m_pPauseButton = ui_layout::Find<engine::ui::Button>(m_pRootWidget, kLayout, "Button_pause");
    m_pBombButton = ui_layout::Find<engine::ui::Button>(m_pRootWidget, kLayout, "Button_bomb");
    m_pProtectButton = ui_layout::Find<engine::ui::Button>(m_pRootWidget, kLayout, "Button_protect");
    ui_layout::Bind(m_pPauseButton, this, &BattleLayer::PauseEvent);
    ui_layout::Bind(m_pBombButton, this, &BattleLayer::BombEvent);
    ui_layout::Bind(m_pProtectButton, this, &BattleLayer::ProtectEvent);
    m_pScoreAtlas = ui_layout::Find<engine::ui::TextAtlas>(m_pRootWidget, kLayout, "AtlasLabel_score");
    // The drawn-value fields start at 0, so the labels must show 0 too: Tick would not redraw a
    // counter that is still 0.
    setNumber(m_pScoreAtlas, 0);
    m_pBloodBar = ui_layout::Find<engine::ui::LoadingBar>(m_pRootWidget, kLayout, "ProgressBar_blood");
    m_pBloodRedBar = ui_layout::Find<engine::ui::LoadingBar>(m_pRootWidget, kLayout, "ProgressBar_bloodRed");
    for (engine::ui::LoadingBar* bar : {m_pBloodBar, m_pBloodRedBar}) {
        if (bar != nullptr) {
            // Both bars stay hidden until ShowBloodBar(true) is called for a boss.
            bar->setVisible(false);
        }
    }
    m_pBombNumAtlas = ui_layout::Find<engine::ui::TextAtlas>(m_pRootWidget, kLayout, "bishashu");
    m_pShieldNumAtlas = ui_layout::Find<engine::ui::TextAtlas>(m_pRootWidget, kLayout, "hudunshu");
    setNumber(m_pBombNumAtlas, 0);
    setNumber(m_pShieldNumAtlas, 0);
    return true;
}

void BattleLayer::Tick(float)
{
    QVDBManager* record = DBManager();
    // The drawn value is stored along with each redraw; without that the label would be rebuilt on
    // every tick.
    if (record->GetMissionScore() != m_nShowScore) {
        m_nShowScore = record->GetMissionScore();
        setNumber(m_pScoreAtlas, m_nShowScore);
    }
    if (record->GetMissionShield() != m_nShowShield) {
        m_nShowShield = record->GetMissionShield();
        setNumber(m_pShieldNumAtlas, m_nShowShield);
    }
    if (record->GetMissionBomb() != m_nShowBomb) {
        m_nShowBomb = record->GetMissionBomb();
        setNumber(m_pBombNumAtlas, m_nShowBomb);
    }
    if (record->GetMissionLife() != m_nShowLife) {
        m_nShowLife = record->GetMissionLife();
        ShowLifePlane();
    }
}

// The row is rebuilt from nothing: old icons and the counter text are removed, then up to six
// lives get one icon each, while seven or more become a single icon followed by text such as "X7".
// With no lives the row stays empty.
void BattleLayer::ShowLifePlane()
{
    if (m_pRootWidget == nullptr) {
        return;
    }
    for (engine::ui::ImageView* icon : m_listLifePlane) {
        m_pRootWidget->removeChild(icon, true);
    }
    // The stored pointers are dropped together with the children, so the next rebuild cannot
    // remove the same child twice.
    m_listLifePlane.clear();
    if (m_pLifeNumText != nullptr) {
        m_pRootWidget->removeChild(m_pLifeNumText, true);
        m_pLifeNumText = nullptr;
    }
    const std::string frame = lifeIconFrame();
    const float pauseX = m_pPauseButton != nullptr ? m_pPauseButton->getPositionX() : 0.0f;
    // The row starts 25 units left of the pause button's position and 60 below the design height,
    // cut to whole units: a button at 300.5 gives 275.
    const int x0 = static_cast<int>(pauseX - 25);
    const int y0 = static_cast<int>(Utils()->GetDesignHeight() - 60);
    const int lives = DBManager()->GetMissionLife();
    // Creates one icon at the given x on the row's height and records it for the next clean-up;
    // null means that nothing was added.
    auto addIcon = [&](float x) -> engine::ui::ImageView* {
        engine::ui::ImageView* icon = engine::ui::ImageView::create(frame, engine::ui::Widget::TextureResType::PLIST);
        if (icon == nullptr) {
            return nullptr;
        }
        icon->setPosition(engine::Vec2(x, static_cast<float>(y0)));
        m_pRootWidget->addChild(icon);
        m_listLifePlane.push_back(icon);
        return icon;
    };
    if (lives > kMaxLifeIcons) {
        engine::ui::ImageView* icon = addIcon(static_cast<float>(x0 + 2));
        // The text is placed one icon width to the right of the row's start, or at the start
        // itself if the icon could not be created.
        const float iconWidth = icon != nullptr ? icon->getContentSize().width : 0.0f;
        m_pLifeNumText = engine::ui::Text::create("X" + std::to_string(lives), kLifeCounterFont, 14);
        if (m_pLifeNumText != nullptr) {
            m_pLifeNumText->setColor(engine::Color3B(253, 218, 80));
            m_pLifeNumText->setPosition(engine::Vec2(x0 + iconWidth, static_cast<float>(y0 - 7)));
            m_pRootWidget->addChild(m_pLifeNumText);
        }
        return;
    }
    for (int i = 0; i < lives; ++i) {
        // Spacing comes from the first icon's width, unknown until that icon exists; the 0 does no
        // harm because it is multiplied by i = 0. With icons 20 wide, three lives stand at x0, x0
        // + 22 and x0 + 44.
        const float width = m_listLifePlane.empty() ? 0.0f : m_listLifePlane.front()->getContentSize().width;
        if (addIcon(static_cast<float>(x0) + static_cast<float>(i) * (width + 2)) == nullptr) {
            return;
        }
    }
}

// Both bars are refilled whether they are being shown or hidden, so each boss starts with full
// bars.
void BattleLayer::ShowBloodBar(bool show)
{
    for (engine::ui::LoadingBar* bar : {m_pBloodBar, m_pBloodRedBar}) {
        if (bar != nullptr) {
            bar->setPercent(100);
            bar->setVisible(show);
        }
    }
}

// Each bar covers half of the HP. At 75 the upper bar shows (75 - 50) * 2 = 50 and the red one is
// left as it is; at 50 the upper bar is hidden and the red one shows 100; at 20 the red one shows
// 40. Within this class only ShowBloodBar makes the upper bar visible again.
void BattleLayer::SetBloodPecent(float percent)
{
    if (percent > 50) {
        if (m_pBloodBar != nullptr) {
            m_pBloodBar->setPercent((percent - 50) * 2);
        }
        return;
    }
    if (m_pBloodBar != nullptr && m_pBloodBar->isVisible()) {
        m_pBloodBar->setVisible(false);
    }
    if (m_pBloodRedBar != nullptr) {
        m_pBloodRedBar->setPercent(percent * 2);
    }
}

// Touch is turned off for the three buttons until StartClickEventWithButton turns it on again;
// their visibility does not change.
void BattleLayer::StopClickEventWithButton()
{
    for (engine::ui::Button* button : {m_pPauseButton, m_pBombButton, m_pProtectButton}) {
        if (button != nullptr) {
            button->setTouchEnabled(false);
        }
    }
}

void BattleLayer::StartClickEventWithButton()
{
    for (engine::ui::Button* button : {m_pPauseButton, m_pBombButton, m_pProtectButton}) {
        if (button != nullptr) {
            button->setTouchEnabled(true);
        }
    }
}

void BattleLayer::PauseEvent(engine::Ref*, ui_layout::TouchEventType type)
{
    if (!ui_layout::IsTapEnd(type)) {
        return;
    }
    SoundSystem()->playEffect(kPauseSound);
    // Null outside a battle, in which case the tap only makes its sound.
    if (GameScene* battle = BattleSceneOf(this)) {
        battle->GamePause();
    }
}

void BattleLayer::BombEvent(engine::Ref*, ui_layout::TouchEventType type)
{
    if (!ui_layout::IsTapEnd(type)) {
        return;
    }
    QVPlayerPlane* player = registeredPlayer();
    // The tutorial bomb leaves the mission count untouched. The step moves from 11 to 12 before
    // ShowNewPlayer is called, and the director is resumed so that the game runs on.
    if (tutorialAt(kBombTutorialStep)) {
        SoundSystem()->playEffect(kShieldSound);
        if (player != nullptr) {
            player->ActiveBombPlane();
            NiceGirl::SetFreshManCurrStep(kBombTutorialStep + 1);
            engine::Director::getInstance()->resume();
            if (MainScene* mainScene = MainSceneOfBattlePanel(this)) {
                mainScene->ShowNewPlayer();
            }
            return;
        }
    }
    // A tap while the bomb plane is still active is ignored, so it does not cost a second bomb.
    if (player == nullptr || player->IsBombPlaneActive()) {
        return;
    }
    if (DBManager()->GetMissionBomb() > 0) {
        DBManager()->UseMissionBomb(1);
        player->ActiveBombPlane();
    }
}

void BattleLayer::ProtectEvent(engine::Ref*, ui_layout::TouchEventType type)
{
    if (!ui_layout::IsTapEnd(type)) {
        return;
    }
    QVPlayerPlane* player = registeredPlayer();
    // The tutorial shield is free as well, and the step moves from 8 to 9 before the main scene is
    // told.
    if (tutorialAt(kShieldTutorialStep)) {
        SoundSystem()->playEffect(kShieldSound);
        if (player != nullptr) {
            giveShield(player);
            NiceGirl::SetFreshManCurrStep(kShieldTutorialStep + 1);
            if (MainScene* mainScene = MainSceneOfBattlePanel(this)) {
                mainScene->ShowNewPlayer();
            }
            return;
        }
    }
    // The count is checked before the sound, so a tap without shields stays silent.
    if (DBManager()->GetMissionShield() < 1) {
        return;
    }
    SoundSystem()->playEffect(kShieldSound);
    DBManager()->UseMissionShield(1);
    if (player != nullptr) {
        giveShield(player);
    }
}
