#include "engine/ui/ShownWidget.h"

#include "engine/ui/Widget.h"

namespace engine::ui {

Widget* findShownWidget(Node* root, const std::string& name)
{
    if (root == nullptr || !root->isVisible()) {
        return nullptr;
    }
    if (auto* widget = dynamic_cast<Widget*>(root)) {
        if (widget->getName() == name && widget->isTouchEnabled()) {
            return widget;
        }
    }
    const auto& children = root->getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (Widget* found = findShownWidget(*it, name)) {
            return found;
        }
    }
    return nullptr;
}

Vec2 centreOnScreen(const Widget* widget)
{
    const Size size = widget->getContentSize();
    return widget->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
}

} // namespace engine::ui
