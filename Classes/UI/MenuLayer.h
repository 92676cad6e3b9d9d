// MenuLayer: the hangar, the home screen. Four planes on swipeable pages; on the current page the plane and its
// six wings fire and climb through the weapon levels, turn crazy and start over (the hangar demo). Beside them the
// plane's images and bars, the diamond count and the achievement badge; its buttons lead to the ranking board,
// the settings, boss and normal mission selection and the upgrades. The demo planes are battle objects flagged as
// menu display objects, owned by the object manager.
#pragma once

#include "UI/UILayout.h"

#include "engine/scene/Layer.h"
#include "engine/ui/PageView.h"

#include <vector>

class QVPlayerPlane;
namespace engine::ui {
class ImageView;
class LoadingBar;
class Text;
class TextAtlas;
} // namespace engine::ui

class MenuLayer : public engine::Layer {
public:
    static constexpr int kPageCount = 4;
    static constexpr float kLevelStepSeconds = 0.8f;
    static constexpr float kCrazyHoldSeconds = 2.0f;

    ENGINE_CREATE_FUNC(MenuLayer)
    MenuLayer() = default;
    ~MenuLayer() override;
    bool init() override;

    void Init();
    void InitData(int page);
    void Tick(float dt);
    void calcUIState();
    void ShowCurrPageIdxImage(int page);
    void ShowPlaneInfo(int page);
    void ShowAttack(int value, int max);
    void ShowGemChanegRatio(int value, int max);
    void ShowMyCurrCoin(int diamonds);
    void StopAllPlaneShoot();

    void ToLeftTouchEvent(engine::Ref* sender, ui_layout::TouchEventType type);
    void ToRightTouchEvent(engine::Ref* sender, ui_layout::TouchEventType type);
    void RankingTouchEvent(engine::Ref* sender, ui_layout::TouchEventType type);
    void SettingTouchEvent(engine::Ref* sender, ui_layout::TouchEventType type);
    void BossTouchEvent(engine::Ref* sender, ui_layout::TouchEventType type);
    void ThemeTouchEvent(engine::Ref* sender, ui_layout::TouchEventType type);
    void PlaneStrengthenTouchEvent(engine::Ref* sender, ui_layout::TouchEventType type);
    void PageViewEvent(engine::Ref* sender, engine::ui::PageView::EventType type);

    engine::ui::PageView* GetPageView() const { return m_pPageView; }
    const std::vector<QVPlayerPlane*>& GetDemoPlanes() const { return m_vecDemoPlanes; }
    bool IsDemoPaused() const { return m_bDemoPaused; }
    bool IsPageSettled() const { return m_bPageSettled; }
    engine::ui::Widget* GetWidget(const char* name) const;
    engine::ui::Widget* GetLeftArea() const { return m_pLeftArea; }
    engine::ui::Widget* GetRightArea() const { return m_pRightArea; }

private:
    void openMissions(bool boss);

    float m_fDemoTime = 0.0f;
    std::vector<QVPlayerPlane*> m_vecDemoPlanes;
    bool m_bDemoPaused = false;
    int m_nShowDiamonds = 0;
    int m_nShowRewardNum = 0;
    bool m_bPageSettled = true;
    engine::ui::Widget* m_pRoot = nullptr;
    engine::ui::TextAtlas* m_pDiamonds = nullptr;
    engine::ui::PageView* m_pPageView = nullptr;
    engine::ui::LoadingBar* m_pAttackBar = nullptr;
    engine::ui::LoadingBar* m_pConversionBar = nullptr;
    engine::ui::Text* m_pAttackText = nullptr;
    engine::ui::Text* m_pConversionText = nullptr;
    engine::ui::ImageView* m_pIcon = nullptr;
    engine::ui::ImageView* m_pInfo = nullptr;
    engine::ui::Widget* m_pStrengthenButton = nullptr;
    engine::ui::Widget* m_pBadge = nullptr;
    engine::ui::Widget* m_pLeftArea = nullptr;
    engine::ui::Widget* m_pRightArea = nullptr;
    std::vector<engine::ui::ImageView*> m_vecPageDots;
};
