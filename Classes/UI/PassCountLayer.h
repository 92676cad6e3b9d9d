// PassCountLayer: the panel of a won mission. Diamonds, kills and score count up from 0 over 1.5 s; its three
// buttons leave the battle for mission selection, the upgrades or the hangar.
#pragma once

#include "UI/UILayout.h"

#include "engine/scene/Layer.h"

namespace engine::ui {
class TextAtlas;
}
class GameScene;

class PassCountLayer : public engine::Layer {
public:
    static constexpr float kCountSeconds = 1.5f;

    ENGINE_CREATE_FUNC(PassCountLayer)
    PassCountLayer() = default;
    ~PassCountLayer() override = default;
    bool init() override;

    void Init(int diamonds, int kills, int score);
    void Tick(float dt);

    void GoOnTouchEvent(engine::Ref* sender, ui_layout::TouchEventType type);
    void IntensifyTouchEvent(engine::Ref* sender, ui_layout::TouchEventType type);
    void CloseTouchEvent(engine::Ref* sender, ui_layout::TouchEventType type);

    engine::ui::TextAtlas* GetDiamondAtlas() const { return m_pDiamondAtlas; }
    engine::ui::TextAtlas* GetKillAtlas() const { return m_pKillAtlas; }
    engine::ui::TextAtlas* GetScoreAtlas() const { return m_pScoreAtlas; }
    engine::ui::Widget* GetRoot() const { return m_pRoot; }

private:
    void leave(ui_layout::TouchEventType type, void (GameScene::*exit)());
    void show(int diamonds, int kills, int score);

    engine::ui::Widget* m_pRoot = nullptr;
    engine::ui::TextAtlas* m_pDiamondAtlas = nullptr;
    engine::ui::TextAtlas* m_pKillAtlas = nullptr;
    engine::ui::TextAtlas* m_pScoreAtlas = nullptr;
    int m_nDiamond = 0;
    int m_nKill = 0;
    int m_nScore = 0;
    bool m_bCounting = false;
    float m_fElapsed = 0.0f;
};
