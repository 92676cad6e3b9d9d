// The window's events as the engine sees them: touches in design coordinates through the letterbox, the back key,
// and the application's trips to the background and back.
#include "host/InputPump.h"

#include "engine/base/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/platform/Application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Director;
using engine::EventKeyboard;
using engine::Vec2;

// Hand-made SDL events go into one host::InputPump, and the tests check what comes out at the
// other end. Touches and released keys reach listeners on the Director's event dispatcher, which
// append to seen and keys, while background and foreground calls land in this recording
// application. Touch and key tests run one engine frame after handing over their events and check
// only then. The Director is a singleton, sized before each test and destroyed after it, so no
// listener or window size carries over.
class RecordingApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { calls.push_back("background"); }
    void applicationWillEnterForeground() override { calls.push_back("foreground"); }
    std::vector<std::string> calls;
};

// A touch as it stood inside the callback, copied out because the Touch pointer is not kept. The
// tests expect id 0 for the mouse and ids from 1 for fingers, and locations with y growing
// upwards.
struct SeenTouch {
    std::string phase;
    int id;
    Vec2 location;
};

class HostInputPump : public testing::Test {
protected:
    void SetUp() override
    {
        Director* director = Director::getInstance();
        // 540x960 shows the 480x800 design at 1.125 with 30 pixels of border above and below.
        director->setFrameSize(engine::Size(540, 960));
        // Scale is the smaller of 540/480 = 1.125 and 960/800 = 1.2, so the design fills the width
        // and 800 * 1.125 = 900 of the 960 rows.
        director->setDesignResolutionSize(480, 800, engine::ResolutionPolicy::SHOW_ALL);

        auto* touches = engine::EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](engine::Touch* t, engine::Event*) {
            seen.push_back({"began", t->getId(), t->getLocation()});
            // True claims the touch, so that its moves and its end are reported to this listener
            // as well.
            return true;
        };
        touches->onTouchMoved = [this](engine::Touch* t, engine::Event*) {
            seen.push_back({"moved", t->getId(), t->getLocation()});
        };
        touches->onTouchEnded = [this](engine::Touch* t, engine::Event*) {
            seen.push_back({"ended", t->getId(), t->getLocation()});
        };
        director->getEventDispatcher()->addEventListenerWithFixedPriority(touches, 1);

        auto* keyboard = engine::EventListenerKeyboard::create();
        keyboard->onKeyReleased = [this](EventKeyboard::KeyCode key, engine::Event*) { keys.push_back(key); };
        director->getEventDispatcher()->addEventListenerWithFixedPriority(keyboard, 1);
    }
    // The listeners capture this fixture, so the Director they are registered with must not live
    // on into the next test.
    void TearDown() override { Director::destroyInstance(); }

    // Hands over all events before the single frame, so a burst within one frame must keep its
    // order and lose no step. Each event must also be answered with true, even one that leads to
    // no touch.
    void deliver(std::initializer_list<SDL_Event> events)
    {
        for (const SDL_Event& event : events) {
            EXPECT_TRUE(pump.handle(event));
        }
        Director::getInstance()->mainLoop(1.f / 60.f);
    }

    // Positions are window pixels with y growing downwards. Passing SDL_TOUCH_MOUSEID as which
    // marks a mouse event that SDL made from a finger.
    static SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0)
    {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event mouseMotion(int x, int y)
    {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        return e;
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, unlike the mouse's
    // pixels: y 0.5 is row 480 of 960.
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y)
    {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event keyUp(SDL_Keycode key)
    {
        SDL_Event e{};
        e.type = SDL_KEYUP;
        e.key.keysym.sym = key;
        return e;
    }
    static SDL_Event window(Uint8 what)
    {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }

    // The fatal check guards the indexing below but leaves only this helper, so callers compare
    // the size of seen first. The tolerance absorbs float rounding from the fractions and the
    // scale.
    void expectTouch(std::size_t index, const char* phase, int id, Vec2 location)
    {
        ASSERT_LT(index, seen.size());
        EXPECT_EQ(seen[index].phase, phase) << index;
        EXPECT_EQ(seen[index].id, id) << index;
        EXPECT_NEAR(seen[index].location.x, location.x, 0.01f) << index;
        EXPECT_NEAR(seen[index].location.y, location.y, 0.01f) << index;
    }

    // Declared before pump, which is constructed with a reference to it.
    RecordingApplication application;
    host::InputPump pump{*Director::getInstance(), application, Vec2(1, 1)};
    std::vector<SeenTouch> seen;
    std::vector<EventKeyboard::KeyCode> keys;
};

TEST_F(HostInputPump, LeftMouseDragIsOneTouchInDesignCoordinates)
{
    // Row 480 becomes (480 - 30) / 1.125 = 400 from the top of the design, and 800 - 400 = 400
    // from its bottom.
    deliver({mouseButton(SDL_MOUSEBUTTONDOWN, 270, 30), mouseMotion(0, 480), mouseButton(SDL_MOUSEBUTTONUP, 540, 930)});
    ASSERT_EQ(seen.size(), 3u);
    expectTouch(0, "began", 0, Vec2(240, 800));  // the top edge of the design area
    expectTouch(1, "moved", 0, Vec2(0, 400));
    expectTouch(2, "ended", 0, Vec2(480, 0));  // its bottom-right corner
}

TEST_F(HostInputPump, OtherButtonsHoverAndMouseEventsMadeFromFingersAreNoTouches)
{
    // The closing left release has no press before it that counted, so it must not produce an
    // ended touch either.
    deliver({mouseMotion(100, 100), mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT),
             mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
             mouseButton(SDL_MOUSEBUTTONUP, 10, 10)});
    EXPECT_TRUE(seen.empty());
}

TEST_F(HostInputPump, FingersAreTouchesWithSmallIdsThatComeBackIntoUse)
{
    // Finger 900 takes id 1 and 901 takes id 2; lifting 900 frees id 1 for 902. Finger 999 never
    // went down, so its motion is dropped. Finger 901 starts at row 0.95 * 960 = 912, which is
    // (912 - 30) / 1.125 = 784 down, or y 16.
    deliver({finger(SDL_FINGERDOWN, 900, 0.5f, 0.5f), finger(SDL_FINGERDOWN, 901, 0.f, 0.95f),
             finger(SDL_FINGERUP, 900, 0.5f, 0.5f), finger(SDL_FINGERDOWN, 902, 1.f, 0.5f),
             finger(SDL_FINGERMOTION, 901, 0.f, 0.5f), finger(SDL_FINGERMOTION, 999, 0.f, 0.f)});
    ASSERT_EQ(seen.size(), 5u);
    expectTouch(0, "began", 1, Vec2(240, 400));
    expectTouch(1, "began", 2, Vec2(0, 16));  // just above the border below the design area
    expectTouch(2, "ended", 1, Vec2(240, 400));
    expectTouch(3, "began", 1, Vec2(480, 400));
    expectTouch(4, "moved", 2, Vec2(0, 400));
}

// A window wider than the design's shape: 700x800 shows the 480x800 design at scale 1 between two black bars of
// 110 pixels.
TEST_F(HostInputPump, TouchesStartingInTheBarsAreNotPassedOnAndDragsLeavingTheAreaStopAtItsEdge)
{
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
        std::vector<SeenTouch> expected;
    };
    // Pixel columns 50 and 650 as finger fractions; the design area spans columns 110 to 590, so
    // both lie in the bars.
    const float left = 50.f / 700.f, right = 650.f / 700.f;
    const Case cases[] = {
        {"a click in the left bar, dragged into the area",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 50, 400), mouseMotion(350, 400), mouseButton(SDL_MOUSEBUTTONUP, 350, 400)},
         {}},
        {"a click in the right bar",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 650, 400), mouseButton(SDL_MOUSEBUTTONUP, 650, 400)},
         {}},
        {"a finger in the left bar, then one in the area, which takes the first id",
         {finger(SDL_FINGERDOWN, 7, left, 0.5f), finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f),
          finger(SDL_FINGERDOWN, 8, 0.5f, 0.25f), finger(SDL_FINGERUP, 7, 0.5f, 0.5f),
          finger(SDL_FINGERUP, 8, 0.5f, 0.25f)},
         {{"began", 1, Vec2(240, 600)}, {"ended", 1, Vec2(240, 600)}}},
        {"a drag from the area into the left bar",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 350, 400), mouseMotion(20, 300), mouseButton(SDL_MOUSEBUTTONUP, 20, 300)},
         {{"began", 0, Vec2(240, 400)}, {"moved", 0, Vec2(0, 500)}, {"ended", 0, Vec2(0, 500)}}},
        {"a finger dragged from the area into the right bar",
         {finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f), finger(SDL_FINGERMOTION, 9, right, 0.75f),
          finger(SDL_FINGERUP, 9, right, 1.f)},
         {{"began", 1, Vec2(240, 400)}, {"moved", 1, Vec2(480, 200)}, {"ended", 1, Vec2(480, 0)}}},
        {"the area's corner pixels",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 110, 0), mouseButton(SDL_MOUSEBUTTONUP, 590, 800)},
         {{"began", 0, Vec2(0, 800)}, {"ended", 0, Vec2(480, 0)}}},
    };
    // Changes only the frame size; the design size and policy from SetUp must still apply to the
    // new shape.
    Director::getInstance()->setFrameSize(engine::Size(700, 800));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One pump serves all cases, so only the record is cleared here. Each case therefore ends
        // by releasing whatever it pressed, or an id would stay taken for the next one.
        seen.clear();
        for (const SDL_Event& event : c.events) {
            EXPECT_TRUE(pump.handle(event));
        }
        Director::getInstance()->mainLoop(1.f / 60.f);
        ASSERT_EQ(seen.size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            // In the drag to the left bar, column 20 maps to 20 - 110 = -90 and is held at 0,
            // while row 300 still gives y 800 - 300 = 500.
            expectTouch(i, c.expected[i].phase.c_str(), c.expected[i].id, c.expected[i].location);
        }
    }
}

TEST_F(HostInputPump, EscapeAndTheBackKeyAreTheBackKeyReleased)
{
    // The letter key between the two must leave no entry, so exactly two releases are recorded.
    deliver({keyUp(SDLK_ESCAPE), keyUp(SDLK_a), keyUp(SDLK_AC_BACK)});
    EXPECT_EQ(keys, (std::vector{EventKeyboard::KeyCode::KEY_BACK, EventKeyboard::KeyCode::KEY_BACK}));
}

TEST_F(HostInputPump, FocusAndMinimisingTellTheApplicationOncePerChange)
{
    // Losing focus and then minimising is one change, as is restoring and then gaining focus
    // twice. The last minimise starts a new one, giving three calls for six events. No frame is
    // run, so the calls must come from handle itself.
    for (Uint8 event : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED,
                        SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_MINIMIZED}) {
        EXPECT_TRUE(pump.handle(window(event)));
    }
    EXPECT_EQ(application.calls, (std::vector<std::string>{"background", "foreground", "background"}));
    EXPECT_TRUE(pump.isInBackground());
}

TEST_F(HostInputPump, QuitEndsTheLoop)
{
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // False is the signal to stop; the other events in these tests must all return true.
    EXPECT_FALSE(pump.handle(quit));
}

} // namespace

