// A label drawn from a character-map image: equal cells of itemWidth x itemHeight pixels, left to right and top to
// bottom, the first cell showing startCharMap and each next cell the next character code. A character outside the
// map takes its place but draws nothing.
#pragma once

#include "engine/scene/Node.h"

#include <string>

namespace engine {

class Texture2D;

class LabelAtlas : public Node {
public:
    // Null, with a log line, when the image cannot be loaded or a cell size is not positive.
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                              int startCharMap);
    ~LabelAtlas() override;
    using Node::init;
    bool init(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
              int startCharMap);

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    Texture2D* getTexture() const { return _texture; }
    int getItemWidth() const { return _itemWidth; }
    int getItemHeight() const { return _itemHeight; }
    int getStartChar() const { return _startChar; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    std::string _text;
    Texture2D* _texture = nullptr;
    int _itemWidth = 0;
    int _itemHeight = 0;
    int _startChar = 0;
};

} // namespace engine
