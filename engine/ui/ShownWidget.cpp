/*
 * Searches a node tree recursively with a caller's test, skipping the whole branch below a hidden
 * node, and gives the screen point for tapping a widget. A node is tested before its children, so
 * a matching parent wins over a match inside it.
 */
#include "engine/ui/ShownWidget.h"

#include "engine/ui/Widget.h"

namespace engine::ui {

Node* findShownNode(Node* root, const std::function<bool(Node*)>& wanted)
{
    if (root == nullptr || !root->isVisible()) {
        return nullptr;
    }
    if (wanted(root)) {
        return root;
    }
    const auto& children = root->getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (Node* found = findShownNode(*it, wanted)) {
            return found;
        }
    }
    return nullptr;
}

Widget* findShownWidget(Node* root, const std::string& name)
{
    // The downcast is valid because the test accepts only nodes that pass the dynamic_cast; null
    // stays null.
    return static_cast<Widget*>(findShownNode(root, [&name](Node* node) {
        auto* widget = dynamic_cast<Widget*>(node);
        return widget != nullptr && widget->getName() == name && widget->isTouchEnabled();
    }));
}

Vec2 centreOnScreen(const Widget* widget)
{
    const Size size = widget->getContentSize();
    return widget->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
}

} // namespace engine::ui
