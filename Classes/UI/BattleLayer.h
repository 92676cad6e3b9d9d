// BattleLayer: the battle HUD: the pause, bomb and shield buttons, the running score, the bomb and shield counts,
// the lives as small plane icons, and the two-part boss HP bar. Labels and icons are redrawn only when the mission
// counter they show has changed.
#pragma once

#include "UI/UILayout.h"

#include "engine/scene/Layer.h"

#include <list>

namespace engine::ui {
class Button;
class ImageView;
class LoadingBar;
class Text;
class TextAtlas;
} // namespace engine::ui

class BattleLayer : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(BattleLayer)
    BattleLayer() = default;
    ~BattleLayer() override = default;
    bool init() override;

    void Tick(float dt);
    void ShowLifePlane();
    void ShowBloodBar(bool show);
    void SetBloodPecent(float percent);
    void StopClickEventWithButton();
    void StartClickEventWithButton();

    void PauseEvent(engine::Ref* sender, ui_layout::TouchEventType type);
    void BombEvent(engine::Ref* sender, ui_layout::TouchEventType type);
    void ProtectEvent(engine::Ref* sender, ui_layout::TouchEventType type);

    engine::ui::Button* GetPauseButton() const { return m_pPauseButton; }
    engine::ui::Button* GetBombButton() const { return m_pBombButton; }
    engine::ui::Button* GetProtectButton() const { return m_pProtectButton; }
    engine::ui::TextAtlas* GetScoreAtlas() const { return m_pScoreAtlas; }
    engine::ui::TextAtlas* GetBombNumAtlas() const { return m_pBombNumAtlas; }
    engine::ui::TextAtlas* GetShieldNumAtlas() const { return m_pShieldNumAtlas; }
    engine::ui::LoadingBar* GetBloodBar() const { return m_pBloodBar; }
    engine::ui::LoadingBar* GetBloodRedBar() const { return m_pBloodRedBar; }
    const std::list<engine::ui::ImageView*>& GetLifePlanes() const { return m_listLifePlane; }
    engine::ui::Text* GetLifeNumText() const { return m_pLifeNumText; }

private:
    engine::ui::Widget* m_pRootWidget = nullptr;
    engine::ui::Button* m_pPauseButton = nullptr;
    engine::ui::TextAtlas* m_pScoreAtlas = nullptr;
    engine::ui::LoadingBar* m_pBloodBar = nullptr;
    engine::ui::LoadingBar* m_pBloodRedBar = nullptr;
    engine::ui::Button* m_pBombButton = nullptr;
    engine::ui::Button* m_pProtectButton = nullptr;
    engine::ui::TextAtlas* m_pBombNumAtlas = nullptr;
    engine::ui::TextAtlas* m_pShieldNumAtlas = nullptr;
    std::list<engine::ui::ImageView*> m_listLifePlane;
    engine::ui::Text* m_pLifeNumText = nullptr;
    int m_nShowScore = 0;
    int m_nShowShield = 0;
    int m_nShowBomb = 0;
    int m_nShowLife = 0;
};
