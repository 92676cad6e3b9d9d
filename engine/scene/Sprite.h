// A textured quad: a whole texture, a rectangle of it, or a sprite frame (trimmed and rotated frames of a sheet
// included), with flips, a blend function, and the node's colour and opacity as its tint.
#pragma once

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {

class SpriteFrame;
class Texture2D;

class Sprite : public Node {
public:
    // An empty sprite (no texture, draws nothing until it gets one).
    ENGINE_CREATE_FUNC(Sprite)
    // The image file through the texture cache; null (with a log line) when it cannot be loaded.
    static Sprite* create(const std::string& file);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // Null, with a log line naming the frame, when the frame cache does not know the name.
    static Sprite* createWithSpriteFrameName(const std::string& name);
    ~Sprite() override;

    bool init() override;
    bool init(const std::string& file);
    bool initWithFile(const std::string& file);
    bool initWithTexture(Texture2D* texture);
    bool initWithSpriteFrame(SpriteFrame* frame);

    // Shows the frame and takes its size (the untrimmed size) as content size.
    void setSpriteFrame(SpriteFrame* frame);
    // Keeps the current frame, with a log line, when the name is unknown.
    void setSpriteFrame(const std::string& name);
    // The frame last set (kept so its texture and rectangle stay alive).
    SpriteFrame* getSpriteFrame() const { return _spriteFrame; }
    // Shows the whole texture when the sprite had no rectangle yet.
    void setTexture(Texture2D* texture);
    void setTexture(const std::string& file);
    Texture2D* getTexture() const { return _texture; }
    // A rectangle of the texture in pixels. rotated: stored turned 90 degrees clockwise in the texture. The
    // untrimmed size becomes the content size; the rectangle sits centred in it.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return _rect; }
    bool isTextureRectRotated() const { return _rectRotated; }

    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return _flippedX; }
    bool isFlippedY() const { return _flippedY; }

    // Until set here, the blend follows the texture: premultiplied or straight alpha.
    void setBlendFunc(const BlendFunc& blend);
    const BlendFunc& getBlendFunc() const { return _blendFunc; }

    // The rectangle stays centred (plus the frame's trim offset) in the content size.
    void setContentSize(const Size& size) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    // The quad in node space with its texture coordinates and the displayed colour and opacity.
    Quad getLocalQuad() const;

private:
    void setTextureRectWithOffset(const Rect& rect, bool rotated, const Size& untrimmedSize, const Vec2& offset);
    void setTextureRetained(Texture2D* texture);
    void updateQuadGeometry() const;

    Texture2D* _texture = nullptr;
    SpriteFrame* _spriteFrame = nullptr;
    Rect _rect;
    bool _rectRotated = false;
    Vec2 _frameOffset;
    bool _flippedX = false;
    bool _flippedY = false;
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    bool _blendFuncSetByUser = false;
    // Positions (node space) and texture coordinates; colours are filled in when drawn.
    mutable Quad _quad;
    mutable bool _quadDirty = true;
};

} // namespace engine
