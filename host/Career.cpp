/*
 * Plays the game through its own screens, one touch gesture per step. Each call of act finds which
 * screen is showing and hands it to that screen's handler, which picks the next tap or swipe from
 * flags and counters kept between calls, because the effect of a gesture can only be read on a
 * later call. The hangar chooses a target and a plane, mission selection starts it, and battleOver
 * must then report the result, which feeds the tally that nextTarget and finished read. Upgrades,
 * tasks and settings are errands run from the hangar between battles.
 */
#include "host/Career.h"

#include "Scene/MainScene.h"

#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include <algorithm>
#include <cstdio>

namespace host {

namespace {

using engine::Vec2;

// Turns a mission number into a page and a star, both counted from 0: mission 5 gives page (5 - 1)
// / 3 = 1 and star (5 - 1) % 3 = 1.
constexpr int kStarsPerPage = 3;
constexpr int kClaimButtonTag = 888;
// Bounds the drags in one visit to the task list, so a claim that never comes into view cannot
// hold the career there.
constexpr int kMostListDrags = 12;
constexpr float kSwipeSeconds = 0.3f;
// The upgrade screen's parts in the order of their level slots.
constexpr std::array<const char*, 6> kPartBoxes = {"CheckBox_diamond", "CheckBox_wing",    "CheckBox_artillery",
                                                   "CheckBox_change",  "CheckBox_protect", "CheckBox_kill"};
constexpr std::array<const char*, 5> kSettingsTaps = {"CheckBox_BG_MUSIC", "CheckBox_BG_MUSIC", "CheckBox_EFFECT",
                                                      "CheckBox_EFFECT", "Button_Close"};

const char* modeName(bool boss)
{
    return boss ? "boss" : "normal";
}

// The screen (a child of the main scene) that holds the node.
engine::Node* screenOf(engine::Node* node, const engine::Node* main)
{
    // Climbs until the parent is the main scene. A null node, or one that does not hang under the
    // main scene, ends as null, which act takes as "this screen is not showing".
    while (node != nullptr && node->getParent() != main) {
        node = node->getParent();
    }
    return node;
}

// Null when the node is not shown and also when it is of another class, so callers check one
// result for both.
template <class View>
View* shownView(engine::Node* screen, const char* name)
{
    return dynamic_cast<View*>(shownNode(screen, name));
}

// The touchable direct children, in child order. Callers rely on that order: the index in this
// list is taken as the mission's place on the page.
std::vector<engine::ui::Widget*> starsOf(const engine::Node* page)
{
    std::vector<engine::ui::Widget*> stars;
    for (engine::Node* child : page->getChildren()) {
        if (auto* widget = dynamic_cast<engine::ui::Widget*>(child); widget != nullptr && widget->isTouchEnabled()) {
            stars.push_back(widget);
        }
    }
    return stars;
}

// A horizontal drag across the middle of the page view towards the page on that side.
void swipePages(Finger& finger, const engine::ui::PageView* pages, bool towardsLater)
{
    // The drag covers 60% of the width. For a view 400 wide centred on x = 240 it runs between 360
    // and 120, right to left for a later page.
    const engine::Rect box = screenRect(pages);
    const Vec2 right(box.getMidX() + box.size.width * 0.3f, box.getMidY());
    const Vec2 left(box.getMidX() - box.size.width * 0.3f, box.getMidY());
    finger.swipe(towardsLater ? right : left, towardsLater ? left : right, kSwipeSeconds);
}

} // namespace

// True when a gesture was started, false when there was nothing to do or the finger is still
// moving. The busy test comes first so that no handler changes its state for a gesture that could
// not be made.
bool Career::act(MainScene* main)
{
    if (m_finger.busy()) {
        return false;
    }
    const auto screen = [main](const char* anchor) { return screenOf(shownWidget(main, anchor), main); };
    // Panels that lie over the hangar come first.
    if (engine::Node* settings = screen("Button_Close")) {
        return actOnSettings(settings);
    }
    if (engine::Node* ranking = screen("guanbiButton")) {
        return actOnRanking(ranking);
    }
    if (engine::Node* upgrades = screen("Button_upgrade")) {
        return actOnUpgrades(upgrades);
    }
    if (engine::Node* missions = screen("GoOnBtn")) {
        return actOnMissions(missions);
    }
    if (engine::Node* hangar = screen("guanqiaBTN")) {
        return actOnHangar(hangar);
    }
    return false;
}

// Until the opening mission is flown the errands are skipped and the target is fixed. After that
// they run in this order, one per call, and a battle is chosen only when none is left.
bool Career::actOnHangar(engine::Node* screen)
{
    if (m_openingFlown) {
        if (m_upgradeDue) {
            return m_finger.tap(shownWidget(screen, "qianghuaBTN"), "qianghuaBTN");
        }
        // The flag is set only if the tap was made, so without a badge the later errands still get
        // their turn. battleOver clears it for the next round.
        if (!m_badgeFollowed && m_finger.tap(shownWidget(screen, "Image_RenWuTiShi"), "the task badge")) {
            m_badgeFollowed = true;
            return true;
        }
        if (!m_rankingSeen) {
            return m_finger.tap(shownWidget(screen, "paihangBTN"), "paihangBTN");
        }
        // actOnSettings raises this count, which keeps the hangar from opening the panel a second
        // time.
        if (m_settingsTaps == 0) {
            return m_finger.tap(shownWidget(screen, "shezhiBTN"), "shezhiBTN");
        }
        if (finished()) {
            return false;
        }
    }
    auto* pages = shownView<engine::ui::PageView>(screen, "PageView");
    if (pages == nullptr || pages->isScrolling() || pages->getPageCount() == 0) {
        return false;
    }
    m_target = m_openingFlown ? nextTarget() : Target{false, 1};
    // Each battle the next plane, from the second.
    const int page = (1 + m_careerBattles) % pages->getPageCount();
    // One swipe moves towards the page and later calls repeat it until the page matches. With 4
    // pages and 3 battles behind it, the page is (1 + 3) % 4 = 0, so the swipes go back to the
    // first.
    if (pages->getCurrentPageIndex() != page) {
        swipePages(m_finger, pages, page > pages->getCurrentPageIndex());
        engine::logTagged("pilot", "swipes towards plane page %d", page + 1);
        return true;
    }
    // Cleared before mission selection opens: a start count left over there would read as a start
    // that did not work.
    m_starTapped = false;
    m_startTaps = 0;
    engine::logTagged("pilot", "goes for %s mission %d with plane page %d", modeName(m_target.boss),
                      m_target.mission, page + 1);
    const char* button = m_target.boss ? "BossBTN" : "guanqiaBTN";
    return m_finger.tap(shownWidget(screen, button), button);
}

void Career::countMissions(engine::Node* screen)
{
    auto* pages = shownView<engine::ui::PageView>(screen, "PageView");
    if (pages == nullptr || m_missionCount > 0) {
        return;
    }
    std::size_t count = 0;
    for (const engine::ui::Layout* page : pages->getPages()) {
        count += starsOf(page).size();
    }
    m_missionCount = count;
    // Only ever grows the tallies, since battleOver may already have stored results that a plain
    // resize to the count could cut off.
    for (auto& mode : m_tally) {
        mode.resize(std::max(mode.size(), count));
    }
    engine::logTagged("pilot", "mission selection shows %zu missions", count);
}

// Spread over several calls: turn to the page, tap the star, tap the start. m_startTaps above 0
// means the start has been pressed and the screen is still here.
bool Career::actOnMissions(engine::Node* screen)
{
    countMissions(screen);
    auto* pages = shownView<engine::ui::PageView>(screen, "PageView");
    if (pages == nullptr || pages->isScrolling()) {
        return false;
    }
    auto& tally = m_tally[m_target.boss ? 1 : 0];
    const int mission = m_target.mission;
    if (mission < 1 || mission > int(tally.size())) {
        // The opening mission is always asked for: without it the hangar would send the career straight back.
        if (!m_openingFlown) {
            m_cannotGoOn = "mission selection shows " + std::to_string(m_missionCount) + " missions, not " +
                           modeName(m_target.boss) + " mission " + std::to_string(mission);
            return false;
        }
        return m_finger.tap(shownWidget(screen, "returnBtn"), "returnBtn");
    }
    if (m_startTaps > 0) {
        // Still here after the start: the mission is locked (the hint says so), and so is every one after it.
        engine::Node* hint = shownNode(screen, "tishi");
        // Without the hint the start is pressed again, up to kTries taps in all, before the
        // mission counts as locked.
        if (hint != nullptr || m_startTaps >= kTries) {
            engine::logTagged("pilot", "%s mission %d will not start", modeName(m_target.boss), mission);
            // With 12 missions and mission 5 locked, entries 4 to 11 are marked, and nextTarget no
            // longer offers any of them.
            for (int later = mission; later <= int(tally.size()); ++later) {
                tally[std::size_t(later - 1)].refused = true;
            }
            m_startTaps = 0;
            return m_finger.tap(shownWidget(screen, "returnBtn"), "returnBtn");
        }
        ++m_startTaps;
        return m_finger.tap(shownWidget(screen, "GoOnBtn"), "GoOnBtn");
    }
    const int page = (mission - 1) / kStarsPerPage;
    if (page >= pages->getPageCount()) {
        m_cannotGoOn = std::string("mission selection shows no page for ") + modeName(m_target.boss) + " mission " +
                       std::to_string(mission) + " (" + std::to_string(pages->getPageCount()) + " pages)";
        return false;
    }
    if (pages->getCurrentPageIndex() < page) {
        return m_finger.tap(shownWidget(screen, "ImageYou"), "ImageYou");
    }
    if (pages->getCurrentPageIndex() > page) {
        return m_finger.tap(shownWidget(screen, "ImageZuo"), "ImageZuo");
    }
    if (!m_starTapped) {
        const std::vector<engine::ui::Widget*> stars = starsOf(pages->getPage(page));
        const std::size_t star = std::size_t((mission - 1) % kStarsPerPage);
        m_starTapped = true;
        return star < stars.size() && m_finger.tap(stars[star], "the star of mission " + std::to_string(mission));
    }
    // Besides counting taps, this tells battleOver that the coming battle is the career's own.
    m_startTaps = 1;
    return m_finger.tap(shownWidget(screen, "GoOnBtn"), "GoOnBtn");
}

// A round reads the price of each part, buys the cheapest affordable one, then starts over with
// fresh prices. It ends when nothing can be paid for.
bool Career::actOnUpgrades(engine::Node* screen)
{
    const int diamonds = shownNumber(screen, "AtlasLabel_diamonds");
    // A purchase is known only by the diamonds falling since the tap: 500 before and 380 now books
    // 120. Either way the prices are read again.
    if (m_buyingPart >= 0) {
        if (diamonds >= 0 && diamonds < m_diamondsBeforeBuy) {
            m_diamondsSpent += m_diamondsBeforeBuy - diamonds;
            ++m_levelsBought;
            engine::logTagged("pilot", "bought a level of %s for %d diamonds", kPartBoxes[std::size_t(m_buyingPart)],
                              m_diamondsBeforeBuy - diamonds);
        }
        m_buyingPart = -1;
        m_partLooked = -1;
    }
    // The cost label is read one call after the part's box was tapped, so it has had time to
    // change to that part.
    if (m_costPending >= 0) {
        m_costs[std::size_t(m_costPending)] = shownNumber(screen, "AtlasLabel_cost");
        m_costPending = -1;
    }
    if (m_partLooked + 1 < int(kPartBoxes.size())) {
        ++m_partLooked;
        m_costPending = m_partLooked;
        m_partShown = m_partLooked;
        const char* box = kPartBoxes[std::size_t(m_partLooked)];
        return m_finger.tap(shownWidget(screen, box), box);
    }
    // Costs of 0 or less are passed over, and on a tie the earlier part stays. With 200 diamonds
    // and costs 300, 120, 0, 120, 500, 400 the choice is part 1.
    int best = -1;
    for (int part = 0; part < int(kPartBoxes.size()); ++part) {
        const int cost = m_costs[std::size_t(part)];
        if (cost > 0 && cost <= diamonds && (best < 0 || cost < m_costs[std::size_t(best)])) {
            best = part;
        }
    }
    if (best < 0) {
        m_upgradeDue = false;
        m_partLooked = -1;
        return m_finger.tap(shownWidget(screen, "Button_back"), "Button_back");
    }
    const char* box = kPartBoxes[std::size_t(best)];
    // The look round ends on the last part, so the chosen one usually has to be selected first.
    // The next call reaches the same choice and buys it.
    if (m_partShown != best) {
        m_partShown = best;
        return m_finger.tap(shownWidget(screen, box), box);
    }
    m_buyingPart = best;
    m_diamondsBeforeBuy = diamonds;
    engine::logTagged("pilot", "buys a level of %s at %d of its %d diamonds", box, m_costs[std::size_t(best)],
                      diamonds);
    return m_finger.tap(shownWidget(screen, "Button_upgrade"), "Button_upgrade");
}

bool Career::actOnSettings(engine::Node* screen)
{
    // The index stops at the last entry, so from the fifth call on the close button is tapped
    // until the panel is gone.
    const char* name = kSettingsTaps[std::size_t(std::min(m_settingsTaps, int(kSettingsTaps.size()) - 1))];
    ++m_settingsTaps;
    return m_finger.tap(shownWidget(screen, name), name);
}

bool Career::actOnRanking(engine::Node* screen)
{
    auto* list = shownView<engine::ui::ListView>(screen, "ListView");
    // The claim tapped on an earlier call counts once its item has left the list. If it is still
    // listed nothing is recorded, and it may be tapped again below.
    if (m_claimTag >= 0) {
        bool listed = false;
        for (const engine::ui::Widget* item : list != nullptr ? list->getItems() : std::vector<engine::ui::Widget*>{}) {
            listed = listed || item->getTag() == m_claimTag;
        }
        if (!listed) {
            m_claimed.push_back(m_claimTitle);
            engine::logTagged("pilot", "claimed the task \"%s\"", m_claimTitle.c_str());
        }
        m_claimTag = -1;
    }
    if (list != nullptr) {
        const engine::Rect view = screenRect(list);
        const engine::ui::Widget* outside = nullptr;
        for (engine::ui::Widget* item : list->getItems()) {
            auto* claim = dynamic_cast<engine::ui::Widget*>(item->getChildByTag(kClaimButtonTag));
            if (claim == nullptr || !claim->isVisible() || !claim->isTouchEnabled()) {
                continue;
            }
            const engine::Rect box = screenRect(claim);
            // A tap goes to the middle of the button, so that point must lie inside the list.
            // Others are only remembered, and a claim already in view is taken before any drag.
            if (!view.containsPoint(Vec2(box.getMidX(), box.getMidY()))) {
                outside = claim;
                continue;
            }
            m_claimTag = item->getTag();
            m_claimTitle.clear();
            for (engine::Node* child : item->getChildren()) {
                if (auto* text = dynamic_cast<engine::ui::Text*>(child); text != nullptr && m_claimTitle.empty()) {
                    m_claimTitle = text->getString();
                }
            }
            return m_finger.tap(claim, "the claim of \"" + m_claimTitle + "\"");
        }
        if (outside != nullptr && m_listDrags < kMostListDrags) {
            ++m_listDrags;
            // Drag the list the way that brings the claim into view.
            const float below = screenRect(outside).getMidY() < view.getMinY() ? 1.0f : -1.0f;
            // For a list from y = 200 to 700 and a claim below it, reach is 150 and the finger
            // moves up from 300 to 600, pulling the lower items into view.
            const Vec2 middle(view.getMidX(), view.getMidY());
            const Vec2 reach(0, view.size.height * 0.3f * below);
            m_finger.swipe(middle - reach, middle + reach, 0.4f);
            engine::logTagged("pilot", "drags the task list");
            return true;
        }
    }
    if (!m_rankingTabShown) {
        m_rankingTabShown = true;
        return m_finger.tap(shownWidget(screen, "paiming"), "paiming");
    }
    m_rankingSeen = true;
    m_listDrags = 0;
    return m_finger.tap(shownWidget(screen, "guanbiButton"), "guanbiButton");
}

void Career::battleOver(int mission, bool boss, bool won)
{
    auto& tally = m_tally[boss ? 1 : 0];
    if (mission >= 1) {
        // A battle can end before mission selection has been counted, so the tally grows to fit.
        if (std::size_t(mission) > tally.size()) {
            tally.resize(std::size_t(mission));
        }
        MissionTally& flown = tally[std::size_t(mission - 1)];
        ++flown.tries;
        flown.won = flown.won || won;
    }
    // A battle the career started (not the tutorial's) moves the planes on and may have won diamonds.
    if (m_startTaps > 0) {
        m_openingFlown = true;
        ++m_careerBattles;
        m_upgradeDue = true;
        m_badgeFollowed = false;
        // nextTarget tries the other mode first because of this.
        m_lastBoss = boss;
    }
    // Must follow the test above, which still needs the count to tell whose battle it was.
    m_startTaps = 0;
    m_starTapped = false;
}

bool Career::settled(const MissionTally& tally) const
{
    return tally.won || tally.tries >= kTries || tally.refused;
}

Career::Target Career::nextTarget() const
{
    // The modes take turns, each at its first mission not settled.
    for (const bool boss : {!m_lastBoss, m_lastBoss}) {
        // After a normal battle the boss tally comes first: with boss 1 won, boss 2 refused and
        // boss 3 open, the target is boss mission 3. A mode with nothing open falls through to the
        // other.
        const auto& tally = m_tally[boss ? 1 : 0];
        for (std::size_t i = 0; i < tally.size(); ++i) {
            if (!settled(tally[i])) {
                return Target{boss, int(i) + 1};
            }
        }
    }
    return Target{false, 0};
}

bool Career::finished() const
{
    // Without a mission count the tallies may be empty, and the loops below would then find
    // nothing unsettled and report the career as done.
    if (m_missionCount == 0 || m_settingsTaps == 0 || !m_rankingSeen) {
        return false;
    }
    for (const auto& mode : m_tally) {
        for (const MissionTally& tally : mode) {
            if (!settled(tally)) {
                return false;
            }
        }
    }
    return true;
}

void Career::printSummary() const
{
    for (int boss = 0; boss < kModes; ++boss) {
        const auto& mode = m_tally[std::size_t(boss)];
        for (std::size_t i = 0; i < mode.size(); ++i) {
            if (mode[i].tries == 0) {
                std::printf("mission %zu %s: not started, locked\n", i + 1, modeName(boss != 0));
            }
        }
    }
    std::printf("tasks claimed: %zu", m_claimed.size());
    for (std::size_t i = 0; i < m_claimed.size(); ++i) {
        std::printf("%s%s", i == 0 ? ": " : ", ", m_claimed[i].c_str());
    }
    std::printf("\ndiamonds spent: %ld on %d levels\n", m_diamondsSpent, m_levelsBought);
    std::fflush(stdout);
}

} // namespace host
