/*
 * Finds shown nodes by name, turns them into screen positions and numbers, and queues touches as a
 * finger would make them. Lookups given no root start at the Director's running scene. A tap
 * queues its press and lift in one call, while a swipe queues only its press and needs step called
 * every frame to drag and lift.
 */
#include "host/PilotView.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ShownWidget.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/Widget.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace host {

using engine::Vec2;

engine::ui::Widget* shownWidget(engine::Node* root, const std::string& name)
{
    return engine::ui::findShownWidget(root, name);
}

engine::Node* shownNode(engine::Node* root, const std::string& name)
{
    return engine::ui::findShownNode(root, [&name](engine::Node* node) { return node->getName() == name; });
}

engine::ui::Widget* shownWidget(const std::string& name)
{
    return shownWidget(engine::Director::getInstance()->getRunningScene(), name);
}

engine::Rect screenRect(const engine::Node* node)
{
    const engine::Size size = node->getContentSize();
    // A node flipped by a negative scale has its corners swapped in world space: x values 300 and
    // 200 still give a rectangle at 200 with width 100.
    const Vec2 low = node->convertToWorldSpace(Vec2(0, 0));
    const Vec2 high = node->convertToWorldSpace(Vec2(size.width, size.height));
    return engine::Rect(std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x),
                        std::abs(high.y - low.y));
}

int shownNumber(engine::Node* root, const std::string& name)
{
    // Name and type are tested together, so a node of another type with the same name is passed
    // over and the cast holds.
    auto* atlas = static_cast<engine::ui::TextAtlas*>(engine::ui::findShownNode(root, [&name](engine::Node* node) {
        return node->getName() == name && dynamic_cast<engine::ui::TextAtlas*>(node) != nullptr;
    }));
    return atlas != nullptr ? std::atoi(atlas->getString().c_str()) : -1;
}

int shownNumber(const std::string& name)
{
    return shownNumber(engine::Director::getInstance()->getRunningScene(), name);
}

void Finger::tapAt(const Vec2& at)
{
    engine::EventDispatcher* input = engine::Director::getInstance()->getEventDispatcher();
    input->queueTouchBegan(m_touchId, at);
    input->queueTouchEnded(m_touchId, at);
    ++m_taps;
}

bool Finger::tap(engine::ui::Widget* widget, const std::string& what)
{
    if (widget == nullptr) {
        return false;
    }
    tapAt(engine::ui::centreOnScreen(widget));
    engine::logTagged("pilot", "taps %s", what.c_str());
    return true;
}

void Finger::swipe(const Vec2& from, const Vec2& to, float seconds)
{
    m_from = from;
    m_to = to;
    // The floor keeps the division in step away from zero and makes busy true even for a swipe of
    // zero seconds.
    m_swipeSeconds = std::max(seconds, 0.05f);
    m_swipeLeft = m_swipeSeconds;
    engine::Director::getInstance()->getEventDispatcher()->queueTouchBegan(m_touchId, from);
}

void Finger::step(float dt)
{
    if (m_swipeLeft <= 0) {
        return;
    }
    m_swipeLeft -= dt;
    engine::EventDispatcher* input = engine::Director::getInstance()->getEventDispatcher();
    // The final frame may overshoot the time left, so the touch goes to m_to itself before it
    // lifts there.
    if (m_swipeLeft <= 0) {
        input->queueTouchMoved(m_touchId, m_to);
        input->queueTouchEnded(m_touchId, m_to);
        return;
    }
    // In a 0.5 s swipe a first frame of 0.1 s leaves 0.4 s, which puts the touch 0.2 of the way.
    const float done = 1.0f - m_swipeLeft / m_swipeSeconds;
    input->queueTouchMoved(m_touchId, m_from + (m_to - m_from) * done);
}

} // namespace host
