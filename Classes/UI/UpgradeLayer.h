// UpgradeLayer: the upgrade screen. Diamonds buy the six parts of the plane one level at a time, 0 to 5; a check
// box picks a part, the cost and description of its next level come from "db/upgrade.txt", five pips per part
// show the levels, and the stock of shields, bombs and lives (the shield part adds a shield) stands below. The cost
// label is where the selected part's cost is kept between the selection and the tap.
#pragma once

#include "UI/ImagePopup.h"
#include "UI/UILayout.h"

#include "engine/scene/Layer.h"

#include <array>
#include <string>

namespace engine::ui {
class Button;
class CheckBox;
class ImageView;
class Text;
class TextAtlas;
} // namespace engine::ui

class MainScene;

class UpgradeLayer : public engine::Layer {
public:
    static constexpr int kPartCount = 6;
    static constexpr int kMaxLevel = 5;
    // Shields, bombs and lives in stock, shown under the buttons.
    static constexpr int kStockCount = 3;

    ENGINE_CREATE_FUNC(UpgradeLayer)
    ~UpgradeLayer() override = default;
    bool init() override;

    // Pips, diamonds, cost, description and check boxes from the saved record; the screen's tutorial hook.
    void InitData();
    void SelectCheckBox(int part);

    void SetDiamondLevel(int level);
    void SetWingLevel(int level);
    void SetFireLevel(int level);
    void SetCrazyLevel(int level);
    void SetShieldLevel(int level);
    void SetBombLevel(int level);

    void SetDiamond(int diamonds);
    void SetUpgradeCost(int cost);
    void SetDiscribe(std::string text);
    int GetSelectedType() const { return m_nSelectedType; }

    void UpgradeEvent(engine::Ref* sender, ui_layout::TouchEventType type);
    void BackEvent(engine::Ref* sender, ui_layout::TouchEventType type);
    void HelpEvent(engine::Ref* sender, ui_layout::TouchEventType type);
    void HelpCloseTouchEvent(engine::Ref* sender, ui_layout::TouchEventType type);
    void DiamondEvent(engine::Ref* sender, ui_layout::TouchEventType type);
    void WingEvent(engine::Ref* sender, ui_layout::TouchEventType type);
    void FireEvent(engine::Ref* sender, ui_layout::TouchEventType type);
    void EruptEvent(engine::Ref* sender, ui_layout::TouchEventType type);
    void ShieldEvent(engine::Ref* sender, ui_layout::TouchEventType type);
    void SkillEvent(engine::Ref* sender, ui_layout::TouchEventType type);

    engine::ui::CheckBox* GetPartCheckBox(int part) const { return m_arrCheckBox[part]; }
    engine::ui::ImageView* GetPip(int part, int n) const { return m_arrPips[part][n - 1]; }
    engine::ui::Button* GetUpgradeButton() const { return m_pUpgradeButton; }
    engine::ui::Button* GetBackButton() const { return m_pBackButton; }
    engine::ui::Button* GetHelpButton() const { return m_pHelpButton; }
    engine::ui::TextAtlas* GetDiamondsLabel() const { return m_pDiamondsLabel; }
    engine::ui::TextAtlas* GetCostLabel() const { return m_pCostLabel; }
    engine::ui::Text* GetInfoLabel() const { return m_pInfoLabel; }
    engine::ui::TextAtlas* GetStockLabel(int stock) const { return m_arrStockLabels[stock]; }
    const ImagePopup& GetHelp() const { return m_help; }

private:
    void setPartLevel(int part, int level);
    void selectFromCheckBox(int part, ui_layout::TouchEventType type);
    // While the tutorial runs, moves its step from `from` (15 also takes 16) to `to` and lets the guide show it.
    MainScene* mainScene() const;

    int m_nSelectedType = 0;
    engine::ui::TextAtlas* m_pDiamondsLabel = nullptr;
    engine::ui::TextAtlas* m_pCostLabel = nullptr;
    engine::ui::Button* m_pUpgradeButton = nullptr;
    engine::ui::Button* m_pBackButton = nullptr;
    engine::ui::Button* m_pHelpButton = nullptr;
    engine::ui::Text* m_pInfoLabel = nullptr;
    std::array<engine::ui::CheckBox*, kPartCount> m_arrCheckBox{};
    std::array<std::array<engine::ui::ImageView*, kMaxLevel>, kPartCount> m_arrPips{};
    std::array<engine::ui::TextAtlas*, kStockCount> m_arrStockLabels{};
    ImagePopup m_help;
};
