// The one-picture pop-up of the settings and upgrade screens: a translucent, greatly enlarged backdrop that takes
// the taps landing on it, the picture in front, and a close button on the picture. Hidden when made.
#pragma once

#include <string>

namespace engine {
class Node;
}
namespace engine::ui {
class Button;
class ImageView;
} // namespace engine::ui

struct ImagePopup {
    // The translucent, greatly enlarged backdrop that lies over a screen and takes the taps landing on it.
    static engine::ui::ImageView* MakeBackdrop();

    engine::ui::ImageView* backdrop = nullptr;
    engine::ui::ImageView* picture = nullptr;
    engine::ui::Button* close = nullptr;

    // Adds the backdrop and the picture (sprite frame `image`) to the screen; false when a part can't be made.
    bool build(engine::Node* screen, const std::string& image);
    // Shows the pop-up with that picture, its close button at closeX on the picture.
    void open(const std::string& image, float closeX);
    void hide();
};
