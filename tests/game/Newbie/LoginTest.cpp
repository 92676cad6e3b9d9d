/*
 * Plays the daily login panel on the main scene: which day it offers, what a claim grants and
 * saves, and what the player sees next. A case writes the last claimed day and the streak into the
 * shared record, shows the panel, then taps receive and confirm. The panel compares the record
 * with the pinned clock, so the record must be set before it is shown. Cases that loop over a
 * table of inputs mostly restart the fixture and build the main scene again on each pass, and then
 * have to set the tutorial flag anew.
 */
#include "NewbieFixture.h"

#include "engine/base/Log.h"
#include "engine/platform/JniHelper.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

#include <cstdlib>
#include <set>
#include <string>

namespace {

using newbie_test::NewbieFixture;

class LoginTest : public NewbieFixture {
protected:
    void SetUp() override
    {
        // Comes first: it pins the clock to kToday and sets up the scene that buildMain adds its
        // screens to.
        NewbieFixture::SetUp();
        buildMain();
        // Most cases look at the panel alone: the tutorial is over.
        DBManager()->SetData(PDS_TUTORIAL_DONE, 1);
    }

    // Writes the record as a past claim would leave it. The day is a day number like kToday; the
    // streak is the last day claimed in the run of seven, 0 before day 1 and again after day 7.
    void lastClaim(int day, int streak)
    {
        DBManager()->SetData(PDS_LOGIN_DAY, day);
        DBManager()->SetData(PDS_LOGIN_STREAK, streak);
    }

    // The day on offer is the one panel at full opacity. Gives 0 when none is lit, and fails the
    // test if a second one is.
    int litDay() const
    {
        int lit = 0;
        for (int day = 1; day <= Login::kDays; ++day) {
            if (login->GetDayPanel(day)->getOpacity() == 255) {
                EXPECT_EQ(lit, 0) << "one day only";
                lit = day;
            }
        }
        return lit;
    }
};

// A claim made yesterday offers streak + 1, one made today offers 0, meaning nothing, and any
// other gap, backwards or forwards, starts again at 1. The result stays within 1 to 7: a damaged
// streak of 9 gives 7, and -4 gives 1.
TEST_F(LoginTest, TheDayOnOfferFollowsTheStreakAndTheCalendar)
{
    const struct {
        const char* what;
        int lastDay, streak, today, expected;
    } cases[] = {
        {"fresh record", 0, 0, kToday, 1},
        {"next day", kToday - 1, 3, kToday, 4},
        {"same day", kToday, 3, kToday, 0},
        {"a day skipped", kToday - 2, 5, kToday, 1},
        {"clock set back", kToday + 1, 3, kToday, 1},
        {"clock set back far", kToday + 400, 6, kToday, 1},
        {"day 7", kToday - 1, 6, kToday, 7},
        {"after day 7", kToday - 1, 0, kToday, 1},
        {"damaged streak above", kToday - 1, 9, kToday, 7},
        {"damaged streak below", kToday - 1, -4, kToday, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Login::LoginDayFor(c.lastDay, c.streak, c.today), c.expected) << c.what;
    }
}

TEST_F(LoginTest, EachClaimGrantsItsDayAndSavesTheStreakAndTheDayWithIt)
{
    struct Grant {
        int diamonds, shields, bombs, lives;
    };
    // Day 7 by its draw: 0 shields and bombs, 1 shields and lives, 2 and 3 lives and bombs.
    const Grant day7[] = {{0, 3, 3, 0}, {0, 3, 0, 3}, {0, 0, 3, 3}, {0, 0, 3, 3}};
    // Day 7 leaves its grant empty because it is looked up by draw. Its icon1 is "" because the
    // checks below ask only whether the name is null, that is, whether the pair is shown.
    const struct {
        int day;
        Grant grant;
        const char* icon1; // null: pair 1 hidden
        const char* icon3; // null: pair 3 hidden
    } cases[] = {
        {1, {500, 0, 0, 0}, nullptr, "ranking_03.png"}, {2, {0, 1, 1, 0}, "ranking_20.png", nullptr},
        {3, {1000, 0, 0, 0}, nullptr, "ranking_03.png"}, {4, {0, 2, 2, 0}, "ranking_20.png", nullptr},
        {5, {1500, 0, 0, 0}, nullptr, "ranking_03.png"}, {6, {2000, 0, 0, 0}, nullptr, "ranking_03.png"},
        {7, {}, "", nullptr},
    };
    for (const auto& c : cases) {
        start(480, 800);
        buildMain();
        DBManager()->SetData(PDS_TUTORIAL_DONE, 1);
        // Day 1 starts from a record without a claim. Day 4, say, needs a claim yesterday with a
        // streak of 3.
        lastClaim(c.day == 1 ? 0 : kToday - 1, c.day - 1);
        // The counts are taken before the claim, so the checks compare the gain and do not depend
        // on what a new record holds.
        const int diamonds = DBManager()->GetData(PDS_DIAMOND);
        const int lifetimeDiamonds = DBManager()->GetData(PDS_DIAMOND_TOTAL);
        const int shields = DBManager()->GetData(PDS_SHIELD);
        const int bombs = DBManager()->GetData(PDS_BOMB);
        const int lives = DBManager()->GetData(PDS_LIFE);
        showLogin();
        ASSERT_TRUE(login->isVisible()) << c.day;
        EXPECT_EQ(litDay(), c.day);
        // Seeded just before the tap, so a draw taken from this generator comes out the same in
        // each run.
        srand48(c.day * 7919);
        tap(login->GetReceiveButton());
        EXPECT_TRUE(login->GetSureBack()->isVisible());
        // The draw is read after the receive tap and before confirming, when the panel shows the
        // reward it will grant.
        const Grant grant = c.day == 7 ? day7[login->GetDay7Draw()] : c.grant;
        EXPECT_EQ(login->GetRewardIcon(0)->isVisible(), c.icon1 != nullptr) << c.day;
        EXPECT_EQ(login->GetRewardIcon(2)->isVisible(), c.icon3 != nullptr) << c.day;
        tap(login->GetSureButton());
        EXPECT_FALSE(login->isVisible());
        // A second manager loads the stored record. The test itself never saves, so matching
        // values show that the claim wrote the goods, streak and day.
        QVDBManager saved;
        saved.LoadDB();
        for (const QVDBManager* record : {static_cast<const QVDBManager*>(DBManager()), static_cast<const QVDBManager*>(&saved)}) {
            EXPECT_EQ(record->GetData(PDS_DIAMOND), diamonds + grant.diamonds) << c.day;
            EXPECT_EQ(record->GetData(PDS_DIAMOND_TOTAL), lifetimeDiamonds + grant.diamonds) << c.day;
            EXPECT_EQ(record->GetData(PDS_SHIELD), shields + grant.shields) << c.day;
            EXPECT_EQ(record->GetData(PDS_BOMB), bombs + grant.bombs) << c.day;
            EXPECT_EQ(record->GetData(PDS_LIFE), lives + grant.lives) << c.day;
            // Day 7 closes the run: it stores 0, not 7, so the next day offers day 1.
            EXPECT_EQ(record->GetData(PDS_LOGIN_STREAK), c.day == 7 ? 0 : c.day) << c.day;
            EXPECT_EQ(record->GetData(PDS_LOGIN_DAY), kToday) << c.day;
        }
    }
}

// Checks the four draws directly, since the claim test above meets just one of them. Draws 2 and 3
// give the same goods.
TEST_F(LoginTest, TheDaySevenRewardFollowsItsDraw)
{
    const struct {
        int draw;
        int shields, bombs, lives;
    } cases[] = {{0, 3, 3, 0}, {1, 3, 0, 3}, {2, 0, 3, 3}, {3, 0, 3, 3}};
    for (const auto& c : cases) {
        const Login::Reward reward = Login::RewardOf(7, c.draw);
        EXPECT_EQ(reward.diamonds, 0);
        EXPECT_EQ(reward.shields, c.shields) << c.draw;
        EXPECT_EQ(reward.bombs, c.bombs) << c.draw;
        EXPECT_EQ(reward.lives, c.lives) << c.draw;
    }
}

TEST_F(LoginTest, ADoubleTapOnConfirmGrantsOnce)
{
    showLogin();
    // The receive tap only opens the confirmation; the goods are granted on confirm.
    tap(login->GetReceiveButton());
    // Two taps that both reach the button before the panel goes.
    login->SureTouchEvent(nullptr, ui_layout::TouchEventType::ENDED);
    // Called directly because the first call hides the panel, and a simulated tap would no longer
    // reach the button. The day 1 grant must stay at 500 and the streak at 1.
    login->SureTouchEvent(nullptr, ui_layout::TouchEventType::ENDED);
    EXPECT_EQ(DBManager()->GetData(PDS_DIAMOND), 500);
    EXPECT_EQ(DBManager()->GetData(PDS_LOGIN_STREAK), 1);
}

TEST_F(LoginTest, NoSecondRewardOnTheSameDay)
{
    lastClaim(kToday - 1, 6);
    showLogin();
    claim();
    EXPECT_EQ(DBManager()->GetData(PDS_LOGIN_STREAK), 0);
    // Shields and lives are enough to notice a second grant: draw 0 adds shields, draw 1 both,
    // draws 2 and 3 lives.
    const int shields = DBManager()->GetData(PDS_SHIELD);
    const int lives = DBManager()->GetData(PDS_LIFE);
    showLogin();
    EXPECT_FALSE(login->isVisible());
    EXPECT_EQ(login->GetLoginDay(), 0);
    // Taps where the buttons were while the panel is hidden; nothing may be granted.
    claim();
    EXPECT_EQ(DBManager()->GetData(PDS_SHIELD), shields);
    EXPECT_EQ(DBManager()->GetData(PDS_LIFE), lives);
    EXPECT_EQ(DBManager()->GetData(PDS_LOGIN_DAY), kToday);
    setDay(kToday + 1);
    showLogin();
    EXPECT_TRUE(login->isVisible());
    EXPECT_EQ(login->GetLoginDay(), 1) << "after day 7 the calendar starts again";
}

TEST_F(LoginTest, AClockSetBackOffersDayOneAndTheNextDayGoesOnFromIt)
{
    for (int savedAhead : {1, 30, 400}) {
        start(480, 800);
        buildMain();
        DBManager()->SetData(PDS_TUTORIAL_DONE, 1);
        // The saved day lies ahead of the clock, as after a claim made with the clock set forward.
        // The streak of 4 does not count then, and day 1 is offered.
        lastClaim(kToday + savedAhead, 4);
        const int diamonds = DBManager()->GetData(PDS_DIAMOND);
        showLogin();
        ASSERT_TRUE(login->isVisible()) << savedAhead;
        EXPECT_EQ(litDay(), 1) << savedAhead;
        claim();
        EXPECT_EQ(DBManager()->GetData(PDS_DIAMOND), diamonds + 500) << savedAhead;
        // The claim stores the clock's day over the later one. Kept as it was, the record would
        // stay ahead and day 1 would be offered over and over.
        EXPECT_EQ(DBManager()->GetData(PDS_LOGIN_DAY), kToday) << savedAhead;
        EXPECT_EQ(DBManager()->GetData(PDS_LOGIN_STREAK), 1) << savedAhead;
        showLogin();
        EXPECT_FALSE(login->isVisible()) << "claimed today: " << savedAhead;
        setDay(kToday + 1);
        showLogin();
        EXPECT_EQ(login->GetLoginDay(), 2) << savedAhead;
        // The next pass measures from kToday again.
        setDay(kToday);
    }
}

// Receive is tapped on one day and confirm on the next. The day stored is the one at confirm, so
// the panel stays closed for the rest of the new day.
TEST_F(LoginTest, AClaimAfterTheDayTurnedStoresTheNewDay)
{
    lastClaim(kToday - 1, 2);
    showLogin();
    tap(login->GetReceiveButton());
    setDay(kToday + 1);
    tap(login->GetSureButton());
    EXPECT_EQ(DBManager()->GetData(PDS_LOGIN_DAY), kToday + 1);
    showLogin();
    EXPECT_FALSE(login->isVisible());
}

// After a claim, the guide opens the tutorial at step 0, stays away at step 3, and greets once the
// tutorial is over. With today's claim already made, steps 0 and 1 still open the tutorial, step 2
// does not, and there is no greeting.
TEST_F(LoginTest, TheClaimHandsOverToTheTutorialOrTheGreeting)
{
    const struct {
        const char* what;
        int done, step;
        bool claimedToday;
        bool guideShown, tutorial;
    } cases[] = {
        {"claim, tutorial at its start", 0, 0, false, true, true},
        {"claim, tutorial under way", 0, 3, false, false, false},
        {"claim, tutorial over", 1, 20, false, true, false},
        {"claimed already, step 0", 0, 0, true, true, true},
        {"claimed already, step 1", 0, 1, true, true, true},
        {"claimed already, step 2", 0, 2, true, false, false},
        {"claimed already, tutorial over", 1, 20, true, false, false},
    };
    for (const auto& c : cases) {
        start(480, 800);
        buildMain();
        DBManager()->SetData(PDS_TUTORIAL_DONE, c.done);
        // The step is static and survives the rebuild of the scene, so each case sets its own.
        NiceGirl::SetFreshManCurrStep(c.step);
        lastClaim(c.claimedToday ? kToday : 0, 0);
        showLogin();
        if (!c.claimedToday) {
            claim();
        }
        EXPECT_FALSE(login->isVisible()) << c.what;
        EXPECT_EQ(guide->isVisible(), c.guideShown) << c.what;
        EXPECT_EQ(guide->IsTutorial(), c.tutorial) << c.what;
        // A guide that is shown outside the tutorial is the greeting.
        if (c.guideShown && !c.tutorial) {
            EXPECT_EQ(speech(), "Welcome aboard, pilot! I am Ava, your flight officer.");
            tapEmpty();
            EXPECT_FALSE(guide->isVisible()) << "the greeting goes on the first tap";
        }
    }
}

// A day's tile shows a picture of each thing its claim hands over, as the confirmation shows them.
TEST_F(LoginTest, EachDaysTileShowsWhatItsClaimGives)
{
    // True for names that begin with this prefix. Such pictures on a tile are left out of the
    // comparison.
    auto isAmount = [](const std::string& frame) { return frame.rfind("denglu_", 0) == 0; };
    // Stops before day 7, whose reward depends on a draw and so has no fixed set of pictures to
    // compare.
    for (int day = 1; day < Login::kDays; ++day) {
        lastClaim(kToday - 1, day - 1);
        showLogin();
        ASSERT_EQ(login->GetLoginDay(), day);
        tap(login->GetReceiveButton());
        // A multiset, so a picture shown twice must also be given twice.
        std::multiset<std::string> given;
        for (int pair = 0; pair < 3; ++pair) {
            if (login->GetRewardIcon(pair)->isVisible()) {
                given.insert(login->GetRewardIcon(pair)->getTextureName());
            }
        }
        std::multiset<std::string> shown;
        for (const engine::Node* child : login->GetDayPanel(day)->getChildren()) {
            const auto* picture = dynamic_cast<const engine::ui::ImageView*>(child);
            // Takes only visible pictures without a node name; named ones are not counted as
            // goods.
            if (picture != nullptr && picture->isVisible() && picture->getName().empty() &&
                !isAmount(picture->getTextureName())) {
                shown.insert(picture->getTextureName());
            }
        }
        EXPECT_EQ(shown, given) << "day " << day;
        // The claim is never confirmed, so the confirmation is still open. Its icons and back
        // panel are hidden by hand, or the next day would count pictures left over from this one.
        for (int pair = 0; pair < 3; ++pair) {
            login->GetRewardIcon(pair)->setVisible(false);
        }
        login->GetSureBack()->setVisible(false);
    }
}

TEST_F(LoginTest, PicturesAtBothDesignHeights)
{
    for (float height : {800.f, 854.f}) {
        start(480, height, true);
        buildMain();
        lastClaim(kToday - 1, 3);
        showLogin();
        const std::string size = "480x" + std::to_string(int(height));
        // The first picture also tells whether there is a renderer to draw with; without one the
        // test is skipped, not failed.
        if (!saveScreenshot("login_day4_" + size)) {
            GTEST_SKIP() << "no offscreen renderer";
        }
        tap(login->GetReceiveButton());
        EXPECT_TRUE(saveScreenshot("login_reward_" + size));
    }
}

TEST_F(LoginTest, ADiamondDayIsReportedAsADailyLoginBonus)
{
    std::vector<std::pair<int, int>> bonuses;
    // Stands in for the Java method, which takes two ints and returns nothing, and notes the
    // arguments of each call.
    engine::JniRegistry::getInstance().registerStaticMethod(
        engine::kEngineJavaHelperClass, "bonus", "(II)V", [&bonuses](const engine::JniArguments& arguments) {
            bonuses.emplace_back(engine::jniIntArgument(arguments, 0), engine::jniIntArgument(arguments, 1));
            return engine::JniValue();
        });
    lastClaim(kToday - 1, 4);
    showLogin();
    EXPECT_EQ(litDay(), 5);
    tap(login->GetReceiveButton());
    tap(login->GetSureButton());
    // Compares the whole list, so a missing report and a repeated one both fail. The first number
    // is day 5's 1500 diamonds.
    EXPECT_EQ(bonuses, (std::vector<std::pair<int, int>>{{1500, 3}}));
    // The registered function refers to the local vector, so it has to be removed before the test
    // returns.
    engine::JniRegistry::getInstance().unregisterStaticMethod(engine::kEngineJavaHelperClass, "bonus", "(II)V");
}

} // namespace
