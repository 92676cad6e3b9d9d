// Every counter of the screens, at the largest value play gives it, lies whole on the screen and clear of every
// other thing drawn there but the plate it stands on, at both design heights.
#include "../ScreenFixture.h"

#include "DataBase/DataBase.h"
#include "ObjectEx/QVObjectManager.h"
#include "Scene/GameScene.h"
#include "Shooter/QVShooterManager.h"
#include "UI/BattleLayer.h"
#include "UI/MenuLayer.h"
#include "UI/PassCountLayer.h"
#include "UI/RankingLayer.h"
#include "UI/UpgradeLayer.h"

#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Diamonds held, lifetime kills and bombs or shields in stock a long career can reach, and the score a player
// needs to pass the ranking's top.
constexpr int kMostDiamonds = 9999999;
constexpr int kMostKills = 9999999;
constexpr int kMostStock = 999;
// Comes from the ranking's own formula, so it follows when that formula changes.
const int kTopScore = RankingLayer::CalcScore(1) + 1;

// expectFits() is the check the test calls for each counter. It measures with onScreen(), gathers
// the neighbours with drawnWidgets() and compares the boxes with overlaps() and contains().
class CountersFitTest : public game_test::ScreenFixture {
protected:
    // The test clears the objects at the end of each pass, but a failed ASSERT leaves it early;
    // this covers that case. It goes before the base TearDown, as the planes must not outlast the
    // screen's textures.
    void TearDown() override
    {
        ObjectManager()->CleanAllObject();
        ObjectManager()->ReleaseAllObjects();
        ScreenFixture::TearDown();
    }

    // A bounding box is given in the parent's space, so the parent converts it and the node must
    // have one. Converting two opposite corners brings in the scale of all ancestors: origin (10,
    // 20) and size 30x10 under a parent at (100, 200) scaled by 2 becomes (120, 240) with size
    // 60x20. This holds as long as no ancestor is rotated.
    static engine::Rect onScreen(const engine::Node* node)
    {
        const engine::Rect box = node->getBoundingBox();
        const engine::Vec2 low = node->getParent()->convertToWorldSpace(box.origin);
        const engine::Vec2 high = node->getParent()->convertToWorldSpace(
            engine::Vec2(box.origin.x + box.size.width, box.origin.y + box.size.height));
        return engine::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
    }

    // Boxes overlap only if they do so on both axes, and by more than one unit. Spans 0 to 10 and
    // 9 to 20 merely touch, as 9 + 1 is not below 10; a second span from 8.5 would overlap.
    static bool overlaps(const engine::Rect& a, const engine::Rect& b)
    {
        constexpr float kSlack = 1;
        return a.getMinX() + kSlack < b.getMaxX() && b.getMinX() + kSlack < a.getMaxX() &&
               a.getMinY() + kSlack < b.getMaxY() && b.getMinY() + kSlack < a.getMaxY();
    }

    // Edges count as inside and there is no slack, so a counter flush with the screen's border
    // still fits.
    static bool contains(const engine::Rect& outer, const engine::Rect& inner)
    {
        return outer.getMinX() <= inner.getMinX() && inner.getMaxX() <= outer.getMaxX() &&
               outer.getMinY() <= inner.getMinY() && inner.getMaxY() <= outer.getMaxY();
    }

    // The shown widgets under root that draw something of their own: panels and containers hold the others.
    static void drawnWidgets(const engine::Node* node, std::vector<const engine::ui::Widget*>& found)
    {
        // A hidden node takes its whole subtree with it, whatever the children's own flags say.
        if (!node->isVisible()) {
            return;
        }
        const auto* widget = dynamic_cast<const engine::ui::Widget*>(node);
        // A layout is left out of the list, but its children are still visited below. Otherwise
        // each full-size container would count as a neighbour of the counter.
        if (widget != nullptr && dynamic_cast<const engine::ui::Layout*>(node) == nullptr) {
            found.push_back(widget);
        }
        for (const engine::Node* child : node->getChildren()) {
            drawnWidgets(child, found);
        }
    }

    // Checks one counter against the screen's borders and then against each widget drawn under the
    // given screen. Things outside that subtree are not looked at, so the caller passes the root
    // that holds all that matters.
    void expectFits(const engine::Node* screen, const engine::ui::Widget* counter, const std::string& what)
    {
        // Catches a counter that was not found or was of another class. The ASSERT leaves only
        // this helper, so the test goes on to its next counter.
        ASSERT_NE(counter, nullptr) << what;
        const engine::Size design = director->getWinSize();
        const engine::Rect box = onScreen(counter);
        const auto* atlas = dynamic_cast<const engine::ui::TextAtlas*>(counter);
        const auto* text = dynamic_cast<const engine::ui::Text*>(counter);
        const std::string shown = atlas != nullptr ? atlas->getString() : text != nullptr ? text->getString() : "";
        const std::string where = what + " \"" + shown + "\" at 480x" +
                                  std::to_string(int(design.height));
        EXPECT_TRUE(contains(engine::Rect(0, 0, design.width, design.height), box)) << where << " leaves the screen";
        std::vector<const engine::ui::Widget*> drawn;
        drawnWidgets(screen, drawn);
        for (const engine::ui::Widget* other : drawn) {
            if (other == counter) {
                continue;
            }
            const engine::Rect otherBox = onScreen(other);
            // A widget that holds the counter's whole box passes as its plate. With the counter at
            // 20 to 80, a plate from 0 to 100 is fine, while a label from 70 to 130 crosses its
            // edge and fails. A smaller widget inside the counter's box fails too.
            EXPECT_TRUE(!overlaps(box, otherBox) || contains(otherBox, box))
                << where << " runs into " << (other->getName().empty() ? "a widget" : other->getName())
                << " at (" << otherBox.getMinX() << ", " << otherBox.getMinY() << ")-(" << otherBox.getMaxX()
                << ", " << otherBox.getMaxY() << ")";
        }
    }

    // Finds the highest price in the upgrade table, so the check follows the data when prices
    // change. Lines that are not there are passed over, and without a table the result is 0.
    int mostCost() const
    {
        const CDataBase* table = DataBaseSystem()->GetDataBase(DBC_UPGRADE);
        int most = 0;
        for (int line = 0; table != nullptr && line < UpgradeLayer::kPartCount * UpgradeLayer::kMaxLevel; ++line) {
            if (const CDataBase::DBC_FIELD* row = table->Search_LineNum_EQU(line)) {
                most = std::max(most, row[1].Int());
            }
        }
        return most;
    }
};

TEST_F(CountersFitTest, AtTheirLargestValuesOfPlay)
{
    for (float height : {800.f, 854.f}) {
        // Drawn where the desktop backend is built, so that texts take the font's own widths.
        start(480, height, true);
        ShooterManager()->ParseShootersData();
        TaskMgr()->CreatTaskOption();
        DBManager()->SetData(PDS_TUTORIAL_DONE, 1);

        UpgradeLayer* upgrade = UpgradeLayer::create();
        ASSERT_NE(upgrade, nullptr);
        scene->addChild(upgrade);
        // The stock goes into the records before InitData. Diamonds and cost are set on the layer
        // after it, so that InitData cannot put other numbers over them.
        DBManager()->SetData(PDS_SHIELD, kMostStock);
        DBManager()->SetData(PDS_BOMB, kMostStock);
        DBManager()->SetData(PDS_LIFE, kMostStock);
        upgrade->InitData();
        upgrade->SetDiamond(kMostDiamonds);
        upgrade->SetUpgradeCost(mostCost());
        frames(1);
        expectFits(upgrade, upgrade->GetDiamondsLabel(), "the upgrade screen's diamonds");
        expectFits(upgrade, upgrade->GetCostLabel(), "the upgrade screen's cost");
        for (int stock = 0; stock < UpgradeLayer::kStockCount; ++stock) {
            expectFits(upgrade, upgrade->GetStockLabel(stock), "the upgrade screen's stock " + std::to_string(stock));
        }
        upgrade->removeFromParent();

        MenuLayer* hangar = MenuLayer::create();
        ASSERT_NE(hangar, nullptr);
        scene->addChild(hangar);
        hangar->Init();
        hangar->ShowMyCurrCoin(kMostDiamonds);
        frames(1);
        // The cast gives null if the widget is missing or is no TextAtlas, and expectFits reports
        // that.
        expectFits(hangar, dynamic_cast<engine::ui::TextAtlas*>(hangar->GetWidget("jinbi")), "the hangar's diamonds");
        hangar->removeFromParent();
        ObjectManager()->CleanAllObject();

        GameScene* battle = GameScene::create();
        ASSERT_NE(battle, nullptr);
        scene->addChild(battle);
        BattleLayer* hud = BattleLayer::create();
        ASSERT_NE(hud, nullptr);
        battle->GetNodeByZOrder(8)->addChild(hud, 8);
        // The HUD is not handed its numbers as the result panel is: they go into the records
        // first, and the counters are read after InitMissonData and one Tick.
        DBManager()->SetData(PDS_SCORE, kTopScore);
        DBManager()->SetData(PDS_BOMB, kMostStock);
        DBManager()->SetData(PDS_SHIELD, kMostStock);
        DBManager()->InitMissonData();
        hud->Tick(kFrame);
        frames(1);
        expectFits(hud, hud->GetScoreAtlas(), "the battle's score");
        expectFits(hud, hud->GetBombNumAtlas(), "the battle's bombs");
        expectFits(hud, hud->GetShieldNumAtlas(), "the battle's shields");

        PassCountLayer* result = PassCountLayer::create();
        ASSERT_NE(result, nullptr);
        battle->GetNodeByZOrder(9)->addChild(result);
        result->Init(kMostDiamonds, kMostKills, kTopScore);
        // Runs the count to its end. Part of the way through, the numbers may have fewer digits,
        // and a counter that is too wide could go unnoticed.
        result->Tick(PassCountLayer::kCountSeconds);
        frames(1);
        expectFits(result, result->GetDiamondAtlas(), "the result's diamonds");
        expectFits(result, result->GetKillAtlas(), "the result's kills");
        expectFits(result, result->GetScoreAtlas(), "the result's score");
        // Takes the HUD and the result panel along, as both hang under the battle's nodes.
        battle->removeFromParent();

        RankingLayer* board = RankingLayer::create();
        ASSERT_NE(board, nullptr);
        scene->addChild(board);
        board->SetMyScore(kTopScore);
        board->Init();
        board->ShowRankingInfo();
        frames(1);
        // The search by name needs a widget to start from, and the board itself is only used as a
        // node here, so its first child serves as the root.
        auto* boardRoot = dynamic_cast<engine::ui::Widget*>(board->getChildren().front());
        ASSERT_NE(boardRoot, nullptr);
        for (int row = 0; row < RankingLayer::kRowCount; ++row) {
            const std::string name = "num_" + std::to_string(row);
            expectFits(board, engine::ui::seekWidgetByName(boardRoot, name), "the ranking's " + name);
        }
        board->removeFromParent();
        // The planes of the hangar and the battle go before this size's renderer and its textures.
        ObjectManager()->CleanAllObject();
        ObjectManager()->ReleaseAllObjects();
    }
}

} // namespace
