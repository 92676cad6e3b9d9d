/*
 * Counts the totals of a won battle up on the panel and turns a tap on one of its three buttons
 * into an exit from the battle. init builds the layout and shows zeros, Init stores the totals and
 * starts the count, and Tick moves it on by the time it is handed until the exact totals stand.
 * The button handlers differ only in the GameScene method they pass to leave.
 */
#include "UI/PassCountLayer.h"

#include "Scene/GameScene.h"
#include "Scene/MainScene.h"
#include "Sound/QVSoundSystem.h"
#include "UI/BattlePanel.h"
#include "UI/MyAnimation/NiceGirl.h"

#include "engine/ui/Button.h"
#include "engine/ui/TextAtlas.h"

#include <string>

namespace {

constexpr const char* kLayout = "tongguanjiangli";
constexpr int kClickSound = 37;

// A number the layout lacks is skipped, so the others still count.
void setNumber(engine::ui::TextAtlas* atlas, int value)
{
    if (atlas != nullptr) {
        atlas->setString(std::to_string(value));
    }
}

// Share of target reached after elapsed seconds, cut down to a whole number: 200 at 0.75 s gives
// 100, 7 at 0.5 s gives 2. It has no upper limit, so the caller must stop at kCountSeconds.
int partOf(int target, float elapsed)
{
    return static_cast<int>(static_cast<float>(target) * elapsed / PassCountLayer::kCountSeconds);
}

} // namespace

bool PassCountLayer::init()
{
    if (!Layer::init()) {
        return false;
    }
    m_pRoot = ui_layout::Load(kLayout);
    if (m_pRoot == nullptr) {
        return false;
    }
    addChild(m_pRoot);
    ui_layout::Bind(ui_layout::Find<engine::ui::Button>(m_pRoot, kLayout, "Button_Jixu"), this,
                    &PassCountLayer::GoOnTouchEvent);
    ui_layout::Bind(ui_layout::Find<engine::ui::Button>(m_pRoot, kLayout, "Button_qianghua"), this,
                    &PassCountLayer::IntensifyTouchEvent);
    ui_layout::Bind(ui_layout::Find<engine::ui::Button>(m_pRoot, kLayout, "Button_gb"), this,
                    &PassCountLayer::CloseTouchEvent);
    m_pDiamondAtlas = ui_layout::Find<engine::ui::TextAtlas>(m_pRoot, kLayout, "baoshishu");
    m_pKillAtlas = ui_layout::Find<engine::ui::TextAtlas>(m_pRoot, kLayout, "shadishu");
    m_pScoreAtlas = ui_layout::Find<engine::ui::TextAtlas>(m_pRoot, kLayout, "defengshu");
    show(0, 0, 0);
    return true;
}

void PassCountLayer::show(int diamonds, int kills, int score)
{
    setNumber(m_pDiamondAtlas, diamonds);
    setNumber(m_pKillAtlas, kills);
    setNumber(m_pScoreAtlas, score);
}

void PassCountLayer::Init(int diamonds, int kills, int score)
{
    setVisible(true);
    m_nDiamond = diamonds;
    m_nKill = kills;
    m_nScore = score;
    m_fElapsed = 0.0f;
    m_bCounting = true;
    // Moves the tutorial on only when it waits at step 14; at another step the panel opens without
    // the guide.
    NiceGirl::AdvanceStep(MainSceneOfBattlePanel(this), {14}, 15);
}

void PassCountLayer::Tick(float dt)
{
    if (!m_bCounting) {
        return;
    }
    m_fElapsed += dt;
    // The end shows the stored totals, not partOf, which would overshoot on a late frame: 300 at
    // 1.6 s would read 320.
    if (m_fElapsed >= kCountSeconds) {
        show(m_nDiamond, m_nKill, m_nScore);
        m_bCounting = false;
        return;
    }
    show(partOf(m_nDiamond, m_fElapsed), partOf(m_nKill, m_fElapsed), partOf(m_nScore, m_fElapsed));
}

// Shared path of the three buttons. Touch events other than the end of a tap are ignored, so one
// tap leaves once; if no battle scene is found, the tap only makes its sound.
void PassCountLayer::leave(ui_layout::TouchEventType type, void (GameScene::*exit)())
{
    if (!ui_layout::IsTapEnd(type)) {
        return;
    }
    SoundSystem()->playEffect(kClickSound);
    if (GameScene* battle = BattleSceneOf(this)) {
        (battle->*exit)();
    }
}

void PassCountLayer::GoOnTouchEvent(engine::Ref*, ui_layout::TouchEventType type)
{
    leave(type, &GameScene::GameGoToSelectMission);
}

void PassCountLayer::IntensifyTouchEvent(engine::Ref*, ui_layout::TouchEventType type)
{
    leave(type, &GameScene::GameGoToIntensify);
}

void PassCountLayer::CloseTouchEvent(engine::Ref*, ui_layout::TouchEventType type)
{
    leave(type, &GameScene::GameGiveUp);
}
