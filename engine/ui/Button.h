// A push button: normal, pressed and disabled images (files or sprite frames; a missing pressed or disabled image
// shows the normal one) and an optional title. Touch-enabled from creation.
#pragma once

#include "engine/ui/Widget.h"

namespace engine {
class Label;
}

namespace engine::ui {

class Button : public Widget {
public:
    ENGINE_CREATE_FUNC(Button)
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "", TextureResType type = TextureResType::LOCAL);
    bool init() override;

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type = TextureResType::LOCAL);
    void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);

    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleFontName(const std::string& fontName);
    void setTitleFontSize(float size);
    void setTitleColor(const Color3B& color);

    // The image on show: 0 normal, 1 pressed, 2 disabled.
    int getShownState() const;

protected:
    void onSizeChanged() override;
    void onPressStateChanged() override;

private:
    Label* titleLabel();

    Sprite* _normal = nullptr;
    Sprite* _pressed = nullptr;
    Sprite* _disabled = nullptr;
    bool _pressedLoaded = false;
    bool _disabledLoaded = false;
    Label* _title = nullptr;
};

} // namespace engine::ui
