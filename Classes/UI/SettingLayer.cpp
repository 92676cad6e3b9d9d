/*
 * Builds the settings panel from a stored layout and turns taps on its music and effect switches
 * into sound changes that are saved at once. init() has to succeed before Init(), which copies the
 * stored flags onto the two check boxes. After that a switch handler works from the stored flag:
 * it flips it, passes the new state to the sound system and saves. Help and about share one popup
 * and differ only in the image and x position given to it.
 */
#include "UI/SettingLayer.h"

#include "Common/QVFileUtils.h"
#include "DB/DBManager.h"
#include "Scene/MainScene.h"
#include "Sound/QVSoundSystem.h"

#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"

namespace {

constexpr const char* kLayout = "Setings";
constexpr int kClickSound = 37;
constexpr const char* kHelpImage = "settings_10.png";
constexpr const char* kAboutImage = "settings_11.png";
// Each x belongs to one popup image and is passed along with it, so a changed image may need its
// own value here.
constexpr float kHelpCloseX = 409;
constexpr float kAboutCloseX = 410;

using engine::ui::Widget;

} // namespace

bool SettingLayer::init()
{
    if (!Layer::init()) {
        return false;
    }
    QVFileUtils::AddSpriteFrameCache("ui/MessageBox.plist", "ui/MessageBox.png");
    QVFileUtils::AddSpriteFrameCache("ui/ranking.plist", "ui/ranking.png");

    Widget* root = ui_layout::LoadPanel(kLayout);
    if (root == nullptr) {
        return false;
    }
    addChild(root);
    m_pCloseButton = ui_layout::Find<engine::ui::Button>(root, kLayout, "Button_Close");
    m_pHelpButton = ui_layout::Find<engine::ui::Button>(root, kLayout, "Button_Help");
    m_pAboutButton = ui_layout::Find<engine::ui::Button>(root, kLayout, "Button_Info");
    m_pMusicSwitch = ui_layout::Find<engine::ui::CheckBox>(root, kLayout, "CheckBox_BG_MUSIC");
    m_pEffectSwitch = ui_layout::Find<engine::ui::CheckBox>(root, kLayout, "CheckBox_EFFECT");
    ui_layout::Bind(m_pCloseButton, this, &SettingLayer::CloseEvent);
    ui_layout::Bind(m_pHelpButton, this, &SettingLayer::HelpEvent);
    ui_layout::Bind(m_pAboutButton, this, &SettingLayer::AboutEvent);
    ui_layout::Bind(m_pMusicSwitch, this, &SettingLayer::BgMusicEvent);
    ui_layout::Bind(m_pEffectSwitch, this, &SettingLayer::EffectEvent);

    // Built once with the help image; HelpEvent and AboutEvent each name their image again on
    // opening, so neither depends on which was shown last.
    if (!m_popup.build(this, kHelpImage)) {
        return false;
    }
    ui_layout::Bind(m_popup.close, this, &SettingLayer::EjectCloseTouchEvent);
    return true;
}

void SettingLayer::Init()
{
    // A null switch is skipped and the other still gets its state. Any non-zero flag shows as on.
    if (m_pMusicSwitch != nullptr) {
        m_pMusicSwitch->setSelected(DBManager()->GetData(PDS_MUSIC) != 0);
    }
    if (m_pEffectSwitch != nullptr) {
        m_pEffectSwitch->setSelected(DBManager()->GetData(PDS_EFFECTS) != 0);
    }
}

void SettingLayer::BgMusicEvent(engine::Ref*, ui_layout::TouchEventType type)
{
    if (!ui_layout::IsTapEnd(type)) {
        return;
    }
    // The stored flag decides, not the check box: a stored 1 becomes 0 and the next tap makes it 1
    // again. The box matches only if Init() set it from the same flag.
    if (DBManager()->GetData(PDS_MUSIC) != 0) {
        DBManager()->SetData(PDS_MUSIC, 0);
        SoundSystem()->setBackgroundMusicState(false);
    } else {
        DBManager()->SetData(PDS_MUSIC, 1);
        SoundSystem()->setBackgroundMusicState(true);
    }
    SoundSystem()->playEffect(kClickSound);
    DBManager()->SaveDB();
}

void SettingLayer::EffectEvent(engine::Ref*, ui_layout::TouchEventType type)
{
    if (!ui_layout::IsTapEnd(type)) {
        return;
    }
    if (DBManager()->GetData(PDS_EFFECTS) != 0) {
        DBManager()->SetData(PDS_EFFECTS, 0);
        SoundSystem()->setEffectState(false);
        SoundSystem()->stopAllEffects();
    } else {
        DBManager()->SetData(PDS_EFFECTS, 1);
        SoundSystem()->setEffectState(true);
    }
    // Requested after the switch, so the click falls under the new effect state.
    SoundSystem()->playEffect(kClickSound);
    DBManager()->SaveDB();
}

void SettingLayer::HelpEvent(engine::Ref*, ui_layout::TouchEventType type)
{
    if (ui_layout::IsTapEnd(type)) {
        SoundSystem()->playEffect(kClickSound);
        m_popup.open(kHelpImage, kHelpCloseX);
    }
}

void SettingLayer::AboutEvent(engine::Ref*, ui_layout::TouchEventType type)
{
    if (ui_layout::IsTapEnd(type)) {
        SoundSystem()->playEffect(kClickSound);
        m_popup.open(kAboutImage, kAboutCloseX);
    }
}

void SettingLayer::EjectCloseTouchEvent(engine::Ref*, ui_layout::TouchEventType type)
{
    if (!ui_layout::IsTapEnd(type)) {
        return;
    }
    m_popup.hide();
}

void SettingLayer::CloseEvent(engine::Ref*, ui_layout::TouchEventType type)
{
    if (!ui_layout::IsTapEnd(type)) {
        return;
    }
    SoundSystem()->playEffect(kClickSound);
    // The parent scene does the closing; under any other parent the tap only plays the click.
    if (auto* mainScene = dynamic_cast<MainScene*>(getParent())) {
        mainScene->CloseSettingLayer();
    }
}
