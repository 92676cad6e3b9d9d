// A running scene on a fresh Director (null renderer, 480 x 800) with a folder of small images and a sprite sheet
// on the search path, and helpers that inject touches and run frames through the Director's mainLoop.
#pragma once

#include "../base/DirectorFixture.h"
#include "../scene/SheetFixture.h"
#include "support/Finger.h"
#include "support/TempDir.h"

#include "engine/input/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Widget.h"

#include <string>
#include <vector>

namespace ui_test {

using engine::Vec2;
using engine::ui::Widget;

class UiFixture : public engine_test::DirectorFixture {
protected:
    void SetUp() override
    {
        DirectorFixture::SetUp();
        engine::FileUtils::destroyInstance();
        dir.write("ui/box.png", engine_test::pngHeader(30, 30));
        dir.write("ui/cross.png", engine_test::pngHeader(20, 20));
        dir.write("ui/logo.png", engine_test::pngHeader(200, 100));
        dir.write("ui/digits.png", engine_test::pngHeader(100, 16));
        dir.write("ui/sheet.png", engine_test::pngHeader(256, 256));
        dir.write("ui/sheet.plist",
                  engine_test::plist(engine_test::format2Frame("btn_n.png", "{{0,0},{100,40}}", "{0,0}", false, "{100,40}") +
                                         engine_test::format2Frame("btn_p.png", "{{0,40},{100,40}}", "{0,0}", false, "{100,40}") +
                                         engine_test::format2Frame("bar.png", "{{0,80},{200,20}}", "{0,0}", false, "{200,20}") +
                                         engine_test::format2Frame("turned.png", "{{100,0},{60,30}}", "{0,0}", true, "{60,30}"),
                                     engine_test::metadata(2, "textureFileName", "sheet.png")));
        engine::FileUtils::getInstance()->addSearchPath(dir.str());
        scene = runScene();
    }

    void TearDown() override
    {
        DirectorFixture::TearDown();
        engine::FileUtils::destroyInstance();
    }

    void loadSheet() { engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui/sheet.plist"); }

    engine::EventDispatcher& input() { return *director->getEventDispatcher(); }

    void tap(const Vec2& at, int id = 1) { finger(id).tap(at); }

    // Down at `from`, `steps` moves to `to` (one frame each), up at `to`.
    void drag(const Vec2& from, const Vec2& to, int steps = 4, int id = 1) { finger(id).drag(from, to, steps); }

    testing_support::Finger finger(int id) { return testing_support::Finger([this] { frames(1); }, id); }

    engine::Scene* scene = nullptr;
    testing_support::TempDir dir;
};

// The touch events a widget reports, as text ("BEGAN", "MOVED", "ENDED", "CANCELED").
inline const char* eventName(Widget::TouchEventType type)
{
    switch (type) {
    case Widget::TouchEventType::BEGAN: return "BEGAN";
    case Widget::TouchEventType::MOVED: return "MOVED";
    case Widget::TouchEventType::ENDED: return "ENDED";
    case Widget::TouchEventType::CANCELED: return "CANCELED";
    }
    return "?";
}

inline void record(Widget* widget, std::vector<std::string>& log, const std::string& prefix = "")
{
    widget->addTouchEventListener([&log, prefix](engine::Ref*, Widget::TouchEventType type) {
        log.push_back(prefix + eventName(type));
    });
}

} // namespace ui_test
