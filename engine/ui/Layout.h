// A panel: a widget that holds other widgets, with an optional solid background colour or background image, and
// optional clipping of its children to its content rectangle (stencil or scissor; an unrotated panel clips with a
// scissor either way, which gives the same picture).
#pragma once

#include "engine/ui/Widget.h"

namespace engine {
class LayerColor;
}

namespace engine::ui {

class Layout : public Widget {
public:
    enum class ClippingType { STENCIL, SCISSOR };
    enum class BackGroundColorType { NONE, SOLID };

    ENGINE_CREATE_FUNC(Layout)
    bool init() override;

    void setClippingEnabled(bool enabled) { _clippingEnabled = enabled; }
    bool isClippingEnabled() const { return _clippingEnabled; }
    void setClippingType(ClippingType type) { _clippingType = type; }
    ClippingType getClippingType() const { return _clippingType; }

    void setBackGroundColorType(BackGroundColorType type);
    BackGroundColorType getBackGroundColorType() const { return _colorType; }
    void setBackGroundColor(const Color3B& color);
    void setBackGroundColorOpacity(uint8_t opacity);
    // The image stretched over the whole panel; an empty name removes it.
    void setBackGroundImage(const std::string& name, TextureResType type = TextureResType::LOCAL);

    void visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty) override;

protected:
    void onSizeChanged() override;

private:
    bool _clippingEnabled = false;
    ClippingType _clippingType = ClippingType::STENCIL;
    BackGroundColorType _colorType = BackGroundColorType::NONE;
    Color3B _backGroundColor;
    uint8_t _backGroundOpacity = 255;
    LayerColor* _colorRenderer = nullptr;
    Sprite* _imageRenderer = nullptr;
};

} // namespace engine::ui
