// SettingLayer: the settings panel over the hangar: the music and sound-effect switches (kept in the saved record
// and the sound system), a help and an about pop-up of one image each, and the close button back to the hangar.
#pragma once

#include "UI/ImagePopup.h"
#include "UI/UILayout.h"

#include "engine/scene/Layer.h"

namespace engine::ui {
class Button;
class CheckBox;
class ImageView;
} // namespace engine::ui

class SettingLayer : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(SettingLayer)
    ~SettingLayer() override = default;
    bool init() override;

    // Sets both switches from the saved record (once the record is loaded).
    void Init();

    void CloseEvent(engine::Ref* sender, ui_layout::TouchEventType type);
    void HelpEvent(engine::Ref* sender, ui_layout::TouchEventType type);
    void AboutEvent(engine::Ref* sender, ui_layout::TouchEventType type);
    void BgMusicEvent(engine::Ref* sender, ui_layout::TouchEventType type);
    void EffectEvent(engine::Ref* sender, ui_layout::TouchEventType type);
    void EjectCloseTouchEvent(engine::Ref* sender, ui_layout::TouchEventType type);

    engine::ui::CheckBox* GetMusicSwitch() const { return m_pMusicSwitch; }
    engine::ui::CheckBox* GetEffectSwitch() const { return m_pEffectSwitch; }
    const ImagePopup& GetPopup() const { return m_popup; }

private:

    engine::ui::Button* m_pCloseButton = nullptr;
    engine::ui::Button* m_pHelpButton = nullptr;
    engine::ui::Button* m_pAboutButton = nullptr;
    engine::ui::CheckBox* m_pMusicSwitch = nullptr;
    engine::ui::CheckBox* m_pEffectSwitch = nullptr;
    ImagePopup m_popup;
};
