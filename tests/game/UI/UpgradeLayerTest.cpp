/*
 * Drives the upgrade screen through its check boxes and upgrade button, and checks the labels
 * together with the player record. The fixture opens the screen with the tutorial finished. Tests
 * then write diamonds, levels or tutorial steps into the record and, where the labels must follow,
 * call InitData again. A part's number serves as the index of its check box, as the key of its
 * level in the record and as the start of its lines in the cost table, so one constant leads
 * through all of them. Other tests compare the texts with the effects the record computes, and the
 * last suite saves pictures.
 */
#include "../DB/RecordWrites.h"
#include "../ScreenFixture.h"

#include "DataBase/DBCStructs.h"
#include "DataBase/DataBase.h"
#include "UI/MyAnimation/NiceGirl.h"
#include "UI/SettingLayer.h"
#include "UI/TaskTips.h"
#include "UI/UpgradeLayer.h"

#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"

#include <algorithm>
#include <cctype>
#include <regex>
#include <string>
#include <vector>

namespace {

// Costs of the default "db/upgrade.txt": line part * 5 + level.
constexpr int kDiamondLevel0Cost = 200;
constexpr int kDiamondLevel1Cost = 500;
// Stands on line PDS_UPGRADE_SHIELD * 5, the first of the shield part's five lines.
constexpr int kShieldLevel0Cost = 400;

// Opens the screen on a fresh record before each test. Values a test writes afterwards reach the
// labels through InitData or SelectCheckBox.
class UpgradeLayerTest : public game_test::ScreenFixture {
protected:
    // The base comes first because it provides the scene and the managers. The tutorial is marked
    // as done before InitData, which would otherwise take part in the tutorial steps. The task
    // options must exist because upgrades complete tasks.
    void SetUp() override
    {
        ScreenFixture::SetUp();
        DBManager()->SetData(PDS_TUTORIAL_DONE, 1);
        TaskMgr()->CreatTaskOption();
        screen = UpgradeLayer::create();
        ASSERT_NE(screen, nullptr);
        scene->addChild(screen);
        screen->InitData();
    }
    // The tutorial step is static and outlives the screen, so it goes back to 0 here. Otherwise
    // the next test would begin in the middle of the tutorial.
    void TearDown() override
    {
        NiceGirl::SetFreshManCurrStep(0);
        ScreenFixture::TearDown();
    }
    // Pips are numbered from 1, so a part at level 3 should have pips 1 to 3 visible. The sum
    // counts them but doesn't tell which ones are lit.
    int visiblePips(int part) const
    {
        int count = 0;
        for (int n = 1; n <= UpgradeLayer::kMaxLevel; ++n) {
            count += screen->GetPip(part, n)->isVisible();
        }
        return count;
    }
    std::string cost() const { return screen->GetCostLabel()->getString(); }
    std::string info() const { return screen->GetInfoLabel()->getString(); }
    // Goes through a real tap, so the button has to be visible and within reach, not just have a
    // working handler.
    void upgrade() { tap(screen->GetUpgradeButton()); }

    // Belongs to the current scene. A test that calls start again must create a new screen and
    // store it here.
    UpgradeLayer* screen = nullptr;
};

TEST_F(UpgradeLayerTest, AFreshRecordShowsTheFirstLineAndBuysNothing)
{
    for (int part = 0; part < UpgradeLayer::kPartCount; ++part) {
        EXPECT_EQ(visiblePips(part), 0) << part;
    }
    EXPECT_EQ(screen->GetSelectedType(), 0);
    EXPECT_TRUE(screen->GetPartCheckBox(0)->isSelected());
    EXPECT_EQ(cost(), std::to_string(kDiamondLevel0Cost));
    EXPECT_EQ(info(), "Crystals level 1: each crystal pays 1 % more diamonds");
    EXPECT_EQ(screen->GetDiamondsLabel()->getString(), "0");
    // With no diamonds the tap buys nothing, yet the button's sound plays exactly once.
    upgrade();
    EXPECT_EQ(DBManager()->GetData(PDS_UPGRADE_DIAMOND), 0);
    EXPECT_EQ(soundCalls("playEffect sound/button.wav"), 1u);
}

TEST_F(UpgradeLayerTest, ExactlyTheCostLeavesNoDiamonds)
{
    // The boundary case: a balance equal to the cost is enough. 200 - 200 leaves 0, and the cost
    // shown moves on to the 500 of level 1.
    DBManager()->SetData(PDS_DIAMOND, kDiamondLevel0Cost);
    screen->InitData();
    upgrade();
    EXPECT_EQ(DBManager()->GetData(PDS_DIAMOND), 0);
    EXPECT_EQ(DBManager()->GetData(PDS_UPGRADE_DIAMOND), 1);
    EXPECT_EQ(screen->GetDiamondsLabel()->getString(), "0");
    EXPECT_EQ(cost(), std::to_string(kDiamondLevel1Cost));
    EXPECT_EQ(visiblePips(0), 1);
    // The index counts from 0, so 16 is task 17.
    EXPECT_EQ(DBManager()->GetTaskOptionStateByIndex(16), 1);
}

TEST_F(UpgradeLayerTest, TheFifthLevelIsTheLast)
{
    // One level below the last, with far more diamonds than needed, so the level limit is the only
    // thing that can stop the second tap.
    DBManager()->SetData(PDS_UPGRADE_FIRE, 4);
    DBManager()->SetData(PDS_DIAMOND, 100000);
    screen->InitData();
    tap(screen->GetPartCheckBox(PDS_UPGRADE_FIRE));
    EXPECT_EQ(screen->GetSelectedType(), PDS_UPGRADE_FIRE);
    EXPECT_TRUE(screen->GetPartCheckBox(PDS_UPGRADE_FIRE)->isSelected());
    // The boxes behave as one choice: selecting a part clears the one selected before.
    EXPECT_FALSE(screen->GetPartCheckBox(0)->isSelected());
    upgrade();
    EXPECT_EQ(DBManager()->GetData(PDS_UPGRADE_FIRE), 5);
    EXPECT_EQ(visiblePips(PDS_UPGRADE_FIRE), 5);
    EXPECT_EQ(cost(), "0");
    EXPECT_EQ(info(), "MAX LEVEL");
    EXPECT_EQ(DBManager()->GetTaskOptionStateByIndex(19), 1); // task 20: fire part at level 5
    const int diamonds = DBManager()->GetData(PDS_DIAMOND);
    // At the last level the cost label reads 0, which any balance could pay. The level and the
    // diamonds must still stay as they are.
    upgrade();
    EXPECT_EQ(DBManager()->GetData(PDS_UPGRADE_FIRE), 5);
    EXPECT_EQ(DBManager()->GetData(PDS_DIAMOND), diamonds);
}

TEST_F(UpgradeLayerTest, ACostOfZeroOrLessInTheTableBuysNothing)
{
    const CDataBase* table = DataBaseSystem()->GetDataBase(DBC_UPGRADE);
    ASSERT_NE(table, nullptr);
    // The cost is the second cell of the line of the diamond part's level 0.
    auto* firstLine = const_cast<CDataBase::DBC_FIELD*>(table->Search_LineNum_EQU(0));
    ASSERT_NE(firstLine, nullptr);
    // A negative cost is the worse case: taking -200 away from 1000 would leave 1200, a purchase
    // that pays the player.
    for (int tableCost : {0, -200}) {
        firstLine[1] = tableCost;
        DBManager()->SetData(PDS_DIAMOND, 1000);
        screen->InitData();
        // The changed cell belongs to the diamond part, so the test means nothing if another part
        // is selected.
        ASSERT_EQ(screen->GetSelectedType(), PDS_UPGRADE_DIAMOND);
        upgrade();
        EXPECT_EQ(DBManager()->GetData(PDS_UPGRADE_DIAMOND), 0) << tableCost;
        EXPECT_EQ(DBManager()->GetData(PDS_DIAMOND), 1000) << tableCost;
    }
}

TEST_F(UpgradeLayerTest, TheCostRowStandsClearOfTheUpgradeButtonAndTheLineAboveAtBothHeights)
{
    // The widgets have different parents and their boxes are in their parents' coordinates, so
    // they are moved into world space before being compared. The size is carried over as it is,
    // which holds while no parent is scaled.
    auto onScreen = [](const engine::Node* node) {
        const engine::Rect box = node->getBoundingBox();
        const engine::Vec2 low = node->getParent()->convertToWorldSpace(box.origin);
        return engine::Rect(low.x, low.y, box.size.width, box.size.height);
    };
    for (float height : {800.f, 854.f}) {
        // Replaces the scene that SetUp filled, so the task options and the screen have to be made
        // again for this height.
        start(480, height);
        TaskMgr()->CreatTaskOption();
        screen = UpgradeLayer::create();
        ASSERT_NE(screen, nullptr);
        scene->addChild(screen);
        screen->InitData();
        auto* root = dynamic_cast<engine::ui::Widget*>(screen->getChildren().front());
        ASSERT_NE(root, nullptr);
        // The title and the diamond image are looked up by their names in the layout. A renamed
        // widget comes back as null and stops at the check in the loop.
        const engine::Node* row[] = {engine::ui::seekWidgetByName(root, "Label_costTitle"),
                                     engine::ui::seekWidgetByName(root, "Image_costDiamond"), screen->GetCostLabel()};
        const engine::Rect button = onScreen(screen->GetUpgradeButton());
        const engine::Rect line = onScreen(screen->GetInfoLabel());
        for (const engine::Node* part : row) {
            ASSERT_NE(part, nullptr);
            EXPECT_FALSE(onScreen(part).intersectsRect(button)) << "480x" << height << ": over the upgrade button";
            EXPECT_FALSE(onScreen(part).intersectsRect(line)) << "480x" << height << ": touching the line above";
        }
    }
}

TEST_F(UpgradeLayerTest, TheShieldPartAddsAShieldToTheStock)
{
    DBManager()->SetData(PDS_DIAMOND, kShieldLevel0Cost);
    const int shields = DBManager()->GetData(PDS_SHIELD);
    // Selects the part directly. The tap on the check box is covered by other tests.
    screen->SelectCheckBox(PDS_UPGRADE_SHIELD);
    upgrade();
    EXPECT_EQ(DBManager()->GetData(PDS_UPGRADE_SHIELD), 1);
    // The purchase has two effects that must come together: the part's level rises and one shield
    // goes into the stock.
    EXPECT_EQ(DBManager()->GetData(PDS_SHIELD), shields + 1);
}

TEST_F(UpgradeLayerTest, TheStockShowsTheShieldTheShieldPartAdds)
{
    DBManager()->SetData(PDS_SHIELD, 2);
    DBManager()->SetData(PDS_BOMB, 3);
    DBManager()->SetData(PDS_LIFE, 4);
    DBManager()->SetData(PDS_DIAMOND, kShieldLevel0Cost);
    screen->InitData();
    // Lists the stock in the order shields, bombs, lives. A missing label becomes "none", so the
    // comparison fails with a readable list instead of a crash.
    auto stock = [this] {
        std::vector<std::string> shown;
        for (int k = 0; k < UpgradeLayer::kStockCount; ++k) {
            shown.push_back(screen->GetStockLabel(k) != nullptr ? screen->GetStockLabel(k)->getString() : "none");
        }
        return shown;
    };
    EXPECT_EQ(stock(), (std::vector<std::string>{"2", "3", "4"}));
    tap(screen->GetPartCheckBox(PDS_UPGRADE_SHIELD));
    upgrade();
    // InitData isn't called after the purchase, so the upgrade itself has to refresh the shield
    // label. Bombs and lives stay the same.
    EXPECT_EQ(stock(), (std::vector<std::string>{"3", "3", "4"}));
}

// Every record a kill during the upgrade could leave has either the diamonds and the level it had before, or
// the price paid together with the level and the shield it bought.
TEST_F(UpgradeLayerTest, AKillDuringAnUpgradeNeverTakesTheDiamondsWithoutTheLevel)
{
    // The extra 30 makes the two valid states easy to tell apart: 430 diamonds at level 0 before,
    // 30 diamonds at level 1 after.
    DBManager()->SetData(PDS_DIAMOND, kShieldLevel0Cost + 30);
    const int shields = DBManager()->GetData(PDS_SHIELD);
    screen->SelectCheckBox(PDS_UPGRADE_SHIELD);
    std::vector<std::string> left;
    {
        // Records the writes for as long as it exists. The inner block limits that to the upgrade,
        // and the texts are copied out before it ends.
        game_test::RecordWrites writes;
        upgrade();
        left = writes.texts();
    }
    // Makes sure the purchase went through, or the loop would be comparing records of an upgrade
    // that never happened.
    ASSERT_EQ(DBManager()->GetData(PDS_UPGRADE_SHIELD), 1);
    for (const std::string& text : left) {
        // Each text is read into a manager of its own, so the shared record isn't disturbed.
        QVDBManager found;
        ASSERT_TRUE(found.ParseRecordText(text)) << text;
        const std::vector<int> seen = {found.GetData(PDS_DIAMOND), found.GetData(PDS_UPGRADE_SHIELD),
                                       found.GetData(PDS_SHIELD)};
        const std::vector<int> before = {kShieldLevel0Cost + 30, 0, shields};
        const std::vector<int> after = {30, 1, shields + 1};
        // Compares all three values as a whole. A record with 30 diamonds, level 0 and the old
        // number of shields matches neither state and fails.
        EXPECT_TRUE(seen == before || seen == after) << text;
    }
}

// A player reads a part's name on its tab, in the line under the parts and in the task that asks for its level 5.
TEST_F(UpgradeLayerTest, EachPartGoesByTheNameOnItsTab)
{
    // Both sides are compared in capitals, so spelling counts and case doesn't. The parameter is
    // an unsigned char because toupper isn't defined for negative values.
    auto upper = [](std::string text) {
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::toupper(c)); });
        return text;
    };
    const CDataBase* tasks = DataBaseSystem()->GetDataBase(DBC_ACHIEVE);
    ASSERT_NE(tasks, nullptr);
    // The level 5 tasks follow the order of the parts: the fire part is number 2, so its task is
    // 18 + 2 = 20.
    constexpr int kFirstPartTask = 18;
    for (int part = 0; part < UpgradeLayer::kPartCount; ++part) {
        const engine::ui::Text* tab = nullptr;
        for (const engine::Node* child : screen->GetPartCheckBox(part)->getChildren()) {
            // Keeps the first text found among the check box's children.
            tab = tab != nullptr ? tab : dynamic_cast<const engine::ui::Text*>(child);
        }
        ASSERT_NE(tab, nullptr) << part;
        const std::string name = upper(tab->getString());
        // Stops before the last level, where the line reads "MAX LEVEL" and has no part name.
        for (int level = 0; level < UpgradeLayer::kMaxLevel; ++level) {
            DBManager()->SetData(part, level);
            screen->SelectCheckBox(part);
            // The name must open the line. For part 0 the line is compared as "CRYSTALS LEVEL 1:
            // ..." and so on.
            EXPECT_EQ(upper(info()).rfind(name + " LEVEL", 0), 0u) << info() << " under the tab " << name;
        }
        const auto* task = tasks->SearchRow<_DBC_ACHIEVE_INFO>(kFirstPartTask + part);
        ASSERT_NE(task, nullptr) << part;
        const std::string description = tasks->GetString(task->szDescription);
        EXPECT_NE(upper(description).find(name), std::string::npos) << description << " for the tab " << name;
    }
}

// The numbers of each line under the parts are what the level it names does, as the battle computes it: the
// level, then the part's effects at that level.
TEST_F(UpgradeLayerTest, EachLevelsLineSaysWhatTheLevelDoes)
{
    // Pulls the numbers out of a line in reading order: "Cannon level 1: each life starts at power
    // 1; attack stays 100" gives 1, 1 and 100. Signs are not read, so a minus would be lost.
    auto numbersIn = [](const std::string& text) {
        std::vector<double> numbers;
        const std::regex number("[0-9]+(\\.[0-9]+)?");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator(); ++it) {
            numbers.push_back(std::stod(it->str()));
        }
        return numbers;
    };
    // Returns the level and then the part's effects, in the order in which the line names them.
    // The record must already be at that level, because the values are read from it.
    auto effects = [](int part, int level) -> std::vector<double> {
        QVDBManager* record = DBManager();
        switch (part) {
        case PDS_UPGRADE_DIAMOND: {
            // With 100 crystals the extra diamonds equal the percentage: at 1 % the mission gains
            // 101, and taking off the 100 leaves the 1 that the line promises.
            constexpr int kCrystals = 100;
            record->InitMissonData();
            const int before = record->GetMissionDiamond();
            record->AddDiamondByCrystal(kCrystals);
            return {double(level), double(record->GetMissionDiamond() - before - kCrystals)};
        }
        case PDS_UPGRADE_WING:
            return {double(level), double(record->GetWingNum()), double(record->GetWingAttack())};
        case PDS_UPGRADE_FIRE:
            // The attack is worked out when the record is read at start-up.
            record->LoadDB();
            return {double(level), double(record->GetPlaneWeaponLevel()), double(record->GetPlaneAttack())};
        case PDS_UPGRADE_CRAZY:
            return {double(level), double(record->GetCrazyTime())};
        case PDS_UPGRADE_SHIELD:
            return {double(level), double(record->GetProtectNum())};
        // The five parts above are handled by name, so what is left is the bomb part.
        default:
            return {double(level), double(record->GetBombFiringTime())};
        }
    };
    for (int part = 0; part < UpgradeLayer::kPartCount; ++part) {
        for (int level = 0; level < UpgradeLayer::kMaxLevel; ++level) {
            DBManager()->SetData(part, level);
            screen->SelectCheckBox(part);
            // The line is read while the record is at the lower level, because it describes the
            // level to be bought. At level 0 it speaks of level 1, so the record is raised by one
            // before the effects are measured.
            const std::string line = info();
            DBManager()->SetData(part, level + 1);
            const std::vector<double> done = effects(part, level + 1);
            const std::vector<double> said = numbersIn(line);
            // Has to stop the test on a mismatch, since the loop below uses one index for both
            // lists.
            ASSERT_EQ(said.size(), done.size()) << line;
            for (std::size_t k = 0; k < said.size(); ++k) {
                // The tolerance leaves room for values that the line shows rounded to one decimal.
                EXPECT_NEAR(said[k], done[k], 0.05) << line << ": number " << k + 1;
            }
        }
        // Puts the part back to level 0, so its effects can't reach the numbers of the next part.
        DBManager()->SetData(part, 0);
    }
}

TEST_F(UpgradeLayerTest, APartOutsideTheSixChangesNothing)
{
    // Starts from part 2 so that a wrong number falling back to part 0 would show.
    screen->SelectCheckBox(2);
    // One below the first part, one past the last and one far outside.
    for (int part : {-1, 6, 100}) {
        screen->SelectCheckBox(part);
        EXPECT_EQ(screen->GetSelectedType(), 2) << part;
        EXPECT_EQ(info(), "Cannon level 1: each life starts at power 1; attack stays 100") << part;
    }
}

TEST_F(UpgradeLayerTest, TutorialStepsMoveOnOpeningTheWingBoxAndTheUpgrade)
{
    DBManager()->SetData(PDS_TUTORIAL_DONE, 0);
    // Opening the screen at step 16 moves the tutorial to 17, choosing the wing part to 18 and the
    // upgrade button to 19. The order of the taps is therefore part of the test.
    NiceGirl::SetFreshManCurrStep(16);
    screen->InitData();
    EXPECT_EQ(NiceGirl::GetFreshManCurrStep(), 17);
    tap(screen->GetPartCheckBox(PDS_UPGRADE_WING));
    EXPECT_EQ(NiceGirl::GetFreshManCurrStep(), 18);

    // With the wing part already above level 0 the tap only moves the tutorial on.
    DBManager()->SetData(PDS_UPGRADE_WING, 1);
    DBManager()->SetData(PDS_DIAMOND, 100000);
    upgrade();
    EXPECT_EQ(NiceGirl::GetFreshManCurrStep(), 19);
    // The diamonds would pay for another level, so the unchanged level shows that this tap bought
    // nothing.
    EXPECT_EQ(DBManager()->GetData(PDS_UPGRADE_WING), 1);
}

TEST_F(UpgradeLayerTest, TheTutorialUpgradeOfALevelZeroWingGoesThrough)
{
    DBManager()->SetData(PDS_TUTORIAL_DONE, 0);
    DBManager()->SetData(PDS_DIAMOND, 100000);
    // Enters at the step that waits for the upgrade button, without walking through the earlier
    // ones. Here the wing is at level 0, so the same tap buys the level and moves the tutorial on.
    NiceGirl::SetFreshManCurrStep(18);
    screen->SelectCheckBox(PDS_UPGRADE_WING);
    upgrade();
    EXPECT_EQ(NiceGirl::GetFreshManCurrStep(), 19);
    EXPECT_EQ(DBManager()->GetData(PDS_UPGRADE_WING), 1);
}

TEST_F(UpgradeLayerTest, HelpOpensAndClosesSilently)
{
    tap(screen->GetHelpButton());
    EXPECT_TRUE(screen->GetHelp().picture->isVisible());
    // Counted after the help was opened, so only a sound made by closing it could change the
    // number.
    const std::size_t clicks = soundCalls("playEffect sound/button.wav");
    tap(screen->GetHelp().close);
    EXPECT_FALSE(screen->GetHelp().picture->isVisible());
    // The backdrop has to go together with the picture, or it would stay over the screen.
    EXPECT_FALSE(screen->GetHelp().backdrop->isVisible());
    EXPECT_EQ(soundCalls("playEffect sound/button.wav"), clicks);
}

} // namespace

namespace {

// Kept apart from UpgradeLayerTest because these pictures also cover the settings and need no
// screen opened in advance.
class ScreenPictures : public game_test::ScreenFixture {};

// Pictures of the screens, for a person to look at (build/screenshots/).
TEST_F(ScreenPictures, UpgradeAndSettingsAtBothDesignHeights)
{
    for (const auto& [w, h] : {std::pair{480.f, 800.f}, std::pair{480.f, 854.f}}) {
        start(w, h, true);
        // Chosen to show different states in one picture: a five-digit balance, a part at level 2
        // and a part at its last level. They are set before InitData, which brings them to the
        // screen.
        DBManager()->SetData(PDS_DIAMOND, 99999);
        DBManager()->SetData(PDS_UPGRADE_WING, 2);
        DBManager()->SetData(PDS_UPGRADE_SHIELD, 5);
        UpgradeLayer* upgrade = UpgradeLayer::create();
        ASSERT_NE(upgrade, nullptr);
        scene->addChild(upgrade);
        upgrade->InitData();
        const std::string size = std::to_string(int(w)) + "x" + std::to_string(int(h));
        // The first picture decides whether there is a renderer. Without one the test is skipped,
        // and the later calls needn't be checked.
        if (!saveScreenshot("upgrade_" + size)) {
            GTEST_SKIP() << "no offscreen renderer";
        }
        // The longest line under the parts takes two lines.
        upgrade->SelectCheckBox(PDS_UPGRADE_BOMB);
        saveScreenshot("upgrade_bomb_" + size);
        TaskTips* upgradeToast = TaskTips::create();
        ASSERT_NE(upgradeToast, nullptr);
        upgrade->addChild(upgradeToast);
        // The toast begins hidden, and Init followed by 50 frames has to bring it into the
        // picture.
        upgradeToast->setVisible(false);
        upgradeToast->Init("Mechanic");
        frames(50);
        saveScreenshot("upgrade_toast_" + size);
        upgrade->HelpEvent(nullptr, ui_layout::TouchEventType::ENDED);
        saveScreenshot("upgrade_help_" + size);
        // Removes the upgrade screen together with its toast and open help, so the settings are
        // pictured alone.
        upgrade->removeFromParent();
        SettingLayer* settings = SettingLayer::create();
        ASSERT_NE(settings, nullptr);
        scene->addChild(settings);
        settings->Init();
        saveScreenshot("settings_" + size);
        settings->AboutEvent(nullptr, ui_layout::TouchEventType::ENDED);
        saveScreenshot("settings_about_" + size);
        TaskTips* toast = TaskTips::create();
        scene->addChild(toast);
        toast->setVisible(false);
        toast->Init("First Flight");
        frames(50);
        saveScreenshot("toast_" + size);
    }
}

} // namespace
