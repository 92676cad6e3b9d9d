// NiceGirl: the tutorial guide. A guide figure with her speech text, a text box at the top for talk during a
// battle, and a click-through highlight that darkens the screen around one button and lets only taps on that
// button through. It leads a new player through the twenty tutorial steps, greets the player after the daily
// reward once the tutorial is over, and shows the start and end texts of missions 2 and later. The current
// tutorial step lives here, one value for the process, which every screen of the tutorial reads and moves on at
// its hooks before the guide acts on it.
#pragma once

#include "engine/scene/Layer.h"

#include <initializer_list>
#include <string>

namespace engine {
class Armature;
class Event;
class EventListenerTouchOneByOne;
class Label;
class Touch;
} // namespace engine

namespace engine::ui {
class ImageView;
} // namespace engine::ui

class MainScene;

class NiceGirl : public engine::Layer {
public:
    // Children of the click-through highlight, found again by tag.
    static constexpr int ClickTagOf9Sprite = 555;
    static constexpr int ClicpNodeTag = 556;
    static constexpr int kBlinkTag = 557;
    static constexpr int kMissionTalkCount = 12;
    static constexpr int missionStartTalkIds[kMissionTalkCount] = {44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55};
    static constexpr int missionEndTalkIds[kMissionTalkCount] = {56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67};

    // The buttons the highlight can mark: the hangar's mission button, mission selection's start, the HUD's
    // shield and bomb, the result panel's upgrade, the upgrade screen's wing part and its upgrade button.
    enum Highlight { HIGHLIGHT_A, HIGHLIGHT_B, HIGHLIGHT_C, HIGHLIGHT_D, HIGHLIGHT_E, HIGHLIGHT_F, HIGHLIGHT_G };
    struct HighlightPlace {
        float x, y, scaleX, scaleY, width, height;
    };
    // Where a highlight goes at a design size.
    static HighlightPlace HighlightAt(Highlight highlight, int designWidth, int designHeight);

    ENGINE_CREATE_FUNC(NiceGirl)
    bool init() override;

    // Takes the step from the saved record and builds the texts, the figure and the top box; false without the
    // greeting or font row, and the guide then stays silent.
    bool Init();
    void ShowNiceGirl();
    void ShowNewPlayerInfo();
    void NewPlayerStep();
    void TalkingWithBattleOut(int row);
    void TalkingWhitBattleIn(int row);
    void ClickPos(float x, float y, float scaleX, float scaleY, float width, float height);
    void CloseMeWithNewPlayer();
    void ShowMissionStartStory(int mission);
    void ShowMissionEndStory(int mission);
    void OpenListener();
    void CloseListener();
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

    // Steps 0 to 19 are the tutorial; 20 and above mean it has ended.
    static int GetFreshManCurrStep() { return FreshManCurrStep; }
    // Changes the value in memory only: the guide saves it at its own steps.
    static void SetFreshManCurrStep(int step) { FreshManCurrStep = step; }
    // A screen's tutorial hook: while the tutorial runs and the step is one the hook waits for, moves it to the
    // next step and has the main scene run the guide on it. True when the step moved.
    static bool AdvanceStep(MainScene* mainScene, std::initializer_list<int> waitingAt, int next);

    engine::ui::ImageView* GetBackdrop() const { return m_pBackdrop; }
    engine::Armature* GetFigure() const { return m_pFigure; }
    engine::ui::ImageView* GetBadge() const { return m_pBadge; }
    engine::Label* GetSpeechText() const { return m_pSpeechText; }
    engine::ui::ImageView* GetTopBox() const { return m_pTopBox; }
    engine::Label* GetTopBoxText() const { return m_pTopBoxText; }
    bool IsStoryTalk() const { return m_bStoryTalk; }
    bool IsTutorial() const { return m_bTutorial; }
    bool IsListening() const { return m_pListener != nullptr; }
    // The highlight's frame, or null when no button is marked.
    engine::Node* GetHighlightFrame() const { return getChildByTag(ClickTagOf9Sprite); }

private:
    static int FreshManCurrStep;

    MainScene* mainScene() const;
    void highlight(Highlight which);
    void removeHighlight();
    void setTalkParts(bool figure, bool topBox);
    // The text of a Parameter row, false when the row is missing.
    static bool rowText(int row, std::string& text);
    void showMissionStory(int mission, const int (&rows)[kMissionTalkCount], const char* which);
    void saveStep();

    engine::ui::ImageView* m_pBackdrop = nullptr;
    engine::Armature* m_pFigure = nullptr;
    engine::ui::ImageView* m_pBadge = nullptr;
    engine::Label* m_pSpeechText = nullptr;
    engine::ui::ImageView* m_pTopBox = nullptr;
    engine::Label* m_pTopBoxText = nullptr;
    bool m_bStoryTalk = false;
    bool m_bTutorial = false;
    engine::EventListenerTouchOneByOne* m_pListener = nullptr;
};
