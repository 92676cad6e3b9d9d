// MissionLayer: mission selection. One star per row of "db/MissionInfo.txt", three to a swipeable page, each with
// a name plate that reads unlocked or locked by the mode's progress (normal or boss mode); the selected mission
// shows its boss as a looping preview with its name, description and strength pips, and the start button launches
// an unlocked mission or flashes a hint.
#pragma once

#include "UI/UILayout.h"

#include "engine/scene/Layer.h"
#include "engine/ui/PageView.h"

#include <list>
#include <vector>

class QVAnimationLogic;
namespace engine::ui {
class ImageView;
}

class MissionLayer : public engine::Layer {
public:
    static constexpr int kDefaultMissionCount = 6;
    static constexpr float kHintSeconds = 1.2f;

    ENGINE_CREATE_FUNC(MissionLayer)
    MissionLayer();
    ~MissionLayer() override;
    bool init() override;

    bool Init();
    void InitData(bool boss);
    void Tick(float dt);
    void SetMissonInfo(int index);
    void SetBossInfo();
    void ShowStarSelectAnim();
    void ShowPageIndex();
    void RefreshStarState();
    void LoadGuanQiaXuanZeJson();
    void InitStarInfo();

    void ReturnTouchEvent(engine::Ref* sender, ui_layout::TouchEventType type);
    void GoOnTouchEvent(engine::Ref* sender, ui_layout::TouchEventType type);
    void ToLeftTouchEvent(engine::Ref* sender, ui_layout::TouchEventType type);
    void ToRightTouchEvent(engine::Ref* sender, ui_layout::TouchEventType type);
    void StarTouchEvent(engine::Ref* sender, ui_layout::TouchEventType type, int index);
    void PageViewEvent(engine::Ref* sender, engine::ui::PageView::EventType type);

    int GetSelectedIndex() const { return m_nSelectedIndex; }
    int GetMissionCount() const { return m_nMissionCount; }
    engine::ui::PageView* GetPageView() const { return m_pPageView; }
    const std::vector<engine::Node*>& GetRingNodes() const { return m_vecRingNodes; }
    const std::vector<engine::ui::ImageView*>& GetNamePlates() const { return m_vecNamePlates; }
    const std::vector<engine::ui::ImageView*>& GetPageDots() const { return m_vecPageDots; }
    const std::vector<engine::Node*>& GetBossNodes() const { return m_vecBossNodes; }
    const std::vector<QVAnimationLogic*>& GetBossAnimations() const { return m_vecBossAnimations; }
    engine::Node* GetBossInfoNode() const { return m_pBossInfoNode; }
    engine::ui::Widget* GetHint() const { return m_pHint; }
    engine::ui::Widget* GetStartButton() const { return m_pStartButton; }
    engine::ui::Widget* GetStar(int index) const;

private:
    int progress() const;
    bool selectionInRange() const;
    // The info node, emptied, or null when it can't be made.
    engine::Node* prepareInfoNode();

    int m_nSelectedIndex = 0;
    int m_nCachedProgress = 0;
    engine::ui::Widget* m_pReturnButton = nullptr;
    engine::ui::Widget* m_pStartButton = nullptr;
    engine::ui::Widget* m_pLeftArrow = nullptr;
    engine::ui::Widget* m_pRightArrow = nullptr;
    engine::ui::Widget* m_pBossPanel = nullptr;
    engine::ui::PageView* m_pPageView = nullptr;
    std::vector<engine::Node*> m_vecRingNodes;
    std::vector<engine::ui::ImageView*> m_vecNamePlates;
    std::vector<engine::ui::ImageView*> m_vecPageDots;
    std::vector<engine::ui::Widget*> m_vecStars;
    std::vector<engine::Node*> m_vecBossNodes;
    std::vector<QVAnimationLogic*> m_vecBossAnimations;
    engine::Node* m_pBossInfoNode = nullptr;
    engine::ui::Widget* m_pHint = nullptr;
    // The title of each mode, one of them shown.
    engine::ui::Widget* m_pMissionTitle = nullptr;
    engine::ui::Widget* m_pBossTitle = nullptr;
    float m_fHintTime = 0.0f;
    bool m_bPlatesDirty = false;
    int m_nMissionCount = kDefaultMissionCount;
};
