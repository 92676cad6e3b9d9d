// SuspendLayer: the battle's pause panel. It slides in over the stopped battle; "continue" plays a 3-2-1
// countdown, slides the panel out and resumes the battle 3.03 s after the tap; "give up" leaves the mission.
// Its own actions start after the battle paused every running action, so they run while the battle stands still.
#pragma once

#include "UI/UILayout.h"

#include "engine/scene/Layer.h"

#include <array>

namespace engine::ui {
class Button;
class ImageView;
} // namespace engine::ui

class SuspendLayer : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(SuspendLayer)
    SuspendLayer() = default;
    ~SuspendLayer() override = default;
    bool init() override;

    // Opens the panel: every sliding widget back from its rest position.
    void Init();
    void GoOnTouchEvent(engine::Ref* sender, ui_layout::TouchEventType type);
    void AbandonTouchEvent(engine::Ref* sender, ui_layout::TouchEventType type);
    void GoOnAnimationPlay();
    void Continue();

    bool IsCountingDown() const { return m_bCountingDown; }
    engine::ui::Widget* GetWidget(const char* name) const;

private:
    // The six widgets that slide, in the order of their rest positions.
    enum Slider { LEFT_PIC, RIGHT_PIC, IMAGE_5, IMAGE_6, ABANDON, GO_ON, SLIDER_COUNT };

    engine::ui::Widget* slider(Slider which) const;
    float offLeft(Slider which) const;
    float offRight(Slider which) const;

    engine::ui::Widget* m_pRoot = nullptr;
    engine::ui::ImageView* m_pLeftPic = nullptr;
    engine::ui::ImageView* m_pRightPic = nullptr;
    engine::ui::ImageView* m_pTitle = nullptr;
    engine::ui::ImageView* m_pX1 = nullptr;
    engine::ui::ImageView* m_pX2 = nullptr;
    engine::ui::ImageView* m_pX3 = nullptr;
    engine::ui::ImageView* m_pNum1 = nullptr;
    engine::ui::ImageView* m_pNum2 = nullptr;
    engine::ui::ImageView* m_pNum3 = nullptr;
    engine::ui::ImageView* m_pRing1 = nullptr;
    engine::ui::ImageView* m_pRing2 = nullptr;
    engine::ui::ImageView* m_pImage5 = nullptr;
    engine::ui::ImageView* m_pImage6 = nullptr;
    engine::ui::Button* m_pAbandonButton = nullptr;
    engine::ui::Button* m_pGoOnButton = nullptr;
    std::array<engine::Vec2, SLIDER_COUNT> m_vecRestPos{};
    std::array<engine::Size, SLIDER_COUNT> m_vecRestSize{};
    bool m_bCountingDown = false;
};
