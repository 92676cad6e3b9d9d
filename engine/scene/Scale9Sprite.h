// A nine-slice sprite: an image cut by cap insets into corners that keep their size, edges that stretch along
// one axis and a centre that stretches along both, filling the preferred size (the content size).
#pragma once

#include "engine/scene/Node.h"

#include <string>

namespace engine {

class SpriteFrame;
class Texture2D;

class Scale9Sprite : public Node {
public:
    ENGINE_CREATE_FUNC(Scale9Sprite)
    // Null, with a log line, when the frame or file cannot be found.
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Scale9Sprite* create(const std::string& file);
    ~Scale9Sprite() override;
    bool init() override;
    bool init(SpriteFrame* frame);

    // The image's own size becomes the preferred size; the insets go back to the default thirds.
    void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const { return _frame; }
    // Insets as a rectangle of the image (pixels, y down from the top): the centre slice. A zero rectangle
    // means the middle third of each side.
    void setCapInsets(const Rect& insets) { _capInsets = insets; }
    const Rect& getCapInsets() const { return _capInsets; }
    void setPreferredSize(const Size& size) { setContentSize(size); }
    const Size& getPreferredSize() const { return getContentSize(); }
    const Size& getOriginalSize() const { return _originalSize; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    SpriteFrame* _frame = nullptr;
    Size _originalSize;
    Rect _capInsets;
};

} // namespace engine
