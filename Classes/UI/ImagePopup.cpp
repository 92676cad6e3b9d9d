/*
 * A picture popup is built once from a dimming backdrop, a picture and a close button, then shown
 * and hidden by visibility alone. build must succeed before open or hide is called, since both use
 * the three widgets unchecked.
 */
#include "UI/ImagePopup.h"

#include "Common/Utils.h"

#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

namespace {

using engine::ui::Widget;

constexpr float kCloseY = 579;
constexpr float kDefaultCloseX = 409;

engine::Vec2 picturePosition()
{
    return engine::Vec2(Utils()->GetDesignWidth() / 2 + 8, Utils()->GetDesignHeight() / 2 - 7);
}

} // namespace

engine::ui::ImageView* ImagePopup::MakeBackdrop()
{
    const int width = static_cast<int>(Utils()->GetDesignWidth());
    const int height = static_cast<int>(Utils()->GetDesignHeight());
    engine::ui::ImageView* backdrop = engine::ui::ImageView::create("MessageBox_01.png", Widget::TextureResType::PLIST);
    if (backdrop == nullptr) {
        return nullptr;
    }
    backdrop->setOpacity(200);
    // Integer division gives whole scale factors: a 480 by 800 design yields 20 + 100 = 120 across
    // and 33 + 100 = 133 down.
    backdrop->setScale(static_cast<float>(width / 24 + 100), static_cast<float>(height / 24 + 100));
    backdrop->setPosition(engine::Vec2(static_cast<float>(width / 2 - 24), static_cast<float>(height / 2)));
    backdrop->setTouchEnabled(true);
    return backdrop;
}

bool ImagePopup::build(engine::Node* screen, const std::string& image)
{
    backdrop = MakeBackdrop();
    if (backdrop == nullptr) {
        return false;
    }
    screen->addChild(backdrop);

    picture = engine::ui::ImageView::create(image, Widget::TextureResType::PLIST);
    if (picture == nullptr) {
        return false;
    }
    picture->setPosition(picturePosition());
    screen->addChild(picture);

    close = engine::ui::Button::create("ranking_08.png", "ranking_09.png", "", Widget::TextureResType::PLIST);
    if (close == nullptr) {
        return false;
    }
    close->setPosition(engine::Vec2(kDefaultCloseX, kCloseY));
    // As a child of the picture the button is placed in the picture's coordinates and disappears
    // with it, so hide does not need to touch it.
    picture->addChild(close);
    hide();
    return true;
}

// Each opening swaps the texture, so one popup serves several images; closeX moves the button to
// suit the image, at a fixed height.
void ImagePopup::open(const std::string& image, float closeX)
{
    backdrop->setVisible(true);
    picture->setVisible(true);
    picture->setPosition(picturePosition());
    picture->loadTexture(image, Widget::TextureResType::PLIST);
    close->setPosition(engine::Vec2(closeX, kCloseY));
}

void ImagePopup::hide()
{
    backdrop->setVisible(false);
    picture->setVisible(false);
}
