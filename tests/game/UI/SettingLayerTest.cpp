/*
 * Exercises the settings panel with its music and effects switches and its help and about popups.
 * A tap on a switch has to change the record in memory, the saved file and the check box together,
 * and the recorded sound calls show what was heard. Both popups use the same backdrop, picture and
 * close button, so they are opened one after the other to prove that each places the shared parts
 * for itself.
 */
#include "../ScreenFixture.h"

#include "UI/SettingLayer.h"

#include "Common/QVFileUtils.h"

#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"

namespace {

class SettingLayerTest : public game_test::ScreenFixture {
protected:
    SettingLayer* makePanel()
    {
        SettingLayer* panel = SettingLayer::create();
        EXPECT_NE(panel, nullptr);
        scene->addChild(panel);
        panel->Init();
        return panel;
    }
    // Reads a value from the saved file and not from memory. Slot n begins after colon number n +
    // 1, so slot 0 needs one search and slot 2 needs three; atoi then stops at the first character
    // that is not a digit. The file must hold at least that many colons.
    int savedSlot(int slot) const
    {
        std::string text;
        QVFileUtils::GetFileByName(QVDBManager::kFileName, text);
        std::size_t at = 0;
        for (int i = 0; i < slot + 1; ++i) {
            at = text.find(':', at) + 1;
        }
        return std::atoi(text.c_str() + at);
    }
};

TEST_F(SettingLayerTest, SwitchesFollowTheRecord)
{
    // The two values differ, so switches wired to each other's setting would be noticed.
    DBManager()->SetData(PDS_MUSIC, 0);
    DBManager()->SetData(PDS_EFFECTS, 1);
    SettingLayer* panel = makePanel();
    ASSERT_NE(panel->GetMusicSwitch(), nullptr);
    ASSERT_NE(panel->GetEffectSwitch(), nullptr);
    EXPECT_FALSE(panel->GetMusicSwitch()->isSelected());
    EXPECT_TRUE(panel->GetEffectSwitch()->isSelected());
}

TEST_F(SettingLayerTest, MusicOffAndOnRestartsTheMenuMusic)
{
    SoundSystem()->playBackgroundMusic(3);
    SettingLayer* panel = makePanel();
    // Counted after the music was started and the panel opened, so the one extra call at the end
    // belongs to switching the music back on.
    const std::size_t started = soundCalls("playBackgroundMusic sound/menu.wav");
    tap(panel->GetMusicSwitch());
    EXPECT_EQ(DBManager()->GetData(PDS_MUSIC), 0);
    // The change must be on disk right after the tap, with no separate save.
    EXPECT_EQ(savedSlot(PDS_MUSIC), 0);
    EXPECT_FALSE(panel->GetMusicSwitch()->isSelected());
    EXPECT_GE(soundCalls("stopBackgroundMusic"), 1u);
    tap(panel->GetMusicSwitch());
    EXPECT_EQ(DBManager()->GetData(PDS_MUSIC), 1);
    EXPECT_EQ(savedSlot(PDS_MUSIC), 1);
    EXPECT_TRUE(panel->GetMusicSwitch()->isSelected());
    EXPECT_EQ(soundCalls("playBackgroundMusic sound/menu.wav"), started + 1);
}

TEST_F(SettingLayerTest, EffectsOffSilencesAndItsClickIsNotHeard)
{
    SettingLayer* panel = makePanel();
    tap(panel->GetEffectSwitch());
    EXPECT_EQ(DBManager()->GetData(PDS_EFFECTS), 0);
    EXPECT_EQ(savedSlot(PDS_EFFECTS), 0);
    EXPECT_EQ(soundCalls("stopAllEffects"), 1u);
    // The setting is already off when the click would sound, so the tap that silences the effects
    // is silent itself. The tap that turns them on again is heard, which makes the total 1.
    EXPECT_EQ(soundCalls("playEffect sound/button.wav"), 0u);
    tap(panel->GetEffectSwitch());
    EXPECT_EQ(DBManager()->GetData(PDS_EFFECTS), 1);
    EXPECT_EQ(soundCalls("playEffect sound/button.wav"), 1u);
}

TEST_F(SettingLayerTest, HelpAndAboutDifferInImageAndCloseButton)
{
    for (const auto& [w, h] : {std::pair{480.f, 800.f}, std::pair{480.f, 854.f}}) {
        start(w, h);
        SettingLayer* panel = makePanel();
        EXPECT_FALSE(panel->GetPopup().backdrop->isVisible());
        EXPECT_FALSE(panel->GetPopup().picture->isVisible());
        EXPECT_EQ(panel->GetPopup().backdrop->getPosition(), engine::Vec2(w / 2 - 24, h / 2));
        // The division is done in whole numbers: 480 / 24 + 100 = 120 across, and 800 / 24 + 100 =
        // 133 or 854 / 24 + 100 = 135 down.
        EXPECT_EQ(panel->GetPopup().backdrop->getScaleX(), static_cast<float>(int(w) / 24 + 100));
        EXPECT_EQ(panel->GetPopup().backdrop->getScaleY(), static_cast<float>(int(h) / 24 + 100));
        const struct {
            // Pointers to the two handlers let one loop run the same checks on both popups.
            void (SettingLayer::*open)(engine::Ref*, ui_layout::TouchEventType);
            float closeX;
        } popups[] = {{&SettingLayer::HelpEvent, 409}, {&SettingLayer::AboutEvent, 410}};
        for (const auto& popup : popups) {
            (panel->*popup.open)(nullptr, ui_layout::TouchEventType::ENDED);
            EXPECT_TRUE(panel->GetPopup().backdrop->isVisible());
            EXPECT_TRUE(panel->GetPopup().picture->isVisible());
            EXPECT_EQ(panel->GetPopup().picture->getPosition(), engine::Vec2(w / 2 + 8, h / 2 - 7));
            // The close button stays at height 579 for both screen sizes, while the picture moves
            // with the middle of the screen.
            EXPECT_EQ(panel->GetPopup().close->getPosition(), engine::Vec2(popup.closeX, 579));
            // Closing must hide backdrop and picture, so the next popup starts from a hidden
            // state.
            tap(panel->GetPopup().close);
            EXPECT_FALSE(panel->GetPopup().backdrop->isVisible());
            EXPECT_FALSE(panel->GetPopup().picture->isVisible());
        }
    }
}

TEST_F(SettingLayerTest, OnlyTheEndOfATapActs)
{
    SettingLayer* panel = makePanel();
    // Each handler gets a different phase of a touch that is not its end. Both settings must keep
    // their starting value of 1, and no popup may open.
    panel->BgMusicEvent(nullptr, ui_layout::TouchEventType::BEGAN);
    panel->HelpEvent(nullptr, ui_layout::TouchEventType::MOVED);
    panel->EffectEvent(nullptr, ui_layout::TouchEventType::CANCELED);
    EXPECT_EQ(DBManager()->GetData(PDS_MUSIC), 1);
    EXPECT_EQ(DBManager()->GetData(PDS_EFFECTS), 1);
    EXPECT_FALSE(panel->GetPopup().picture->isVisible());
}

} // namespace
