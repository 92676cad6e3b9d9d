/*
 * Runs a panel with two tabs: a ranking table around the player's place and a list of achievement
 * rewards to claim. The ranking is made up on the device: fixed top scores and a curve turn a
 * score into a rank and back, and the rivals' names are random. SetMyScore marks the table as
 * stale, Init rebuilds it if needed and opens the reward tab, and the tab callbacks switch between
 * ShowRankingInfo and ShowRewardInfo. LoadRewardInfo fills the list; a tap on a claim button only
 * records the task, and Tick grants it and removes its item.
 */
#include "UI/RankingLayer.h"

#include "Common/GameTables.h"
#include "Common/QVFileUtils.h"
#include "DB/DBManager.h"
#include "DataBase/DBCStructs.h"
#include "Scene/MainScene.h"
#include "Sound/QVSoundSystem.h"
#include "TaskOption/TaskOptionMgr.h"
#include "UI/SetName.h"

#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <cstdlib>

namespace {

// Half the score each of the first ten places stands for: the functions that read the table double
// its entries, so first place needs more than 6200800. Keep them in falling order, since the rank
// search stops at the first one beaten.
const int topTenScores[10] = {3100400, 1930700, 1200700, 889800, 803200, 750200, 683000, 654300, 627000, 600000};

// The curve score = a n^2 - b n over n = 5000 - rank, in single precision, and the constants of its inverse.
constexpr float kCurveA = 0.057764653f;
constexpr float kCurveB = 47.764652f;
// These are 4a and b squared, derived from the two constants above: 4 * 0.057764653 is about
// 0.23105861. Change all of them together, or ranks and scores stop matching.
constexpr float kFourA = 0.23105861f;
constexpr float kBSquared = 2281.4619f;
constexpr double kBWide = static_cast<double>(kCurveB);
constexpr double kTwoA = 2.0 * static_cast<double>(kCurveA);

constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz";

constexpr const char* kLayout = "ranking";
constexpr int kClickSound = 37;
constexpr float kItemScale = 0.92f;
// Parameter rows of the achievement list: reward texts by type, the label, the font.
constexpr int kDiamondTextRow = 16;
constexpr int kShieldTextRow = 17;
constexpr int kBombTextRow = 18;
constexpr int kLabelRow = 21;
constexpr int kFontRow = 22;

using engine::ui::Widget;

engine::ui::Text* makeText(const std::string& text, const std::string& font, float size, engine::Color3B color,
                           engine::Vec2 at, bool lowerLeft)
{
    engine::ui::Text* label = engine::ui::Text::create(text, font, size);
    label->setColor(color);
    if (lowerLeft) {
        label->setAnchorPoint(engine::Vec2(0, 0));
    }
    label->setPosition(at);
    return label;
}

// lrand48 never returns a negative number, so the result runs from 0 to modulo - 1. modulo must be
// above 0.
long randomBelow(long modulo)
{
    return lrand48() % modulo;
}

} // namespace

RankingLayer::~RankingLayer()
{
    deleteRows();
}

// Only a failing base layer or a missing panel makes init fail. The widgets looked up by name may
// be null, so the methods that use them check first.
bool RankingLayer::init()
{
    if (!Layer::init()) {
        return false;
    }
    QVFileUtils::AddSpriteFrameCache("ui/ranking.plist", "ui/ranking.png");
    Widget* root = ui_layout::LoadPanel(kLayout);
    if (root == nullptr) {
        return false;
    }
    addChild(root);
    m_pRewardTab = ui_layout::Find<engine::ui::ImageView>(root, kLayout, "chengjiu");
    m_pRankingTab = ui_layout::Find<engine::ui::ImageView>(root, kLayout, "paiming");
    m_pListView = ui_layout::Find<engine::ui::ListView>(root, kLayout, "ListView");
    m_pBoard = ui_layout::Find<engine::ui::ImageView>(root, kLayout, "beijing");
    const char* const medals[] = {"jin", "yin", "tong"};
    for (int i = 0; i < 3; ++i) {
        m_arrMedal[i] = ui_layout::Find<engine::ui::ImageView>(root, kLayout, medals[i]);
    }
    for (int i = 0; i < kRowCount; ++i) {
        const std::string n = std::to_string(i);
        m_arrRowImage[i] = ui_layout::Find<engine::ui::ImageView>(root, kLayout, "Image_" + n);
        m_arrRankBadge[i] = ui_layout::Find<engine::ui::ImageView>(root, kLayout, "icon_" + n);
        m_arrRankText[i] = ui_layout::Find<engine::ui::Text>(root, kLayout, "mingci_" + n);
        m_arrNameText[i] = ui_layout::Find<engine::ui::Text>(root, kLayout, "name_" + n);
        m_arrScoreText[i] = ui_layout::Find<engine::ui::Text>(root, kLayout, "num_" + n);
    }
    ui_layout::Bind(ui_layout::Find<Widget>(root, kLayout, "guanbiButton"), this, &RankingLayer::CloseCallback);
    if (m_pRewardTab != nullptr) {
        m_pRewardTab->setTouchEnabled(true);
        ui_layout::Bind(m_pRewardTab, this, &RankingLayer::ClickRewardCallback);
    }
    if (m_pRankingTab != nullptr) {
        m_pRankingTab->setTouchEnabled(true);
        ui_layout::Bind(m_pRankingTab, this, &RankingLayer::ClickRankingCallback);
    }
    if (m_pListView != nullptr) {
        m_pListView->addEventListener([this](engine::Ref* sender, engine::ui::ListView::EventType type) {
            SelectedItemEvent(sender, static_cast<int>(type));
        });
    }
    return true;
}

// A kind other than the two tested gives the score text. row must lie between 0 and kRowCount - 1,
// and the result is null when the layout lacks that widget.
engine::ui::Text* RankingLayer::GetRowText(const char* kind, int row) const
{
    const std::string which = kind;
    if (which == "mingci") {
        return m_arrRankText[row];
    }
    return which == "name" ? m_arrNameText[row] : m_arrScoreText[row];
}

// The layer owns the rows it makes with new. The destructor and each reload free them here, before
// the vector forgets them.
void RankingLayer::deleteRows()
{
    for (RankingInfo* row : m_vecRankingInfo) {
        delete row;
    }
    m_vecRankingInfo.clear();
}

// Only marks the table as out of date. Nothing is recalculated until Init, so the score has to be
// set before that call.
void RankingLayer::SetMyScore(int score)
{
    m_bReloadPending = score != m_nMyScore;
    if (m_bReloadPending) {
        m_nMyScore = score;
    }
}

void RankingLayer::Init()
{
    setVisible(true);
    if (m_bReloadPending) {
        LoadRankingInfo();
    }
    ShowRewardInfo();
}

// Rebuilds the rows for the current score and stores the rank in the player's data. The old rows
// go first, so a player without a name is left with an empty table; the reload flag then stays set
// and the next Init tries again.
void RankingLayer::LoadRankingInfo()
{
    deleteRows();
    const std::string name = DBManager()->GetPlayerName();
    if (name.empty() || name == "Player") {
        if (SetName* dialog = SetName::create()) {
            dialog->Init(OPEN_SET_NAME_RANKING);
            if (getParent() != nullptr) {
                getParent()->addChild(dialog, 111);
            }
        }
        return;
    }
    m_nMyRanking = CalcMyRankingWithMyScore(m_nMyScore);
    DBManager()->SetData(PDS_RANK, m_nMyRanking);
    for (int row = 0; row < kRowCount; ++row) {
        const std::string rival = RandomOtherName();
        const int rank = CalcRanking(row);
        const int score = CalcScore(rank);
        auto* info = new RankingInfo;
        // The player's own row shows the real score and name, not the curve's rounded score. At
        // rank 3208 this is row 4.
        if (rank == m_nMyRanking) {
            *info = RankingInfo{m_nMyRanking, m_nMyScore, name};
        } else {
            *info = RankingInfo{rank, score, rival};
        }
        m_vecRankingInfo.push_back(info);
    }
    m_bReloadPending = false;
}

// Switches each row widget by itself. Showing the board also brings back rank numbers and badges
// that a medal had replaced, so this has to run before the medals are placed.
void RankingLayer::showBoard(bool board)
{
    if (m_pListView != nullptr) {
        m_pListView->setVisible(!board);
    }
    if (m_pBoard != nullptr) {
        m_pBoard->setVisible(board);
    }
    for (int i = 0; i < kRowCount; ++i) {
        for (Widget* widget : std::initializer_list<Widget*>{m_arrRowImage[i], m_arrRankBadge[i], m_arrRankText[i],
                                                             m_arrNameText[i], m_arrScoreText[i]}) {
            if (widget != nullptr) {
                widget->setVisible(board);
            }
        }
    }
}

void RankingLayer::ShowRankingInfo()
{
    if (m_pRewardTab != nullptr) {
        m_pRewardTab->loadTexture("ranking_06.png", Widget::TextureResType::PLIST);
    }
    if (m_pRankingTab != nullptr) {
        m_pRankingTab->loadTexture("ranking_05.png", Widget::TextureResType::PLIST);
    }
    showBoard(true);
    // The table is empty while the player has no name. The board then stays as it is, and the
    // indexing below is skipped.
    if (m_vecRankingInfo.empty()) {
        return;
    }
    // Clears medals from an earlier visit, which the early return below would otherwise leave
    // showing.
    for (engine::ui::ImageView* medal : m_arrMedal) {
        if (medal != nullptr) {
            medal->setVisible(false);
        }
    }
    for (int i = 0; i < kRowCount; ++i) {
        const RankingInfo& row = *m_vecRankingInfo[i];
        if (m_arrRowImage[i] != nullptr) {
            m_arrRowImage[i]->loadTexture(row.rank == m_nMyRanking ? "ranking_12.png" : "ranking_13.png",
                                          Widget::TextureResType::PLIST);
        }
        if (m_arrRankText[i] != nullptr) {
            m_arrRankText[i]->setString(std::to_string(row.rank));
        }
        if (m_arrScoreText[i] != nullptr) {
            m_arrScoreText[i]->setString(std::to_string(row.score));
        }
        if (m_arrNameText[i] != nullptr) {
            m_arrNameText[i]->setString(G2U(row.name.c_str()));
        }
    }
    // From rank 9 on, the first row holds rank 5 or a lower place, so no medal can be due.
    if (m_nMyRanking >= 9) {
        return;
    }
    // Ranks 1 to 3 carry a medal instead of their number wherever they stand among the first three rows.
    const char* const medalFrames[] = {"ranking_15.png", "ranking_16.png", "ranking_17.png"};
    for (int i = 0; i < 3; ++i) {
        const int rank = m_vecRankingInfo[i]->rank;
        // The rows hold consecutive ranks. A player at rank 6 sees 2, 3 and 4 at the top: the
        // first two rows get the medals for 2 and 3, and the third keeps its number.
        const bool medalShown = rank >= i + 1 && rank <= 3;
        if (engine::ui::ImageView* medal = m_arrMedal[i]) {
            medal->setVisible(medalShown);
            // The third row can earn a medal only for rank 3, so it keeps its image. The first two
            // can hold different ranks from one load to the next and need the matching frame.
            if (medalShown && i < 2) {
                medal->loadTexture(medalFrames[rank - 1], Widget::TextureResType::PLIST);
            }
        }
        if (m_arrRankText[i] != nullptr) {
            m_arrRankText[i]->setVisible(!medalShown);
        }
        if (m_arrRankBadge[i] != nullptr) {
            m_arrRankBadge[i]->setVisible(!medalShown);
        }
    }
}

void RankingLayer::ShowRewardInfo()
{
    if (m_pRewardTab != nullptr) {
        m_pRewardTab->loadTexture("ranking_07.png", Widget::TextureResType::PLIST);
    }
    if (m_pRankingTab != nullptr) {
        m_pRankingTab->loadTexture("ranking_04.png", Widget::TextureResType::PLIST);
    }
    showBoard(false);
    // showBoard does not touch the medals, so they are hidden separately.
    for (engine::ui::ImageView* medal : m_arrMedal) {
        if (medal != nullptr) {
            medal->setVisible(false);
        }
    }
    if (m_pListView != nullptr) {
        m_pListView->jumpToTop();
    }
    // Claim buttons are created hidden and follow the task's state at each visit: only state 1 can
    // be claimed.
    for (Widget* item : m_listItems) {
        const TaskOption* task = TaskMgr()->GetTaskOption(item->getTag());
        if (engine::Node* claim = item->getChildByTag(kClaimButtonTag)) {
            claim->setVisible(task != nullptr && task->state == 1);
        }
    }
}

// Builds one list item, or returns null when a shared text row or the background image is missing.
// The task id becomes the item's tag, by which ShowRewardInfo finds the task and Tick finds the
// item.
Widget* RankingLayer::makeRewardItem(int taskId, const char* name, const char* description, int rewardType,
                                     int rewardAmount)
{
    static const CDataBase* s_pParamDBC = nullptr;
    s_pParamDBC = RequireDataBase(DBC_PARAMETER, __FILE__, "void RankingLayer::LoadRewardInfo()", "s_pParamDBC");
    if (s_pParamDBC == nullptr) {
        return nullptr;
    }
    const _DBC_PARAM_INFO* rewardTexts[3] = {s_pParamDBC->SearchRow<_DBC_PARAM_INFO>(kDiamondTextRow),
                                             s_pParamDBC->SearchRow<_DBC_PARAM_INFO>(kShieldTextRow),
                                             s_pParamDBC->SearchRow<_DBC_PARAM_INFO>(kBombTextRow)};
    const _DBC_PARAM_INFO* labelRow = s_pParamDBC->SearchRow<_DBC_PARAM_INFO>(kLabelRow);
    const _DBC_PARAM_INFO* fontRow = s_pParamDBC->SearchRow<_DBC_PARAM_INFO>(kFontRow);
    if (rewardTexts[0] == nullptr || rewardTexts[1] == nullptr || rewardTexts[2] == nullptr || labelRow == nullptr ||
        fontRow == nullptr) {
        return nullptr;
    }
    const std::string font = fontRow->getStringValue(*s_pParamDBC);

    engine::ui::ImageView* background = engine::ui::ImageView::create("ranking_02.png", Widget::TextureResType::PLIST);
    if (background == nullptr) {
        return nullptr;
    }
    engine::ui::Layout* item = engine::ui::Layout::create();
    item->setTag(taskId);
    item->setAnchorPoint(engine::Vec2(0, 0));
    item->setTouchEnabled(false);
    const engine::Size size = background->getContentSize();
    // The item keeps the full image size while the picture is drawn at 0.92 of it, which leaves
    // about 4% free on each side.
    item->setContentSize(size);
    background->setScale(kItemScale);
    background->setPosition(engine::Vec2(size.width / 2, size.height / 2));
    item->addChild(background);

    const char* icon = rewardType == TASK_REWARD_DIAMOND  ? "ranking_03.png"
                       : rewardType == TASK_REWARD_SHIELD ? "ranking_20.png"
                       : rewardType == TASK_REWARD_BOMB   ? "ranking_19.png"
                                                          : nullptr;
    if (icon != nullptr) {
        if (auto* image = engine::ui::ImageView::create(icon, Widget::TextureResType::PLIST)) {
            image->setScale(kItemScale);
            image->setPosition(engine::Vec2(95, 43));
            item->addChild(image);
        }
    }
    const engine::Color3B plain(236, 244, 255);
    item->addChild(makeText(name, font, 16, engine::Color3B(254, 222, 8), engine::Vec2(174, 61), false));
    item->addChild(makeText(labelRow->getStringValue(*s_pParamDBC), font, 14, engine::Color3B(29, 199, 255),
                            engine::Vec2(150, 37), false));
    item->addChild(makeText(description, font, 14, plain, engine::Vec2(170, 32), true));
    std::string reward;
    // The index follows the order of rewardTexts. An unknown reward type gets no icon and an empty
    // reward line, but the item is still built.
    const int textIndex = rewardType == TASK_REWARD_DIAMOND  ? 0
                          : rewardType == TASK_REWARD_SHIELD ? 1
                          : rewardType == TASK_REWARD_BOMB   ? 2
                                                             : -1;
    if (textIndex >= 0) {
        reward = std::string(rewardTexts[textIndex]->getStringValue(*s_pParamDBC)) + "x" + std::to_string(rewardAmount);
    }
    item->addChild(makeText(reward, font, 14, plain, engine::Vec2(170, 16), true));

    if (auto* claim = engine::ui::Button::create("ranking_10.png", "ranking_11.png", "", Widget::TextureResType::PLIST)) {
        claim->setScale(kItemScale);
        claim->setTag(kClaimButtonTag);
        claim->setVisible(false);
        claim->setPosition(engine::Vec2(390, 40));
        claim->addTouchEventListener([this, taskId](engine::Ref* sender, ui_layout::TouchEventType type) {
            ReceiveCallback(sender, type, taskId);
        });
        item->addChild(claim);
    }
    return item;
}

// Tasks in state 2 have been claimed and get no item. m_listItems keeps plain pointers to the
// items in the list view, so whatever leaves one has to leave the other.
void RankingLayer::LoadRewardInfo()
{
    if (m_pListView == nullptr) {
        return;
    }
    m_nPendingClaim = -1;
    m_bClaimPending = false;
    static const CDataBase* s_pAchieveDBC = nullptr;
    s_pAchieveDBC = RequireDataBase(DBC_ACHIEVE, __FILE__, "void RankingLayer::LoadRewardInfo()", "s_pAchieveDBC");
    if (s_pAchieveDBC == nullptr) {
        return;
    }
    for (const auto& [id, task] : TaskMgr()->GetTaskOptionMap()) {
        if (task->state == 2) {
            continue;
        }
        const _DBC_ACHIEVE_INFO* line = s_pAchieveDBC->SearchRow<_DBC_ACHIEVE_INFO>(id);
        if (line == nullptr) {
            engine::log("Error: file[%s][%s][%d]", __FILE__, "LoadRewardInfo", __LINE__);
            continue;
        }
        Widget* item = makeRewardItem(line->nID.Int(), s_pAchieveDBC->GetString(line->szName),
                                      s_pAchieveDBC->GetString(line->szDescription), task->rewardType,
                                      task->rewardAmount);
        // A missing achievement row costs only its own task. What makes makeRewardItem fail is
        // shared by all items, so the loop stops here.
        if (item == nullptr) {
            return;
        }
        m_pListView->pushBackCustomItem(item);
        m_listItems.push_back(item);
    }
    m_pListView->setItemsMargin(-5);
}

// Grants the claim that ReceiveCallback recorded. Waiting until now means that no item is removed
// while its own button is still handling the touch.
void RankingLayer::Tick(float)
{
    if (!m_bClaimPending || m_pListView == nullptr) {
        return;
    }
    for (auto it = m_listItems.begin(); it != m_listItems.end(); ++it) {
        if ((*it)->getTag() != m_nPendingClaim) {
            continue;
        }
        // Cleared before the grant, so one tap leads to one Reward call whatever its outcome.
        m_bClaimPending = false;
        TaskMgr()->Reward(m_nPendingClaim);
        // A reward that could not be granted leaves the task claimable, so its item stays with its button.
        const TaskOption* task = TaskMgr()->GetTaskOption(m_nPendingClaim);
        if (task != nullptr && task->state != 2) {
            return;
        }
        // The index is read first because erase invalidates the iterator, and the pointer leaves
        // m_listItems before removeItem can free the item.
        const int index = m_pListView->getIndex(*it);
        m_listItems.erase(it);
        if (index >= 0) {
            m_pListView->removeItem(index);
        }
        return;
    }
}

// Holds one claim at a time: a second tap before the next Tick replaces the first.
void RankingLayer::ReceiveCallback(engine::Ref*, ui_layout::TouchEventType type, int taskId)
{
    if (!ui_layout::IsTapEnd(type)) {
        return;
    }
    SoundSystem()->playEffect(kClickSound);
    m_bClaimPending = true;
    m_nPendingClaim = taskId;
}

// The main scene is told only when it is the direct parent; otherwise the panel just hides.
void RankingLayer::CloseCallback(engine::Ref*, ui_layout::TouchEventType type)
{
    if (!ui_layout::IsTapEnd(type)) {
        return;
    }
    SoundSystem()->playEffect(kClickSound);
    setVisible(false);
    if (auto* mainScene = dynamic_cast<MainScene*>(getParent())) {
        mainScene->CloseRankingLayer();
    }
}

void RankingLayer::ClickRewardCallback(engine::Ref*, ui_layout::TouchEventType type)
{
    if (!ui_layout::IsTapEnd(type)) {
        return;
    }
    SoundSystem()->playEffect(kClickSound);
    ShowRewardInfo();
}

void RankingLayer::ClickRankingCallback(engine::Ref*, ui_layout::TouchEventType type)
{
    if (!ui_layout::IsTapEnd(type)) {
        return;
    }
    SoundSystem()->playEffect(kClickSound);
    ShowRankingInfo();
}

// Selecting an item does nothing, as claims go through each item's own button.
void RankingLayer::SelectedItemEvent(engine::Ref*, int) {}

// Turns a score into a rank. A top-ten place needs strictly more than twice its table entry, so
// exactly 6200800 comes second. Below that the code solves a n^2 - b n = score for its larger
// root, and the rank is 5000 - n. For 100000, 23105.86 + 2281.46 has the square root 159.33, n is
// 1792.6, cut to 1792, and the rank is 3208.
int RankingLayer::CalcMyRankingWithMyScore(int score)
{
    for (int i = 0; i < 10; ++i) {
        if (score > 2 * topTenScores[i]) {
            return i + 1;
        }
    }
    // Scores up to 800, zero and negative ones included, share the lowest rank, which also keeps
    // negative input away from the square root.
    if (score <= 800) {
        return kLowestRank;
    }
    const float x = static_cast<float>(score);
    const float product = x * kFourA;
    const float v = product + kBSquared;
    const float q = std::sqrt(v);
    const double n = (static_cast<double>(q) + kBWide) / kTwoA;
    return 5000 - static_cast<int>(n);
}

// Turns a rank back into a score. Ranks below 10 read the table and the rest use the curve. The
// two meet at rank 10, where n = 4990 gives about 1200000, twice the tenth entry.
int RankingLayer::CalcScore(int rank)
{
    if (rank < 1) {
        rank = 1;
    }
    if (rank < 10) {
        return 2 * topTenScores[rank - 1];
    }
    const int n = 5000 - rank;
    const float p = static_cast<float>(n * n) * kCurveA;
    const float m = static_cast<float>(n) * -kCurveB;
    const float v = p + m;
    int score = static_cast<int>(v);
    // Cuts to whole hundreds: rank 3209 has n = 1791 and 99744, shown as 99700. Far down, as at
    // rank 4500, the curve drops below zero and the score becomes 200.
    score = score / 100 * 100;
    return score <= 0 ? 200 : score;
}

// Picks the rank each row shows. Usually four better places stand above the player, so rank 3208
// starts the table at 3204. Ranks 1 to 4 start it at 1, ranks 4992 to 5000 put the player in the
// first row, and beyond 5000 it starts at 4992.
int RankingLayer::CalcRanking(int row) const
{
    const int own = m_nMyRanking;
    if (own > 5000) {
        return 4992 + row;
    }
    if (own >= 4992) {
        return own + row;
    }
    if (own >= 5) {
        return own - 4 + row;
    }
    return row + 1;
}

// Two draws in fifty take a first name from the lists. The rest build a tag from up to 7 letters,
// an underscore one time in ten, and up to two numbers below 10000, each kept half the time.
std::string RankingLayer::RandomOtherName()
{
    const long kind = randomBelow(50);
    if (kind == 0) {
        return femaleFirstNames[randomBelow(200)];
    }
    if (kind == 1) {
        return maleFirstNames[randomBelow(200)];
    }
    std::string tag;
    const long letters = randomBelow(8);
    for (long i = 0; i < letters; ++i) {
        tag += kAlphabet[randomBelow(26)];
    }
    if (randomBelow(10) == 1) {
        tag += '_';
    }
    const long numbers = randomBelow(3);
    for (long i = 0; i < numbers; ++i) {
        if (randomBelow(2) != 0) {
            tag += std::to_string(randomBelow(10000));
        }
    }
    // Short tags are padded up to twice, with no guaranteed length: an empty one can get 7, then
    // 3, and stay at two characters.
    if (tag.size() < 5) {
        if (randomBelow(2) != 0) {
            tag += kAlphabet[randomBelow(26)];
        }
        tag += std::to_string(randomBelow(10000));
    }
    if (tag.size() < 5) {
        tag += std::to_string(randomBelow(100000));
    }
    // 7 letters, an underscore and two four-digit numbers make 16 characters, cut to 12. At
    // exactly 12 the resize changes nothing, so it never adds characters.
    if (tag.size() > 11) {
        tag.resize(12);
    }
    return tag;
}

// Takes the female list two times out of three. Both lists need at least 200 entries for this
// bound.
std::string RankingLayer::RandomMyName()
{
    if (randomBelow(3) > 0) {
        return femaleFirstNames[randomBelow(200)];
    }
    return maleFirstNames[randomBelow(200)];
}

// Returns the same pointer, so the result lives only as long as the text passed in.
const char* G2U(const char* text)
{
    return text;
}
