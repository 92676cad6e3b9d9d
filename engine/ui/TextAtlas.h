// A text widget drawn from a character-map image (see LabelAtlas); as large as its text.
#pragma once

#include "engine/ui/Widget.h"

namespace engine {
class LabelAtlas;
}

namespace engine::ui {

class TextAtlas : public Widget {
public:
    ENGINE_CREATE_FUNC(TextAtlas)
    // The first character of the map is the first character of startCharMap.
    static TextAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                             const std::string& startCharMap);
    bool init() override;

    // False, with a log line, when the image cannot be loaded; the widget then keeps its previous map.
    bool setProperty(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                     const std::string& startCharMap);
    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    LabelAtlas* getRenderer() const { return _atlas; }

protected:
    void onSizeChanged() override;

private:
    LabelAtlas* _atlas = nullptr;
    std::string _text;
};

} // namespace engine::ui
