// An image widget: one picture from a file or a sprite frame; without a picture it is an empty area of its size.
#pragma once

#include "engine/ui/Widget.h"

namespace engine::ui {

class ImageView : public Widget {
public:
    ENGINE_CREATE_FUNC(ImageView)
    static ImageView* create(const std::string& name, TextureResType type = TextureResType::LOCAL);
    bool init() override;

    // An unknown image keeps the previous picture, with a log line.
    void loadTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const std::string& getTextureName() const { return _textureName; }
    Sprite* getRenderer() const { return _image; }

protected:
    void onSizeChanged() override;

private:
    Sprite* _image = nullptr;
    std::string _textureName;
};

} // namespace engine::ui
