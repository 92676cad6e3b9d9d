// A panel that lies over another screen takes the touches on its background: with each such panel open, a tap on
// each button of the screen beneath opens nothing and changes nothing. Points where the panel has a button of its
// own are the panel's, and are left out.
#include "SceneFixture.h"

#include "DB/DBManager.h"
#include "Common/TimeSystem.h"
#include "Scene/GameScene.h"
#include "UI/BattleLayer.h"
#include "UI/Login.h"
#include "UI/MenuLayer.h"
#include "UI/MissionLayer.h"
#include "UI/RankingLayer.h"
#include "UI/SettingLayer.h"
#include "UI/SuspendLayer.h"
#include "UI/UpgradeLayer.h"

#include "engine/ui/Button.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ShownWidget.h"
#include "engine/ui/Widget.h"
#include "support/Finger.h"

#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

struct PanelCase {
    const char* name;
    // The record is saved with today's login reward claimed, so the login panel does not open by itself.
    bool loginClaimed;
    // Opens the panel over the screen beneath; returns them as the test then finds them.
    std::function<void(MainScene*)> open;
    std::function<engine::Node*(MainScene*)> panel;
    std::function<engine::Node*(MainScene*)> beneath;
};

const PanelCase kPanels[] = {
    {"DailyLogin", false, [](MainScene*) {}, [](MainScene* m) -> engine::Node* { return m->GetLogin(); },
     [](MainScene* m) -> engine::Node* { return m->GetMenuLayer(); }},
    {"Ranking", true, [](MainScene* m) { m->OpenRankingLayer(); },
     [](MainScene* m) -> engine::Node* { return m->GetRankingLayer(); },
     [](MainScene* m) -> engine::Node* { return m->GetMenuLayer(); }},
    {"Settings", true, [](MainScene* m) { m->OpenSettingLayer(); },
     [](MainScene* m) -> engine::Node* { return m->GetSettingLayer(); },
     [](MainScene* m) -> engine::Node* { return m->GetMenuLayer(); }},
    {"Pause", true,
     [](MainScene* m) {
         m->SetPlaneID(0);
         m->SetMissonType(false);
         m->SetMisson(1);
         m->TurntoGameSence();
     },
     [](MainScene* m) -> engine::Node* {
         return m->GetGameScene() != nullptr ? m->GetGameScene()->GetSuspendLayer() : nullptr;
     },
     [](MainScene* m) -> engine::Node* {
         return m->GetGameScene() != nullptr ? m->GetGameScene()->GetBattleLayer() : nullptr;
     }},
};

// What a player could aim at on the screen beneath: the widgets that take touches, and the buttons switched off
// under the panel (the battle's HUD while paused), which must stay dead.
std::vector<engine::ui::Widget*> aimableWidgets(engine::Node* root)
{
    std::vector<engine::ui::Widget*> widgets;
    engine::ui::findShownNode(root, [&widgets](engine::Node* node) {
        auto* widget = dynamic_cast<engine::ui::Widget*>(node);
        if (widget != nullptr && ((widget->isTouchEnabled() && widget->isEnabled()) ||
                                  dynamic_cast<engine::ui::Button*>(widget) != nullptr)) {
            widgets.push_back(widget);
        }
        return false;
    });
    return widgets;
}

class PanelTouches : public SceneFixture, public testing::WithParamInterface<std::tuple<PanelCase, int>> {
protected:
    const PanelCase& row() const { return std::get<0>(GetParam()); }
    engine::Size frameSize() const override { return engine::Size(480, float(std::get<1>(GetParam()))); }

    // The game started on the record and the panel open over the screen beneath, both shown.
    void openPanel()
    {
        saveRecord(row().loginClaimed);
        startUp();
        frames(60);
        row().open(main());
        if (GameScene* battle = main()->GetGameScene()) {
            frames(300);
            battle->GamePause();
            frames(60);
        }
        ASSERT_NE(row().panel(main()), nullptr);
        ASSERT_NE(row().beneath(main()), nullptr);
        ASSERT_TRUE(row().panel(main())->isVisible());
        ASSERT_TRUE(row().beneath(main())->isVisible());
    }

    static std::string describe(const engine::ui::Widget* widget)
    {
        if (!widget->getName().empty()) {
            return widget->getName();
        }
        const engine::Vec2 at = engine::ui::centreOnScreen(widget);
        return "the unnamed widget at (" + std::to_string(int(at.x)) + ", " + std::to_string(int(at.y)) + ")";
    }

    // A player past the tutorial, so that no guide lies over the screens.
    void saveRecord(bool loginClaimed)
    {
        DBManager()->SetData(PDS_FIRST_RUN, 0);
        DBManager()->SetData(PDS_TUTORIAL_DONE, 1);
        DBManager()->SetData(PDS_TUTORIAL_STEP, 20);
        if (loginClaimed) {
            DBManager()->SetData(PDS_LOGIN_DAY, TimeSystem()->GetDateTime());
        }
        DBManager()->SaveDB();
        DBManager()->Reset();
    }

    void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            frame();
        }
    }

    // What a tap could have opened or spent, as one line.
    std::string state() const
    {
        std::string text;
        const auto shown = [&text](const char* what, const engine::Node* node) {
            text += std::string(what) + (node != nullptr && node->isVisible() ? "+ " : "- ");
        };
        shown("hangar", main()->GetMenuLayer());
        shown("missions", main()->GetMissionLayer());
        shown("upgrades", main()->GetUpgradeLayer());
        shown("ranking", main()->GetRankingLayer());
        shown("settings", main()->GetSettingLayer());
        shown("login", main()->GetLogin());
        if (MenuLayer* hangar = main()->GetMenuLayer(); hangar != nullptr && hangar->GetPageView() != nullptr) {
            text += "page " + std::to_string(hangar->GetPageView()->getCurrentPageIndex()) + " ";
        }
        if (GameScene* battle = main()->GetGameScene()) {
            text += battle->IsPause() ? "battle paused " : "battle running ";
            shown("pause", battle->GetSuspendLayer());
            text += "bombs " + std::to_string(DBManager()->GetMissionBomb()) + " shields " +
                    std::to_string(DBManager()->GetMissionShield()) + " ";
        }
        for (int slot : {PDS_BOMB, PDS_SHIELD, PDS_LIFE, PDS_DIAMOND, PDS_MUSIC, PDS_EFFECTS}) {
            text += std::to_string(DBManager()->GetData(slot)) + " ";
        }
        return text;
    }

    testing_support::Finger finger{[this] { frame(); }, 3};
};

// Each button in a start of its own, so that a tap that got through cannot hide what the next one does.
TEST_P(PanelTouches, TapsOnTheScreenBeneathOpenNothing)
{
    openPanel();
    const std::size_t count = aimableWidgets(row().beneath(main())).size();
    ASSERT_GT(count, 0u);
    int tapped = 0;
    for (std::size_t i = 0; i < count && !HasFatalFailure(); ++i) {
        if (i > 0) {
            TearDown();
            SetUp();
            openPanel();
        }
        engine::Node* panel = row().panel(main());
        const std::vector<engine::ui::Widget*> buttons = aimableWidgets(row().beneath(main()));
        ASSERT_EQ(buttons.size(), count);
        const engine::Vec2 at = engine::ui::centreOnScreen(buttons[i]);
        if (testing_support::panelButtonAt(panel, at)) {
            continue;
        }
        const std::string what = "a tap on " + describe(buttons[i]) + " under the panel";
        const std::string before = state();
        finger.tap(at);
        frames(30);
        EXPECT_EQ(state(), before) << what;
        EXPECT_TRUE(panel->isVisible()) << what << " closed it";
        ++tapped;
    }
    EXPECT_GT(tapped, 0);
}

void PrintTo(const PanelCase& row, std::ostream* out)
{
    *out << row.name;
}

INSTANTIATE_TEST_SUITE_P(Panels, PanelTouches, testing::Combine(testing::ValuesIn(kPanels), testing::Values(800, 854)),
                         [](const testing::TestParamInfo<std::tuple<PanelCase, int>>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::to_string(std::get<1>(info.param));
                         });

} // namespace
