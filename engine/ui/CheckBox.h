// A check box: a background (with selected and disabled variants) and a cross shown while selected. A tap that
// ends on the box first reports the ended touch to the touch callback and then turns the selection over and
// reports it to the selection callback, so a touch handler sees the state from before the tap. Touch-enabled from
// creation.
#pragma once

#include "engine/ui/Widget.h"

namespace engine::ui {

class CheckBox : public Widget {
public:
    enum class EventType { SELECTED, UNSELECTED };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;

    ENGINE_CREATE_FUNC(CheckBox)
    static CheckBox* create(const std::string& background, const std::string& cross,
                            TextureResType type = TextureResType::LOCAL);
    static CheckBox* create(const std::string& background, const std::string& backgroundSelected,
                            const std::string& cross, const std::string& backgroundDisabled,
                            const std::string& crossDisabled, TextureResType type = TextureResType::LOCAL);
    bool init() override;

    // Empty names leave the part without an image.
    void loadTextures(const std::string& background, const std::string& backgroundSelected,
                      const std::string& cross, const std::string& backgroundDisabled,
                      const std::string& crossDisabled, TextureResType type = TextureResType::LOCAL);

    // Changes the state without reporting it.
    void setSelected(bool selected);
    bool isSelected() const { return _selected; }
    void addEventListener(EventCallback callback) { _eventCallback = std::move(callback); }

protected:
    void releaseUpEvent() override;
    void onSizeChanged() override;
    void onPressStateChanged() override;

private:
    enum Part { BACKGROUND, BACKGROUND_SELECTED, CROSS, BACKGROUND_DISABLED, CROSS_DISABLED, PART_COUNT };

    Sprite* _parts[PART_COUNT] = {};
    bool _loaded[PART_COUNT] = {};
    bool _selected = false;
    EventCallback _eventCallback;
};

} // namespace engine::ui
