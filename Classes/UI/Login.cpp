/*
 * Builds the daily reward panel and carries a claim from the offered day to the saved record. init
 * finds the widgets; Init, which needs the panel to hang on the main scene already, works out the
 * day. ReceiveTouchEvent shows the reward and SureTouchEvent grants it, both taking it from
 * RewardOf with the same m_nLoginDay and m_nDay7Draw, so the player gets what was shown. An
 * m_nLoginDay of 0 means nothing to claim and stops both buttons after their click sound. handOver
 * hides the panel, with or without a claim.
 */
#include "UI/Login.h"

#include "Common/QVFileUtils.h"
#include "Common/TimeSystem.h"
#include "DB/DBManager.h"
#include "Platform/SDKManager.h"
#include "Scene/MainScene.h"
#include "Sound/QVSoundSystem.h"
#include "UI/MyAnimation/NiceGirl.h"
#include "UI/TouchListener.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

#include <cstdlib>
#include <string>

namespace {

constexpr const char* kLayout = "DengLu";
constexpr int kClickSound = 37;
constexpr int kBonusSource = 3;
constexpr const char* kLitDayFrame = "denglu_03.png";
constexpr const char* kDiamondIcon = "ranking_03.png";
constexpr const char* kShieldIcon = "ranking_20.png";
constexpr const char* kBombIcon = "ranking_19.png";
constexpr const char* kLifeIcon = "ranking_21.png";

using engine::ui::ImageView;
using engine::ui::Widget;

// The default frame serves the 2000 of day 6, so a new amount in RewardOf would show that picture
// too until it has a case of its own.
const char* diamondAmountFrame(int diamonds)
{
    switch (diamonds) {
    case 500:
        return "denglu_026.png";
    case 1000:
        return "denglu_023.png";
    case 1500:
        return "denglu_025.png";
    default:
        return "denglu_024.png";
    }
}

// There are pictures for three counts only: 0 shows as 1, and 4 or more as 3.
const char* countFrame(int count)
{
    return count <= 1 ? "denglu_020.png" : count == 2 ? "denglu_021.png" : "denglu_022.png";
}

void showImage(ImageView* image, const char* frame)
{
    if (image != nullptr) {
        image->loadTexture(frame, Widget::TextureResType::PLIST);
        image->setVisible(true);
    }
}

MainScene* mainSceneOf(engine::Node* node)
{
    return dynamic_cast<MainScene*>(node->getParent());
}

} // namespace

bool Login::init()
{
    if (!Layer::init()) {
        return false;
    }
    // Frames loaded by name with PLIST come from the sprite frame cache, so both sheets go in
    // before the panel and the later picture changes need them.
    QVFileUtils::AddSpriteFrameCache("ui/denglu.plist", "ui/denglu.png");
    QVFileUtils::AddSpriteFrameCache("ui/ranking.plist", "ui/ranking.png");
    Widget* root = ui_layout::LoadPanel(kLayout);
    if (root == nullptr) {
        return false;
    }
    addChild(root);
    ImageView* back1 = ui_layout::Find<ImageView>(root, kLayout, "Image_back1");
    ImageView* back2 = back1 != nullptr ? ui_layout::Find<ImageView>(back1, kLayout, "Image_back2") : nullptr;
    if (back2 != nullptr) {
        m_pReceiveButton = ui_layout::Find<engine::ui::Button>(back2, kLayout, "Button_lingqu");
        ui_layout::Bind(m_pReceiveButton, this, &Login::ReceiveTouchEvent);
    }
    // Each day adds one entry to all three lists, null when a widget is missing, so that day n
    // stays at index n - 1. The reward lists below are filled the same way, which lets fillReward
    // use indices 0 to 2 unchecked.
    for (int day = 1; day <= kDays; ++day) {
        ImageView* panel =
            back2 != nullptr ? ui_layout::Find<ImageView>(back2, kLayout, "Image_info" + std::to_string(day)) : nullptr;
        m_vecDayPanels.push_back(panel);
        m_vecDayNums.push_back(panel != nullptr ? ui_layout::Find<ImageView>(panel, kLayout, "Image_Num") : nullptr);
        m_vecClaimedMarks.push_back(panel != nullptr ? ui_layout::Find<ImageView>(panel, kLayout, "Image_yilingqu")
                                                     : nullptr);
    }
    m_pSureBack = ui_layout::Find<ImageView>(root, kLayout, "Image_Sureback");
    if (m_pSureBack != nullptr) {
        m_pSureButton = ui_layout::Find<engine::ui::Button>(m_pSureBack, kLayout, "Button_queding");
        ui_layout::Bind(m_pSureButton, this, &Login::SureTouchEvent);
    }
    for (int pair = 1; pair <= kRewardPairs; ++pair) {
        ImageView* icon = m_pSureBack != nullptr
                              ? ui_layout::Find<ImageView>(m_pSureBack, kLayout, "Image_Icon" + std::to_string(pair))
                              : nullptr;
        ImageView* num = m_pSureBack != nullptr
                             ? ui_layout::Find<ImageView>(m_pSureBack, kLayout, "Image_Num" + std::to_string(pair))
                             : nullptr;
        for (ImageView* image : {icon, num}) {
            if (image != nullptr) {
                image->setVisible(false);
            }
        }
        m_vecRewardIcons.push_back(icon);
        m_vecRewardNums.push_back(num);
    }
    if (m_pSureBack != nullptr) {
        m_pSureBack->setVisible(false);
    }
    OpenListener();
    return true;
}

// Days are plain numbers that count up by one. With a saved day of 100 and a streak of 3, today
// 101 offers day 4, 102 offers day 1 because a day was missed, and 100 offers nothing.
int Login::LoginDayFor(int lastDay, int streak, int today)
{
    if (today == lastDay) {
        return 0;
    }
    if (today < lastDay) {
        // A record saved under a clock set forward would otherwise wait for that future day; the claim then saves
        // today, so the days after it go on normally.
        engine::log("Login: today (%d) lies before the last claim (%d); the clock was set back, day 1 is offered",
                    today, lastDay);
        return 1;
    }
    // Bounding the streak keeps the result within the calendar: a saved 9 becomes 6 and offers day
    // 7 at most, a saved -2 becomes 0 and offers day 1.
    if (streak < 0 || streak >= kDays) {
        engine::log("Login: saved streak %d is outside 0 to %d; counted as %d", streak, kDays - 1,
                    streak < 0 ? 0 : kDays - 1);
        streak = streak < 0 ? 0 : kDays - 1;
    }
    return today == lastDay + 1 ? streak + 1 : 1;
}

// The numbers stand in the order diamonds, shields, bombs, lives, so day 2 with {0, 1, 1, 0} gives
// one shield and one bomb. The callers rule out day 0 beforehand, since a day outside 1 to 6 is
// treated as day 7.
Login::Reward Login::RewardOf(int loginDay, int day7Draw)
{
    static const Reward kDaysOneToSix[] = {{500, 0, 0, 0}, {0, 1, 1, 0},    {1000, 0, 0, 0},
                                           {0, 2, 2, 0},   {1500, 0, 0, 0}, {2000, 0, 0, 0}};
    if (loginDay >= 1 && loginDay < kDays) {
        return kDaysOneToSix[loginDay - 1];
    }
    switch (day7Draw) {
    case 0:
        return {0, 3, 3, 0};
    case 1:
        return {0, 3, 0, 3};
    // Draws 2 and 3 both end here, so bombs with lives come up for two of the four draws and the
    // other pairs for one each.
    default:
        return {0, 0, 3, 3};
    }
}

engine::ui::ImageView* Login::GetDayPanel(int day) const
{
    return day >= 1 && day <= kDays ? m_vecDayPanels[std::size_t(day - 1)] : nullptr;
}

// Runs apart from init because handOver looks for the main scene as this panel's parent; without
// that parent the panel would hide and nothing would follow it.
void Login::Init()
{
    const int lastDay = DBManager()->GetData(PDS_LOGIN_DAY);
    const int streak = DBManager()->GetData(PDS_LOGIN_STREAK);
    m_nLoginDay = LoginDayFor(lastDay, streak, TimeSystem()->GetDateTime());
    if (m_nLoginDay < 1) {
        handOver(false);
        return;
    }
    if (ImageView* panel = GetDayPanel(m_nLoginDay)) {
        panel->setOpacity(255);
        panel->loadTexture(kLitDayFrame, Widget::TextureResType::PLIST);
    }
}

void Login::ReceiveTouchEvent(engine::Ref*, ui_layout::TouchEventType type)
{
    if (!ui_layout::IsTapEnd(type)) {
        return;
    }
    SoundSystem()->playEffect(kClickSound);
    if (m_nLoginDay < 1) {
        return;
    }
    if (m_pSureBack != nullptr) {
        m_pSureBack->setVisible(true);
    }
    // The two low bits give a draw of 0 to 3. It is kept in the member because SureTouchEvent must
    // grant the same pair that fillReward shows.
    if (m_nLoginDay == kDays) {
        m_nDay7Draw = int(lrand48() & 3);
    }
    fillReward();
}

// Diamonds stand alone and use the third icon and number; a reward of two kinds uses the first and
// second. The widgets not used stay hidden as init left them.
void Login::fillReward()
{
    const Reward reward = RewardOf(m_nLoginDay, m_nDay7Draw);
    if (reward.diamonds > 0) {
        showImage(m_vecRewardIcons[2], kDiamondIcon);
        showImage(m_vecRewardNums[2], diamondAmountFrame(reward.diamonds));
        return;
    }
    // Lives take whichever place is free: {0, 3, 0, 3} shows shields then lives, {0, 0, 3, 3}
    // lives then bombs. This relies on every reward without diamonds having exactly two kinds;
    // with shields alone, the second place would show a life that is not granted.
    const bool shieldsFirst = reward.shields > 0;
    showImage(m_vecRewardIcons[0], shieldsFirst ? kShieldIcon : kLifeIcon);
    showImage(m_vecRewardNums[0], countFrame(shieldsFirst ? reward.shields : reward.lives));
    const bool bombsSecond = reward.bombs > 0;
    showImage(m_vecRewardIcons[1], bombsSecond ? kBombIcon : kLifeIcon);
    showImage(m_vecRewardNums[1], countFrame(bombsSecond ? reward.bombs : reward.lives));
}

void Login::SureTouchEvent(engine::Ref*, ui_layout::TouchEventType type)
{
    if (!ui_layout::IsTapEnd(type)) {
        return;
    }
    SoundSystem()->playEffect(kClickSound);
    // A second tap on the way out must not grant the day again.
    if (m_nLoginDay < 1) {
        return;
    }
    const Reward reward = RewardOf(m_nLoginDay, m_nDay7Draw);
    std::vector<std::pair<int, int>> changes;
    // Turns an amount into the slot's new value, as SetDataTogether expects: 2 shields held and 3
    // won are stored as 5. Slots the reward does not touch are left out of the write.
    auto add = [&changes](int slot, int amount) {
        if (amount != 0) {
            changes.emplace_back(slot, DBManager()->GetData(slot) + amount);
        }
    };
    if (reward.diamonds > 0) {
        SDKManager()->bonus(double(reward.diamonds), kBonusSource);
    }
    add(PDS_DIAMOND, reward.diamonds);
    add(PDS_DIAMOND_TOTAL, reward.diamonds);
    add(PDS_SHIELD, reward.shields);
    add(PDS_BOMB, reward.bombs);
    add(PDS_LIFE, reward.lives);
    // The streak is the number of the day just claimed, so claiming day 3 lets tomorrow offer day
    // 4. After day 7 it goes back to 0 and the calendar starts again at day 1.
    changes.emplace_back(PDS_LOGIN_STREAK, m_nLoginDay == kDays ? 0 : m_nLoginDay);
    // The date is read again at the tap, so a panel left open past midnight saves the new day, and
    // the next claim comes the day after that.
    changes.emplace_back(PDS_LOGIN_DAY, TimeSystem()->GetDateTime());
    DBManager()->SetDataTogether(changes);
    m_nLoginDay = 0;
    handOver(true);
}

void Login::handOver(bool claimed)
{
    CloseListener();
    setVisible(false);
    MainScene* mainScene = mainSceneOf(this);
    if (mainScene == nullptr) {
        return;
    }
    // While the tutorial is unfinished the greeting is held back, even after a claim. Once it is
    // finished, a start without a claim shows nothing further.
    if (DBManager()->GetData(PDS_TUTORIAL_DONE) < 1) {
        // A claim starts the tutorial only at its first talk; a day already claimed also brings back step 1.
        if (NiceGirl::GetFreshManCurrStep() < (claimed ? 1 : 2)) {
            mainScene->ShowNewPlayer();
        }
    } else if (claimed) {
        mainScene->ShowNiceGirl();
    }
}

// Both callbacks capture this, so the listener must not outlive the panel; handOver closes it as
// soon as the panel is done.
void Login::OpenListener()
{
    touch_listener::Open(
        this, m_pListener, [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); },
        [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); });
}

void Login::CloseListener()
{
    touch_listener::Close(this, m_pListener);
}

// The panel's own listener claims nothing: every touch goes on to its widgets and whatever lies beneath.
bool Login::onTouchBegan(engine::Touch*, engine::Event*)
{
    return false;
}

// Stays empty, as a touch that onTouchBegan did not claim is not followed to its end.
void Login::onTouchEnded(engine::Touch*, engine::Event*) {}
