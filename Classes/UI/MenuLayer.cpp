/*
 * Runs the hangar menu: one page per plane, a live demo of the plane on the shown page, and the
 * buttons that lead to other screens. init() binds the layout, and Init() then fills the pages and
 * demo planes; page, plane, dot and kPages row share one index. Pages change in two ways, through
 * InitData() for jumps made by code and through the TURNING event for other turns, and
 * m_bPageSettled tells them apart. Tick() steps the demo's level and keeps the diamond count and
 * badge current, unless m_bDemoPaused is set.
 */
#include "UI/MenuLayer.h"

#include "Animation/QVAnimationLogic.h"
#include "Common/GameTables.h"
#include "Common/Utils.h"
#include "DB/DBManager.h"
#include "ObjectEx/Plane/QVPlayerPlane.h"
#include "ObjectEx/Plane/QVWingPlane.h"
#include "ObjectEx/QVObjectManager.h"
#include "Scene/MainScene.h"
#include "Sound/QVSoundSystem.h"
#include "TaskOption/TaskOptionMgr.h"
#include "UI/MyAnimation/NiceGirl.h"

#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using engine::Vec2;
using engine::ui::Widget;

constexpr const char* kLayout = "zhujiemian";
constexpr int kClickSound = 37;

// One row per page, in page order. planeId is not the row number: the fourth page, index 3, shows
// plane 4, so code that needs a plane id must not pass the page. attack and conversion are shown
// against a maximum of 100.
struct HangarPage {
    int planeId;
    const char* animation;
    const char* info;
    const char* icon;
    int attack;
    int conversion;
};

const HangarPage kPages[MenuLayer::kPageCount] = {
    {0, "airplane", "zhujiemian_30.png", "zhujiemian_34.png", 40, 50},
    {1, "airplane2", "zhujiemian_31.png", "zhujiemian_35.png", 60, 50},
    {2, "airplane3", "zhujiemian_32.png", "zhujiemian_36.png", 80, 50},
    {4, "erhaoji", "zhujiemian_33.png", "zhujiemian_37.png", 100, 100},
};

// Even slots lie to the left (negative x) and odd ones to the right; Init() relies on this when it
// picks the left wings by slot % 2.
const Vec2 kWingOffsets[6] = {Vec2(-60, 15), Vec2(60, 15), Vec2(-80, -25), Vec2(80, -25), Vec2(-45, -55),
                              Vec2(45, -55)};

bool pageInRange(int page)
{
    return page >= 0 && page < MenuLayer::kPageCount;
}

// The percentage of value in max, the division taken in integers as the bars always have.
float barPercent(int value, int max)
{
    // With the maximum of 100 that ShowPlaneInfo() passes, 100 / 100 is 1 and an attack of 40
    // fills 40 percent. The result is exact for a max that divides 100: 20 of 50 gives 20 * 2 =
    // 40. A max of 0 gives an empty bar instead of a division by zero.
    return max != 0 ? static_cast<float>(value * (100 / max)) : 0.0f;
}

} // namespace

MenuLayer::~MenuLayer()
{
    // The references held since Init keep the planes alive whatever the object manager let go of first.
    for (QVPlayerPlane* plane : m_vecDemoPlanes) {
        // Flagged before the release, because release() destroys the plane if this was the last
        // reference.
        plane->SetCleanUp(true);
        plane->release();
    }
    m_vecDemoPlanes.clear();
    m_vecPageDots.clear();
}

bool MenuLayer::init()
{
    if (!Layer::init()) {
        return false;
    }
    m_pRoot = ui_layout::Load(kLayout);
    if (m_pRoot == nullptr) {
        return false;
    }
    addChild(m_pRoot);
    m_pDiamonds = ui_layout::Find<engine::ui::TextAtlas>(m_pRoot, kLayout, "jinbi");
    if (m_pDiamonds != nullptr) {
        m_pDiamonds->setString("0");
    }
    m_pPageView = ui_layout::Find<engine::ui::PageView>(m_pRoot, kLayout, "PageView");
    m_pAttackBar = ui_layout::Find<engine::ui::LoadingBar>(m_pRoot, kLayout, "gongjitiao");
    m_pConversionBar = ui_layout::Find<engine::ui::LoadingBar>(m_pRoot, kLayout, "zhuanhuantiao");
    m_pAttackText = ui_layout::Find<engine::ui::Text>(m_pRoot, kLayout, "gongjili");
    m_pConversionText = ui_layout::Find<engine::ui::Text>(m_pRoot, kLayout, "zhuanhuanlv");
    m_pIcon = ui_layout::Find<engine::ui::ImageView>(m_pRoot, kLayout, "icon");
    m_pInfo = ui_layout::Find<engine::ui::ImageView>(m_pRoot, kLayout, "Image_zhanjiinfo");
    m_pStrengthenButton = ui_layout::Find<Widget>(m_pRoot, kLayout, "qianghuaBTN");
    m_pBadge = ui_layout::Find<Widget>(m_pRoot, kLayout, "Image_RenWuTiShi");

    // Taps on the arrows are taken by separate areas: each arrow picture gets an empty 80 by 400
    // view at its own position, added to the root with z-order 3. If the picture is missing, no
    // area is made for it.
    const struct {
        const char* arrow;
        void (MenuLayer::*handler)(engine::Ref*, ui_layout::TouchEventType);
        Widget** area;
    } arrows[] = {{"zuoImage", &MenuLayer::ToLeftTouchEvent, &m_pLeftArea},
                  {"youImage", &MenuLayer::ToRightTouchEvent, &m_pRightArea}};
    for (const auto& arrow : arrows) {
        Widget* image = ui_layout::Find<Widget>(m_pRoot, kLayout, arrow.arrow);
        engine::ui::ImageView* area = engine::ui::ImageView::create();
        if (image == nullptr || area == nullptr) {
            continue;
        }
        area->ignoreContentAdaptWithSize(false);
        area->setContentSize(engine::Size(80, 400));
        area->setPosition(image->getPosition());
        area->setTouchEnabled(true);
        ui_layout::Bind(area, this, arrow.handler);
        m_pRoot->addChild(area, 3);
        *arrow.area = area;
    }
    if (m_pPageView != nullptr) {
        m_pPageView->addEventListener(
            [this](engine::Ref* sender, engine::ui::PageView::EventType type) { PageViewEvent(sender, type); });
    }
    for (const char* dot : {"yeshu1", "yeshu2", "yeshu3", "yeshu4"}) {
        m_vecPageDots.push_back(ui_layout::Find<engine::ui::ImageView>(m_pRoot, kLayout, dot));
    }
    ui_layout::Bind(ui_layout::Find<Widget>(m_pRoot, kLayout, "paihangBTN"), this, &MenuLayer::RankingTouchEvent);
    ui_layout::Bind(ui_layout::Find<Widget>(m_pRoot, kLayout, "shezhiBTN"), this, &MenuLayer::SettingTouchEvent);
    ui_layout::Bind(ui_layout::Find<Widget>(m_pRoot, kLayout, "BossBTN"), this, &MenuLayer::BossTouchEvent);
    ui_layout::Bind(ui_layout::Find<Widget>(m_pRoot, kLayout, "guanqiaBTN"), this, &MenuLayer::ThemeTouchEvent);
    ui_layout::Bind(m_pStrengthenButton, this, &MenuLayer::PlaneStrengthenTouchEvent);
    // The badge takes touches itself, so it is bound to the same handler as the ranking button.
    // Tick() shows it once there is a reward to claim.
    if (m_pBadge != nullptr) {
        m_pBadge->setTouchEnabled(true);
        ui_layout::Bind(m_pBadge, this, &MenuLayer::RankingTouchEvent);
        m_pBadge->setVisible(false);
    }
    return true;
}

engine::ui::Widget* MenuLayer::GetWidget(const char* name) const
{
    return engine::ui::seekWidgetByName(m_pRoot, name);
}

void MenuLayer::Init()
{
    if (m_pPageView == nullptr) {
        return;
    }
    const engine::Size pageSize = m_pPageView->getContentSize();
    for (const HangarPage& entry : kPages) {
        engine::ui::Layout* page = engine::ui::Layout::create();
        if (page == nullptr) {
            return;
        }
        page->setClippingEnabled(true);
        page->setClippingType(engine::ui::Layout::ClippingType::STENCIL);
        page->setContentSize(pageSize);
        m_pPageView->addPage(page);

        auto* plane = dynamic_cast<QVPlayerPlane*>(
            ObjectManager()->CreateObject(entry.planeId, page, OBJECT_PLAYER_PLANE, true));
        // Leaving here gives a page without a plane. The planes made so far keep their page's
        // index, and later code checks the size of m_vecDemoPlanes as well as the page number.
        if (plane == nullptr) {
            return;
        }
        plane->SetUIObject(true);
        plane->Init(entry.planeId);
        plane->setPosition(Vec2(pageSize.width / 2, pageSize.height / 2));
        for (int slot = 0; slot < 6; ++slot) {
            auto* wing = dynamic_cast<QVWingPlane*>(
                ObjectManager()->CreateObject(entry.planeId, page, OBJECT_WING_PLANE, true));
            if (wing == nullptr) {
                continue;
            }
            // Only planes 0 and 4 tell left from right: their slots 0, 2 and 4 get true. Planes 1
            // and 2 pass false for all six slots.
            const bool left = (entry.planeId == 0 || entry.planeId == 4) && slot % 2 == 0;
            wing->Init(entry.planeId, left);
            wing->SetUIObject(true);
            wing->setPosition(plane->getPosition() + kWingOffsets[slot]);
            plane->AddWingPlane(wing);
        }
        // This reference belongs to the layer and is given back in the destructor; without it the
        // pointer in m_vecDemoPlanes could outlive the plane.
        plane->retain();
        m_vecDemoPlanes.push_back(plane);
    }
    // An entry is two numbers split by a comma: "12,30" would pass 12 as the first argument and 30
    // as the last. Entries of another shape are skipped. This runs before InitData(), which starts
    // the first demo's shooting.
    for (const char* entry : menuPoolSizes) {
        std::vector<std::string> parts;
        Utils()->split(entry, parts, ",");
        if (parts.size() != 2) {
            continue;
        }
        ObjectManager()->PreCreateObject(std::atoi(parts[0].c_str()), this, OBJECT_COMMON_WEAPON, false,
                                         std::atoi(parts[1].c_str()));
    }
    // Below tutorial step 15 the hangar opens on the first page. From 15 on it opens on the last
    // one, index 3, and its plane id 4 goes to the main scene, provided this layer is already its
    // child.
    if (DBManager()->GetData(PDS_TUTORIAL_STEP) < 15) {
        InitData(0);
    } else {
        InitData(3);
        if (auto* mainScene = dynamic_cast<MainScene*>(getParent())) {
            mainScene->SetPlaneID(4);
        }
    }
}

void MenuLayer::InitData(int page)
{
    if (m_pPageView == nullptr || page < 0 || page >= m_pPageView->getPageCount()) {
        return;
    }
    // When a scroll is needed, the page's details are shown below without waiting for it, so the
    // flag goes to false to make calcUIState() ignore the TURNING event of that scroll. Otherwise
    // the event would start the demo over. Without a scroll there is no event to ignore, so the
    // flag is true at once.
    if (m_pPageView->getCurrentPageIndex() == page) {
        m_bPageSettled = true;
    } else {
        m_bPageSettled = false;
        m_pPageView->scrollToPage(page);
    }
    m_fDemoTime = 0;
    if (m_pStrengthenButton != nullptr) {
        m_pStrengthenButton->setVisible(true);
    }
    // The target page is passed on rather than the view's current index, which may still be the
    // old page during the scroll.
    ShowCurrPageIdxImage(page);
    ShowPlaneInfo(page);
    m_bDemoPaused = false;
}

void MenuLayer::ShowCurrPageIdxImage(int page)
{
    if (m_pPageView == nullptr) {
        return;
    }
    // The loop covers the hidden pages too, since their planes have to stop shooting. The numbers
    // of pages, planes and dots may differ, so planes and dots are each checked against their own
    // size.
    for (int i = 0; i < m_pPageView->getPageCount(); ++i) {
        QVPlayerPlane* plane = i < static_cast<int>(m_vecDemoPlanes.size()) ? m_vecDemoPlanes[i] : nullptr;
        engine::ui::ImageView* dot = i < static_cast<int>(m_vecPageDots.size()) ? m_vecPageDots[i] : nullptr;
        if (i == page) {
            m_fDemoTime = 0;
            if (plane != nullptr && pageInRange(i)) {
                // InitShootLogic() comes after SetLevel(), here and in Tick(), so that the
                // shooting starts with the new level in place.
                plane->SetLevel(0);
                plane->PlayAnimaton(kPages[i].animation, "g_3", "", ANIM_PLAY_LOOP, false);
                plane->InitShootLogic();
            }
        } else if (plane != nullptr) {
            plane->StopShootLogic();
        }
        if (dot != nullptr) {
            dot->setVisible(i == page);
        }
    }
}

void MenuLayer::ShowPlaneInfo(int page)
{
    if (!pageInRange(page)) {
        return;
    }
    if (m_pInfo != nullptr) {
        m_pInfo->loadTexture(kPages[page].info, Widget::TextureResType::PLIST);
    }
    if (m_pIcon != nullptr) {
        m_pIcon->loadTexture(kPages[page].icon, Widget::TextureResType::PLIST);
    }
    ShowAttack(kPages[page].attack, 100);
    ShowGemChanegRatio(kPages[page].conversion, 100);
}

void MenuLayer::ShowAttack(int value, int max)
{
    if (m_pAttackBar != nullptr) {
        m_pAttackBar->setPercent(barPercent(value, max));
    }
    if (m_pAttackText != nullptr) {
        char text[32];
        std::snprintf(text, sizeof(text), "%d", value);
        m_pAttackText->setString(text);
    }
}

void MenuLayer::ShowGemChanegRatio(int value, int max)
{
    if (m_pConversionBar != nullptr) {
        m_pConversionBar->setPercent(barPercent(value, max));
    }
    if (m_pConversionText != nullptr) {
        char text[32];
        std::snprintf(text, sizeof(text), "%d%%", value);
        m_pConversionText->setString(text);
    }
}

void MenuLayer::ShowMyCurrCoin(int diamonds)
{
    if (m_pDiamonds != nullptr) {
        m_pDiamonds->setString(std::to_string(diamonds < 0 ? 0 : diamonds));
    }
}

void MenuLayer::StopAllPlaneShoot()
{
    // With the flag set Tick() returns at its top, so the diamond count and the badge stand still
    // too. InitData() and calcUIState() clear it again.
    m_bDemoPaused = true;
    for (QVPlayerPlane* plane : m_vecDemoPlanes) {
        plane->StopShootLogic();
    }
}

void MenuLayer::Tick(float dt)
{
    if (m_bDemoPaused) {
        return;
    }
    m_fDemoTime += dt;
    const int page = m_pPageView != nullptr ? m_pPageView->getCurrentPageIndex() : -1;
    // A page without a demo plane has nothing to step.
    QVPlayerPlane* plane = page >= 0 && page < static_cast<int>(m_vecDemoPlanes.size()) ? m_vecDemoPlanes[page] : nullptr;
    if (m_fDemoTime > kLevelStepSeconds && plane != nullptr && pageInRange(page)) {
        const int level = plane->GetLevel();
        if (level < QVPlayerPlane::kCrazyLevel) {
            plane->SetLevel(level + 1);
            // The last step up plays "g_13" and sets "g_8" to follow; the way back plays "g_13" in
            // reverse with "g_3" to follow, the animation a newly shown demo starts with.
            if (level + 1 == QVPlayerPlane::kCrazyLevel) {
                plane->PlayAnimaton(kPages[page].animation, "g_13", "", ANIM_PLAY_LOOP, false);
                plane->SetNextAnimation("g_8");
            }
            m_fDemoTime = 0;
            plane->InitShootLogic();
        } else if (m_fDemoTime > kCrazyHoldSeconds) {
            // The timer was set to 0 when the plane reached the top level, so this comes once that
            // level has lasted longer than kCrazyHoldSeconds, and the demo begins again at level
            // 0.
            plane->PlayAnimaton(kPages[page].animation, "g_13", "", ANIM_PLAY_LOOP_REVERSE, false);
            plane->SetNextAnimation("g_3");
            m_fDemoTime = 0;
            plane->SetLevel(0);
            plane->InitShootLogic();
        }
    }
    // Both values are read on each running frame, but the widgets are touched only on a change.
    // Diamonds or rewards gained elsewhere therefore show up without a call to this layer.
    const int diamonds = DBManager()->GetData(PDS_DIAMOND);
    if (diamonds != m_nShowDiamonds) {
        m_nShowDiamonds = diamonds;
        ShowMyCurrCoin(diamonds);
    }
    const int claimable = TaskMgr()->GetRewardNum();
    if (claimable != m_nShowRewardNum) {
        m_nShowRewardNum = claimable;
        if (m_pBadge != nullptr) {
            m_pBadge->setVisible(claimable >= 1);
        }
    }
}

void MenuLayer::calcUIState()
{
    if (!m_bPageSettled || m_pPageView == nullptr) {
        return;
    }
    if (m_pStrengthenButton != nullptr) {
        m_pStrengthenButton->setVisible(true);
    }
    ShowCurrPageIdxImage(m_pPageView->getCurrentPageIndex());
    ShowPlaneInfo(m_pPageView->getCurrentPageIndex());
    m_bDemoPaused = false;
}

void MenuLayer::PageViewEvent(engine::Ref*, engine::ui::PageView::EventType type)
{
    if (type != engine::ui::PageView::EventType::TURNING) {
        return;
    }
    calcUIState();
    // Set after calcUIState() has looked at it, so just one event is skipped after a scroll by
    // InitData(), and the next page turn refreshes the menu again.
    m_bPageSettled = true;
}

void MenuLayer::ToLeftTouchEvent(engine::Ref*, ui_layout::TouchEventType type)
{
    if (!ui_layout::IsTapEnd(type)) {
        return;
    }
    SoundSystem()->playEffect(kClickSound);
    // This only scrolls. Dots, bars and demo follow from the TURNING event through
    // PageViewEvent(). On the first page there is nothing further left, and the tap just plays its
    // sound.
    if (m_pPageView != nullptr && m_pPageView->getCurrentPageIndex() > 0) {
        m_pPageView->scrollToPage(m_pPageView->getCurrentPageIndex() - 1);
    }
}

void MenuLayer::ToRightTouchEvent(engine::Ref*, ui_layout::TouchEventType type)
{
    if (!ui_layout::IsTapEnd(type)) {
        return;
    }
    SoundSystem()->playEffect(kClickSound);
    if (m_pPageView != nullptr && m_pPageView->getCurrentPageIndex() < m_pPageView->getPageCount() - 1) {
        m_pPageView->scrollToPage(m_pPageView->getCurrentPageIndex() + 1);
    }
}

void MenuLayer::RankingTouchEvent(engine::Ref*, ui_layout::TouchEventType type)
{
    if (!ui_layout::IsTapEnd(type)) {
        return;
    }
    SoundSystem()->playEffect(kClickSound);
    if (auto* mainScene = dynamic_cast<MainScene*>(getParent())) {
        mainScene->OpenRankingLayer();
    }
}

void MenuLayer::SettingTouchEvent(engine::Ref*, ui_layout::TouchEventType type)
{
    if (!ui_layout::IsTapEnd(type)) {
        return;
    }
    SoundSystem()->playEffect(kClickSound);
    if (auto* mainScene = dynamic_cast<MainScene*>(getParent())) {
        mainScene->OpenSettingLayer();
    }
    StopAllPlaneShoot();
}

void MenuLayer::PlaneStrengthenTouchEvent(engine::Ref*, ui_layout::TouchEventType type)
{
    if (!ui_layout::IsTapEnd(type)) {
        return;
    }
    SoundSystem()->playEffect(kClickSound);
    if (auto* mainScene = dynamic_cast<MainScene*>(getParent())) {
        mainScene->ShowUpgradeLayer();
    }
    StopAllPlaneShoot();
}

void MenuLayer::openMissions(bool boss)
{
    const int page = m_pPageView != nullptr ? m_pPageView->getCurrentPageIndex() : -1;
    if (page < 0 || page >= static_cast<int>(m_vecDemoPlanes.size())) {
        return;
    }
    SoundSystem()->stopAllEffects();
    StopAllPlaneShoot();
    auto* mainScene = dynamic_cast<MainScene*>(getParent());
    if (mainScene != nullptr) {
        mainScene->SetPlaneID(m_vecDemoPlanes[page]->GetResID());
        mainScene->ShowMissonLayer(boss);
    }
    // Only the theme button moves the tutorial on, from step 1 to step 2; opening the boss
    // missions leaves it where it stands.
    if (!boss) {
        NiceGirl::AdvanceStep(mainScene, {1}, 2);
    }
}

void MenuLayer::ThemeTouchEvent(engine::Ref*, ui_layout::TouchEventType type)
{
    if (!ui_layout::IsTapEnd(type)) {
        return;
    }
    SoundSystem()->playEffect(kClickSound);
    openMissions(false);
}

void MenuLayer::BossTouchEvent(engine::Ref*, ui_layout::TouchEventType type)
{
    if (!ui_layout::IsTapEnd(type)) {
        return;
    }
    SoundSystem()->playEffect(kClickSound);
    openMissions(true);
}
