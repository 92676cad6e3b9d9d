/*
 * Sells levels of the plane's parts for diamonds, with the saved record as the source of what is
 * owned. InitData copies the record to the widgets, SelectCheckBox looks up the price of the
 * chosen part's next level, and UpgradeEvent charges the price shown, writes the record and calls
 * InitData again. One part number serves as index into the widget arrays, as record slot and as
 * block number in the price table.
 */
#include "UI/UpgradeLayer.h"

#include "Common/QVFileUtils.h"
#include "DB/DBManager.h"
#include "DataBase/DataBase.h"
#include "Scene/MainScene.h"
#include "Sound/QVSoundSystem.h"
#include "TaskOption/TaskOptionMgr.h"
#include "UI/MyAnimation/NiceGirl.h"

#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"

#include <cstdlib>
#include <utility>
#include <vector>

namespace {

constexpr const char* kLayout = "upgrade";
constexpr int kClickSound = 37;
constexpr const char* kHelpImage = "settings_12.png";
constexpr float kHelpCloseX = 409;
constexpr int kUpgradeTask = 17;

struct PartWidgets {
    const char* checkBox;
    // A digit from 1 to 5 is appended to form the pip's widget name, as in Image_dm3.
    const char* pipPrefix;
    void (UpgradeLayer::*handler)(engine::Ref*, ui_layout::TouchEventType);
};

// The order is binding: an entry's index is the part number, and the PDS_UPGRADE_ slots index the
// same arrays, so each slot's value must equal its entry's place here.
const PartWidgets kParts[UpgradeLayer::kPartCount] = {
    {"CheckBox_diamond", "Image_dm", &UpgradeLayer::DiamondEvent},
    {"CheckBox_wing", "Image_wing", &UpgradeLayer::WingEvent},
    {"CheckBox_artillery", "Image_ar", &UpgradeLayer::FireEvent},
    {"CheckBox_change", "Image_ch", &UpgradeLayer::EruptEvent},
    {"CheckBox_protect", "Image_pt", &UpgradeLayer::ShieldEvent},
    {"CheckBox_kill", "Image_k", &UpgradeLayer::SkillEvent},
};

struct StockWidget {
    const char* label;
    int slot;
};

const StockWidget kStock[UpgradeLayer::kStockCount] = {
    {"AtlasLabel_shields", PDS_SHIELD}, {"AtlasLabel_bombs", PDS_BOMB}, {"AtlasLabel_lives", PDS_LIFE}};

// Row structure of "db/upgrade.txt": one line per part and level.
struct _DBC_UPGRADE_INFO {
    CDataBase::DBC_FIELD nID;
    CDataBase::DBC_FIELD nCost;
    CDataBase::DBC_FIELD szDescription;
};

} // namespace

bool UpgradeLayer::init()
{
    if (!Layer::init()) {
        return false;
    }
    engine::ui::Widget* root = ui_layout::Load(kLayout);
    if (root == nullptr) {
        return false;
    }
    addChild(root);
    m_pUpgradeButton = ui_layout::Find<engine::ui::Button>(root, kLayout, "Button_upgrade");
    m_pBackButton = ui_layout::Find<engine::ui::Button>(root, kLayout, "Button_back");
    m_pHelpButton = ui_layout::Find<engine::ui::Button>(root, kLayout, "Button_help");
    m_pDiamondsLabel = ui_layout::Find<engine::ui::TextAtlas>(root, kLayout, "AtlasLabel_diamonds");
    m_pCostLabel = ui_layout::Find<engine::ui::TextAtlas>(root, kLayout, "AtlasLabel_cost");
    m_pInfoLabel = ui_layout::Find<engine::ui::Text>(root, kLayout, "Label_info");
    ui_layout::Bind(m_pUpgradeButton, this, &UpgradeLayer::UpgradeEvent);
    ui_layout::Bind(m_pBackButton, this, &UpgradeLayer::BackEvent);
    ui_layout::Bind(m_pHelpButton, this, &UpgradeLayer::HelpEvent);
    for (int part = 0; part < kPartCount; ++part) {
        m_arrCheckBox[part] = ui_layout::Find<engine::ui::CheckBox>(root, kLayout, kParts[part].checkBox);
        ui_layout::Bind(m_arrCheckBox[part], this, kParts[part].handler);
        if (m_arrCheckBox[part] != nullptr) {
            m_arrCheckBox[part]->setSelected(false);
        }
        for (int n = 1; n <= kMaxLevel; ++n) {
            // Pip n sits at index n - 1. One that isn't found stays null, and setPartLevel passes
            // over it.
            m_arrPips[part][n - 1] =
                ui_layout::Find<engine::ui::ImageView>(root, kLayout, kParts[part].pipPrefix + std::to_string(n));
        }
    }
    for (int stock = 0; stock < kStockCount; ++stock) {
        m_arrStockLabels[stock] = ui_layout::Find<engine::ui::TextAtlas>(root, kLayout, kStock[stock].label);
    }
    m_nSelectedType = 0;

    QVFileUtils::AddSpriteFrameCache("ui/MessageBox.plist", "ui/MessageBox.png");
    QVFileUtils::AddSpriteFrameCache("ui/ranking.plist", "ui/ranking.png");
    QVFileUtils::AddSpriteFrameCache("ui/settings.plist", "ui/settings.png");
    // Unlike a missing label or button, which is only logged, a help pop-up that can't be built
    // fails the whole screen.
    if (!m_help.build(this, kHelpImage)) {
        return false;
    }
    ui_layout::Bind(m_help.close, this, &UpgradeLayer::HelpCloseTouchEvent);
    return true;
}

MainScene* UpgradeLayer::mainScene() const
{
    return dynamic_cast<MainScene*>(getParent());
}

void UpgradeLayer::InitData()
{
    SetDiamondLevel(DBManager()->GetData(PDS_UPGRADE_DIAMOND));
    SetWingLevel(DBManager()->GetData(PDS_UPGRADE_WING));
    SetFireLevel(DBManager()->GetData(PDS_UPGRADE_FIRE));
    SetCrazyLevel(DBManager()->GetData(PDS_UPGRADE_CRAZY));
    SetShieldLevel(DBManager()->GetData(PDS_UPGRADE_SHIELD));
    SetBombLevel(DBManager()->GetData(PDS_UPGRADE_BOMB));
    SetDiamond(DBManager()->GetData(PDS_DIAMOND));
    for (int stock = 0; stock < kStockCount; ++stock) {
        if (m_arrStockLabels[stock] != nullptr) {
            m_arrStockLabels[stock]->setString(std::to_string(DBManager()->GetData(kStock[stock].slot)));
        }
    }
    // SelectCheckBox unticks the boxes, so the current one is ticked after it, not before. The
    // index needs no check here: after init only SelectCheckBox changes m_nSelectedType, and it
    // refuses values outside 0 to 5.
    SelectCheckBox(m_nSelectedType);
    if (m_arrCheckBox[m_nSelectedType] != nullptr) {
        m_arrCheckBox[m_nSelectedType]->setSelected(true);
    }
    // Takes the tutorial from step 15 or 16 to 17; a tap on the wing box then leads to 18 and one
    // on the upgrade button to 19.
    NiceGirl::AdvanceStep(mainScene(), {15, 16}, 17);
}

void UpgradeLayer::SelectCheckBox(int part)
{
    if (part < 0 || part >= kPartCount) {
        return;
    }
    m_nSelectedType = part;
    for (engine::ui::CheckBox* box : m_arrCheckBox) {
        if (box != nullptr) {
            box->setSelected(false);
        }
    }
    const int level = DBManager()->GetData(part);
    // Tested before the row is worked out: part 1 at level 5 would give 1 * 5 + 5 = 10, the first
    // line of part 2. Cost 0 also makes UpgradeEvent refuse the tap.
    if (level >= kMaxLevel) {
        SetUpgradeCost(0);
        SetDiscribe("MAX LEVEL");
        return;
    }
    static const CDataBase* DBC = nullptr;
    DBC = RequireDataBase(DBC_UPGRADE, "Classes/UI/UpgradeLayer", "void UpgradeLayer::SelectCheckBox(int)", "DBC");
    const _DBC_UPGRADE_INFO* row = DBC != nullptr ? DBC->LineRow<_DBC_UPGRADE_INFO>(part * kMaxLevel + level) : nullptr;
    if (row == nullptr) {
        // Without its line the level can't be bought: the cost reads 0, as at the top level.
        SetUpgradeCost(0);
        SetDiscribe("");
        return;
    }
    SetUpgradeCost(row->nCost.Int());
    SetDiscribe(DBC->GetString(row->szDescription));
}

void UpgradeLayer::setPartLevel(int part, int level)
{
    for (int n = 1; n <= kMaxLevel; ++n) {
        if (engine::ui::ImageView* pip = m_arrPips[part][n - 1]) {
            // At level 3, pips 1 to 3 show and 4 and 5 are hidden; level 0 hides all five.
            pip->setVisible(n <= level);
        }
    }
}

void UpgradeLayer::SetDiamondLevel(int level) { setPartLevel(PDS_UPGRADE_DIAMOND, level); }
void UpgradeLayer::SetWingLevel(int level) { setPartLevel(PDS_UPGRADE_WING, level); }
void UpgradeLayer::SetFireLevel(int level) { setPartLevel(PDS_UPGRADE_FIRE, level); }
void UpgradeLayer::SetCrazyLevel(int level) { setPartLevel(PDS_UPGRADE_CRAZY, level); }
void UpgradeLayer::SetShieldLevel(int level) { setPartLevel(PDS_UPGRADE_SHIELD, level); }
void UpgradeLayer::SetBombLevel(int level) { setPartLevel(PDS_UPGRADE_BOMB, level); }

void UpgradeLayer::SetDiamond(int diamonds)
{
    if (m_pDiamondsLabel != nullptr) {
        m_pDiamondsLabel->setString(std::to_string(diamonds));
    }
}

// The text doubles as the stored price: UpgradeEvent parses it back with atoi, so it has to stay a
// plain number.
void UpgradeLayer::SetUpgradeCost(int cost)
{
    if (m_pCostLabel != nullptr) {
        m_pCostLabel->setString(std::to_string(cost));
    }
}

void UpgradeLayer::SetDiscribe(std::string text)
{
    if (m_pInfoLabel != nullptr) {
        m_pInfoLabel->setString(text);
    }
}

void UpgradeLayer::UpgradeEvent(engine::Ref*, ui_layout::TouchEventType type)
{
    if (!ui_layout::IsTapEnd(type)) {
        return;
    }
    // AdvanceStep is called first, whatever the wing level is. If it returns true and the wing
    // already has a level, the tap buys nothing.
    if (NiceGirl::AdvanceStep(mainScene(), {18}, 19) && DBManager()->GetData(PDS_UPGRADE_WING) > 0) {
        return;
    }
    SoundSystem()->playEffect(kClickSound);
    const int cost = m_pCostLabel != nullptr ? std::atoi(m_pCostLabel->getString().c_str()) : 0;
    const int diamonds = DBManager()->GetData(PDS_DIAMOND);
    // Cost 0 means there is nothing to buy: top level, no table line or no cost label. A price of
    // 300 with 300 diamonds is accepted and leaves 0.
    if (cost < 1 || diamonds < cost) {
        return;
    }
    // The price and what it bought are one write.
    std::vector<std::pair<int, int>> purchase = {{PDS_DIAMOND, diamonds - cost},
                                                 {m_nSelectedType, DBManager()->GetData(m_nSelectedType) + 1}};
    // Joins the same list, so the extra shield is written together with its price.
    if (m_nSelectedType == PDS_UPGRADE_SHIELD) {
        purchase.emplace_back(PDS_SHIELD, DBManager()->GetData(PDS_SHIELD) + 1);
    }
    DBManager()->SetDataTogether(purchase);
    SelectCheckBox(m_nSelectedType);
    DBManager()->SaveDB();
    // Reads the record back, so pips, diamonds, stock and the next price follow the purchase.
    InitData();
    // Reported only after a purchase; the refusals above return before it.
    TaskMgr()->DoneTaskOption(kUpgradeTask);
}

void UpgradeLayer::BackEvent(engine::Ref*, ui_layout::TouchEventType type)
{
    if (!ui_layout::IsTapEnd(type)) {
        return;
    }
    SoundSystem()->playEffect(kClickSound);
    if (auto* mainScene = dynamic_cast<MainScene*>(getParent())) {
        mainScene->HideUpgradeLayer();
    }
}

void UpgradeLayer::HelpEvent(engine::Ref*, ui_layout::TouchEventType type)
{
    if (!ui_layout::IsTapEnd(type)) {
        return;
    }
    SoundSystem()->playEffect(kClickSound);
    m_help.open(kHelpImage, kHelpCloseX);
}

void UpgradeLayer::HelpCloseTouchEvent(engine::Ref*, ui_layout::TouchEventType type)
{
    if (ui_layout::IsTapEnd(type)) {
        m_help.hide();
    }
}

void UpgradeLayer::selectFromCheckBox(int part, ui_layout::TouchEventType type)
{
    if (!ui_layout::IsTapEnd(type)) {
        return;
    }
    SoundSystem()->playEffect(kClickSound);
    SelectCheckBox(part);
}

void UpgradeLayer::DiamondEvent(engine::Ref*, ui_layout::TouchEventType type)
{
    selectFromCheckBox(PDS_UPGRADE_DIAMOND, type);
}

void UpgradeLayer::WingEvent(engine::Ref*, ui_layout::TouchEventType type)
{
    selectFromCheckBox(PDS_UPGRADE_WING, type);
    // Tested again because selectFromCheckBox doesn't tell whether the tap had ended; without it
    // the press alone would move the step from 17 to 18.
    if (ui_layout::IsTapEnd(type)) {
        NiceGirl::AdvanceStep(mainScene(), {17}, 18);
    }
}

void UpgradeLayer::FireEvent(engine::Ref*, ui_layout::TouchEventType type)
{
    selectFromCheckBox(PDS_UPGRADE_FIRE, type);
}

// The names differ along the way: CheckBox_change, this handler, SetCrazyLevel and
// PDS_UPGRADE_CRAZY all mean part 3.
void UpgradeLayer::EruptEvent(engine::Ref*, ui_layout::TouchEventType type)
{
    selectFromCheckBox(PDS_UPGRADE_CRAZY, type);
}

void UpgradeLayer::ShieldEvent(engine::Ref*, ui_layout::TouchEventType type)
{
    selectFromCheckBox(PDS_UPGRADE_SHIELD, type);
}

// CheckBox_kill, this handler and PDS_UPGRADE_BOMB all mean part 5; the stock of bombs is a slot
// of its own, PDS_BOMB, which an upgrade here leaves alone.
void UpgradeLayer::SkillEvent(engine::Ref*, ui_layout::TouchEventType type)
{
    selectFromCheckBox(PDS_UPGRADE_BOMB, type);
}
