// SetName: the modal dialog in which a player without a name of their own picks the name shown on the ranking
// board: a random proposal, typing, and a refusal of names holding a forbidden word of "db/StrFilter.txt".
#pragma once

#include "UI/UILayout.h"

#include "engine/scene/Layer.h"
#include "engine/ui/TextField.h"

#include <string>

namespace engine {
class Sprite;
}
namespace engine::ui {
class ImageView;
}

enum OpenSetNameType {
    OPEN_SET_NAME_RANKING = 0,
    OPEN_SET_NAME_RANK_UP = 1,
};

class SetName : public engine::Layer {
public:
    static constexpr int kMaxNameLength = 11;

    ENGINE_CREATE_FUNC(SetName)
    bool init() override;

    void Init(OpenSetNameType type);
    void RandNaneTouchEvent(engine::Ref* sender, ui_layout::TouchEventType type);
    void SureTouchEvent(engine::Ref* sender, ui_layout::TouchEventType type);
    void textFieldEvent(engine::Ref* sender, engine::ui::TextField::EventType type);
    static bool HasForbiddenWords(const std::string& name);

    engine::ui::TextField* GetNameField() const { return m_pNameField; }
    engine::ui::ImageView* GetPanel() const { return m_pPanel; }
    engine::Sprite* GetWarning() const { return m_pWarning; }
    engine::ui::Widget* GetRandomButton() const { return m_pRandomButton; }
    engine::ui::Widget* GetSureButton() const { return m_pSureButton; }

private:
    void showWarning();
    // The accept rule, for the OK button and the keyboard's Return: an unset or refused name keeps the dialog open.
    void TakeName();

    OpenSetNameType m_eOpenType = OPEN_SET_NAME_RANKING;
    engine::ui::TextField* m_pNameField = nullptr;
    engine::ui::ImageView* m_pPanel = nullptr;
    engine::Sprite* m_pWarning = nullptr;
    engine::ui::Widget* m_pRandomButton = nullptr;
    engine::ui::Widget* m_pSureButton = nullptr;
};
