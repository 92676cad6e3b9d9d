/*
 * Forwards calls from the scenes to the screen classes through free functions, so that a caller
 * needs only the header's forward declarations while the full class definitions are included here.
 * Functions that share a name, such as init and tick, are told apart by the pointer type of their
 * first argument. A creation function returns what the class's create() gives and runs no further
 * setup, so the caller makes the init or data calls itself. asNode turns a screen into the
 * engine::Node* that setShown takes. The functions keep no state of their own.
 */
#include "Scene/SceneScreens.h"

#include "UI/Login.h"
#include "UI/MapLayer.h"
#include "UI/BattleLayer.h"
#include "UI/MenuLayer.h"
#include "UI/MissionLayer.h"
#include "UI/MyAnimation/NiceGirl.h"
#include "UI/PassCountLayer.h"
#include "UI/RankUp.h"
#include "UI/RankingLayer.h"
#include "UI/SettingLayer.h"
#include "UI/SuspendLayer.h"
#include "UI/TaskTips.h"
#include "UI/UpgradeLayer.h"

#include "engine/scene/Node.h"

// A block whose class has not arrived creates nothing; its calls are never reached (the scenes check first).
namespace screens {

void setShown(engine::Node* screen, bool shown)
{
    // asNode turns a null screen into a null node, so setShown(asNode(screen), shown) needs no
    // test by the caller.
    if (screen != nullptr) {
        screen->setVisible(shown);
    }
}

// The pointer goes back unchecked, so a null from create() would reach the caller as it is.
MenuLayer* createMenuLayer() { return MenuLayer::create(); }
// The conversion to the base class compiles only where MenuLayer is a complete type, so it cannot
// move inline into the header, which merely declares the class. The same holds for the other
// asNode overloads.
engine::Node* asNode(MenuLayer* menu) { return menu; }
// From here on the forwarding calls go straight through the pointer without a test, so it must not
// be null.
void init(MenuLayer* menu) { menu->Init(); }
void tick(MenuLayer* menu, float dt) { menu->Tick(dt); }
void calcUIState(MenuLayer* menu) { menu->calcUIState(); }

UpgradeLayer* createUpgradeLayer() { return UpgradeLayer::create(); }
engine::Node* asNode(UpgradeLayer* upgrade) { return upgrade; }
void initData(UpgradeLayer* upgrade) { upgrade->InitData(); }

RankingLayer* createRankingLayer() { return RankingLayer::create(); }
engine::Node* asNode(RankingLayer* ranking) { return ranking; }
void loadRewardInfo(RankingLayer* ranking) { ranking->LoadRewardInfo(); }
void tick(RankingLayer* ranking, float dt) { ranking->Tick(dt); }
void setMyScore(RankingLayer* ranking, int score) { ranking->SetMyScore(score); }
void init(RankingLayer* ranking) { ranking->Init(); }
void loadRankingInfo(RankingLayer* ranking) { ranking->LoadRankingInfo(); }

MissionLayer* createMissionLayer() { return MissionLayer::create(); }
engine::Node* asNode(MissionLayer* mission) { return mission; }
void init(MissionLayer* mission) { mission->Init(); }
void tick(MissionLayer* mission, float dt) { mission->Tick(dt); }
void initData(MissionLayer* mission, bool boss) { mission->InitData(boss); }

SettingLayer* createSettingLayer() { return SettingLayer::create(); }
engine::Node* asNode(SettingLayer* setting) { return setting; }
void init(SettingLayer* setting) { setting->Init(); }

NiceGirl* createNiceGirl() { return NiceGirl::create(); }
engine::Node* asNode(NiceGirl* guide) { return guide; }
void init(NiceGirl* guide) { guide->Init(); }
void showNiceGirl(NiceGirl* guide) { guide->ShowNiceGirl(); }
void showNewPlayerInfo(NiceGirl* guide) { guide->ShowNewPlayerInfo(); }
void newPlayerStep(NiceGirl* guide) { guide->NewPlayerStep(); }
void showMissionStartStory(NiceGirl* guide, int mission) { guide->ShowMissionStartStory(mission); }
void showMissionEndStory(NiceGirl* guide, int mission) { guide->ShowMissionEndStory(mission); }

TaskTips* createTaskTips() { return TaskTips::create(); }
engine::Node* asNode(TaskTips* tips) { return tips; }
void init(TaskTips* tips, const std::string& text) { tips->Init(text); }

Login* createLogin() { return Login::create(); }
engine::Node* asNode(Login* login) { return login; }
void init(Login* login) { login->Init(); }

MapLayer* createMapLayer() { return MapLayer::create(); }
engine::Node* asNode(MapLayer* map) { return map; }
void setMapId(MapLayer* map, int mapId) { map->SetMapId(mapId); }
void tick(MapLayer* map, float dt) { map->Tick(dt); }

BattleLayer* createBattleLayer() { return BattleLayer::create(); }
engine::Node* asNode(BattleLayer* hud) { return hud; }
void tick(BattleLayer* hud, float dt) { hud->Tick(dt); }
// percent goes through unscaled and unclamped; the caller has to give it in the range that
// SetBloodPecent works with.
void setBloodPecent(BattleLayer* hud, float percent) { hud->SetBloodPecent(percent); }
void stopClickEventWithButton(BattleLayer* hud) { hud->StopClickEventWithButton(); }
void startClickEventWithButton(BattleLayer* hud) { hud->StartClickEventWithButton(); }

SuspendLayer* createSuspendLayer() { return SuspendLayer::create(); }
engine::Node* asNode(SuspendLayer* panel) { return panel; }
void init(SuspendLayer* panel) { panel->Init(); }

PassCountLayer* createPassCountLayer() { return PassCountLayer::create(); }
engine::Node* asNode(PassCountLayer* panel) { return panel; }
void tick(PassCountLayer* panel, float dt) { panel->Tick(dt); }
// All three figures are ints, so a call with two of them swapped still compiles; keep the order
// diamonds, kills, score.
void init(PassCountLayer* panel, int diamonds, int kills, int score) { panel->Init(diamonds, kills, score); }

RankUp* createRankUp() { return RankUp::create(); }
engine::Node* asNode(RankUp* screen) { return screen; }
void initRankUpInfo(RankUp* screen) { screen->InitRankUpInfo(); }

} // namespace screens
