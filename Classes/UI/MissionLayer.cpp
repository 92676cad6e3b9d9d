/*
 * Builds and drives the mission selection screen. Init reads the mission count, loads the layout
 * and fills the page view with stars; InitData then picks the titles, page and mission for a mode.
 * Selections go through SetMissonInfo, which refreshes the boss panel, the rings and the page dots
 * from the stored index. Tick animates the selected boss, repaints the name plates when the
 * progress changes and times the hint. Indices count from 0 while progress and mission numbers
 * count from 1, so index i is unlocked when i < progress.
 */
#include "UI/MissionLayer.h"

#include "Animation/AnimationManager.h"
#include "Animation/QVAnimationLogic.h"
#include "Common/GbkText.h"
#include "Common/QVFileUtils.h"
#include "DB/DBManager.h"
#include "DataBase/DBCStructs.h"
#include "Scene/MainScene.h"
#include "Sound/QVSoundSystem.h"
#include "UI/MyAnimation/NiceGirl.h"

#include "engine/actions/MoveActions.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RotateActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/platform/MessageBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

#include <cstdlib>
#include <string>

namespace {

using engine::Vec2;
using engine::ui::Widget;

constexpr const char* kLayout = "guanqiaxuanze";
constexpr int kClickSound = 37;
constexpr int kStarSound = 14;
// Row of the Parameter table whose integer is the number of missions.
constexpr int kMissionCountRow = 35;
// Building the pages and choosing the opening page both divide by this, so a mission's page comes
// out the same in both.
constexpr int kStarsPerPage = 3;
constexpr int kBossInfoZ = 1;
// "Mission table error: MissionInfo.txt has fewer rows than the value of Parameter.txt 35. Please check.", kept in
// the GBK code page as the game's own texts are.
constexpr const char kTooFewRowsText[] =
    "\xb9\xd8\xbf\xa8\xc5\xe4\xd6\xc3\xb4\xed\xce\xf3\xa3\xacMissionInfo.txt\xb1\xed\xd6\xd0\xca\xfd\xbe\xdd\xca\xfd"
    "\xc1\xbf\xd0\xa1\xd3\xdaParameter.txt 35\xb5\xc4\xd6\xb5.\xc7\xeb\xbc\xec\xb2\xe9.";

// Asks for the table on every call; the static merely holds the latest answer, so a null result is
// not remembered. Callers have to check for null.
const CDataBase* missionTable(const char* function)
{
    static const CDataBase* _MissionData = nullptr;
    _MissionData = RequireDataBase(DBC_MISSION_INFO, "Classes/UI/MissionLayer", function, "_MissionData");
    return _MissionData;
}

// Frames are looked up by name in the loaded sprite sheets, so the sheet has to be in the cache
// first. A null name, as a table row may give, yields null instead of reaching create.
engine::ui::ImageView* frameImage(const char* frame)
{
    if (frame == nullptr) {
        return nullptr;
    }
    return engine::ui::ImageView::create(frame, Widget::TextureResType::PLIST);
}

// One image of the boss panel and its position inside the info node.
struct PlacedFrame {
    const char* frame;
    Vec2 at;
};

// Adds the frames to the node in order; false at the first that can't be made (what was added stays).
bool addFrames(engine::Node* node, std::initializer_list<PlacedFrame> frames)
{
    for (const PlacedFrame& placed : frames) {
        engine::ui::ImageView* image = frameImage(placed.frame);
        if (image == nullptr) {
            return false;
        }
        image->setPosition(placed.at);
        node->addChild(image);
    }
    return true;
}

// Null when the screen has no parent or its direct parent is not a MainScene, so callers check
// before use.
MainScene* mainSceneOf(const engine::Node* screen)
{
    return dynamic_cast<MainScene*>(screen->getParent());
}

} // namespace

// The sheet goes into the frame cache on construction, before Init starts asking for frames by
// name.
MissionLayer::MissionLayer()
{
    QVFileUtils::AddSpriteFrameCache("ui/select_rank.plist", "ui/select_rank.png");
}

// The animation objects belong to this class and are deleted here; the nodes they were created
// with are children of the boss panel and are left to it. Slots of missions that were never
// selected are null, which delete accepts.
MissionLayer::~MissionLayer()
{
    for (QVAnimationLogic* animation : m_vecBossAnimations) {
        delete animation;
    }
}

bool MissionLayer::init()
{
    return Layer::init();
}

// The order matters: the count sizes the boss slots and limits the star loop, and the layout
// supplies the page view that InitStarInfo fills. The result is true even when the layout fails to
// load; the widget pointers then stay null and the other methods test them.
bool MissionLayer::Init()
{
    static const CDataBase* s_pParamDBC = nullptr;
    s_pParamDBC = RequireDataBase(DBC_PARAMETER, "Classes/UI/MissionLayer", "bool MissionLayer::Init()", "s_pParamDBC");
    const _DBC_PARAM_INFO* row =
        s_pParamDBC != nullptr ? s_pParamDBC->SearchRow<_DBC_PARAM_INFO>(kMissionCountRow) : nullptr;
    // Without the row the default of 6 missions stays in force.
    if (row != nullptr) {
        m_nMissionCount = row->getIntValue();
    }
    // A negative count cast to size_t below would ask for an enormous vector.
    if (m_nMissionCount < 0) {
        engine::log("db/Parameter.txt: row 35 gives a mission count of %d; no missions are shown", m_nMissionCount);
        m_nMissionCount = 0;
    }
    // One slot per mission, null until that mission is first selected. The size stays fixed, so
    // selectionInRange is enough to guard an index into either vector.
    m_vecBossNodes.assign(static_cast<std::size_t>(m_nMissionCount), nullptr);
    m_vecBossAnimations.assign(static_cast<std::size_t>(m_nMissionCount), nullptr);
    LoadGuanQiaXuanZeJson();
    InitStarInfo();
    // A mismatch is only logged. Six missions make two pages and need two dots; on a page without
    // a dot ShowPageIndex shows none.
    if (m_pPageView != nullptr && static_cast<int>(m_vecPageDots.size()) != m_pPageView->getPageCount()) {
        engine::log("MissionLayer: layout %s has %d page dots for %d pages", kLayout,
                    static_cast<int>(m_vecPageDots.size()), m_pPageView->getPageCount());
    }
    return true;
}

// Looks up the widgets by their layout names and binds the handlers. A widget that isn't found
// leaves its pointer null and its feature idle, while the rest of the screen goes on working.
void MissionLayer::LoadGuanQiaXuanZeJson()
{
    Widget* root = ui_layout::Load(kLayout);
    if (root == nullptr) {
        return;
    }
    addChild(root);
    m_pReturnButton = ui_layout::Find<Widget>(root, kLayout, "returnBtn");
    m_pStartButton = ui_layout::Find<Widget>(root, kLayout, "GoOnBtn");
    m_pLeftArrow = ui_layout::Find<Widget>(root, kLayout, "ImageZuo");
    m_pRightArrow = ui_layout::Find<Widget>(root, kLayout, "ImageYou");
    m_pBossPanel = ui_layout::Find<Widget>(root, kLayout, "bossInfo");
    m_pPageView = ui_layout::Find<engine::ui::PageView>(root, kLayout, "PageView");
    m_pHint = ui_layout::Find<Widget>(root, kLayout, "tishi");
    m_pMissionTitle = ui_layout::Find<Widget>(root, kLayout, "Text_missionTitle");
    m_pBossTitle = ui_layout::Find<Widget>(root, kLayout, "Text_bossTitle");
    ui_layout::Bind(m_pReturnButton, this, &MissionLayer::ReturnTouchEvent);
    ui_layout::Bind(m_pStartButton, this, &MissionLayer::GoOnTouchEvent);
    // The arrows need touch switched on explicitly; a widget that takes no touches would never
    // call the handlers bound below.
    for (Widget* arrow : {m_pLeftArrow, m_pRightArrow}) {
        if (arrow != nullptr) {
            arrow->setTouchEnabled(true);
        }
    }
    ui_layout::Bind(m_pLeftArrow, this, &MissionLayer::ToLeftTouchEvent);
    ui_layout::Bind(m_pRightArrow, this, &MissionLayer::ToRightTouchEvent);
    if (m_pPageView != nullptr) {
        m_pPageView->addEventListener(
            [this](engine::Ref* sender, engine::ui::PageView::EventType type) { PageViewEvent(sender, type); });
    }
    Widget* scanner = ui_layout::Find<Widget>(root, kLayout, "saomiaobeijing");
    Widget* line = scanner != nullptr ? ui_layout::Find<Widget>(scanner, kLayout, "saomiao") : nullptr;
    if (scanner != nullptr && line != nullptr) {
        scanner->setVisible(true);
        line->setVisible(true);
        const float height = scanner->getContentSize().height;
        const float lineHeight = line->getContentSize().height;
        line->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::MoveTo::create(0, Vec2(line->getPositionX(), 2 * height)),
            engine::MoveBy::create(3.0f, Vec2(0, -(2 * height + lineHeight / 4))))));
    }
    // The layout holds one dot per page: "page1", "page2" and on, as many as it has.
    for (int n = 1;; ++n) {
        auto* dot = dynamic_cast<engine::ui::ImageView*>(engine::ui::seekWidgetByName(root, "page" + std::to_string(n)));
        if (dot == nullptr) {
            break;
        }
        m_vecPageDots.push_back(dot);
    }
    if (m_pHint != nullptr) {
        m_pHint->setVisible(false);
    }
}

// Creates rings, star and name plate for each mission in row order, so position i in the three
// vectors stands for mission index i. When something can't be made the method returns and keeps
// what is already built; it does not skip ahead, because that would shift the later indices.
void MissionLayer::InitStarInfo()
{
    if (m_pPageView == nullptr) {
        return;
    }
    const CDataBase* table = missionTable("void MissionLayer::InitStarInfo()");
    if (table == nullptr) {
        return;
    }
    // With too few rows no star is built at all, and the player gets a message box instead of a
    // partial map.
    if (table->GetRecordsNum() < m_nMissionCount) {
        engine::showMessageBox("Error!!!", GbkToUtf8(kTooFewRowsText));
        return;
    }
    engine::ui::Layout* page = nullptr;
    for (int i = 0; i < m_nMissionCount; ++i) {
        // Rows are taken by position here but by id in SetBossInfo, which searches for index + 1.
        // The table therefore has to list ids 1, 2, 3 and on in order, or a star would show
        // another mission's boss.
        const _DBC_MISSION_INFO* row = table->LineRow<_DBC_MISSION_INFO>(i);
        if (row == nullptr) {
            return;
        }
        // A new page starts at 0, 3, 6 and so on; seven missions give three pages, the last with a
        // single star.
        if (i % kStarsPerPage == 0) {
            page = engine::ui::Layout::create();
            if (page == nullptr) {
                return;
            }
            m_pPageView->addPage(page);
        }
        page->setContentSize(engine::Size(480, 430));
        const Vec2 at(static_cast<float>(row->GetStarPosX()), static_cast<float>(row->GetStarPosY()));

        // Both rings hang on one node so that ShowStarSelectAnim can switch them together. The
        // node is added before the star and is drawn beneath it.
        engine::Node* rings = engine::Node::create();
        engine::ui::ImageView* outer = frameImage("guanqiaxuanze_10.png");
        engine::ui::ImageView* inner = frameImage("guanqiaxuanze_09.png");
        if (rings == nullptr || outer == nullptr || inner == nullptr) {
            return;
        }
        page->addChild(rings);
        m_vecRingNodes.push_back(rings);
        outer->setPosition(at);
        inner->setPosition(at);
        rings->addChild(outer);
        rings->addChild(inner);
        outer->runAction(engine::RepeatForever::create(engine::RotateBy::create(9.2f, 360)));
        inner->runAction(engine::RepeatForever::create(engine::RotateBy::create(9.3f, -360)));

        engine::ui::ImageView* star = frameImage(row->GetStarImage(*table));
        if (star == nullptr) {
            return;
        }
        star->setPosition(at);
        page->addChild(star);
        star->setTouchEnabled(true);
        // The index is captured by value, so each star reports its own mission after the loop has
        // moved on.
        star->addTouchEventListener(
            [this, i](engine::Ref* sender, ui_layout::TouchEventType type) { StarTouchEvent(sender, type, i); });
        m_vecStars.push_back(star);

        // A starting picture; RefreshStarState swaps in the row's own name image once the progress
        // differs from the cached one.
        engine::ui::ImageView* plate = frameImage("select_rank_003.png");
        if (plate == nullptr) {
            return;
        }
        // The plate's centre lies one plate height below the star's lower edge. For a star at y
        // 200 that is 60 high and a plate 20 high this is 200 - 30 - 20 = 150, a gap of half a
        // plate.
        plate->setPosition(Vec2(at.x, at.y - star->getContentSize().height / 2 - plate->getContentSize().height));
        page->addChild(plate);
        m_vecNamePlates.push_back(plate);
    }
}

engine::ui::Widget* MissionLayer::GetStar(int index) const
{
    return index >= 0 && index < static_cast<int>(m_vecStars.size()) ? m_vecStars[index] : nullptr;
}

// The number of unlocked missions in the mode the database manager currently reports. A progress
// of 3 opens indices 0, 1 and 2.
int MissionLayer::progress() const
{
    return DBManager()->GetData(DBManager()->IsBossMission() ? PDS_BOSS_PROGRESS : PDS_MISSION_PROGRESS);
}

// Guards the per-mission vectors. The selection can be -1, since InitData passes progress - 1 and
// the progress may be 0.
bool MissionLayer::selectionInRange() const
{
    return m_nSelectedIndex >= 0 && m_nSelectedIndex < m_nMissionCount;
}

// Runs every Tick, so the cached progress keeps it from reloading textures each frame. A change of
// mode is noticed through its progress; if both modes stand at the same number, the plates are the
// same and need no repaint.
void MissionLayer::RefreshStarState()
{
    const int current = progress();
    if (current != m_nCachedProgress) {
        m_nCachedProgress = current;
        m_bPlatesDirty = true;
    }
    if (!m_bPlatesDirty) {
        return;
    }
    const CDataBase* table = missionTable("void MissionLayer::RefreshStarState()");
    for (int j = 0; table != nullptr && j < static_cast<int>(m_vecNamePlates.size()); ++j) {
        const _DBC_MISSION_INFO* row = table->LineRow<_DBC_MISSION_INFO>(j);
        if (row == nullptr) {
            continue;
        }
        // Plate 2 belongs to the third mission and stays locked until the progress reaches 3.
        const bool locked = m_nCachedProgress < j + 1;
        m_vecNamePlates[j]->loadTexture(locked ? row->GetLockStarNameImage(*table) : row->GetStarNameImage(*table),
                                        Widget::TextureResType::PLIST);
    }
    m_bPlatesDirty = false;
}

// Opens the screen on the newest unlocked mission of the given mode. The mode comes from the
// parameter here, whereas progress() asks the database manager, so the two have to agree or the
// locks would follow the other mode.
void MissionLayer::InitData(bool boss)
{
    if (m_pPageView == nullptr) {
        return;
    }
    if (m_pMissionTitle != nullptr && m_pBossTitle != nullptr) {
        m_pMissionTitle->setVisible(!boss);
        m_pBossTitle->setVisible(boss);
    }
    const int current = DBManager()->GetData(boss ? PDS_BOSS_PROGRESS : PDS_MISSION_PROGRESS);
    // Progress 4 gives page 1 and index 3, the first star of the second page. With six missions on
    // two pages, progress 7 gives page 2, which does not exist.
    const int page = (current - 1) / kStarsPerPage;
    // A page equal to the page count is past the last page as well.
    if (page >= m_pPageView->getPageCount()) {
        engine::log("MissionLayer: progress %d has no page among %d; the screen stays hidden", current,
                    m_pPageView->getPageCount());
        setVisible(false);
        return;
    }
    m_pPageView->scrollToPage(page);
    SetMissonInfo(current - 1);
}

// The common path of every selection. The index is stored first because the calls after it read
// it. Locked missions may be selected too; they are held back at the start button.
void MissionLayer::SetMissonInfo(int index)
{
    m_nSelectedIndex = index;
    SetBossInfo();
    ShowStarSelectAnim();
    ShowPageIndex();
}

// Goes through all rings, so the previous selection is switched off in the same pass. An index
// outside the range hides them all.
void MissionLayer::ShowStarSelectAnim()
{
    for (int j = 0; j < static_cast<int>(m_vecRingNodes.size()); ++j) {
        m_vecRingNodes[j]->setVisible(j == m_nSelectedIndex);
    }
}

void MissionLayer::ShowPageIndex()
{
    const int current = m_pPageView != nullptr ? m_pPageView->getCurrentPageIndex() : 0;
    for (int j = 0; j < static_cast<int>(m_vecPageDots.size()); ++j) {
        m_vecPageDots[j]->setVisible(j == current);
    }
}

// The same node is reused for each selection, so the previous mission's images are removed before
// new ones are added. The boss panel must exist; SetBossInfo checks that before calling.
engine::Node* MissionLayer::prepareInfoNode()
{
    if (m_pBossInfoNode == nullptr) {
        m_pBossInfoNode = engine::Node::create();
        if (m_pBossInfoNode == nullptr) {
            return nullptr;
        }
        m_pBossInfoNode->setContentSize(m_pBossPanel->getContentSize());
        m_pBossInfoNode->setAnchorPoint(Vec2(0, 0));
        // Above the previews, which are made as missions are first selected, after this node.
        m_pBossPanel->addChild(m_pBossInfoNode, kBossInfoZ);
    } else {
        m_pBossInfoNode->removeAllChildren();
    }
    return m_pBossInfoNode;
}

// Shows the selected boss. The preview is created on the first selection and kept for later ones,
// while the texts and pips are rebuilt every time. When an image can't be made the method stops,
// leaving the panel with what was added so far.
void MissionLayer::SetBossInfo()
{
    const CDataBase* table = missionTable("void MissionLayer::SetBossInfo()");
    if (table == nullptr || m_pBossPanel == nullptr || !selectionInRange()) {
        return;
    }
    // Table ids count from 1.
    const _DBC_MISSION_INFO* row = table->SearchRow<_DBC_MISSION_INFO>(m_nSelectedIndex + 1);
    if (row == nullptr) {
        return;
    }
    const std::size_t selected = static_cast<std::size_t>(m_nSelectedIndex);
    if (m_vecBossAnimations[selected] == nullptr) {
        engine::Node* node = engine::Node::create();
        if (node == nullptr) {
            return;
        }
        m_vecBossNodes[selected] = node;
        QVAnimationLogic* preview =
            AnimationManager()->CreateAnimationNode(node, row->GetBossFileName(*table), "g_0", "", false);
        m_vecBossAnimations[selected] = preview;
        if (preview != nullptr) {
            preview->SetType(ANIM_PLAY_LOOP);
        }
        // The row's offsets are relative to the point (-20, 230) in the panel; a row with offsets
        // of 0 puts the boss exactly there.
        node->setPosition(Vec2(row->GetBossOffsetX(*table) - 20, row->GetBossOffsetY(*table) + 230));
        node->setScale(row->GetBossScale(*table));
        m_pBossPanel->addChild(node);
    }
    // Earlier previews stay in the panel, so all but the selected one have to be hidden. Slots not
    // yet visited hold no node.
    for (std::size_t j = 0; j < m_vecBossNodes.size(); ++j) {
        if (m_vecBossNodes[j] != nullptr) {
            m_vecBossNodes[j]->setVisible(j == selected);
        }
    }
    QVAnimationLogic* preview = m_vecBossAnimations[selected];
    if (preview == nullptr) {
        return;
    }
    // White restores the preview's own colours. It has to be set again because the same preview
    // may have been darkened while the mission was locked.
    if (m_nSelectedIndex < progress()) {
        preview->SetColor(engine::Color3B(255, 255, 255));
        engine::Node* info = prepareInfoNode();
        if (info == nullptr) {
            return;
        }
        if (!addFrames(info, {{row->GetBossNameImage(*table), Vec2(317, 190)},
                              {row->GetBossInfoImage(*table), Vec2(320, 135)}})) {
            return;
        }
        engine::ui::ImageView* pips = frameImage("select_rank_049.png");
        if (pips == nullptr) {
            return;
        }
        pips->setPosition(Vec2(305, 60));
        info->addChild(pips);
        const struct {
            int count;
            float y;
        } rows[] = {{row->GetBossHp(), 55}, {row->GetBossAttack(), 33}, {row->GetBossSpeed(), 10}};
        for (const auto& pipRow : rows) {
            // A strength is drawn as at most a row of pips; more would only run off the frame.
            const int count = std::min(pipRow.count, 20);
            for (int k = 0; k < count; ++k) {
                engine::ui::ImageView* pip = frameImage("select_rank_048.png");
                if (pip == nullptr) {
                    return;
                }
                // Pips start at x 46 and stand 13 apart, so the twentieth sits at 46 + 13 * 19 =
                // 293. A count of zero or less draws none.
                pip->setPosition(Vec2(46.0f + 13.0f * static_cast<float>(k), pipRow.y));
                pips->addChild(pip);
            }
        }
        return;
    }
    // A locked boss is tinted almost black and stays a silhouette; fixed frames replace its name,
    // description and strengths, so they aren't given away.
    preview->SetColor(engine::Color3B(25, 25, 25));
    engine::Node* info = prepareInfoNode();
    if (info == nullptr) {
        return;
    }
    addFrames(info, {{"select_rank_047.png", Vec2(310, 190)},
                     {"select_rank_050.png", Vec2(320, 155)},
                     {"select_rank_049-1.png", Vec2(310, 75)}});
}

// Only the selected preview is advanced; the hidden ones stand still until selected again.
void MissionLayer::Tick(float dt)
{
    if (selectionInRange() && m_vecBossAnimations[static_cast<std::size_t>(m_nSelectedIndex)] != nullptr) {
        m_vecBossAnimations[static_cast<std::size_t>(m_nSelectedIndex)]->Tick(dt);
    }
    RefreshStarState();
    if (m_pHint != nullptr && m_pHint->isVisible()) {
        m_fHintTime += dt;
        if (m_fHintTime >= kHintSeconds) {
            m_pHint->setVisible(false);
            m_fHintTime = 0;
        }
    }
}

void MissionLayer::StarTouchEvent(engine::Ref*, ui_layout::TouchEventType type, int index)
{
    if (!ui_layout::IsTapEnd(type)) {
        return;
    }
    SetMissonInfo(index);
    SoundSystem()->playEffect(kStarSound);
}

// Keeps the dots in step when the page turns by a swipe rather than by an arrow.
void MissionLayer::PageViewEvent(engine::Ref*, engine::ui::PageView::EventType type)
{
    if (type == engine::ui::PageView::EventType::TURNING) {
        ShowPageIndex();
    }
}

// The click sounds on the first page as well, where nothing scrolls. Turning the page leaves the
// selected mission as it is.
void MissionLayer::ToLeftTouchEvent(engine::Ref*, ui_layout::TouchEventType type)
{
    if (!ui_layout::IsTapEnd(type)) {
        return;
    }
    SoundSystem()->playEffect(kClickSound);
    if (m_pPageView != nullptr && m_pPageView->getCurrentPageIndex() > 0) {
        m_pPageView->scrollToPage(m_pPageView->getCurrentPageIndex() - 1);
        ShowPageIndex();
    }
}

void MissionLayer::ToRightTouchEvent(engine::Ref*, ui_layout::TouchEventType type)
{
    if (!ui_layout::IsTapEnd(type)) {
        return;
    }
    SoundSystem()->playEffect(kClickSound);
    // Stops at the last page; with no pages the limit is -1 and nothing scrolls.
    if (m_pPageView != nullptr && m_pPageView->getCurrentPageIndex() < m_pPageView->getPageCount() - 1) {
        m_pPageView->scrollToPage(m_pPageView->getCurrentPageIndex() + 1);
        ShowPageIndex();
    }
}

// Starts the selected mission or, when it is locked, shows the hint. The lock test lives here
// because the stars accept taps on locked missions.
void MissionLayer::GoOnTouchEvent(engine::Ref*, ui_layout::TouchEventType type)
{
    if (!ui_layout::IsTapEnd(type)) {
        return;
    }
    SoundSystem()->playEffect(kClickSound);
    engine::log("CHUJISTAT==");
    // Index 3 is mission 4 and stays locked at progress 3. Each tap on a locked mission restarts
    // the hint's 1.2 seconds.
    if (m_nSelectedIndex + 1 > progress()) {
        if (m_pHint != nullptr) {
            m_pHint->setVisible(true);
        }
        m_fHintTime = 0;
        return;
    }
    MainScene* mainScene = mainSceneOf(this);
    // Read before the scene changes, so the decision below uses the mode in which the button was
    // tapped.
    const bool boss = DBManager()->IsBossMission();
    if (!boss) {
        engine::log("GAMESCENE START");
    }
    if (mainScene != nullptr) {
        // The mission number is handed over before the switch to the battle, and it counts from 1.
        mainScene->SetMisson(m_nSelectedIndex + 1);
        mainScene->TurntoGameSence();
    }
    if (boss) {
        return;
    }
    engine::log("XINSHOU JIAOXUE ");
    // Tutorial steps 2 and 3 wait for this button; from either one the tutorial moves to step 4.
    // Boss missions have returned above and leave it alone.
    if (NiceGirl::AdvanceStep(mainScene, {2, 3}, 4)) {
        engine::log("XINSHOU JIAOXUE ");
    }
}

void MissionLayer::ReturnTouchEvent(engine::Ref*, ui_layout::TouchEventType type)
{
    if (!ui_layout::IsTapEnd(type)) {
        return;
    }
    SoundSystem()->playEffect(kClickSound);
    // The main scene does the hiding; without one as parent the button only clicks.
    if (MainScene* mainScene = mainSceneOf(this)) {
        mainScene->HideMissonLayer();
    }
}
