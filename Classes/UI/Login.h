// Login: the daily login reward. A seven-day calendar greets the player once per UTC+8 day: the day on offer is
// lit, the claim button shows its reward on a confirmation panel, and confirming grants it, stores the streak and
// the day in one save, closes the panel and hands over to the tutorial or to the guide's greeting.
#pragma once

#include "UI/UILayout.h"

#include "engine/scene/Layer.h"

#include <vector>

namespace engine {
class EventListenerTouchOneByOne;
class Touch;
class Event;
} // namespace engine

namespace engine::ui {
class Button;
class ImageView;
} // namespace engine::ui

class Login : public engine::Layer {
public:
    static constexpr int kDays = 7;
    static constexpr int kRewardPairs = 3;

    // What one claim grants.
    struct Reward {
        int diamonds;
        int shields;
        int bombs;
        int lives;
    };

    ENGINE_CREATE_FUNC(Login)
    bool init() override;

    // Decides the day on offer from the saved streak, the saved day and today; hides the panel when there is
    // nothing to claim.
    void Init();
    void ReceiveTouchEvent(engine::Ref* sender, ui_layout::TouchEventType type);
    void SureTouchEvent(engine::Ref* sender, ui_layout::TouchEventType type);
    void OpenListener();
    void CloseListener();
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

    // The calendar day on offer (1 to 7) for the saved day and streak, or 0 when today has nothing to claim:
    // already claimed, or a clock set back before the last claim.
    static int LoginDayFor(int lastDay, int streak, int today);
    // The reward of a calendar day; day 7 by its draw (0 to 3).
    static Reward RewardOf(int loginDay, int day7Draw);

    int GetLoginDay() const { return m_nLoginDay; }
    int GetDay7Draw() const { return m_nDay7Draw; }
    engine::ui::ImageView* GetDayPanel(int day) const;
    engine::ui::ImageView* GetSureBack() const { return m_pSureBack; }
    engine::ui::ImageView* GetRewardIcon(int pair) const { return m_vecRewardIcons[std::size_t(pair)]; }
    engine::ui::ImageView* GetRewardNum(int pair) const { return m_vecRewardNums[std::size_t(pair)]; }
    engine::ui::Button* GetReceiveButton() const { return m_pReceiveButton; }
    engine::ui::Button* GetSureButton() const { return m_pSureButton; }

private:
    void fillReward();
    void handOver(bool claimed);

    std::vector<engine::ui::ImageView*> m_vecDayPanels;
    std::vector<engine::ui::ImageView*> m_vecDayNums;
    std::vector<engine::ui::ImageView*> m_vecClaimedMarks;
    engine::ui::ImageView* m_pSureBack = nullptr;
    std::vector<engine::ui::ImageView*> m_vecRewardIcons;
    std::vector<engine::ui::ImageView*> m_vecRewardNums;
    engine::ui::Button* m_pReceiveButton = nullptr;
    engine::ui::Button* m_pSureButton = nullptr;
    int m_nLoginDay = 0;
    int m_nDay7Draw = 0;
    engine::EventListenerTouchOneByOne* m_pListener = nullptr;
};
