// The one place where the main scene and the battle scene reach the classes of their screens. Each screen has
// a creation point and the few calls the scenes make on it; a screen whose class is not in the program yet
// creates as null, and the scenes check every pointer before they use it, so these calls are only reached
// with a screen that exists. Adding a screen means filling in its block in SceneScreens.cpp.
#pragma once

#include <string>

namespace engine {
class Node;
}

class MenuLayer;
class UpgradeLayer;
class RankingLayer;
class MissionLayer;
class SettingLayer;
class NiceGirl;
class TaskTips;
class Login;
class MapLayer;
class BattleLayer;
class SuspendLayer;
class PassCountLayer;
class RankUp;

namespace screens {

// Shows or hides a screen; null does nothing.
void setShown(engine::Node* screen, bool shown);

// Hangar menu.
MenuLayer* createMenuLayer();
engine::Node* asNode(MenuLayer* menu);
void init(MenuLayer* menu);
void tick(MenuLayer* menu, float dt);
void calcUIState(MenuLayer* menu);

// Part upgrades.
UpgradeLayer* createUpgradeLayer();
engine::Node* asNode(UpgradeLayer* upgrade);
void initData(UpgradeLayer* upgrade);

// Ranking board.
RankingLayer* createRankingLayer();
engine::Node* asNode(RankingLayer* ranking);
void loadRewardInfo(RankingLayer* ranking);
void tick(RankingLayer* ranking, float dt);
void setMyScore(RankingLayer* ranking, int score);
void init(RankingLayer* ranking);
void loadRankingInfo(RankingLayer* ranking);

// Mission selection.
MissionLayer* createMissionLayer();
engine::Node* asNode(MissionLayer* mission);
void init(MissionLayer* mission);
void tick(MissionLayer* mission, float dt);
void initData(MissionLayer* mission, bool boss);

// Settings panel.
SettingLayer* createSettingLayer();
engine::Node* asNode(SettingLayer* setting);
void init(SettingLayer* setting);

// Tutorial guide.
NiceGirl* createNiceGirl();
engine::Node* asNode(NiceGirl* guide);
void init(NiceGirl* guide);
void showNiceGirl(NiceGirl* guide);
void showNewPlayerInfo(NiceGirl* guide);
void newPlayerStep(NiceGirl* guide);
void showMissionStartStory(NiceGirl* guide, int mission);
void showMissionEndStory(NiceGirl* guide, int mission);

// Achievement toast.
TaskTips* createTaskTips();
engine::Node* asNode(TaskTips* tips);
void init(TaskTips* tips, const std::string& text);

// Daily login panel.
Login* createLogin();
engine::Node* asNode(Login* login);
void init(Login* login);

// The battle's scrolling map.
MapLayer* createMapLayer();
engine::Node* asNode(MapLayer* map);
void setMapId(MapLayer* map, int mapId);
void tick(MapLayer* map, float dt);

// The battle HUD.
BattleLayer* createBattleLayer();
engine::Node* asNode(BattleLayer* hud);
void tick(BattleLayer* hud, float dt);
void setBloodPecent(BattleLayer* hud, float percent);
void stopClickEventWithButton(BattleLayer* hud);
void startClickEventWithButton(BattleLayer* hud);

// The pause panel.
SuspendLayer* createSuspendLayer();
engine::Node* asNode(SuspendLayer* panel);
void init(SuspendLayer* panel);

// The mission result panel.
PassCountLayer* createPassCountLayer();
engine::Node* asNode(PassCountLayer* panel);
void tick(PassCountLayer* panel, float dt);
void init(PassCountLayer* panel, int diamonds, int kills, int score);

// The ranking-climb screen.
RankUp* createRankUp();
engine::Node* asNode(RankUp* screen);
void initRankUpInfo(RankUp* screen);

} // namespace screens
